#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lib/channel.h"
#include "common/result.h"

namespace quillary {

// Writes the SVG into the folder named after the word `path`, queues the
// close of window `main`, prints the hand-off line and returns the file's
// path.
Result<std::string> save_svg(std::string_view svg, std::string_view latex,
                             std::span<const std::string> arguments, AppHandle& app);

}  // namespace quillary
