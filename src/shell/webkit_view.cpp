#include "shell/webkit_view.h"

#include <string>

#include "shell/asset_origin.h"
#include "shell/gtk_shell.h"
#include "shell/shell_scripts.h"
#include "shell/webkit_channel.h"

namespace quillary::shell {
namespace {

constexpr const char* kShellWorld = "quillary-shell";

void add_script(WebKitUserContentManager* content, const char* file,
                WebKitUserContentInjectedFrames frames) {
  const std::string source = shell_script(file);
  g_autoptr(WebKitUserScript) script = webkit_user_script_new_for_world(
      source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      kShellWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
}

// Every frame stays on our origin. A link the user clicked to another site
// goes to the link opener instead of into the window. A frame's empty
// document is about:blank only: the markup of an about:srcdoc is whatever
// its creator wrote, and a sandboxed one would run it in an opaque origin
// that the channel cannot tell from our page. The page needs none.
gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                       WebKitPolicyDecisionType type, ShellWindow* window) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(
          WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri =
      webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri &&
      (is_page_address(uri) || std::string_view(uri) == "about:blank"))
    return FALSE;
  webkit_policy_decision_ignore(decision);
  if (uri && !is_page_address(uri) &&
      webkit_navigation_action_get_navigation_type(action) ==
          WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
      webkit_navigation_action_is_user_gesture(action))
    window->shell.open_refused_link(*window, uri);
  return TRUE;
}

// The main frame stays on the page: an empty document there would leave a
// frameless window with no controls, so the page comes back. Subframes may
// hold one (the PNG export rasterises in one). The policy decision cannot
// tell the frames apart; the view's address is the main frame's.
void keep_main_frame_on_page(WebKitWebView* view, WebKitLoadEvent event, ShellWindow* window) {
  if (event == WEBKIT_LOAD_COMMITTED && is_empty_document(webkit_web_view_get_uri(view)))
    webkit_web_view_load_uri(view, page_address(window->config.url).c_str());
}

}  // namespace

void disconnect_view_handlers(ShellWindow& window) {
  g_signal_handlers_disconnect_by_data(window.view, &window);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(window.view),
                                       &window);
}

WebKitWebView* make_web_view(ShellWindow& window, WebKitWebContext* context,
                             bool automation) {
  g_autoptr(WebKitUserContentManager) content =
      webkit_user_content_manager_new();
  connect_channel(window, content, kShellWorld);
  add_script(content, "channel_bridge.js", WEBKIT_USER_CONTENT_INJECT_TOP_FRAME);
  if (window.shell.opens_links_on_click())
    add_script(content, "link_opener.js", WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES);
  add_script(content, "drag_regions.js", WEBKIT_USER_CONTENT_INJECT_TOP_FRAME);

  // Standard output carries the hand-off line alone, so the console stays
  // off it. (Zoom shortcuts need no switch: WebKitGTK binds none itself.)
  g_autoptr(WebKitSettings) settings = webkit_settings_new_with_settings(
      "enable-developer-extras", FALSE, "javascript-can-open-windows-automatically",
      FALSE, "enable-write-console-messages-to-stdout", FALSE, nullptr);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
      content, "settings", settings, "is-controlled-by-automation",
      automation ? TRUE : FALSE, nullptr));
  g_signal_connect(view, "decide-policy", G_CALLBACK(decide_policy), &window);
  g_signal_connect(view, "load-changed", G_CALLBACK(keep_main_frame_on_page), &window);
  // The editor draws its own menu; the engine's would only offer reload and
  // inspect.
  g_signal_connect(view, "context-menu",
                   G_CALLBACK(+[]() -> gboolean { return TRUE; }), nullptr);
  return view;
}

}  // namespace quillary::shell
