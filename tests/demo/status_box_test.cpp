// The status box scenes: the box explained, moved in sixteen frames,
// labelled, and shown with its three symbol groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "demo/demo_trace.h"
#include "support/trace_reader.h"

namespace {

using tazu::testing::Demo;
using tazu::testing::At;
using tazu::testing::kMs;
using tazu::testing::kS;
using tazu::testing::k800Hz;
using tazu::testing::LastsHundredths;
using tazu::testing::RunTraced;
using tazu::testing::Trace;
using tazu::testing::TraceFrame;
using tazu::testing::TraceTone;

// The 52 letters of the box's third row. Each symbol of a group stands under one of them, so both
// rows share the same columns.
const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// These predicates tell the scenes apart by a text at a fixed place and serve both to find a frame
// and to check the one expected next. The trailing blanks are part of the match.
bool IsFirstWindow(const TraceFrame& f) { return f.Shows(14, 36, "In the bottom left of the   "); }
bool IsSecondWindow(const TraceFrame& f) { return f.Shows(10, 23, "You can turn the STATUS BOX off "); }
bool IsThirdWindow(const TraceFrame& f) {
  return f.Shows(15, 10, "Each one of the Extended Ascii character");
}
bool IsLabelled(const TraceFrame& f) { return f.Shows(1, 13, "Mouse & Cursor Position"); }

// The status box's fixed parts with its top-left corner at (top, left).
void ExpectStatusBox(const TraceFrame& f, int top, int left, const std::string& where) {
  // The box is 5 rows by 60 columns, so its bottom right corner lies at top + 4, left + 59.
  EXPECT_EQ(f.Char(top, left), 0xC9) << where << "\n" << f.Picture();
  EXPECT_EQ(f.Char(top + 4, left + 59), 0xBC) << where;
  // Two edges of 23 around a title of 12, blanks included, give the 58 columns between the
  // corners.
  EXPECT_TRUE(f.Shows(top, left + 1, std::string(23, '\xCD') + " STATUS BOX " + std::string(23, '\xCD')))
      << where;
  EXPECT_TRUE(f.Shows(top + 1, left, "\xBA CURSOR 0  0   MOUSE 0  0   \x1A  F1 Help  F2 Menu  Esc Quit \xBA"))
      << where;
  EXPECT_TRUE(f.Shows(top + 2, left, "\xBA   " + kLetters + " \xB1 \xBA")) << where;
  // Of the symbol row only the ends are fixed. The 52 cells between them change with the group and
  // are checked by the tests that know which one is shown.
  EXPECT_TRUE(f.Shows(top + 3, left, "\xBA \x12 ")) << where;
  EXPECT_TRUE(f.Shows(top + 3, left + 56, " \xB1 \xBA")) << where;
  EXPECT_TRUE(f.Shows(top + 4, left, "\xC8" + std::string(58, '\xCD') + "\xBC")) << where;
}

struct Scheme {
  const char* adapter;
  std::uint8_t back, text, panel, highlight, bar;
};
void PrintTo(const Scheme& c, std::ostream* os) { *os << c.adapter; }

class StatusBoxColours : public ::testing::TestWithParam<Scheme> {};

TEST_P(StatusBoxColours, TheFirstWindowPointsAtTheBoxAtTheBottomLeft) {
  const Scheme& s = GetParam();
  const Trace& trace = Demo({"--adapter", s.adapter});
  int i = trace.Find(IsFirstWindow);
  ASSERT_GE(i, 0);
  const TraceFrame& f = At(trace, i);
  ExpectStatusBox(f, 20, 0, "first place");
  // With the box at column 0 the letters start at column 4, behind the edge and three blanks.
  EXPECT_TRUE(f.Shows(23, 4, "\xB3\xC4\xDA\xBF")) << "SymbolsI under the letters";
  EXPECT_TRUE(f.Shows(23, 54, "\x16  ")) << "the group ends in a blank";
  // Frame and inside, items, letter rows, title.
  EXPECT_EQ(f.Attr(20, 0), s.panel);
  EXPECT_EQ(f.Attr(24, 59), s.panel);
  EXPECT_EQ(f.Attr(21, 1), s.panel);
  // The three highlighted stretches are the cursor item, columns 2 to 12, the arrow at 29 and the
  // key names from 32 to 57.
  EXPECT_TRUE(f.AttrsAre(s.highlight, 21, 2, 21, 12));
  EXPECT_TRUE(f.AttrsAre(s.highlight, 21, 29, 21, 29));
  EXPECT_TRUE(f.AttrsAre(s.highlight, 21, 32, 21, 57));
  // Letters and symbols form one block of two rows by 52 columns, 4 to 55.
  EXPECT_TRUE(f.AttrsAre(s.back, 22, 4, 23, 55));
  EXPECT_TRUE(f.AttrsAre(s.highlight, 22, 57, 23, 57));
  EXPECT_EQ(f.Attr(23, 2), s.highlight);
  // The title's colour covers the blank on each side of the words as well, columns 24 to 35.
  EXPECT_TRUE(f.AttrsAre(s.bar, 20, 24, 20, 35));
  // The window and the pointer line down to the box's top edge.
  EXPECT_TRUE(f.Shows(13, 34, "\xDA\xC4")) << f.Picture();
  EXPECT_TRUE(f.AttrsAre(s.text, 13, 34, 18, 64));
  // The line leaves the window's left edge at column 34, turns down at column 30 and ends in an
  // arrowhead on row 19, right above the box's top edge on row 20.
  EXPECT_TRUE(f.Shows(15, 30, "\xDA\xC4\xC4\xC4\xB3"));
  for (int row = 16; row <= 18; ++row) EXPECT_EQ(f.Char(row, 30), 0xB3) << row;
  EXPECT_EQ(f.Char(19, 30), 0x1F);
  EXPECT_TRUE(f.AttrsAre(s.back, 15, 30, 19, 30));
  EXPECT_TRUE(f.AttrsAre(s.back, 0, 0, 12, 79));
}

INSTANTIATE_TEST_SUITE_P(Adapters, StatusBoxColours,
                         ::testing::Values(Scheme{"vga", 0x17, 0x0E, 0x02, 0x0A, 0x30},
                                           Scheme{"mda", 0x07, 0x07, 0x07, 0x0F, 0x70}),
                         [](const auto& info) { return std::string(info.param.adapter); });

TEST(StatusBox, TheSecondWindowIsDrawnOverTheFirst) {
  const Trace& trace = Demo();
  int first = trace.Find(IsFirstWindow), second = trace.Find(IsSecondWindow);
  ASSERT_GE(first, 0);
  // The move is found by counting frames from the second window, so an extra frame here would
  // shift the tests that follow.
  ASSERT_EQ(second, first + 1) << "nothing between the two windows but a key";
  const TraceFrame& f = At(trace, second);
  EXPECT_TRUE(f.Shows(9, 21, "\xDA" + std::string(35, '\xC4') + "\xBF")) << f.Picture();
  // Column 57 is the right edge of the second window. The six line characters and the corner after
  // it, up to column 64, are what remains visible of the first window's top edge on row 13.
  EXPECT_TRUE(f.Shows(
      13, 23, "in the screen area." + std::string(15, ' ') + "\xB3" + std::string(6, '\xC4') + "\xBF"))
      << "the first window still shows beside it";
  EXPECT_TRUE(f.Shows(14, 23, std::string(14, ' ') + "<KEY>"));
  ExpectStatusBox(f, 20, 0, "still at the first place");
}

TEST(StatusBox, MovesUpAndRightInSixteenFramesOf10Hundredths) {
  const Trace& trace = Demo();
  int second = trace.Find(IsSecondWindow);
  ASSERT_GE(second, 0);
  int i = second + 1;
  for (int k = 0; k < 16; ++k, ++i) {
    const TraceFrame& f = At(trace, i);
    // The box rises one row per frame and moves right for the first nine steps only: frame 0 has
    // it at 20,0, frame 9 at 11,9 and frame 15 at 5,9. The labelled screen then shows it at 4,9.
    int top = 20 - k, left = std::min(k, 9);
    ExpectStatusBox(f, top, left, "frame " + std::to_string(k));
    // Nothing else on the screen.
    for (int row = 0; row < 25; ++row) {
      for (int column = 0; column < 80; ++column) {
        // Skips the box itself, whose sides are inclusive.
        if (row >= top && row <= top + 4 && column >= left && column <= left + 59) continue;
        // A blank in 17h, the background of the default adapter. A trace left behind by an earlier
        // position of the box fails here.
        if (f.Cell(row, column) != 0x1720) {
          ADD_FAILURE() << "frame " << k << ": " << row << "," << column << "\n" << f.Picture();
          // Ends the outer loop together with the break, so a bad frame is reported once.
          row = 25;
          break;
        }
      }
    }
    std::uint64_t shown = At(trace, i + 1).t - f.t;
    EXPECT_TRUE(LastsHundredths(shown, 10)) << "frame " << k;
  }
  // After the loop i is the frame behind the sixteenth, which must already be the labelled one.
  EXPECT_TRUE(IsLabelled(At(trace, i))) << At(trace, i).Picture();
}

TEST(StatusBox, TheLabelsArrowheadsTouchTheMovedBox) {
  const Trace& trace = Demo();
  int i = trace.Find(IsLabelled);
  ASSERT_GE(i, 0);
  const TraceFrame& f = At(trace, i);
  ExpectStatusBox(f, 4, 9, "last place");
  EXPECT_TRUE(f.Shows(1, 53, "Main Menu"));
  EXPECT_TRUE(f.Shows(11, 4, "Symbol Selection Icon"));
  EXPECT_TRUE(f.Shows(11, 58, "Mark Block Icon"));
  struct Arrow {
    int row, column;
    // The row of the shaft next to the head, on the label's side: row 2 for the arrows that point
    // down, row 10 for those that point up.
    std::uint8_t shaft_side, head;
  };
  for (Arrow a :
       {Arrow{3, 24, 2, 0x1F}, Arrow{3, 57, 2, 0x1F}, Arrow{9, 11, 10, 0x1E}, Arrow{9, 66, 10, 0x1E}}) {
    EXPECT_EQ(f.Char(a.row, a.column), a.head) << a.row << "," << a.column << "\n" << f.Picture();
    EXPECT_EQ(f.Char(a.shaft_side, a.column), 0xB3) << a.row << "," << a.column;
    EXPECT_EQ(f.Attr(a.row, a.column), 0x17);
  }
  // The box now covers rows 4 to 8, so heads on rows 3 and 9 lie directly against its top and
  // bottom edges.
  EXPECT_EQ(f.Char(4, 24), 0xCD) << "the heads touch the box's edges";
  EXPECT_EQ(f.Char(8, 66), 0xCD);
  EXPECT_TRUE(f.AttrsAre(0x17, 1, 13, 1, 35));
  // Four seconds, then the third window.
  ASSERT_TRUE(IsThirdWindow(At(trace, i + 1)));
  std::uint64_t shown = At(trace, i + 1).t - f.t;
  EXPECT_TRUE(LastsHundredths(shown, 400));
}

TEST(StatusBox, ShowsTheThreeSymbolGroupsEachWithABeep) {
  const Trace& trace = Demo();
  int third = trace.Find(IsThirdWindow);
  ASSERT_GE(third, 0);
  struct Group {
    const char* caption;
    std::string symbols_at_start, symbols_at_end;
    // The first group stays for 10 hundredths of beep and 200 of pause, the other two for 10 and
    // 400.
    unsigned hundredths;  // the beep and the pause after it
  };
  const Group groups[] = {
      {"Symbol Group I", "\xB3\xC4\xDA", "\x10\x11\x16 ", 210},
      {"Symbol Group II", "\x7F\x84\x80", "\xAE\xAF   ", 410},
      {"Symbol Group III", "\xE0\xE1\xE2", "\x1C\x1D  ", 410},
  };
  std::vector<TraceTone> tones = trace.Tones();
  // The groups are taken as consecutive frames right after the third window.
  int i = third + 1;
  for (const Group& g : groups) {
    const TraceFrame& f = At(trace, i);
    EXPECT_TRUE(f.Shows(8, 32, g.caption)) << f.Picture();
    // The caption starts at column 32, so its last letter is at 31 plus its length: 45 for the 14
    // letters of the first one.
    EXPECT_TRUE(f.AttrsAre(0x0E, 8, 32, 8, 31 + static_cast<int>(std::string(g.caption).size())));
    EXPECT_EQ(f.Char(8, 31), 0xCD) << "the caption lies on the box's bottom edge";
    EXPECT_EQ(f.Char(8, 32 + static_cast<int>(std::string(g.caption).size())), 0xCD)
        << "the edge is whole again where a longer caption was";
    // With the box at 4,9 the letters are on row 6 and the symbols on row 7, both from column 13
    // to 64.
    EXPECT_TRUE(f.Shows(6, 13, kLetters));
    EXPECT_TRUE(f.Shows(7, 13, g.symbols_at_start)) << g.caption;
    // Lines the expected ending up with column 64, the last of the 52: four characters start at
    // 61, five at 60.
    EXPECT_TRUE(f.Shows(7, 65 - static_cast<int>(g.symbols_at_end.size()), g.symbols_at_end)) << g.caption;
    EXPECT_TRUE(f.Shows(15, 10, "Each one of the Extended")) << "the third window stays";
    std::uint64_t shown = At(trace, i + 1).t - f.t;
    EXPECT_TRUE(LastsHundredths(shown, g.hundredths, 2)) << g.caption;
    // One 800 Hz beep of 10 hundredths while the caption is up.
    int beeps = 0;
    for (const TraceTone& t : tones) {
      // A tone is placed by its middle, 50 ms after it starts, so one that begins just about when
      // the frame changes still counts for the right group.
      if (trace.ShownAt(t.on + 50 * kMs) != i) continue;
      ++beeps;
      EXPECT_EQ(t.divisor, k800Hz);
      EXPECT_TRUE(LastsHundredths(t.off - t.on, 10));
    }
    EXPECT_EQ(beeps, 1) << g.caption;
    ++i;
  }
}

// Turns trace time into the decimal seconds that the --keys option takes: 5500000 becomes
// "5.500000".
std::string Seconds(std::uint64_t us) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", static_cast<double>(us) / 1e6);
  return text;
}

// Keys typed during the move and the labels' pause.
std::vector<std::string> EarlyKeys() {
  // The times come from a run without typed keys. They hold for the second run as long as the keys
  // do not change what comes before them.
  const Trace& trace = Demo();
  int move = trace.Find(IsSecondWindow) + 1, labelled = trace.Find(IsLabelled);
  // The move is the frame after the second window, so a failed search gives 0 there and a negative
  // index for the labels. The empty result makes the calling test fail at its first assertion.
  if (move <= 0 || labelled < 0) return {};
  // One argument with two keys: x comes half a second into the move, which lasts 1.6 seconds, and
  // y one second into the four seconds of the labels.
  return {"--keys",
          Seconds(At(trace, move).t + 500 * kMs) + "=x," + Seconds(At(trace, labelled).t + kS) + "=y"};
}

TEST(StatusBox, KeysTypedBeforeTheThirdWindowDoNotAnswerIt) {
  std::vector<std::string> args = EarlyKeys();
  ASSERT_FALSE(args.empty());
  const Trace& trace = Demo(args);
  int third = trace.Find(IsThirdWindow);
  ASSERT_GE(third, 0);
  // Collects the keys read before the third window came up, to show that they did arrive and were
  // not just scheduled.
  std::vector<std::uint16_t> typed;
  for (const auto& k : trace.keys)
    if (k.t < At(trace, third).t) typed.push_back(k.code);
  ASSERT_FALSE(typed.empty());
  // Scan code 15h with the ASCII code of a small y, the later of the two keys.
  EXPECT_EQ(typed.back(), 0x1579) << "y was typed before the prompt";
  // The window waits for the auto-key, five seconds, as without those keys.
  EXPECT_GE(At(trace, third + 1).t - At(trace, third).t, 5 * kS);
  EXPECT_TRUE(At(trace, third + 1).Shows(8, 32, "Symbol Group I"));
}

}  // namespace
