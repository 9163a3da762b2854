// The status box drawn as the demonstration draws it, then live.
#include "mox/editor/status_box.h"

#include <gtest/gtest.h>

#include "tests/mox/editor/designs.h"

namespace mox {
namespace {

// Each test draws the box into a Screen, a flat array of kColumns cells a row, and then reads
// cells back from it. The first compares the whole screen with the demonstration's, the second
// looks at text, letters and surroundings in turn, and the third looks at attributes alone.
// RowText turns the cells of one row into text, both end columns included, and drops their
// colours.
std::string RowText(const Screen& s, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column)
    text += static_cast<char>(CharacterOf(s[static_cast<std::size_t>(row * kColumns + column)]));
  return text;
}

TEST(StatusBox, AtTheStartItIsTheDemonstrationsOwnCellForCell) {
  const Canvas demo = testing::NamedDemoScreens()[1].canvas;
  // The screen starts as a copy of the demonstration's and the box is drawn over it, so a cell
  // drawn wrongly inside or outside the box shows up as a difference.
  Screen s = testing::ScreenOf(demo);
  StatusView view;
  view.colour = 0x17;  // the demonstration's letters are in its background colour
  DrawStatusBox(s, 20, 0, view);
  EXPECT_EQ(testing::FirstDifference(s, testing::ScreenOf(demo)), "");
}

TEST(StatusBox, ShowsTheCursorTheMouseTheColourAndWhatItIsToldToSay) {
  Screen s;
  // The last loop of this test knows an untouched cell by its being kBlank.
  s.fill(kBlank);
  StatusView view;
  view.cursor_row = 999, view.cursor_column = 79;
  view.mouse_row = 12, view.mouse_column = 5;
  view.colour = 0x4E;
  view.group = SymbolGroup::three;
  view.mode = "INS";
  view.caption = GroupCaption(SymbolGroup::three);
  DrawStatusBox(s, 3, 10, view);
  // "CURSOR 999 79 " is 14 characters from column 12, so MOUSE begins at column 26, where the next
  // check starts.
  EXPECT_EQ(RowText(s, 4, 12, 28), "CURSOR 999 79 MOU");
  EXPECT_EQ(RowText(s, 4, 26, 38), "MOUSE 12 5   ") << "blanks of the panel after it";
  EXPECT_EQ(RowText(s, 7, 13, 17), " INS ");
  EXPECT_EQ(RowText(s, 7, 33, 48), "Symbol Group III");
  // The 52 letters stand at columns 14 to 65, each symbol straight below its letter and in the
  // same colour.
  for (int column = 0; column < 52; ++column) {
    EXPECT_EQ(s[static_cast<std::size_t>(5 * kColumns + 14 + column)], MakeCell(kLetters[column], 0x4E));
    EXPECT_EQ(s[static_cast<std::size_t>(6 * kColumns + 14 + column)],
              MakeCell(static_cast<std::uint8_t>(SymbolsOf(SymbolGroup::three)[column]), 0x4E));
  }
  // Nothing outside the box.
  for (int i = 0; i < kScreenCells; ++i) {
    const int row = i / kColumns, column = i % kColumns;
    if (row < 3 || row > 7 || column < 10 || column > 69) {
      EXPECT_EQ(s[static_cast<std::size_t>(i)], kBlank) << i;
    }
  }
}

TEST(StatusBox, OnMonochromeItTakesTheDemonstrationsMonochromeColours) {
  Screen s;
  StatusView view;
  view.monochrome = true;
  DrawStatusBox(s, 20, 0, view);
  EXPECT_EQ(AttributeOf(s[20 * kColumns]), 0x07);       // the frame
  EXPECT_EQ(AttributeOf(s[21 * kColumns + 2]), 0x0F);   // CURSOR
  EXPECT_EQ(AttributeOf(s[20 * kColumns + 24]), 0x70);  // the title
}

}  // namespace
}  // namespace mox
