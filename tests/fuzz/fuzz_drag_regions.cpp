// The drag-region report, as the page's script would post it: any text
// parses to regions or is refused, and a parsed report answers a hit test
// for any point.
#include <cmath>

#include "shell/drag_regions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto regions = quillary::shell::parse_drag_regions(text);
  if (!regions) return 0;
  for (const auto& rect : regions.value().drag) {
    (void)regions.value().starts_move(rect.x, rect.y);
    (void)regions.value().starts_move(rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  (void)regions.value().starts_move(NAN, INFINITY);
  return 0;
}
