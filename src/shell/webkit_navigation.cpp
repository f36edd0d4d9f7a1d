#include "shell/webkit_navigation.h"

#include <string_view>

#include "shell/asset_origin.h"
#include "shell/gtk_shell.h"

namespace quillary::shell {
namespace {

// Every frame stays on our origin. A link the user clicked to another site
// goes to the link opener instead of into the window. A frame's empty
// document is about:blank only: the markup of an about:srcdoc is whatever
// its creator wrote, and a sandboxed one would run it in an opaque origin
// that the channel cannot tell from our page. The page needs none.
gboolean decide_navigation(WebKitNavigationPolicyDecision* decision, WebKitPolicyDecisionType type,
                           ShellWindow* window) {
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(decision);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && uri &&
      (is_page_address(uri) || std::string_view(uri) == "about:blank"))
    return FALSE;
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  if (uri && !is_page_address(uri) &&
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
      webkit_navigation_action_is_user_gesture(action))
    window->shell.open_refused_link(*window, uri);
  return TRUE;
}

// The main frame shows the page alone: another file of ours there (a
// picture, a data file, a script) would leave a frameless window with no
// controls. Nothing is downloaded either: the page offers no download.
gboolean decide_response(WebKitResponsePolicyDecision* decision) {
  WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
  const char* type = webkit_uri_response_get_mime_type(response);
  if (webkit_response_policy_decision_is_mime_type_supported(decision) &&
      (!webkit_response_policy_decision_is_main_frame_main_resource(decision) ||
       is_page_response(webkit_uri_response_get_uri(response), type ? type : "")))
    return FALSE;
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  return TRUE;
}

gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                       WebKitPolicyDecisionType type, ShellWindow* window) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
    return decide_response(WEBKIT_RESPONSE_POLICY_DECISION(decision));
  return decide_navigation(WEBKIT_NAVIGATION_POLICY_DECISION(decision), type, window);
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

void connect_navigation_policy(WebKitWebView* view, ShellWindow& window) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(decide_policy), &window);
  g_signal_connect(view, "load-changed", G_CALLBACK(keep_main_frame_on_page), &window);
}

}  // namespace quillary::shell
