#pragma once

#include <string_view>

#include "common/result.h"
#include "favorites/favorite_formula.h"

namespace quillary {

// Reads the favourites file's text (already checked to be UTF-8): one JSON
// array of records, each an object with `name` and `latex` or an array of
// those two strings. Every message ends with " at line L column C".
Result<Favorites> read_favorites_text(std::string_view text);

}  // namespace quillary
