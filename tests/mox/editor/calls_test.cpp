// The calls as data: drawn here as the library draws them, written and
// read back, and run in a checking run of their own.
#include "mox/editor/calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/machine_fixture.h"
#include "tazu.h"
#include "tests/mox/editor/designs.h"

namespace mox {
namespace {

using testing::FirstDifference;

// The calls are checked here as plain data against what the library does with them. Draw paints a
// call on a Screen held in memory, RunCalls paints the same call through the library on the
// fixture's machine, and FirstDifference compares the two screens cell by cell. The list from
// EveryKindOfCall feeds the drawing tests, the round trip through WriteCalls and ReadCalls, and
// the checking run in a process of its own. Lists of bad calls and bad files cover what Problem
// and ReadCalls refuse, with messages that must stay on one line.
Screen PatternScreen() {
  Screen s;
  // Characters run from 21h to 7Ah and start again, so none is a blank, and the attribute steps by
  // 7 modulo 256. Cell 90 is back at 21h but in 76h (630 modulo 256). The pair repeats after 11520
  // cells, so no two cells of the screen are alike and a cell taken from the wrong place shows.
  for (int i = 0; i < kScreenCells; ++i)
    s[static_cast<std::size_t>(i)] =
        MakeCell(static_cast<std::uint8_t>(0x21 + i % 90), static_cast<std::uint8_t>(i * 7));
  return s;
}

// Packs pairs of character and attribute as WriteImage takes them: two bytes for a cell, but one
// byte for a row break. The attribute paired with a '\n' is dropped, so {'a', 1}, {'\n', 0}, {'b',
// 2} becomes the five bytes 61 01 0A 62 02.
std::string Image(const std::vector<std::pair<int, int>>& cells) {
  std::string image;
  for (auto [c, a] : cells) {
    image += static_cast<char>(c);
    if (c != '\n') image += static_cast<char>(a);
  }
  return image;
}

// Calls of every routine, at the edges and in the corners of what each
// takes.
std::vector<Call> EveryKindOfCall() {
  // The order matters to the tests that draw the whole list in a row, since shadows recolour what
  // earlier calls left. The WriteChar of 90 at row 23, column 70 fills 10 cells there and the 80
  // of row 24, ending on the last cell.
  return {
      Call::Cls(0x1E, 20, 70, 3, 2),  // corners in any order
      Call::Cls(0x00, 24, 79, 24, 79),
      Call::Box(0x4F, 0, 0, 0, 24, 79),
      Call::Box(0x2A, 6, 5, 5, 5, 9),  // one row
      Call::Box(0x2A, 11, 7, 60, 8, 61),
      Call::DrawWindow(0x71, 3, 10, 10, 20, 50, true, true, true),
      Call::DrawWindow(0x17, 1, 18, 70, 24, 79, false, false, true),  // its shadow would leave the screen
      Call::DrawWindow(0x17, 0, 2, 2, 3, 3, false, false, false),
      Call::Shadow(0, 1, 1, 22, 77),
      Call::Shadow(0x30, 14, 30, 16, 31),
      Call::Shadow(0x30, 14, 30, 16, 79),
      Call::WriteScreen(0x0E, 4, 75, "past the edge\nand \x01\x1F\xFF back"),
      Call::WriteScreen(0x0E, 24, 0, ""),
      Call::WriteScreen(0x0C, 22, 3, "\n\nlast row"),
      Call::WriteChar(0x09, 23, 70, 90, 0x00),  // to the end of the screen
      Call::WriteChar(0x09, 12, 0, 1, 0x0A),
      Call::WriteChar(0x09, 12, 1, 0, 'x'),
      Call::WriteImage(15, 77,
                       Image({{'A', 0x00}, {'B', 0x0A}, {'C', 0xFF}, {'D', 0x1F}, {'\n', 0}, {0xDB, 0x8E}})),
      Call::WriteImage(0, 0, Image({{'\n', 0}, {'\n', 0}, {'z', 0x70}})),
  };
}

class CallsOnTheLibrary : public tazu::testing::MachineTest {
 protected:
  // Lays `start` on the machine's screen, runs the calls over it and reads the whole screen back,
  // so the result can be held against a model drawn from the same start.
  Screen Library(const Screen& start, const std::vector<Call>& calls) {
    for (int i = 0; i < kScreenCells; ++i) {
      // The type needs its namespace here, because inside the fixture plain Cell is the function
      // that reads a cell, as used below.
      mox::Cell c = start[static_cast<std::size_t>(i)];
      tazu::WriteChar(AttributeOf(c), i / kColumns, i % kColumns, 1, CharacterOf(c));
    }
    RunCalls(calls);
    Screen screen;
    for (int i = 0; i < kScreenCells; ++i)
      screen[static_cast<std::size_t>(i)] = Cell(i / kColumns, i % kColumns);
    return screen;
  }
};

TEST_F(CallsOnTheLibrary, EachCallIsDrawnAsTheLibraryDrawsIt) {
  for (const Call& call : EveryKindOfCall()) {
    SCOPED_TRACE(WriteCalls({call}));
    // A call with a problem must not reach Draw or the library, so the test stops here if the list
    // itself is wrong.
    ASSERT_EQ(Problem(call), "");
    Screen model = PatternScreen();
    Draw(call, model);
    EXPECT_EQ(FirstDifference(model, Library(PatternScreen(), {call})), "");
  }
  // Alone on a fresh pattern, a call cannot show how it acts on the output of another. Here one
  // model takes the whole list, as does the library.
  Screen model = PatternScreen();
  for (const Call& call : EveryKindOfCall()) Draw(call, model);
  EXPECT_EQ(FirstDifference(model, Library(PatternScreen(), EveryKindOfCall())), "") << "all in a row";
}

TEST(Calls, WhatIsDrawnIsMarkedButARecolouringOnlyWhereSomethingWasDrawn) {
  Screen screen{};
  Drawn drawn;
  Draw(Call::Cls(0x17, 0, 0, 1, 79), screen, &drawn);
  Draw(Call::Shadow(0, 0, 70, 2, 77), screen, &drawn);
  // Two rows of 80 from the Cls. The shadow falls on cells of column 78 in rows 1 and 2 but adds
  // nothing to the count.
  EXPECT_EQ(drawn.count(), 160u);
  // Both recoloured attributes are the old ones with 77h flipped: 17h becomes 60h here, and the
  // 00h of the untouched row 2 becomes 77h below.
  EXPECT_EQ(screen[kColumns + 78], MakeCell(0x20, 0x60)) << "recoloured";
  EXPECT_EQ(screen[2 * kColumns + 78], MakeCell(0x00, 0x77)) << "recoloured, but not drawn";
  EXPECT_FALSE(drawn[2 * kColumns + 78]);
  Draw(Call::Shadow(0x40, 0, 0, 2, 5), screen, &drawn);
  EXPECT_TRUE(drawn[3 * kColumns + 5]) << "a solid shadow draws its blanks";
  // The row break returns to the column the image began at, so b lands at row 11, column 0, and
  // the cell beside a stays unmarked.
  Draw(Call::WriteImage(10, 0, Image({{'a', 1}, {'\n', 0}, {'b', 2}})), screen, &drawn);
  EXPECT_TRUE(drawn[10 * kColumns] && drawn[11 * kColumns] && !drawn[10 * kColumns + 1]);
}

// A call is drawn over whole when every cell it stores or recolours is
// stored again later, whatever it held; a recolouring keeps what it falls
// on, so it covers nothing for the calls before it.
TEST(Calls, ACallIsDrawnOverWholeWhenLaterOnesStoreEachOfItsCellsAgain) {
  const std::vector<Call> calls = {
      Call::Cls(0x17, 0, 0, 24, 79),                                // 0: the row 24 is never stored again
      Call::Cls(0x1F, 5, 5, 10, 30),                                // 1: inside the window
      Call::Box(0x1F, 0, 5, 5, 10, 30),                             // 2: the window's frame
      Call::DrawWindow(0x1F, 0, 5, 5, 10, 30, true, false, false),  // 3
      Call::WriteScreen(0x1E, 6, 6, "ab"),                          // 4: over the window
      Call::WriteChar(0x1E, 6, 6, 2, 'x'),                          // 5: over 4 whole
      Call::Shadow(0, 11, 40, 12, 50),                              // 6: recolours cells of 0
      Call::WriteScreen(0x07, 12, 42, "\n          "),              // 7: over 6's bottom row
      Call::Cls(0x07, 0, 0, 23, 79),                                // 8
  };
  // Call 8 stores rows 0 to 23, which hold everything calls 1 to 7 touch, the shadow's row 13
  // included. Call 0 survives through row 24, and nothing comes after 8.
  EXPECT_EQ(Overwritten(calls), (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7}));
  const std::vector<Call> shaded = {Call::Cls(0x17, 0, 0, 24, 79), Call::Shadow(0, 2, 2, 5, 9)};
  EXPECT_TRUE(Overwritten(shaded).empty()) << "the shadow keeps the Cls under it";
}

TEST(Calls, CallsThatCannotBeDrawnOnTheScreenAreRefused) {
  // Each entry breaks one limit: an attribute or character above FFh, row 25, column 80, box type
  // 12, corners out of order, a frame one column wide or a window one row high, text or cells
  // running past the end, a 00h in a text or image, or a cell lacking its attribute. The last
  // literal is split because \x07b would be read as one hex escape.
  const Call bad[] = {
      Call::Cls(0x100, 0, 0, 0, 0),
      Call::Cls(7, 25, 0, 0, 0),
      Call::Cls(7, 0, 0, 0, 80),
      Call::Box(7, 12, 0, 0, 5, 5),
      Call::Box(7, 0, 0, 5, 5, 5),
      Call::Box(7, 0, 6, 0, 5, 5),
      Call::Box(7, 0, 20, 0, 25, 5),
      Call::DrawWindow(7, 0, 5, 0, 5, 9, false, false, false),
      Call::Shadow(7, 0, 6, 5, 5),
      Call::WriteChar(7, 24, 79, 2, 'x'),
      Call::WriteChar(7, 0, 0, 1, 0x100),
      Call::WriteScreen(7, 24, 78, "abc"),
      Call::WriteScreen(7, 23, 0, "a\nb\nc"),
      Call::WriteScreen(7, 0, 0, std::string("a\0b", 3)),
      Call::WriteImage(0, 0, "a"),
      Call::WriteImage(0, 0, std::string("a\x07\0\x07", 4)),
      Call::WriteImage(24, 79,
                       "a\x07"
                       "b\x07"),
  };
  for (const Call& call : bad) {
    std::string problem = Problem(call);
    EXPECT_NE(problem, "") << WriteCalls({call});
    EXPECT_EQ(problem.find('\n'), std::string::npos);
  }
  // Two rows by two columns is accepted, even with all three options on.
  EXPECT_EQ(Problem(Call::DrawWindow(7, 0, 5, 0, 6, 1, true, true, true)), "");
}

TEST(Calls, WrittenAndReadBackTheyAreTheSame) {
  const std::vector<Call> calls = EveryKindOfCall();
  const std::string text = WriteCalls(calls);
  EXPECT_EQ(text.substr(0, text.find('\n')), "calls 1");
  // Numbers are written in decimal, so 0Eh appears as 14, and a lone hyphen keeps the place of an
  // empty text so that the line still has all its parts.
  EXPECT_NE(text.find("\nWriteScreen 14 24 0 -\n"), std::string::npos) << "an empty text";
  std::vector<Call> back;
  std::string error;
  ASSERT_TRUE(ReadCalls(text, &back, &error)) << error;
  EXPECT_TRUE(back == calls);
}

TEST(Calls, AFileOfCallsThatIsWrongSaysWhereInOneLine) {
  struct Case {
    std::string text, where;
  } cases[] = {
      {"", "line 0"},
      {"calls 2\n", "line 1"},
      {"calls 1\nCls 7 0 0 24 79\nClear 7\n", "line 3"},
      {"calls 1\nCls 7 0 0 24\n", "line 2"},
      {"calls 1\nCls 7 0 0 24 79 1\n", "line 2"},
      {"calls 1\nCls 7 0 x 24 79\n", "line 2"},
      {"calls 1\nCls 7 0 -1 24 79\n", "line 2"},
      {"calls 1\nCls 7 0 0 24 99999\n", "line 2"},
      {"calls 1\nCls 7  0 0 24 79\n", "line 2"},
      {"calls 1\nCls 7 0 0 24 79 \n", "line 2"},
      {"calls 1\n\n", "line 2"},
      {"calls 1\nWriteScreen 7 0 0 414\n", "line 2"},
      {"calls 1\nWriteScreen 7 0 0 4G\n", "line 2"},
      {"calls 1\nWriteScreen 7 0 0\n", "line 2"},
      {"calls 1\nWriteImage 0 0 41\n", "line 2"},
      {"calls 1\nBox 7 0 5 5 4 9\n", "line 2"},
  };
  for (const Case& c : cases) {
    // The list starts with a call in it, so that finding it empty afterwards proves ReadCalls
    // clears it on failure.
    std::vector<Call> calls = {Call::Cls(1, 0, 0, 0, 0)};
    std::string error;
    EXPECT_FALSE(ReadCalls(c.text, &calls, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.where + ": ", 0), 0u) << c.text << " gave: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_TRUE(calls.empty());
  }
}

// The checking run: the calls run on the library in a process of their
// own, the screen compared with the one wanted.
TEST(Calls, TheCheckingRunFindsTheScreenOrTheFirstCellThatDiffers) {
  const std::vector<Call> calls = EveryKindOfCall();
  Screen want;
  // The checking run gets no starting screen, so the model begins blank here and not with the
  // pattern.
  want.fill(kBlank);
  for (const Call& call : calls) Draw(call, want);
  std::string error;
  EXPECT_TRUE(CheckCalls(calls, want, &error, MOX_DRAW_CALLS_PATH)) << error;

  // One changed cell is enough to fail the run, and the message must name its place and what it
  // holds: '?' is 3Fh.
  Screen off = want;
  off[7 * kColumns + 33] = MakeCell('?', 0x1E);
  EXPECT_FALSE(CheckCalls(calls, off, &error, MOX_DRAW_CALLS_PATH));
  EXPECT_NE(error.find("row 7, column 33"), std::string::npos) << error;
  EXPECT_NE(error.find("3Fh in 1Eh"), std::string::npos) << error;

  EXPECT_FALSE(CheckCalls({Call::Cls(7, 0, 0, 30, 0)}, want, &error, MOX_DRAW_CALLS_PATH));
  EXPECT_NE(error.find("line 2: Cls"), std::string::npos) << "the run's own message: " << error;
  EXPECT_FALSE(CheckCalls(calls, want, &error, "/nonexistent/mox"));
  EXPECT_NE(error.find("could not start"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace mox
