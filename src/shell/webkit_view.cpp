#include "shell/webkit_view.h"

#include <string>

#include "shell/gtk_shell.h"
#include "shell/shell_scripts.h"
#include "shell/webkit_hints.h"
#include "shell/webkit_messages.h"
#include "shell/webkit_navigation.h"

namespace quillary::shell {
namespace {

constexpr const char* kShellWorld = "quillary-shell";

void add_script(WebKitUserContentManager* content, const std::string& source,
                WebKitUserContentInjectedFrames frames) {
  g_autoptr(WebKitUserScript) script = webkit_user_script_new_for_world(
      source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kShellWorld, nullptr,
      nullptr);
  webkit_user_content_manager_add_script(content, script);
}

}  // namespace

void disconnect_view_handlers(ShellWindow& window) {
  g_signal_handlers_disconnect_by_data(window.view, &window);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(window.view),
                                       &window);
}

WebKitWebView* make_web_view(ShellWindow& window, WebKitWebContext* context, bool automation) {
  g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
  connect_message_handlers(window, content, kShellWorld);
  add_script(content, shell_script("command_bridge.js"), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME);
  if (window.shell.opens_links_on_click())
    add_script(content, shell_script("link_opener.js"), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES);
  // The mark the page's build sets beside each -webkit-app-region
  // declaration (tools/vite/appRegionMark.js) has one source, read by both.
  add_script(content,
             "const APP_REGION_MARK = " + shell_script("app_region_mark.json") + ";\n" +
                 shell_script("drag_regions.js"),
             WEBKIT_USER_CONTENT_INJECT_TOP_FRAME);

  // Standard output carries the hand-off line alone, so the console stays
  // off it. (Zoom shortcuts need no switch: WebKitGTK binds none itself.)
  g_autoptr(WebKitSettings) settings = webkit_settings_new_with_settings(
      "enable-developer-extras", FALSE, "javascript-can-open-windows-automatically", FALSE,
      "enable-write-console-messages-to-stdout", FALSE, nullptr);
  refuse_network_hints(settings);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content, "settings",
      settings, "is-controlled-by-automation", automation ? TRUE : FALSE, nullptr));
  connect_navigation_policy(view, window);
  // The editor draws its own menu; the engine's would only offer reload and
  // inspect.
  g_signal_connect(view, "context-menu", G_CALLBACK(+[]() -> gboolean { return TRUE; }), nullptr);
  return view;
}

}  // namespace quillary::shell
