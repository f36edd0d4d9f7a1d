#pragma once

#include <webkit2/webkit2.h>

namespace quillary::shell {

struct ShellWindow;

// Keeps the view of `window` on our origin and its main frame on the page:
// its policy decisions and its load events. The handlers hold `window`.
void connect_navigation_policy(WebKitWebView* view, ShellWindow& window);

}  // namespace quillary::shell
