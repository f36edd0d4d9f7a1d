#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/command_types.h"
#include "common/result.h"

namespace quillary {

// Writes the SVG into the folder named after the word `path`, queues the
// close of window `main`, prints the hand-off line and returns the file's
// path (the folder's bytes as the caller gave them).
Result<std::string> save_svg(std::string_view svg, std::string_view latex,
                             std::span<const std::string> arguments, AppHandle& app);

// Where the file of id `id` goes: in the folder argument trimmed of white
// space, with the caller's bytes.
std::string svg_path(std::string_view folder_argument, std::string_view id);

// The line the caller reads: both values unescaped, the path repaired to
// UTF-8 and the formula trimmed of white space.
std::string handoff_line(std::string_view path, std::string_view latex);

}  // namespace quillary
