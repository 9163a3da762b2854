// XBin read from files laid out by the format's rules, and written.
#include <gtest/gtest.h>

#include "designs.h"
#include "formats/sauce.h"
#include "formats/xbin.h"

namespace mox {
namespace {

// Puts XBin files together in memory from small byte builders, then checks what the reader makes
// of them and what the writer gives back. Header makes the 11 bytes that open a file: five of
// signature, width and height low byte first, the font's height and the flags. The tests append
// palette, font, image and SAUCE record in that order, each part the flags name having to be
// there. Good files are judged by their cells and attributes, broken ones by the exact error text,
// and written ones against bytes from the same builders.
std::string Header(int width, int height, int font_height, std::uint8_t flags) {
  std::string h = "XBIN\x1a";
  for (int v : {width, height}) h += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  return h + static_cast<char>(font_height) + static_cast<char>(flags);
}

// Takes ints so that values above 7Fh can stand in the braces; where char is signed, a list of
// char would refuse them as narrowing.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}

// One compressed run whose character and attribute both repeat: the top two bits are 11 and the
// low six hold the count less one. So count must be 1 to 64: 64 gives FFh and 16 gives CFh, but 65
// would spill into the top bits and come out as a run of 1.
std::string Repeat(int count, int character, int attribute) {
  return Bytes({0xC0 | (count - 1), character, attribute});
}

// Sixteen colours of three bytes, 10 to 57: within the 0 to 63 a VGA palette takes, and no two
// alike, so a byte lost or swapped shows.
std::string Palette() {
  std::string p;
  for (int i = 0; i < 48; ++i) p += static_cast<char>(i + 10);
  return p;
}

std::string Glyphs(int count, int height) {
  std::string g;
  for (int i = 0; i < count * height; ++i) g += static_cast<char>(i * 7);
  return g;
}

// In the mixed case the top two bits pick the kind of run: 01h is two plain pairs, 42h one
// character with three attributes, 82h one attribute with three characters. With the repeats that
// is 2 + 3 + 3 + 64 + 8 = 80 cells, one full row. In the run that crosses rows, the 64 b's start
// at column 64, so 16 end row 0 and 48 begin row 1, which puts the first c at column 48.
TEST(XBinRead, FilesByTheFormatsRulesGiveTheirCells) {
  struct Expect {
    int row, column;
    Cell cell;
  };
  struct Case {
    const char* name;
    std::string file;
    int rows;
    // Only the cells at the edges of runs and columns are listed, where a count off by one would
    // show.
    std::vector<Expect> cells;
  } cases[] = {
      {"uncompressed", Header(80, 1, 16, 0) + Bytes({'A', 0x1F}) + std::string(158, '\x20'), 1,
       {{0, 0, MakeCell('A', 0x1F)}, {0, 1, MakeCell(0x20, 0x20)}}},
      {"each kind of compressed run",
       Header(80, 1, 16, kXBinCompressed) + Bytes({0x01, 'A', 0x1F, 'B', 0x2E}) + Bytes({0x42, 'C', 1, 2, 3}) +
           Bytes({0x82, 0x4F, 'x', 'y', 'z'}) + Repeat(64, '.', 0x07) + Repeat(8, '.', 0x07),
       1,
       {{0, 0, MakeCell('A', 0x1F)}, {0, 1, MakeCell('B', 0x2E)}, {0, 2, MakeCell('C', 1)}, {0, 4, MakeCell('C', 3)},
        {0, 5, MakeCell('x', 0x4F)}, {0, 7, MakeCell('z', 0x4F)}, {0, 8, MakeCell('.', 7)}, {0, 79, MakeCell('.', 7)}}},
      {"a run past a row's end goes on into the next",
       Header(80, 2, 16, kXBinCompressed) + Repeat(64, 'a', 1) + Repeat(64, 'b', 2) + Repeat(32, 'c', 3), 2,
       {{0, 63, MakeCell('a', 1)}, {0, 64, MakeCell('b', 2)}, {1, 47, MakeCell('b', 2)}, {1, 48, MakeCell('c', 3)}}},
      {"a run past the image's end is cut", Header(80, 1, 16, kXBinCompressed) + Repeat(64, 'a', 1) + Repeat(64, 'b', 2),
       1, {{0, 64, MakeCell('b', 2)}, {0, 79, MakeCell('b', 2)}}},
      {"narrower: the left columns", Header(2, 2, 16, 0) + Bytes({'a', 1, 'b', 2, 'c', 3, 'd', 4}), 2,
       {{0, 1, MakeCell('b', 2)}, {0, 2, kBlank}, {1, 0, MakeCell('c', 3)}}},
      {"palette and an 8x16 font before the image",
       Header(1, 1, 16, kXBinPalette | kXBinFont) + Palette() + Glyphs(256, 16) + Bytes({'P', 0x5A}), 1,
       {{0, 0, MakeCell('P', 0x5A)}}},
      {"a font of 512 characters", Header(1, 1, 16, kXBinFont | kXBinFont512) + Glyphs(512, 16) + Bytes({'Q', 1}), 1,
       {{0, 0, MakeCell('Q', 1)}}},
      {"a font 8 rows high", Header(1, 1, 8, kXBinFont) + Glyphs(256, 8) + Bytes({'R', 2}), 1,
       {{0, 0, MakeCell('R', 2)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new design for each file, so no cell or row count can be left from the case before.
    Design design;
    std::string error;
    ASSERT_TRUE(ReadXBin(c.file, &design, &error)) << error;
    EXPECT_EQ(design.canvas.rows, c.rows);
    for (const Expect& e : c.cells)
      EXPECT_EQ(design.canvas.at(e.row, e.column), e.cell) << "row " << e.row << " column " << e.column;
  }
}

TEST(XBinRead, KeepsPaletteIceFontAndSauce) {
  testing::SauceFields f;
  f.title = "XB";
  f.data_type = kXBin;
  f.file_type = 0;
  // The font holds 512 characters, twice what the design keeps, and the image starts after all of
  // them: a reader that skipped only the 256 it keeps would take glyph bytes for the cell.
  std::string file = Header(1, 1, 16, kXBinPalette | kXBinFont | kXBinFont512 | kXBinNonBlink) + Palette() +
                     Glyphs(512, 16) + Bytes({'P', 0xFA}) + testing::SauceBytes(f);
  Design design;
  std::string error;
  ASSERT_TRUE(ReadXBin(file, &design, &error)) << error;
  EXPECT_EQ(std::string(design.palette.begin(), design.palette.end()), Palette());
  EXPECT_EQ(std::string(design.font.begin(), design.font.end()), Glyphs(256, 16));  // the first 256
  EXPECT_TRUE(design.info.ice);
  EXPECT_EQ(design.info.title, "XB");

  // Read into the same design on purpose: it still holds the first file's palette, font and ice
  // flag, so the checks below show that a read clears what the new file lacks.
  ASSERT_TRUE(ReadXBin(Header(1, 1, 8, kXBinFont) + Glyphs(256, 8) + Bytes({'R', 2}), &design, &error));
  EXPECT_TRUE(design.font.empty());  // not 8x16: the console's shows
  EXPECT_TRUE(design.palette.empty());
  EXPECT_FALSE(design.info.ice);
}

// The cut files stop just short where they can: 47 of the palette's 48 bytes, 159 of the image's
// 160. The files with a bad size are a header alone, yet the error names the size, so it is judged
// before the image is looked for.
TEST(XBinRead, BrokenFilesSayHow) {
  struct Case {
    const char* name;
    std::string file;
    const char* error;
  } cases[] = {
      {"another kind of file", "XBIN!" + std::string(20, '\0'), "is not an XBin (no \"XBIN\" and 1Ah at its start)"},
      {"empty", "", "ends inside its XBin header"},
      {"header cut", Header(80, 1, 16, 0).substr(0, 8), "ends inside its XBin header"},
      {"palette cut", Header(80, 1, 16, kXBinPalette) + Palette().substr(0, 47), "ends inside its palette"},
      {"font cut", Header(80, 1, 16, kXBinFont) + Glyphs(255, 16), "ends inside its font"},
      {"font of no rows", Header(80, 1, 0, kXBinFont), "has a font 0 rows high (1 to 32 can be)"},
      {"image cut", Header(80, 1, 16, 0) + std::string(159, 'x'), "ends inside its image"},
      {"compressed image cut inside a run", Header(80, 1, 16, kXBinCompressed) + Bytes({0x4F, 'a', 1, 2}),
       "ends inside its compressed image"},
      {"compressed runs short of the image", Header(80, 2, 16, kXBinCompressed) + Repeat(64, 'a', 1),
       "ends inside its compressed image"},
      {"no image", Header(0, 25, 16, 0), "has no image (0 by 25)"},
      {"wider than 80", Header(81, 1, 16, 0), "is 81 columns by 1 rows; MOX's designs are 80 columns by at most 1,000 rows"},
      {"taller than 1,000 rows", Header(80, 1001, 16, 0),
       "is 80 columns by 1001 rows; MOX's designs are 80 columns by at most 1,000 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Design design;
    std::string error;
    EXPECT_FALSE(ReadXBin(c.file, &design, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(XBinWrite, HeaderCgaPaletteRowsCompressedFontAndSauce) {
  Design design;  // 25 blank rows: two runs a row
  design.info.date = "20200202";
  std::string file = WriteXBin(design);
  // What is written for a design with no palette of its own: the 16 CGA colours in 0 to 63 steps.
  // Colour 6 is brown, 42, 21, 0, not the dark yellow 42, 42, 0.
  std::string cga = Bytes({0, 0, 0, 0, 0, 42, 0, 42, 0, 0, 42, 42, 42, 0, 0, 42, 0, 42, 42, 21, 0, 42, 42, 42,
                           21, 21, 21, 21, 21, 63, 21, 63, 21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63});
  // A row is 80 cells and a run at most 64, so it takes two. Runs are written to stop at the row's
  // end, though the reader takes ones that go on.
  std::string row = Repeat(64, ' ', 7) + Repeat(16, ' ', 7);
  std::string image;
  for (int i = 0; i < 25; ++i) image += row;
  testing::SauceFields f;
  f.date = "20200202";
  f.data_type = kXBin;
  f.file_type = 0;
  f.tinfo[0] = f.tinfo[1] = 0;
  f.font = "";
  // The size in the record counts what comes before it: 11 + 48 + 25 rows of 6 bytes = 209.
  f.file_size = static_cast<std::uint32_t>(11 + 48 + image.size());
  EXPECT_EQ(file, Header(80, 25, 16, kXBinPalette | kXBinCompressed) + cga + image + testing::SauceBytes(f));

  design.font.assign(kFontBytes, 0x55);
  design.info.ice = true;
  file = WriteXBin(design);
  // The font and ice each add their flag; the font's bytes then start at 59, straight after the
  // palette.
  EXPECT_EQ(file.substr(0, 11), Header(80, 25, 16, kXBinPalette | kXBinCompressed | kXBinFont | kXBinNonBlink));
  EXPECT_EQ(file.substr(11 + 48, kFontBytes), std::string(kFontBytes, 0x55));
}

}  // namespace
}  // namespace mox
