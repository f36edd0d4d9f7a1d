#pragma once

#include <string>

#include "common/result.h"
#include "favorites/favorite_formula.h"

namespace quillary {

// <roaming data folder>/Varnelle/favorite.json, looked up afresh each call.
Result<std::string> favorite_file_path();

// The stored list in file order; empty when there is no file. What it read
// is what a later replace of the list is checked against.
Result<Favorites> load_favorites();

// Appends one record, exactly as given, to the stored list.
Status save_favorite(std::string name, std::string latex);

// Replaces the stored list; refused when the file changed
// since this instance last read or wrote it.
Status save_all_favorites(const Favorites& favorites);

}  // namespace quillary
