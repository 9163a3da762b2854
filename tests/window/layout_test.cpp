// Where the window puts the picture, and which cell the mouse is over.
#include "window/layout.h"

#include <gtest/gtest.h>

namespace pc::window {
namespace {

TEST(WindowLayout, AFourByThreeAreaInWholeMultiplesWhereOneFits) {
  struct Case {
    int width, height;
    Area want;
  };
  const Case cases[] = {
      {720, 540, {0, 0, 720, 540}},       {800, 600, {40, 30, 720, 540}},   // 1x, centred on black
      {1440, 1080, {0, 0, 1440, 1080}},   {1920, 1080, {240, 0, 1440, 1080}},  // full HD: 2x
      {1439, 1080, {359, 270, 720, 540}},  // 2x does not fit yet
      {640, 480, {0, 0, 640, 480}},       {700, 300, {150, 0, 400, 300}},   // smaller: fitted
      {300, 700, {0, 237, 300, 225}},     {0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Area a = PictureArea(c.width, c.height);
    EXPECT_EQ((std::vector<int>{a.x, a.y, a.w, a.h}), (std::vector<int>{c.want.x, c.want.y, c.want.w, c.want.h}))
        << c.width << "x" << c.height;
  }
  // Enlarged by whole pixels before smoothing: columns exact, rows 1.35 high.
  EXPECT_EQ(WholeTimes(720, 720), 1);
  EXPECT_EQ(WholeTimes(540, 400), 1);
  EXPECT_EQ(WholeTimes(1440, 720), 2);
  EXPECT_EQ(WholeTimes(1080, 400), 2);
  EXPECT_EQ(WholeTimes(300, 400), 1);
}

TEST(WindowLayout, TheMouseIsOverTheCellUnderIt) {
  Area a = PictureArea(800, 600);  // 720x540 at 40,30: a cell is 9 by 21.6
  struct Case {
    int x, y, column, row;
  };
  const Case cases[] = {
      {40, 30, 0, 0},     {48, 51, 0, 0},      {49, 52, 1, 1},    {759, 569, 79, 24},
      {0, 0, 0, 0},       {799, 599, 79, 24},  // outside: the nearest cell
      {400, 300, 40, 12},
  };
  for (const Case& c : cases) {
    Cell cell = CellAt(a, c.x, c.y);
    EXPECT_EQ(cell.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(cell.row, c.row) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace pc::window
