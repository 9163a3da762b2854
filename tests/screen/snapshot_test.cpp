// The screen snapshot and its watch, on a fresh machine.
#include "screen/snapshot.h"

#include <gtest/gtest.h>

#include "support/machine_fixture.h"

namespace {

using tazu::testing::MachineTest;

class SnapshotTest : public MachineTest {};

TEST_F(SnapshotTest, TheWatchTakesANewSnapshotOnlyWhenTheScreenMoved) {
  pc::ScreenWatch watch;
  // The first update takes a snapshot though nothing has changed, as the watch has none yet. The
  // second one below has nothing new to take.
  ASSERT_TRUE(watch.Update(machine()));
  EXPECT_EQ(watch.screen().mode, 3);
  EXPECT_EQ(watch.screen().cursor_shape, 0x0607);
  EXPECT_FALSE(watch.Update(machine()));

  // Cell 81 starts at byte 162. The word is stored low byte first, so the code 0x41 comes before
  // the attribute 0x1E.
  machine().PokeWord(0xB800, 2 * 81, 0x1E41);  // row 1, column 1
  ASSERT_TRUE(watch.Update(machine()));
  EXPECT_EQ(watch.screen().cells[162], 0x41);
  EXPECT_EQ(watch.screen().cells[163], 0x1E);

  machine().PokeWord(0xB000, 0, 0x0741);  // not the shown page, but video memory
  EXPECT_TRUE(watch.Update(machine()));
  // Start and end lines become the high and low byte of the shape; 0x20 is the bit that hides the
  // cursor.
  machine().SetCursorShape(0x20, 0x00);
  ASSERT_TRUE(watch.Update(machine()));
  EXPECT_EQ(watch.screen().cursor_shape, 0x2000);
  // The low byte is the column and the high byte the row, so 0x0305 is row 3, column 5.
  machine().PokeWord(0x0040, 0x50, 0x0305);  // the BIOS cursor position, row 3 column 5
  ASSERT_TRUE(watch.Update(machine()));
  EXPECT_EQ(watch.screen().cursor_row, 3);
  EXPECT_EQ(watch.screen().cursor_column, 5);
  EXPECT_TRUE(watch.screen().blink);
  // This changes no cell and no cursor, and still has to count as a move.
  machine().SetBlink(false);
  ASSERT_TRUE(watch.Update(machine()));
  EXPECT_FALSE(watch.screen().blink);
  EXPECT_FALSE(watch.Update(machine()));
}

TEST_F(SnapshotTest, AFrameIsTheModeTheCursorBlinkAndTheCells) {
  pc::ScreenSnapshot a, b;
  a.Take(machine());
  b.Take(machine());
  EXPECT_TRUE(a.SameFrame(b));
  machine().PokeWord(0x0040, 0x50, 0x0102);
  b.Take(machine());
  EXPECT_FALSE(a.SameFrame(b));
  EXPECT_FALSE(a.SameCursor(b));
  b = a;
  machine().SetCursorShape(0x0B, 0x0C);
  b.Take(machine());
  EXPECT_FALSE(a.SameFrame(b));
  b = a;
  // Only blink differs from the copy here, which shows that it belongs to the frame but not to the
  // cursor.
  b.blink = false;
  EXPECT_FALSE(a.SameFrame(b));
  EXPECT_TRUE(a.SameCursor(b));
  b = a;
  // The last cell's attribute, so the comparison has to reach the end of the cells.
  b.cells[3999] = 0x70;
  EXPECT_FALSE(a.SameFrame(b));
}

TEST_F(SnapshotTest, TextIsOneLineARowInUtf8WithoutTrailingBlanks) {
  machine().PokeWord(0xB800, 0, 0x07C9);   // ╔
  machine().PokeWord(0xB800, 2, 0x0701);   // ☺
  machine().PokeWord(0xB800, 6, 0x0741);   // A after a blank
  machine().PokeWord(0xB800, 8, 0x0700);   // 00h counts as blank at the end
  machine().PokeWord(0xB800, 160 * 24 + 158, 0x07DB);  // █ in the last cell
  pc::ScreenSnapshot s;
  s.Take(machine());
  // Row 0 keeps the blank between ☺ and A but drops all after A. Rows 1 to 23 are empty lines, and
  // the last row keeps its 79 blanks because █ follows them.
  std::string expected = "\u2554\u263A A\n" + std::string(23, '\n') + std::string(79, ' ') + "\u2588\n";
  EXPECT_EQ(s.Text(), expected);
}

}  // namespace
