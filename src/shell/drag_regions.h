#pragma once

#include <string_view>
#include <vector>

#include "common/result.h"

namespace quillary::shell {

struct Rect {
  double x, y, width, height;
  bool contains(double px, double py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

// The parts of the page marked with -webkit-app-region, in CSS pixels of the
// viewport, as the drag-region script reports them.
struct DragRegions {
  std::vector<Rect> drag;
  std::vector<Rect> no_drag;

  // In a drag region and in none of the parts excluded from it.
  bool starts_move(double x, double y) const;
};

// {"drag": [[x, y, width, height], ...], "noDrag": [...]}
Result<DragRegions> parse_drag_regions(std::string_view json_text);

}  // namespace quillary::shell
