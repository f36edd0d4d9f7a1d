#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "common/result.h"
#include "favorites/favorite_formula.h"

namespace quillary {

// The list as a JSON array of {"name", "latex"} objects, keys in that order:
// the general writer's tree, whose messages the pretty writer gives.
nlohmann::ordered_json favorites_to_json(const Favorites& favorites);

// The reply of load_favorites: the array with no blank or line break.
// Bytes that are not UTF-8 become replacement characters, as a reply must
// always go out.
std::string write_favorites_compact(const Favorites& favorites);

// The text of the favourites file: two-blank indents, "[]" when empty, no
// line break at the end; the writer's message if a text is not UTF-8.
Result<std::string> write_favorites_pretty(const Favorites& favorites);

// Reads the argument `favorites` the page sent: an array of records, each an
// object or a two-string array. Messages carry no position.
Result<Favorites> read_favorites_value(const nlohmann::json& value);

}  // namespace quillary
