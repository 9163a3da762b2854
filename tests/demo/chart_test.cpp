// The attribute chart's image, read back the way WriteImage reads it.
#include "../../demo/chart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Both bytes are widened to unsigned, so codes above 7Fh compare as positive numbers and a failure
// prints a number, not a character.
struct Cell {
  unsigned character, attribute;
};

// Character byte, attribute byte per Cell, 0Ah alone a row break, 00h the end.
std::vector<std::vector<Cell>> Decode(const char* image, std::size_t size) {
  // Starts with one empty row because breaks separate rows and do not end them: 24 breaks give 25
  // rows.
  std::vector<std::vector<Cell>> rows(1);
  std::size_t i = 0;
  for (; i < size && image[i] != '\0'; ++i) {
    // A break is looked for at a character position only. An attribute of 0Ah or 00h is taken as
    // the second half of a cell and neither splits a row nor ends the image.
    if (image[i] == '\n') {
      rows.emplace_back();
      continue;
    }
    rows.back().push_back({static_cast<unsigned char>(image[i]), static_cast<unsigned char>(image[i + 1])});
    // Steps over the attribute; together with the loop's own increment a cell advances two bytes,
    // a break one.
    ++i;
  }
  // Catches both an end byte that comes too early and one that is missing.
  EXPECT_EQ(i, size - 1) << "the end byte is not the image's last";
  return rows;
}

// googletest builds a new fixture for each test, so the image is decoded afresh every time. The
// fixture has the same name as the image, which is why the image is written with its namespace. At
// throws on a position outside the decoded rows, so a short row cannot be read past its end.
class AttributeChart : public ::testing::Test {
 protected:
  std::vector<std::vector<Cell>> screen = Decode(demo::AttributeChart.data(), demo::AttributeChart.size());
  Cell At(int row, int column) const {
    return screen.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
  }
};

TEST_F(AttributeChart, IsAFullScreenOf25RowsOf80Cells) {
  // 2000 cells of two bytes, 24 row breaks and the end byte make 4025.
  EXPECT_EQ(demo::AttributeChart.size(), 4025u);
  ASSERT_EQ(screen.size(), 25u);
  for (const auto& row : screen) EXPECT_EQ(row.size(), 80u);
}

// Derives each box's place from its attribute: the low three bits choose the box row, the high
// digit a pair of boxes ten columns wide, and the intensity bit the right box of the pair. 7Eh
// therefore starts at row 18, column 74.
TEST_F(AttributeChart, EveryAttributeHasItsLabelledBox) {
  ASSERT_EQ(screen.size(), 25u);
  // The zeros mark the two cells that hold the digits; they are never compared.
  const unsigned frame[3][4] = {{0xC9, 0xCD, 0xCD, 0xBB}, {0xBA, 0, 0, 0xBA}, {0xC8, 0xCD, 0xCD, 0xBC}};
  for (unsigned v = 0; v < 0x80; ++v) {
    if ((v >> 4) == (v & 7) && !(v & 8)) continue;  // foreground on its own background: below
    int top = 3 * static_cast<int>(v & 7), left = 10 * static_cast<int>(v >> 4) + ((v & 8) ? 4 : 0);
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", v);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        Cell c = At(top + y, left + x);
        unsigned want =
            y == 1 && (x == 1 || x == 2) ? static_cast<unsigned char>(digits[x - 1]) : frame[y][x];
        EXPECT_EQ(c.character, want) << "box " << digits << " at " << top + y << "," << left + x;
        EXPECT_EQ(c.attribute, v) << "box " << digits << " at " << top + y << "," << left + x;
      }
    }
  }
}

// The eight values with equal foreground and background, which the previous test skips. Their
// intensity bit is clear, so each is the left box of its pair and needs no four-column offset.
TEST_F(AttributeChart, BoxesInvisibleOnTheirBackgroundAreDrawnApart) {
  ASSERT_EQ(screen.size(), 25u);
  struct Case {
    unsigned value;
    bool blank;
    unsigned attribute;
  };
  // Every replacement keeps the background digit, as in 11h becoming 12h, so the blanks still show
  // the box's own background. 33h is the one that keeps its frame and digits.
  const Case cases[] = {{0x00, true, 0x00}, {0x11, true, 0x12}, {0x22, true, 0x24}, {0x33, false, 0x33},
                        {0x44, true, 0x45}, {0x55, true, 0x56}, {0x66, true, 0x65}, {0x77, true, 0x7F}};
  for (const Case& k : cases) {
    int top = 3 * static_cast<int>(k.value & 7), left = 10 * static_cast<int>(k.value >> 4);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        Cell c = At(top + y, left + x);
        EXPECT_EQ(c.attribute, k.attribute) << std::hex << "box " << k.value;
        if (k.blank) {
          EXPECT_EQ(c.character, 0x20u) << std::hex << "box " << k.value;
        }
      }
    }
    if (!k.blank) {
      EXPECT_EQ(At(top + 1, left + 1).character, unsigned{'3'});
      EXPECT_EQ(At(top, left).character, 0xC9u);
    }
  }
}

TEST_F(AttributeChart, GapsAndTheLastRowAreBlanksIn07h) {
  ASSERT_EQ(screen.size(), 25u);
  for (int column = 0; column < 80; ++column) {
    for (int row = 0; row < 25; ++row) {
      // Two boxes of four columns fill columns 0 to 7 of each ten, leaving 8 and 9 as the gap;
      // eight box rows of three end at row 23, so row 24 is checked in full.
      if (row < 24 && column % 10 < 8) continue;
      Cell c = At(row, column);
      EXPECT_EQ(c.character, 0x20u) << row << "," << column;
      EXPECT_EQ(c.attribute, 0x07u) << row << "," << column;
    }
  }
}

// Uses written-out positions rather than the formula, so an error shared by the formula and the
// chart would still show. Box 0Ah also has the row break's value as its attribute.
TEST_F(AttributeChart, PlacesBoxes0AhAnd7Eh) {
  ASSERT_EQ(screen.size(), 25u);
  // Box row 2, pair 0, right box; box row 6, pair 7, right box.
  EXPECT_EQ(screen[7][5].character, unsigned{'0'});
  EXPECT_EQ(screen[7][6].character, unsigned{'A'});
  EXPECT_EQ(screen[6][4].character, 0xC9u);
  EXPECT_EQ(screen[8][7].character, 0xBCu);
  EXPECT_EQ(screen[19][75].character, unsigned{'7'});
  EXPECT_EQ(screen[19][76].character, unsigned{'E'});
  EXPECT_EQ(screen[18][74].character, 0xC9u);
  EXPECT_EQ(screen[20][77].character, 0xBCu);
  EXPECT_EQ(screen[7][5].attribute, 0x0Au);
  EXPECT_EQ(screen[19][76].attribute, 0x7Eu);
}

}  // namespace
