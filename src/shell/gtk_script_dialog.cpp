#include "shell/gtk_script_dialog.h"

#include <cstdio>

#include "shell/gtk_shell.h"

namespace quillary::shell {
namespace {

constexpr const char* kOk = "确定";

const char* kind_name(WebKitScriptDialogType type) {
  switch (type) {
    case WEBKIT_SCRIPT_DIALOG_ALERT:
      return "alert";
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      return "confirm";
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      return "prompt";
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      return "beforeunload confirm";
  }
  return "dialog";
}

// The page waits until the dialog has gone, whichever way it went: its
// button, Enter, Esc, or the window closing under it. No nested main loop,
// so a close request already queued runs at once.
void show_alert(GtkWindow* parent, WebKitScriptDialog* script) {
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s", webkit_script_dialog_get_message(script));
  gtk_window_set_title(GTK_WINDOW(dialog), gtk_window_get_title(parent));
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
  gtk_dialog_add_button(GTK_DIALOG(dialog), kOk, GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  g_signal_connect_swapped(dialog, "destroy", G_CALLBACK(+[](WebKitScriptDialog* done) {
                             webkit_script_dialog_close(done);
                             webkit_script_dialog_unref(done);
                           }),
                           webkit_script_dialog_ref(script));
  gtk_widget_show(dialog);
}

gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* script, ShellWindow* window) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(script);
  if (type == WEBKIT_SCRIPT_DIALOG_ALERT && window->window) {
    show_alert(window->window, script);
    return TRUE;
  }
  // The page raises none of these: they get the engine's default answer
  // (not confirmed, no text). Raw UTF-8; g_printerr would recode it.
  std::fprintf(stderr, "quillary: the page's %s was refused: %s\n", kind_name(type),
               webkit_script_dialog_get_message(script));
  return TRUE;
}

}  // namespace

void connect_script_dialogs(ShellWindow& window) {
  g_signal_connect(window.view, "script-dialog", G_CALLBACK(on_script_dialog), &window);
}

}  // namespace quillary::shell
