#pragma once

#include <string>
#include <string_view>

#include "common/result.h"

namespace quillary {

// Decodes the PNG's Base64 text and writes it to "formula_<id>.png" on the
// desktop; returns the confirmation text with the path.
Result<std::string> save_png(std::string_view png_data);

}  // namespace quillary
