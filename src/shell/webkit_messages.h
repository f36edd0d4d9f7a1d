#pragma once

#include <webkit2/webkit2.h>

namespace quillary::shell {

struct ShellWindow;

// The transport of the command channel (threat model: router.h).
// - "quillary" with replies, in the shell's world: the page's calls, carried
//   by the command bridge of the top frame, and the link opener's requests;
//   the page's world has no handler at all.
// - "quillaryDragRegions", in the shell's world only: where the page's drag
//   regions are. The page cannot reach it.
void connect_message_handlers(ShellWindow& window, WebKitUserContentManager* content,
                              const char* shell_world);

}  // namespace quillary::shell
