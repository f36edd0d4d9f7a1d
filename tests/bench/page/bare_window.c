// A bare WebKitGTK window of ours that shows the built page from plain files:
// the engine's own floor, beside which the page benchmark sets the program's
// start-up. No asset table, no shell: files are read from the dist folder as
// they are asked for, and every call of the page is answered with an empty
// text (the favourites with an empty list), so the page starts with its
// default formula. Each call's command name
// goes to standard output, so that a confirm can be timed to its save_svg.
// The calls come through the program's own command bridge, as they do there.
//
// Usage: bare_window DIST_DIR   (WebKitWebDriver may start it, as it does the
// program.) Built with COMMAND_BRIDGE naming the bridge's script file.
#include <stdio.h>
#include <string.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

static const char *dist_dir;

static const char *content_type(const char *path) {
  static const struct {
    const char *extension, *type;
  } types[] = {
      {".html", "text/html"},        {".js", "text/javascript"}, {".css", "text/css"},
      {".json", "application/json"}, {".svg", "image/svg+xml"},  {".woff2", "font/woff2"},
      {".woff", "font/woff"},        {".ttf", "font/ttf"},
  };
  for (size_t i = 0; i < G_N_ELEMENTS(types); i++)
    if (g_str_has_suffix(path, types[i].extension)) return types[i].type;
  return "application/octet-stream";
}

static void serve(WebKitURISchemeRequest *request, gpointer unused) {
  (void)unused;
  const char *path = webkit_uri_scheme_request_get_path(request);
  if (!path || !*path || strcmp(path, "/") == 0) path = "/index.html";
  g_autofree char *file = g_build_filename(dist_dir, path, NULL);
  char *body = NULL;
  gsize length = 0;
  if (!g_file_get_contents(file, &body, &length, NULL)) {
    // Missing paths get the entry document, as in the program.
    path = "/index.html";
    g_autofree char *entry = g_build_filename(dist_dir, path, NULL);
    if (!g_file_get_contents(entry, &body, &length, NULL)) {
      g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no dist");
      webkit_uri_scheme_request_finish_error(request, error);
      return;
    }
  }
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_data(body, length, g_free);
  webkit_uri_scheme_request_finish(request, stream, length, content_type(path));
}

static gboolean answer(WebKitUserContentManager *manager, JSCValue *message,
                       WebKitScriptMessageReply *reply, gpointer unused) {
  (void)manager, (void)unused;
  // The page's channel writes {"cmd":"<name>",...}.
  g_autofree char *text = jsc_value_to_string(message);
  const char *prefix = "{\"cmd\":\"";
  // The favourites come as a list; every other answer is a text.
  const char *answer =
      g_str_has_prefix(text, "{\"cmd\":\"load_favorites\"") ? "{\"ok\":[]}" : "{\"ok\":\"\"}";
  if (g_str_has_prefix(text, prefix)) {
    const char *name = text + strlen(prefix);
    printf("%.*s\n", (int)strcspn(name, "\""), name);
    fflush(stdout);
  }
  g_autoptr(JSCValue) value = jsc_value_new_string(jsc_value_get_context(message), answer);
  webkit_script_message_reply_return_value(reply, value);
  return TRUE;
}

static WebKitWebView *hand_over(WebKitAutomationSession *session, gpointer view) {
  (void)session;
  return WEBKIT_WEB_VIEW(view);
}

static void on_automation(WebKitWebContext *context, WebKitAutomationSession *session,
                          gpointer view) {
  (void)context;
  WebKitApplicationInfo *info = webkit_application_info_new();
  webkit_application_info_set_name(info, "bare_window");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(hand_over), view);
}

int main(int argc, char **argv) {
  if (argc < 2) {
    g_printerr("usage: %s DIST_DIR\n", argv[0]);
    return 2;
  }
  dist_dir = argv[1];
  gtk_init(&argc, &argv);
  const gboolean automation = g_getenv("WEBKIT_INSPECTOR_SERVER") != NULL;

  WebKitWebContext *context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "quillary", serve, NULL, NULL);
  WebKitSecurityManager *security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "quillary");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "quillary");
  if (automation) webkit_web_context_set_automation_allowed(context, TRUE);

  WebKitUserContentManager *content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "quillary",
                                                                         "bare");
  g_autofree char *bridge = NULL;
  if (!g_file_get_contents(COMMAND_BRIDGE, &bridge, NULL, NULL)) {
    g_printerr("no command bridge at %s\n", COMMAND_BRIDGE);
    return 2;
  }
  WebKitUserScript *script = webkit_user_script_new_for_world(
      bridge, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      "bare", NULL, NULL);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
  g_signal_connect(content, "script-message-with-reply-received::quillary", G_CALLBACK(answer),
                   NULL);

  GtkWidget *view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                              content, "is-controlled-by-automation", automation, NULL));
  if (automation) g_signal_connect(context, "automation-started", G_CALLBACK(on_automation), view);

  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "bare_window");
  gtk_window_set_default_size(GTK_WINDOW(window), 920, 708);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);

  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "quillary://localhost/index.html");
  gtk_main();
  return 0;
}
