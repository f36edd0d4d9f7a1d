/*
 * Runs the application on GTK and WebKit. It creates one web context and one window per configured
 * window, loads each page from the asset origin, answers page messages through the router with the
 * grant and the builder's handler, and runs the GTK main loop until the last window is destroyed.
 * ShellWindow records are owned by windows_, keyed by label. Each window's destroy handler removes
 * its record and quits the loop once none are left. run keeps this order: start GTK, open the
 * windows, run the set-up step, then enter the loop.
 */
#include "shell/gtk_shell.h"

#include <cstdlib>

#include "shell/asset_origin.h"
#include "shell/gtk_drag.h"
#include "shell/gtk_script_dialog.h"
#include "shell/gtk_start.h"
#include "shell/gtk_window.h"
#include "shell/webkit_engine.h"
#include "shell/webkit_view.h"

namespace quillary::shell {
namespace {

// The engine's own switch for remote control: WebKitWebDriver sets it when
// it starts the program. Without it nothing can attach to the web view.
bool automation_requested() { return std::getenv("WEBKIT_INSPECTOR_SERVER") != nullptr; }

void set_default_icon(const Icon& icon) {
  // The icon must be packed RGBA: a 32 by 32 icon needs 4096 bytes. Any other size leaves the
  // default icon unset.
  if (icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height * 4) return;
  // The bytes are not copied, so the pixbuf reads icon.rgba in place.
  g_autoptr(GBytes) bytes = g_bytes_new_static(icon.rgba.data(), icon.rgba.size());
  g_autoptr(GdkPixbuf) pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8,
                                                          icon.width, icon.height, icon.width * 4);
  gtk_window_set_default_icon(pixbuf);
}

struct CloseRequest {
  Shell* shell;
  std::string label;
};

}  // namespace

Shell::Shell(Builder builder, Context context)
    : builder_(std::move(builder)), context_(std::move(context)) {}

Shell::~Shell() {
  // Each destroy removes its window from the table.
  while (!windows_.empty()) gtk_widget_destroy(GTK_WIDGET(windows_.begin()->second->window));
  // An id of 0 means the handler was never connected.
  if (automation_started_) g_signal_handler_disconnect(web_context_.get(), automation_started_);
  // A close still queued when the loop ended must not run on a gone shell.
  for (guint source : pending_closes_) g_source_remove(source);
}

Status Shell::open_windows() {
  // Checked before any GTK or WebKit object is made.
  if (context_.app.windows.empty()) return Error{"the application context lists no window"};
  const bool automation = automation_requested();
  web_context_.reset(make_web_context(context_.app.identifier, automation, *this));
  set_default_icon(context_.app.default_icon);

  for (const WindowConfig& config : context_.app.windows) {
    auto w = std::make_unique<ShellWindow>(*this, config);
    // The view is made first because the window is built around it.
    w->view = make_web_view(*w, web_context_.get(), automation);
    w->window = make_window(config, GTK_WIDGET(w->view));
    connect_drag_regions(*w);
    connect_script_dialogs(*w);
    g_signal_connect_swapped(w->window, "destroy", G_CALLBACK(+[](ShellWindow* gone) {
                               Shell& shell = gone->shell;
                               // The view outlives its record while GTK takes it
                               // apart: none of its handlers may reach the freed record.
                               disconnect_view_handlers(*gone);
                               auto it = shell.windows_.find(gone->config.label);
                               it->second->window = nullptr;
                               // Erasing frees the record; the handlers were disconnected above,
                               // so nothing reaches it afterwards.
                               shell.windows_.erase(it);
                               // Windows destroyed outside gtk_main, such as by the destructor or
                               // before the loop starts, must not call gtk_main_quit.
                               if (shell.windows_.empty() && gtk_main_level() > 0) gtk_main_quit();
                             }),
                             w.get());
    webkit_web_view_load_uri(w->view, page_address(config.url).c_str());
    if (config.visible) show_window(config, w->window);
    windows_.emplace(std::string(config.label), std::move(w));
  }
  if (automation)
    automation_started_ =
        g_signal_connect_swapped(web_context_.get(), "automation-started",
                                 G_CALLBACK(+[](Shell* shell, WebKitAutomationSession* session) {
                                   // Each automation session gets its application info and hands
                                   // out the existing view.
                                   shell->hand_view_to_automation(session);
                                 }),
                                 this);
  return success();
}

void Shell::hand_view_to_automation(WebKitAutomationSession* session) {
  g_autoptr(WebKitApplicationInfo) info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(context_.app.product_name).c_str());
  webkit_automation_session_set_application_info(session, info);
  // The driver gets the window we already show, not a new one.
  g_signal_connect_swapped(
      session, "create-web-view", G_CALLBACK(+[](Shell* shell) -> WebKitWebView* {
        // The driver always gets the first configured window, or null once that window has closed.
        ShellWindow* w = shell->find(shell->context_.app.windows.front().label);
        return w ? w->view : nullptr;
      }),
      this);
}

ShellWindow* Shell::find(std::string_view label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

bool Shell::has_window(std::string_view label) const { return find(label) != nullptr; }

std::optional<std::string> Shell::post_close(std::string_view label) {
  // The return value is an error text; nullopt means the close was queued.
  if (!find(label)) return "window " + std::string(label) + " not found";
  // Idle, so the command that asked has returned and its answer is on the
  // way before the window goes.
  const guint source = g_idle_add_full(
      G_PRIORITY_DEFAULT,
      +[](gpointer data) -> gboolean {
        auto* request = static_cast<CloseRequest*>(data);
        // Returning G_SOURCE_REMOVE runs the destroy notify, which deletes the request.
        request->shell->close_now(request->label);
        return G_SOURCE_REMOVE;
      },
      new CloseRequest{this, std::string(label)},
      +[](gpointer data) { delete static_cast<CloseRequest*>(data); });
  pending_closes_.insert(source);
  return std::nullopt;
}

void Shell::close_now(const std::string& label) {
  // Runs inside the idle source, so the current source id is the one post_close stored.
  pending_closes_.erase(g_source_get_id(g_main_current_source()));
  // The window may have closed while the request waited, in which case find returns null.
  if (ShellWindow* w = find(label)) gtk_widget_destroy(GTK_WIDGET(w->window));
}

std::string Shell::answer(const ShellWindow& from, std::string_view text) {
  // Local-origin status comes from the view's current URI, so a page navigated off the origin is
  // not local.
  const Caller caller{from.config.label, is_page_address(webkit_web_view_get_uri(from.view))};
  return answer_message(text, caller, Route{context_.grant, *this, builder_.handler, *this});
}

void Shell::open_refused_link(const ShellWindow& from, const std::string& url) {
  if (!builder_.link_opener) return;
  const Caller caller{from.config.label, is_page_address(webkit_web_view_get_uri(from.view))};
  // The refused link is sent as an opener command, with the same caller and route as a page's own
  // call.
  answer_command("plugin:opener|open_url", nlohmann::json{{"url", url}}, caller,
                 Route{context_.grant, *this, builder_.handler, *this});
}

bool Shell::owns(WebKitWebView* view) const {
  // Windows are few, so a linear search over them is enough.
  for (const auto& [label, w] : windows_)
    if (w->view == view) return true;
  return false;
}

bool Shell::opens_links_on_click() const {
  return builder_.link_opener && builder_.link_opener->open_links_on_click;
}

Status run(Builder builder, Context context) {
  // A failed GTK start is reported with the DISPLAY it tried.
  if (!start_gtk(choose_renderer())) {
    const char* display = std::getenv("DISPLAY");
    return Error{std::string("cannot open display ") +
                 (display ? display : "(DISPLAY is not set)")};
  }
  draw_at_scale_one(gdk_display_get_default());
  Shell shell(std::move(builder), std::move(context));
  if (auto opened = shell.open_windows(); !opened) return opened;
  // The set-up step runs after the windows exist. If it fails, the loop never starts and the
  // shell's destructor destroys the windows.
  if (auto set_up = shell.run_setup(); !set_up)
    return Error{"set-up step failed: " + set_up.error()};
  gtk_main();
  // This is reached only after the loop has ended, which happens when the last window closes.
  return success();
}

}  // namespace quillary::shell
