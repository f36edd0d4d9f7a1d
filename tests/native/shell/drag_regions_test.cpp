/*
 * Tests parse_drag_regions, which reads the page's JSON report of draggable and non-draggable [x,
 * y, width, height] rectangles, and starts_move, which says whether a point begins a window move.
 */
#include <gtest/gtest.h>

#include "shell/drag_regions.h"

namespace quillary::shell {
namespace {

// The page's title bar: 920 x 45 at the top, two 45px buttons on its right.
constexpr std::string_view kTitleBar =
    R"({"drag":[[0,0,920,45]],"noDrag":[[875,0,45,45],[830,0,45,45]]})";

TEST(DragRegions, TitleBarMovesButItsButtonsDoNot) {
  auto regions = parse_drag_regions(kTitleBar);
  ASSERT_TRUE(regions.ok());
  // Rectangles are half-open: 829.9 is in the bar but 830 is in a button, and y 45 is below a bar
  // 45 high. A point in a noDrag rectangle does not move even inside drag.
  const std::tuple<double, double, bool> cases[] = {
      {10, 10, true},   {0, 0, true},    {829.9, 44.9, true}, {830, 10, false}, {900, 20, false},
      {919, 44, false}, {10, 45, false}, {10, 300, false},    {-1, 10, false},
  };
  for (auto [x, y, moves] : cases)
    EXPECT_EQ(regions.value().starts_move(x, y), moves) << x << "," << y;
}

TEST(DragRegions, NoRegionsNeverMove) { EXPECT_FALSE(DragRegions{}.starts_move(10, 10)); }

TEST(ParseDragRegions, RejectsMalformedReports) {
  // Both keys are required, each must be a list, and every rectangle must hold four numbers.
  const std::string_view cases[] = {
      "",
      "[]",
      R"({"drag":[]})",
      R"({"drag":[[0,0,1]],"noDrag":[]})",
      R"({"drag":[[0,0,1,"a"]],"noDrag":[]})",
      R"({"drag":{},"noDrag":[]})",
  };
  for (std::string_view text : cases) EXPECT_FALSE(parse_drag_regions(text).ok()) << text;
}

}  // namespace
}  // namespace quillary::shell
