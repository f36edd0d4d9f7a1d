#pragma once

#include <webkit2/webkit2.h>

namespace quillary::shell {

struct ShellWindow;

// The web view of one window: our context, the command channel, the
// injected shell scripts, navigation kept on our origin, no zoom shortcuts
// and no built-in context menu. Returns a floating widget.
WebKitWebView* make_web_view(ShellWindow& window, WebKitWebContext* context, bool automation);

// Disconnects every handler that holds the window's record: those of the
// view (policy, drag presses) and of its content manager (the channel).
void disconnect_view_handlers(ShellWindow& window);

}  // namespace quillary::shell
