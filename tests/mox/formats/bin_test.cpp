// .bin read by the width rules other tools follow, and written with SAUCE.
#include <gtest/gtest.h>

#include "designs.h"
#include "formats/bin.h"
#include "formats/sauce.h"

namespace mox {
namespace {

using testing::SauceBytes;
using testing::SauceFields;

// The tests cover how ReadBin settles on a width, what it refuses, and the exact bytes WriteBin
// makes, which are then read back. Cells makes character and attribute pairs whose letters run
// from A to Z over and over, so a cell's letter tells its place in the file and shows whether the
// rows were broken at the right width. BinSauce makes the record that states a width, and is used
// both for input and for the expected output.
std::string Cells(int count, std::uint8_t attribute = 0x1E) {
  std::string out;
  for (int i = 0; i < count; ++i) out += {static_cast<char>('A' + i % 26), static_cast<char>(attribute)};
  return out;
}

SauceFields BinSauce(int width) {
  SauceFields f;
  f.data_type = kBinaryText;
  // For binary text the record holds half the width in its file type, 20 for 40 columns, so only
  // even widths can be stated. The two tinfo numbers stay 0.
  f.file_type = static_cast<std::uint8_t>(width / 2);
  f.tinfo[0] = f.tinfo[1] = 0;
  return f;
}

TEST(Bin, WidthFromSauceThenTheGivenWidthThenTheSize) {
  struct Case {
    const char* name;
    std::string file;
    int width;  // given
    // The rows are the cells divided by the width, rounded up: 160 cells at 40 make 4 rows, and
    // 100 at 80 make 2.
    int read_width, rows;
  } cases[] = {
      {"whole rows of 80", Cells(160), 0, 80, 2},
      {"SAUCE says 40", Cells(160) + SauceBytes(BinSauce(40)), 0, 40, 4},
      {"SAUCE wins over the width given", Cells(160) + SauceBytes(BinSauce(40)), 20, 40, 4},
      {"the width given", Cells(160), 20, 20, 8},
      {"a last row cut short", Cells(100), 80, 80, 2},
      {"cells, then 1Ah with no SAUCE", Cells(80) + "\x1a", 0, 80, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Design design;
    std::string error;
    ASSERT_TRUE(ReadBin(c.file, c.width, &design, &error)) << error;
    EXPECT_EQ(design.canvas.rows, c.rows);
    EXPECT_EQ(design.canvas.at(0, 0), MakeCell('A', 0x1E));
    // At width 40 the row ends with cell 39, an N, and the next row must start with cell 40, an O.
    // Another width would put other letters there.
    EXPECT_EQ(design.canvas.at(0, c.read_width - 1), MakeCell('A' + (c.read_width - 1) % 26, 0x1E));
    // A design of one row has no row 1 to look at.
    if (c.rows > 1) {
      EXPECT_EQ(design.canvas.at(1, 0), MakeCell('A' + c.read_width % 26, 0x1E));
    }
    if (c.read_width < 80) {
      EXPECT_EQ(design.canvas.at(0, c.read_width), kBlank);  // the rest stays blank
    }
  }
  // The cut row's missing cells are blank.
  Design cut;
  std::string error;
  ASSERT_TRUE(ReadBin(Cells(100), 80, &cut, &error)) << error;
  // Cell 99, a V, is the last of the 100: 80 fill the first row, and 20 reach column 19 of the
  // second.
  EXPECT_EQ(cut.canvas.at(1, 19), MakeCell('A' + 99 % 26, 0x1E));
  EXPECT_EQ(cut.canvas.at(1, 20), kBlank);
}

TEST(Bin, RefusesWhatIsWiderThan80OrTallerThan1000Rows) {
  struct Case {
    // In the first case 240 bytes are 120 cells, not a multiple of 80, so the width is taken as
    // 160 and refused.
    const char* name;
    std::string file;
    int width;
    const char* error;
  } cases[] = {
      {"no SAUCE, not whole rows of 80: 160 as others assume", Cells(120), 0,
       "is 160 columns wide (without SAUCE, its size not whole rows of 80); MOX's designs are 80"},
      {"SAUCE says 132", Cells(132) + SauceBytes(BinSauce(132)), 0,
       "is 132 columns wide (by its SAUCE); MOX's designs are 80"},
      {"1,001 rows", Cells(80 * 1001), 0, "is 1001 rows tall; MOX's designs have at most 1,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Design design;
    std::string error;
    EXPECT_FALSE(ReadBin(c.file, c.width, &design, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(Bin, WrittenAsCellsEndOfFileCommentsAndSauce) {
  Design design;
  // The first character is 1Ah, the byte that also marks the end of the cells, so a reader that
  // stopped at the first 1Ah would lose this design.
  design.canvas = testing::CanvasOf({{MakeCell(0x1A, 0x1B), MakeCell(0x00, 0xFF)}});
  design.info.title = "T";
  design.info.date = "20010911";
  design.info.ice = true;
  std::string file = WriteBin(design);
  // The expected bytes are built by hand: a row of 80 blanks in 07h, then the two cells set over
  // its first four bytes.
  std::string cells(160, '\0');
  for (int i = 0; i < 80; ++i) cells[2 * i] = ' ', cells[2 * i + 1] = 0x07;
  cells[0] = 0x1A, cells[1] = 0x1B, cells[2] = 0x00, cells[3] = static_cast<char>(0xFF);
  SauceFields f = BinSauce(80);
  f.title = "T";
  f.date = "20010911";
  // The size counts the cells alone, 80 times 2 bytes. It stays 160 when a comment is added below.
  f.file_size = 160;
  f.flags = 0x0D;  // iCE, 9-pixel letters, the legacy aspect ratio
  EXPECT_EQ(file, cells + SauceBytes(f));
  design.info.comments = {"a comment"};
  f.comments = design.info.comments;
  EXPECT_EQ(WriteBin(design), cells + SauceBytes(f));

  Design read;
  std::string error;
  // No width is given, so it has to come from the record just written.
  ASSERT_TRUE(ReadBin(WriteBin(design), 0, &read, &error)) << error;
  EXPECT_TRUE(testing::SameCells(design.canvas, read.canvas));
  EXPECT_EQ(read.info.comments, design.info.comments);
  EXPECT_TRUE(read.info.ice);
}

}  // namespace
}  // namespace mox
