#pragma once

namespace quillary::shell {

struct ShellWindow;

// The page's alerts in a dialog of the window's own, modal to it; confirm
// and prompt get the engine's default answer.
void connect_script_dialogs(ShellWindow& window);

}  // namespace quillary::shell
