// Where the window puts the picture, how its pixels are spread there, and
// which cell the mouse is over.
#include "window/layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc::window {
namespace {

std::vector<int> Of(const Area& a) { return {a.x, a.y, a.w, a.h}; }

TEST(WindowLayout, EachWayOfScalingPutsThePictureWhereItBelongs) {
  struct Case {
    window::Scale scale;
    int width, height;
    Area want;
  };
  const Case cases[] = {
      // sharp: the largest 4:3 area, centred on black
      {window::Scale::sharp, 720, 540, {0, 0, 720, 540}},
      {window::Scale::sharp, 800, 600, {0, 0, 800, 600}},
      {window::Scale::sharp, 1000, 750, {0, 0, 1000, 750}},
      {window::Scale::sharp, 1280, 1024, {0, 32, 1280, 960}},  // full screen on 5:4
      {window::Scale::sharp, 1920, 1080, {240, 0, 1440, 1080}},
      {window::Scale::sharp, 1000, 600, {100, 0, 800, 600}},
      {window::Scale::sharp, 700, 300, {150, 0, 400, 300}},  // smaller than the picture: fitted
      {window::Scale::sharp, 300, 700, {0, 237, 300, 225}},
      {window::Scale::sharp, 0, 0, {0, 0, 1, 1}},
      // integer: whole multiples across x down, nearest the 4:3 shape, then the larger
      {window::Scale::integer, 720, 540, {0, 70, 720, 400}},
      {window::Scale::integer, 1280, 1024, {280, 312, 720, 400}},  // 1x2 would be too tall
      {window::Scale::integer, 1920, 1080, {240, 140, 1440, 800}},  // 2x2: as near as 1x1, larger
      {window::Scale::integer, 2560, 1440, {560, 120, 1440, 1200}},  // 2x3
      {window::Scale::integer, 3840, 2160, {840, 280, 2160, 1600}},  // 3x4, near 4:3
      {window::Scale::integer, 640, 480, {0, 0, 640, 480}},  // no whole multiple fits: the 4:3 area
      // stretch: all of it
      {window::Scale::stretch, 1280, 1024, {0, 0, 1280, 1024}},
      {window::Scale::stretch, 1000, 600, {0, 0, 1000, 600}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Of(PictureArea(c.width, c.height, c.scale)), Of(c.want))
        << static_cast<int>(c.scale) << ": " << c.width << "x" << c.height;
}

TEST(WindowLayout, EachAxisIsEnlargedByTheSmallestWholeMultipleThatReachesIt) {
  struct Case {
    int shown, picture, times;
  };
  const Case cases[] = {
      {720, 720, 1}, {540, 400, 2},  // 720x540: rows doubled, then down to 540
      {1280, 720, 2}, {960, 400, 3},  // 1280x960: x2 across, x3 down
      {1440, 720, 2}, {300, 400, 1}, {401, 400, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(WholeTimes(c.shown, c.picture), c.times) << c.shown << " of " << c.picture;
}

TEST(WindowLayout, AWholeMultipleTakesEachPixelAsItIs) {
  for (auto [picture, shown] : {std::pair{720, 720}, {400, 800}, {400, 1200}, {720, 2160}}) {
    std::vector<Tap> taps = Taps(picture, shown);
    ASSERT_EQ(taps.size(), static_cast<std::size_t>(shown));
    for (int i = 0; i < shown; ++i) {
      EXPECT_EQ(taps[i].from, i * picture / shown) << picture << " to " << shown << ", pixel " << i;
      EXPECT_EQ(taps[i].weight, 0) << picture << " to " << shown << ", pixel " << i;
    }
  }
}

TEST(WindowLayout, SharpPixelsBlendAtMostOnePixelAtEachEdge) {
  // 400 rows into 540 samples the 800 rows of x2 at each row's centre:
  // row 1's is at 1.72 of them, between rows 1 and 2 of the enlarged
  // picture, which are the picture's rows 0 and 1.
  std::vector<Tap> rows = Taps(400, 540);
  EXPECT_EQ(rows[0].from, 0);
  EXPECT_EQ(rows[0].weight, 0);
  EXPECT_EQ(rows[1].from, 0);
  EXPECT_EQ(rows[1].weight, 185);  // 0.722 of row 1
  for (auto [picture, shown] : {std::pair{400, 540}, {400, 750}, {400, 960}, {720, 1000}, {720, 1280}, {720, 1440 - 1}}) {
    std::vector<Tap> taps = Taps(picture, shown);
    std::vector<int> blends(static_cast<std::size_t>(picture)), taken(static_cast<std::size_t>(picture));
    int last = 0;
    for (const Tap& tap : taps) {
      ASSERT_GE(tap.from, last) << picture << " to " << shown;  // in order
      ASSERT_GE(tap.weight, 0);
      ASSERT_LT(tap.weight, kWhole);
      ASSERT_LT(tap.from + (tap.weight ? 1 : 0), picture);
      ++taken[static_cast<std::size_t>(tap.from)];
      if (tap.weight) {
        ++blends[static_cast<std::size_t>(tap.from)];
        ++taken[static_cast<std::size_t>(tap.from + 1)];
      }
      last = tap.from;
    }
    for (int p = 0; p < picture; ++p) {
      EXPECT_LE(blends[p], 1) << picture << " to " << shown << ": the edge after pixel " << p;
      EXPECT_GE(taken[p], 1) << picture << " to " << shown << ": pixel " << p << " is left out";
    }
  }
}

TEST(WindowLayout, TheMouseIsOverTheCellUnderItAndOneOfItsHalves) {
  Area a = PictureArea(1000, 600);  // 800x600 at 100,0: a cell is 10 by 24
  struct Case {
    int x, y, column, row;
    bool lower;
  };
  const Case cases[] = {
      {100, 0, 0, 0, false},     {109, 11, 0, 0, false},    {109, 12, 0, 0, true},   {109, 23, 0, 0, true},
      {110, 24, 1, 1, false},    {899, 599, 79, 24, true},
      {0, 0, 0, 0, false},       {999, 599, 79, 24, true},  // outside: the nearest cell
      {500, 300, 40, 12, true},
  };
  for (const Case& c : cases) {
    Cell cell = CellAt(a, c.x, c.y);
    EXPECT_EQ(cell.column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(cell.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(cell.lower, c.lower) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace pc::window
