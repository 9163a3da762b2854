// The title screen: the logo and title line, and the wait of three seconds
// that a key cuts short.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demo/demo_trace.h"
#include "support/trace_reader.h"

namespace {

using tazu::testing::Demo;
using tazu::testing::RunTraced;
using tazu::testing::Trace;
using tazu::testing::TraceFrame;

// Gives the index of a frame that has the title text at row 24, column 8, or a negative number
// when there is none. The tests assert on that before they index. The blank after "Demo" belongs
// to the match.
int TitleFrame(const Trace& trace) {
  return trace.Find(
      [](const TraceFrame& f) { return f.Shows(24, 8, "TAZU Library Screen Generator Demo "); });
}

struct Colour {
  const char* adapter;
  std::uint8_t text;
};
// GoogleTest finds this overload through the argument's namespace, so a failing case prints its
// adapter name instead of raw bytes.
void PrintTo(const Colour& c, std::ostream* os) { *os << c.adapter; }

class TitleColours : public ::testing::TestWithParam<Colour> {};

TEST_P(TitleColours, TheWholeScreenIsInTextColor) {
  const Trace& trace = Demo({"--adapter", GetParam().adapter});
  int i = TitleFrame(trace);
  // The check must stop the test here: cast to size_t, a negative index would become a huge one.
  ASSERT_GE(i, 0);
  const TraceFrame& f = trace.frames[static_cast<std::size_t>(i)];
  // Rows 0 to 24 and columns 0 to 79 are all 2000 cells, blank ones included.
  EXPECT_TRUE(f.AttrsAre(GetParam().text, 0, 0, 24, 79)) << f.Picture();
  EXPECT_EQ(f.cursor, 0x2000) << "the cursor is hidden";
}

// The colour adapters expect attribute 0x0E and mda expects 0x07. The lambda turns the adapter
// into the test's name, so each adapter string must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Adapters, TitleColours,
                         ::testing::Values(Colour{"vga", 0x0E}, Colour{"cga", 0x0E}, Colour{"mda", 0x07}),
                         [](const auto& info) { return std::string(info.param.adapter); });

class Title : public ::testing::Test {
 protected:
  // The pointer goes into the trace that Demo() returns, so both calls must give the same trace
  // and it must outlive the test. When the assertion fails, GoogleTest skips the test body and the
  // null pointer is not followed.
  void SetUp() override {
    int i = TitleFrame(Demo());
    ASSERT_GE(i, 0);
    frame = &Demo().frames[static_cast<std::size_t>(i)];
  }
  const TraceFrame* frame = nullptr;
};

// The 63 characters are 35 of fixed text in columns 8 to 42 and 28 of notice in columns 43 to 70.
// Only the two ends of the notice are checked, so its wording may change but not its length.
TEST_F(Title, TheTitleLineHas63CharactersFromColumn8) {
  const TraceFrame& f = *frame;
  EXPECT_EQ(f.Text(24, 0, 7), std::string(8, ' '));
  EXPECT_EQ(f.Text(24, 8, 42), "TAZU Library Screen Generator Demo ");
  EXPECT_NE(f.Char(24, 43), ' ') << "the notice starts right after the blank";
  EXPECT_NE(f.Char(24, 70), ' ') << "the notice ends in column 70";
  EXPECT_EQ(f.Text(24, 71, 79), std::string(9, ' '));
  // These are the rows that neither the logo with its shadow (2 to 16) nor the title line (24)
  // uses.
  for (int row : {0, 1, 17, 18, 19, 20, 21, 22, 23})
    EXPECT_EQ(f.Text(row), std::string(80, ' ')) << "row " << row;
}

// The frame covers rows 2 to 15 and columns 18 to 58. Its shadow lies one cell right and down, so
// column 59 is still blank in row 2 and column 18 is blank in row 16.
TEST_F(Title, TheLogoFrameAndItsShadow) {
  const TraceFrame& f = *frame;
  EXPECT_EQ(f.Text(2, 18, 59), "\xDB" + std::string(39, '\xDF') + "\xDB ");
  for (int row = 3; row <= 14; ++row) {
    EXPECT_EQ(f.Char(row, 18), 0xDB) << "row " << row;
    EXPECT_EQ(f.Text(row, 58, 59), "\xDB\xB1") << "row " << row;
  }
  EXPECT_EQ(f.Text(15, 18, 59), "\xDB" + std::string(39, '\xDC') + "\xDB\xB1");
  EXPECT_EQ(f.Text(16, 18, 59), " " + std::string(41, '\xB1'));
  for (int row = 2; row <= 16; ++row) {
    EXPECT_EQ(f.Text(row, 0, 17), std::string(18, ' ')) << "row " << row;
    EXPECT_EQ(f.Text(row, 60, 79), std::string(20, ' ')) << "row " << row;
  }
}

// Strokes only inside the three letter grids, and shading exactly where a
// stroke lies up and to the left and the cell is no stroke itself.
TEST_F(Title, TheLettersAndTheirShadingFollowTheGrid) {
  const TraceFrame& f = *frame;
  // Each grid is eight columns wide and nine rows high: columns 22 to 29, 34 to 41 and 46 to 53,
  // rows 4 to 12.
  auto in_grid = [](int row, int column) {
    if (row < 4 || row > 12) return false;
    for (int left : {22, 34, 46})
      if (column >= left && column < left + 8) return true;
    return false;
  };
  int strokes[3] = {0, 0, 0};
  bool shading_column[3] = {false, false, false}, shading_row13 = false;
  for (int row = 3; row <= 14; ++row) {
    for (int column = 19; column <= 57; ++column) {
      std::uint8_t c = f.Char(row, column);
      // The grid test is needed because the frame is drawn with 0xDB too. Without it the frame's
      // left side in column 18 would call for shading in column 19.
      bool stroke_above_left = in_grid(row - 1, column - 1) && f.Char(row - 1, column - 1) == 0xDB;
      if (c == 0xDB) {
        EXPECT_TRUE(in_grid(row, column)) << "a stroke outside the grids at " << row << "," << column;
        // Maps columns 22, 34 and 46 to 0, 1 and 2. A failed EXPECT does not stop the loop, but
        // even the outermost columns 19 and 57 give 0 and 2, so the index stays in range.
        ++strokes[(column - 22) / 12];
      } else if (c == 0xB1) {
        EXPECT_TRUE(stroke_above_left) << "shading with no stroke above-left at " << row << "," << column;
        // Columns 30, 42 and 54 are the first ones to the right of each grid, where shading can
        // come only from a stroke in the grid's last column.
        if (column == 30 || column == 42 || column == 54) shading_column[(column - 30) / 12] = true;
        if (row == 13) shading_row13 = true;
      } else {
        EXPECT_EQ(c, ' ') << row << "," << column;
        EXPECT_FALSE(stroke_above_left) << "no shading under a stroke at " << row << "," << column;
      }
    }
  }
  for (int letter = 0; letter < 3; ++letter) {
    EXPECT_GT(strokes[letter], 20) << "letter " << letter;
    EXPECT_TRUE(shading_column[letter]) << "letter " << letter << "'s shading reaches past its grid";
  }
  EXPECT_TRUE(shading_row13);
  EXPECT_EQ(f.Text(4, 22, 29), "\xDB\xDB    \xDB\xDB") << "M";
}

// When the introduction's first frame appears.
struct WaitCase {
  const char* name;
  std::vector<std::string> args;
  // Earliest and latest time allowed, both inclusive, in seconds from the start of the trace and
  // not from the title frame.
  double from_s, to_s;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class TitleWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(TitleWait, EndsOnTimeOrAtTheKey) {
  const Trace& trace = Demo(GetParam().args);
  int title = TitleFrame(trace);
  ASSERT_GE(title, 0);
  // The frame right after the title is taken as the introduction, so the trace must not record
  // another title frame in between. The Shows check below catches that.
  int next = title + 1;
  ASSERT_LT(next, static_cast<int>(trace.frames.size()));
  const TraceFrame& intro = trace.frames[static_cast<std::size_t>(next)];
  EXPECT_FALSE(intro.Shows(24, 8, "TAZU")) << intro.Picture();
  // Frame times are in microseconds: 3.0 s becomes 3,000,000.
  EXPECT_GE(intro.t, static_cast<std::uint64_t>(GetParam().from_s * 1e6));
  EXPECT_LE(intro.t, static_cast<std::uint64_t>(GetParam().to_s * 1e6));
}

// A key already waiting at time 0 ends the title at once, while Ctrl-Break does not shorten the
// wait and keeps the full three seconds.
INSTANTIATE_TEST_SUITE_P(Keys, TitleWait,
                         ::testing::Values(WaitCase{"NoKey", {}, 3.0, 3.2},
                                           WaitCase{"SpaceAt1s", {"--keys", "1=Space"}, 1.0, 1.2},
                                           WaitCase{"KeyWaitingAtTheStart", {"--keys", "0=x"}, 0.0, 0.2},
                                           WaitCase{"CtrlBreakAt1s", {"--keys", "1=Ctrl-Break"}, 3.0, 3.2},
                                           WaitCase{"Monochrome", {"--adapter", "mda"}, 3.0, 3.2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
