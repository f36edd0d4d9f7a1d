#pragma once

namespace quillary::shell {

struct ShellWindow;

// A primary-button press in one of the page's drag regions moves the
// window instead of reaching the page; a double click there does nothing.
void connect_drag_regions(ShellWindow& window);

}  // namespace quillary::shell
