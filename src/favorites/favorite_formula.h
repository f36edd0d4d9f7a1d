#pragma once

#include <string>
#include <vector>

namespace quillary {

// A formula the user kept under a name. Both texts are stored as they came.
struct FavoriteFormula {
  std::string name;
  std::string latex;

  bool operator==(const FavoriteFormula&) const = default;
};

using Favorites = std::vector<FavoriteFormula>;

}  // namespace quillary
