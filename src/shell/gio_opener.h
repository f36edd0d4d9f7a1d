#pragma once

#include <string>

#include "common/result.h"

namespace quillary::shell {

// Hands an address to the system's default handler for its scheme, through
// GIO (or its portal when sandboxed); never through a shell command line.
Status open_with_default_handler(const std::string& url);

// Shows the item selected in its folder through the desktop's file manager
// service; without one, opens the folder itself.
Status reveal_in_folder(const std::string& path);

}  // namespace quillary::shell
