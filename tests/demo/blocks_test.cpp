// The block operations: marking, the twelve box types, the colours, the
// shadow, the move and the copy of a marked block.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demo/demo_trace.h"
#include "support/trace_reader.h"

namespace {

using tazu::testing::Demo;
using tazu::testing::At;
using tazu::testing::Shown;
using tazu::testing::LastsHundredths;
using tazu::testing::RunTraced;
using tazu::testing::Trace;
using tazu::testing::TraceFrame;

// Walks all 2000 cells of the frame, so a count of one for a corner character proves that no
// second box, and no leftover of a moved one, stands anywhere on the screen.
int Count(const TraceFrame& f, std::uint8_t character) {
  int n = 0;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) n += f.Char(r, c) == character;
  return n;
}

// Recognises a double-line box by its four corners plus one cell of the top edge and one of the
// left side. The right side and the bottom edge are not read beyond their corners, and the box
// must be at least three cells wide and high for the two samples to fall between corners.
bool DoubleFrameAt(const TraceFrame& f, int top, int left, int bottom, int right) {
  return f.Char(top, left) == 0xC9 && f.Char(top, right) == 0xBB && f.Char(bottom, left) == 0xC8 &&
         f.Char(bottom, right) == 0xBC && f.Char(top, left + 1) == 0xCD && f.Char(top + 1, left) == 0xBA;
}

// The attributes a scene is expected to use on one adapter, so the same test body serves colour
// and monochrome. In both sets marking is back with every bit flipped (17h gives E8h, 07h gives
// F8h) and note is back with the intensity bit set.
struct Scheme {
  const char* adapter;
  std::uint8_t back, note, accent, text, marking;
};
// googletest finds this by argument-dependent lookup and prints the adapter name in messages;
// without it a failing case would be shown as raw bytes.
void PrintTo(const Scheme& c, std::ostream* os) { *os << c.adapter; }
const Scheme kColour{"vga", 0x17, 0x1F, 0x70, 0x0E, 0xE8};
const Scheme kMono{"mda", 0x07, 0x0F, 0x70, 0x07, 0xF8};

class Blocks : public ::testing::TestWithParam<Scheme> {
 protected:
  // The adapter is the whole argument list, so the tests of one parameter all ask Demo for the
  // same run and differ only in the scene they look up in it.
  const Trace& trace() { return Demo({"--adapter", GetParam().adapter}); }
};

// Steps through consecutive frames from the first one with the caption. At step n the marking
// spans rows 4 to 4+n and columns 46 to 46+4n: one cell at n = 0, rows 4 to 10 and columns 46 to
// 70 at n = 6.
TEST_P(Blocks, TheMarkedAreaGrowsByARowAndFourColumns) {
  const Scheme& s = GetParam();
  const Trace& t = trace();
  int i = t.Find([](const TraceFrame& f) { return f.Shows(14, 9, "Using the mouse or the keyboard"); });
  // A search without a match gives a negative index, which At would turn into a huge one and throw
  // on, so the test has to stop here.
  ASSERT_GE(i, 0);
  for (int n = 0; n < 7; ++n, ++i) {
    const TraceFrame& f = At(t, i);
    EXPECT_TRUE(f.AttrsAre(s.marking, 4, 46, 4 + n, 46 + 4 * n)) << "step " << n << "\n" << f.Picture();
    // The cell just below and the cell just right of the marking must still be plain, which pins
    // the exact size: at step 2 these are row 7 and column 55.
    EXPECT_EQ(f.Attr(5 + n, 46), s.back) << "step " << n;
    EXPECT_EQ(f.Attr(4, 47 + 4 * n), s.back) << "step " << n;
    EXPECT_TRUE(f.Shows(15, 9, "you can mark any area of the screen..."));
    EXPECT_TRUE(f.AttrsAre(s.note, 14, 9, 14, 39));
    EXPECT_TRUE(LastsHundredths(Shown(t, i), 30)) << "step " << n;
  }
  // The loop has moved i past the seven growing steps, so this is the eighth frame, with the full
  // block of 8 rows by 29 columns.
  const TraceFrame& f = At(t, i);
  EXPECT_TRUE(f.AttrsAre(s.marking, 4, 46, 11, 74)) << f.Picture();
  // Marking changes attributes alone; the 29 characters under it are still blanks.
  EXPECT_EQ(f.Text(4, 46, 74), std::string(29, ' '));
  EXPECT_EQ(f.Text(14), std::string(80, ' ')) << "the marking caption is wiped";
  EXPECT_TRUE(f.Shows(16, 9, "Once the area is marked you can"));
  EXPECT_TRUE(f.Shows(17, 9, "tell MOX to draw any type of box..."));
  EXPECT_TRUE(LastsHundredths(Shown(t, i), 200));
}

// Finds the frame with the finished marking and takes the twelve frames after it, one per type.
// For each it builds the expected rows from an eight-character description and compares all 29
// columns of all eight rows.
TEST_P(Blocks, TheTwelveBoxTypesFrameTheBlockInTurn) {
  const Scheme& s = GetParam();
  const Trace& t = trace();
  int i = t.Find([](const TraceFrame& f) { return f.Shows(16, 9, "Once the area is marked you can"); });
  ASSERT_GE(i, 0);
  // Corners clockwise from the top left, top and bottom edges, right and left sides.
  const char* types[12] = {"\xC9\xBB\xBC\xC8\xCD\xCD\xBA\xBA", "\xDA\xBF\xD9\xC0\xC4\xC4\xB3\xB3",
                           "\xD6\xB7\xBD\xD3\xC4\xC4\xBA\xBA", "\xD5\xB8\xBE\xD4\xCD\xCD\xB3\xB3",
                           "\xD5\xB8\xD9\xC0\xCD\xC4\xB3\xB3", "        ",
                           "\xDB\xDB\xDB\xDB\xDF\xDC\xDB\xDB", "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0",
                           "\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1", "\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2",
                           "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB", "********"};
  for (int type = 0; type < 12; ++type) {
    const TraceFrame& f = At(t, i + 1 + type);
    const std::string b = types[type];
    // One corner, 27 edge characters and the other corner make the 29 columns from 46 to 74.
    std::string top = b.substr(0, 1) + std::string(27, b[4]) + b.substr(1, 1);
    // The corners run clockwise, so the bottom right is b[2] and the bottom left b[3]; read from
    // left to right they have to be taken in reverse. The bottom has its own edge character
    // because types 4 and 6 differ there, such as CDh above and C4h below.
    std::string bottom = b.substr(3, 1) + std::string(27, b[5]) + b.substr(2, 1);
    EXPECT_EQ(f.Text(4, 46, 74), top) << "type " << type << "\n" << f.Picture();
    EXPECT_EQ(f.Text(11, 46, 74), bottom) << "type " << type;
    for (int row = 5; row <= 10; ++row) {
      // The sides are stored right before left, hence index 7 opens the row and 6 closes it.
      EXPECT_EQ(f.Text(row, 46, 74), b.substr(7, 1) + std::string(27, ' ') + b.substr(6, 1))
          << "type " << type;
    }
    EXPECT_TRUE(f.AttrsAre(s.note, 4, 46, 4, 74));
    EXPECT_TRUE(f.AttrsAre(s.back, 5, 47, 10, 73)) << "the inside is unmarked";
    EXPECT_TRUE(LastsHundredths(Shown(t, i + 1 + type), 30)) << "type " << type;
  }
}

// The shadow is the block shifted one row down and two columns right, less what the block itself
// covers: column 75 in rows 5 to 12, and row 12 from column 48.
TEST_P(Blocks, TheShadowRecoloursTheBlanksBesideAndBelow) {
  const Scheme& s = GetParam();
  const Trace& t = trace();
  int i = t.Find([](const TraceFrame& f) { return f.Shows(16, 9, "Or draw a shadow..."); });
  ASSERT_GE(i, 0);
  const TraceFrame& f = At(t, i);
  EXPECT_TRUE(DoubleFrameAt(f, 4, 46, 11, 74)) << f.Picture();
  EXPECT_TRUE(f.AttrsAre(s.text, 4, 46, 11, 74));
  // The mask drops blink and intensity, and the exclusive or inverts the remaining colour bits:
  // 17h becomes 60h, 07h becomes 70h.
  std::uint8_t shade = static_cast<std::uint8_t>((s.back & 0x77) ^ 0x77);
  EXPECT_TRUE(f.AttrsAre(shade, 5, 75, 12, 75));
  EXPECT_TRUE(f.AttrsAre(shade, 12, 48, 12, 74));
  EXPECT_EQ(f.Text(12, 48, 75), std::string(28, ' ')) << "the blanks stay blanks";
  // These three cells touch the ends of the shadow from outside, so a shadow one cell too long in
  // any of these directions is caught.
  EXPECT_EQ(f.Attr(4, 75), s.back);
  EXPECT_EQ(f.Attr(12, 47), s.back);
  EXPECT_EQ(f.Attr(13, 75), s.back);
  EXPECT_TRUE(LastsHundredths(Shown(t, i), 200));
}

// Each pass is two frames, and each frame is one column further left while the row alternates
// between 4 and 6. The block starts at (4,46), then (6,45), (4,44), and its 28th position is
// (6,19).
TEST_P(Blocks, TheBlockHopsLeftInTwentyEightFrames) {
  const Scheme& s = GetParam();
  const Trace& t = trace();
  int i = t.Find([](const TraceFrame& f) { return f.Shows(18, 9, "Or move it around..."); });
  ASSERT_GE(i, 0);
  for (int pass = 0; pass < 14; ++pass) {
    for (int hop = 0; hop < 2; ++hop, ++i) {
      const TraceFrame& f = At(t, i);
      int top = 4 + 2 * hop, left = 46 - 2 * pass - hop;
      EXPECT_TRUE(DoubleFrameAt(f, top, left, top + 7, left + 28)) << pass << "/" << hop << "\n"
                                                                   << f.Picture();
      // The old position must be erased before the new one is shown, or a second corner would
      // remain.
      EXPECT_EQ(Count(f, 0xC9), 1) << "only the block is on the screen";
      EXPECT_TRUE(f.Shows(18, 9, "Or move it around..."));
      EXPECT_EQ(f.Attr(top, left), s.text);
      EXPECT_TRUE(LastsHundredths(Shown(t, i), 10)) << pass << "/" << hop;
    }
  }
  EXPECT_FALSE(At(t, i).Shows(18, 9, "Or move it around...")) << "the copy follows";
}

// The copy starts exactly on top of the block at (4,18) and goes one row down and two columns
// right per frame, ending at (13,36).
TEST_P(Blocks, TheCopySlidesAwayFromTheBlock) {
  const Trace& t = trace();
  int i = t.Find([](const TraceFrame& f) { return f.Shows(16, 9, "You can also copy"); });
  ASSERT_GE(i, 0);
  for (int k = 0; k <= 9; ++k, ++i) {
    const TraceFrame& f = At(t, i);
    EXPECT_TRUE(f.Shows(17, 9, "a marked block..."));
    EXPECT_TRUE(DoubleFrameAt(f, 4 + k, 18 + 2 * k, 11 + k, 46 + 2 * k)) << "copy " << k << "\n"
                                                                         << f.Picture();
    EXPECT_EQ(f.Char(4, 18), 0xC9) << "the block stays";
    // At k = 0 both boxes share their cells, so just one top left corner can be counted; from k =
    // 1 on there are two.
    EXPECT_EQ(Count(f, 0xC9), k == 0 ? 1 : 2) << "copy " << k;
    EXPECT_TRUE(LastsHundredths(Shown(t, i), k == 9 ? 200 : 50)) << "copy " << k;
  }
}

// The generator names the cases by adapter, giving suffixes such as vga; the names must be unique
// and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Adapters, Blocks, ::testing::Values(kColour, kMono),
                         [](const auto& info) { return std::string(info.param.adapter); });

// Gives the index of the first colour window, or a negative number if the caption never shows;
// both colour tests count their windows from it.
int ColourScene(const Trace& t) {
  return t.Find([](const TraceFrame& f) { return f.Shows(14, 9, "Or change block color..."); });
}

// The background runs fastest: n = 1 gives 10h, n = 8 gives 01h, n = 10 gives 21h and n = 63 gives
// 77h. Foregrounds stop at 7, so intensity is never set. The frame after the last window must
// already belong to the shadow scene, which rules out a 65th.
TEST(BlockColours, SixtyFourWindowsPairEveryForegroundWithEveryBackground) {
  const Trace& t = Demo();
  int i = ColourScene(t);
  ASSERT_GE(i, 0);
  for (int n = 0; n < 64; ++n) {
    const TraceFrame& f = At(t, i + n);
    std::uint8_t a = static_cast<std::uint8_t>((n % 8) << 4 | n / 8);
    EXPECT_TRUE(DoubleFrameAt(f, 4, 46, 11, 74)) << n << "\n" << f.Picture();
    EXPECT_TRUE(f.AttrsAre(a, 4, 46, 11, 74)) << "window " << n;
    EXPECT_TRUE(f.Shows(14, 9, "Or change block color..."));
    EXPECT_TRUE(LastsHundredths(Shown(t, i + n), 8)) << "window " << n;
  }
  EXPECT_TRUE(At(t, i + 64).Shows(16, 9, "Or draw a shadow...")) << At(t, i + 64).Picture();
}

// The monochrome run replaces the 64 pairs by normal, reverse and bright, and holds each for two
// seconds instead of eight hundredths.
TEST(BlockColours, AMonochromeAdapterGetsThreeWindows) {
  const Trace& t = Demo({"--adapter", "mda"});
  int i = ColourScene(t);
  ASSERT_GE(i, 0);
  const std::uint8_t colours[] = {0x07, 0x70, 0x0F};
  for (int n = 0; n < 3; ++n) {
    const TraceFrame& f = At(t, i + n);
    EXPECT_TRUE(f.AttrsAre(colours[n], 4, 46, 11, 74)) << "window " << n << "\n" << f.Picture();
    EXPECT_TRUE(LastsHundredths(Shown(t, i + n), 200)) << "window " << n;
  }
  EXPECT_TRUE(At(t, i + 3).Shows(16, 9, "Or draw a shadow...")) << At(t, i + 3).Picture();
}

}  // namespace
