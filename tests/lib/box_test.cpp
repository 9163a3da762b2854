// Box: the frame cells of each type, their order, and the narrow frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/machine_fixture.h"
#include "tazu.h"

namespace tazu {
namespace {

class BoxTest : public testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // Character 0x2E is a dot and 0x07 its attribute, so every cell that Box leaves alone reads as
    // '.'.
    FillScreen(0x072E);
  }
};

TEST_F(BoxTest, DoubleLineFrameLeavesTheInsideAlone) {
  WriteScreen(0x02, 3, 12, "inside");
  Box(0x1E, 0, 2, 10, 5, 20);
  // The text is read from one column left of the frame to one column right of it, so a run that is
  // too long would show.
  EXPECT_EQ(RowText(2, 9, 21), ".\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB.");
  EXPECT_EQ(RowText(3, 9, 21), ".\xBA.inside..\xBA.");
  EXPECT_EQ(RowText(4, 9, 21), ".\xBA.........\xBA.");
  EXPECT_EQ(RowText(5, 9, 21), ".\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC.");
  EXPECT_EQ(RowText(1, 9, 21), ".............");
  EXPECT_EQ(RowText(6, 9, 21), ".............");
  // The frame is 11 columns by 4 rows, so it has 2 * 11 + 2 * 2 = 26 cells. The count makes sure
  // the loop really met all of them.
  int framed = 0;
  for (int row = 2; row <= 5; ++row)
    for (int column = 10; column <= 20; ++column) {
      bool frame = row == 2 || row == 5 || column == 10 || column == 20;
      if (frame) {
        EXPECT_EQ(Attr(row, column), 0x1E) << row << "," << column;
        ++framed;
      } else {
        // Inside, the attributes are 0x07 from the fill and 0x02 from the text, so a frame that
        // coloured its inside would be caught.
        EXPECT_NE(Attr(row, column), 0x1E) << row << "," << column;
      }
    }
  EXPECT_EQ(framed, 26);
}

TEST_F(BoxTest, EveryTypeDrawsItsOwnCharactersInTheirPlaces) {
  // Rows of a frame four columns wide and three high.
  struct Case {
    // The position of an entry in the table is the type number passed to Box, so the order of the
    // entries matters.
    const char* top;
    const char* middle;
    const char* bottom;
  } types[12] = {
      {"\xC9\xCD\xCD\xBB", "\xBA..\xBA", "\xC8\xCD\xCD\xBC"},
      {"\xDA\xC4\xC4\xBF", "\xB3..\xB3", "\xC0\xC4\xC4\xD9"},
      {"\xD6\xC4\xC4\xB7", "\xBA..\xBA", "\xD3\xC4\xC4\xBD"},
      {"\xD5\xCD\xCD\xB8", "\xB3..\xB3", "\xD4\xCD\xCD\xBE"},
      {"\xD5\xCD\xCD\xB8", "\xB3..\xB3", "\xC0\xC4\xC4\xD9"},
      {"    ", " .. ", "    "},
      {"\xDB\xDF\xDF\xDB", "\xDB..\xDB", "\xDB\xDC\xDC\xDB"},
      {"\xB0\xB0\xB0\xB0", "\xB0..\xB0", "\xB0\xB0\xB0\xB0"},
      {"\xB1\xB1\xB1\xB1", "\xB1..\xB1", "\xB1\xB1\xB1\xB1"},
      {"\xB2\xB2\xB2\xB2", "\xB2..\xB2", "\xB2\xB2\xB2\xB2"},
      {"\xDB\xDB\xDB\xDB", "\xDB..\xDB", "\xDB\xDB\xDB\xDB"},
      {"****", "*..*", "****"},
  };
  for (unsigned type = 0; type < 12; ++type) {
    SCOPED_TRACE(type);
    // All twelve frames go to the same place without a new fill between them. Each must therefore
    // overwrite every frame cell of the one before, and none may touch the two dots inside.
    Box(0x70, type, 10, 30, 12, 33);
    EXPECT_EQ(RowText(10, 30, 33), types[type].top);
    EXPECT_EQ(RowText(11, 30, 33), types[type].middle);
    EXPECT_EQ(RowText(12, 30, 33), types[type].bottom);
  }
}

TEST_F(BoxTest, NarrowAndFlatFrames) {
  struct Case {
    const char* name;
    int top, left, bottom, right;
    std::vector<std::string> rows;  // from row top, columns left - 1 .. right + 1
  } cases[] = {
      {"two columns", 2, 10, 5, 11, {".\xDA\xBF.", ".\xB3\xB3.", ".\xB3\xB3.", ".\xC0\xD9."}},
      {"two rows", 2, 10, 3, 14, {".\xDA\xC4\xC4\xC4\xBF.", ".\xC0\xC4\xC4\xC4\xD9."}},
      // One row: the bottom corners and edge come later and win.
      {"one row", 2, 10, 2, 14, {".\xC0\xC4\xC4\xC4\xD9."}},
      {"one row, two columns", 2, 10, 2, 11, {".\xC0\xD9."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases overlap on the screen, so each one starts from a fresh machine and a new fill.
    Boot();
    FillScreen(0x072E);
    Box(0x1F, 1, c.top, c.left, c.bottom, c.right);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(RowText(c.top + static_cast<int>(i), c.left - 1, c.right + 1), c.rows[i]);
    // The row below the frame must still be dots. Its length counts the columns on both sides: for
    // 10 to 14 that is 7.
    EXPECT_EQ(RowText(c.bottom + 1, c.left - 1, c.right + 1), std::string(c.right - c.left + 3, '.'));
  }
}

TEST_F(BoxTest, CornersThenSidesRowByRowThenEdges) {
  // Called before recording starts, so that nothing it does itself gets into the list below, which
  // must match exactly.
  VideoSegment();
  machine().RecordCalls(true);
  Box(0x1F, 1, 2, 10, 4, 13);
  // An offset is (row * 80 + column) * 2: row 2, column 10 gives 340, or 0x154. The filled word
  // has the attribute in its high byte and the character in its low byte. An edge run leaves out
  // the corners, so columns 10 to 13 need 13 - 10 - 1 = 2 cells. The order matters where cells
  // coincide, as in a frame of one row.
  EXPECT_EQ(machine().calls(), (std::vector<std::string>{
                                   "fill B800:0154 1FDA x1",  // top-left
                                   "fill B800:0294 1FC0 x1",  // bottom-left
                                   "fill B800:015A 1FBF x1",  // top-right
                                   "fill B800:029A 1FD9 x1",  // bottom-right
                                   "fill B800:01F4 1FB3 x1",  // row 3, left
                                   "fill B800:01FA 1FB3 x1",  // row 3, right
                                   "fill B800:0156 1FC4 x2",  // top edge
                                   "fill B800:0296 1FC4 x2",  // bottom edge
                               }));
}

// Columns 10 and 11 leave 11 - 10 - 1 = 0 cells between the corners, and rows 2 and 3 leave no
// sides. Only the four corners are written, and an empty run must not be issued as a call.
TEST_F(BoxTest, TwoColumnFrameWritesNoEdgeRun) {
  VideoSegment();
  machine().RecordCalls(true);
  Box(0x1F, 0, 2, 10, 3, 11);
  EXPECT_EQ(machine().calls().size(), 4u);
}

// The types run from 0 to 11, so 12 is the first one without a row, and 0xFF is the largest value
// a byte can hold.
TEST_F(BoxTest, ATypeWithoutARowDrawsNothing) {
  machine().RecordCalls(true);
  Box(0x1F, 12, 2, 10, 5, 20);
  Box(0x1F, 0xFF, 2, 10, 5, 20);
  EXPECT_TRUE(machine().calls().empty());
  EXPECT_EQ(RowText(2, 10, 20), "...........");
}

}  // namespace
}  // namespace tazu
