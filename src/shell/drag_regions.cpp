/*
 * Turns the drag-region script's JSON report into two lists of rectangles and decides whether a
 * point should start a window move. Parsing succeeds only if both lists are well formed.
 */
#include "shell/drag_regions.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace quillary::shell {
namespace {

using nlohmann::json;

Result<std::vector<Rect>> read_rects(const json& message, const char* key) {
  auto list = message.find(key);
  if (list == message.end() || !list->is_array())
    return Error{std::string("drag regions: \"") + key + "\" is not a list"};
  std::vector<Rect> rects;
  for (const json& r : *list) {
    // A single malformed entry fails the whole report, so no partial list is ever kept.
    if (!r.is_array() || r.size() != 4 ||
        !std::ranges::all_of(r, [](const json& v) { return v.is_number(); }))
      return Error{"drag regions: a rectangle is not four numbers"};
    rects.push_back(
        Rect{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()});
  }
  return rects;
}

}  // namespace

bool DragRegions::starts_move(double x, double y) const {
  auto inside = [&](const Rect& r) { return r.contains(x, y); };
  // An exclusion wins over a drag region. Since Rect is half-open, a region {0, 0, 100, 30}
  // contains (99.5, 10) but not (100, 10).
  return std::ranges::any_of(drag, inside) && std::ranges::none_of(no_drag, inside);
}

Result<DragRegions> parse_drag_regions(std::string_view json_text) {
  // With exceptions off, malformed text yields a discarded value, which is not an object, so it
  // ends in an error rather than a throw.
  json message = json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (!message.is_object()) return Error{"drag regions: not a JSON object"};
  auto drag = read_rects(message, "drag");
  if (!drag) return Error{drag.error()};
  auto no_drag = read_rects(message, "noDrag");
  if (!no_drag) return Error{no_drag.error()};
  return DragRegions{std::move(drag.value()), std::move(no_drag.value())};
}

}  // namespace quillary::shell
