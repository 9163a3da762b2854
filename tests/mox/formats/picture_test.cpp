// The design's picture: the renderer's pixels, in the design's colours,
// 25 rows at a time, drawn row by row; and the fonts it is drawn with.
#include <gtest/gtest.h>

#include <cstring>

#include "designs.h"
#include "formats/picture.h"
#include "render/psf.h"
#include "render/renderer.h"
#include "screen/palette.h"
#include "support/subprocess.h"

namespace mox {
namespace {

namespace render = pc::render;

// A font whose glyphs are drawn from their own numbers, so that a wrong character shows up in the
// pixels. It goes through PSF bytes and ParsePsf, the way a font file is read.
render::Font PatternFont() {
  std::vector<render::testing::TestGlyph> glyphs(256);
  for (int i = 0; i < 256; ++i) glyphs[i].rows = render::testing::PatternOf(static_cast<char32_t>(i));
  std::vector<std::uint8_t> psf = render::testing::Psf1(glyphs, false);
  std::string error;
  std::optional<render::Font> font = render::ParsePsf(psf.data(), psf.size(), "patterns", &error);
  EXPECT_TRUE(font) << error;
  return *font;
}

// The renderer's own picture of 25 rows of a canvas from `top`, as a window shows them.
std::vector<std::uint8_t> WindowPicture(const Canvas& canvas, int top, const render::Font& font) {
  // Fills the screen as text memory is laid out, the character at the even byte and its attribute
  // at the odd one after it. With `top` 25 the first cell taken is 25 * 80 = 2,000. The canvas
  // must have 25 rows from `top` on, as the loop does not check.
  pc::ScreenSnapshot screen;
  screen.mode = 3;
  screen.cursor_shape = 0x2000;
  for (int i = 0; i < 25 * kColumns; ++i) {
    Cell cell = canvas.cells[static_cast<std::size_t>(top) * kColumns + i];
    screen.cells[2 * i] = CharacterOf(cell), screen.cells[2 * i + 1] = AttributeOf(cell);
  }
  std::vector<std::uint8_t> rgba(render::kPictureBytes);
  render::Render(screen, font, render::Phases{}, rgba.data());
  return rgba;
}

// The design's picture drawn whole, as RGBA.
std::vector<std::uint8_t> DrawDesign(const Design& design, const render::Font& font) {
  // The picture gives palette numbers, one byte a pixel and one row a call; here they are looked
  // up in the picture's own palette and made opaque, to be compared with the renderer's RGBA. The
  // row buffer has the width of 9-pixel cells, so a design of 8-pixel cells is not for this
  // helper.
  pc::IndexedPicture picture = DesignPicture(design, font);
  EXPECT_EQ(picture.width, kPictureWidth);
  std::vector<std::uint8_t> row(kPictureWidth), rgba;
  for (int y = 0; y < picture.height; ++y) {
    picture.draw(y, row.data());
    for (std::uint8_t colour : row) {
      const pc::Rgb c = picture.palette.at(colour);
      rgba.insert(rgba.end(), {c.r, c.g, c.b, 0xFF});
    }
  }
  return rgba;
}

// Four bytes a pixel, rows kPictureWidth wide: pixel 9 of row 0 begins at byte 36.
pc::Rgb PixelAt(const std::vector<std::uint8_t>& rgba, int x, int y) {
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kPictureWidth + x) * 4];
  return pc::Rgb{p[0], p[1], p[2]};
}

// Being in this namespace and not in pc, it is found by the tests here but not from inside gtest's
// templates. That is why colours are compared with EXPECT_TRUE(a == b) and not EXPECT_EQ.
bool operator==(pc::Rgb a, pc::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(Picture, TheWindowsPixelsTwentyFiveRowsAtATime) {
  const render::Font font = PatternFont();
  Design design = testing::EveryCell();
  // The first 50 rows hold 4,000 cells: every character in attributes 00h to 0Eh, and the first
  // 160 in 0Fh. They fill exactly two windows.
  design.canvas.Resize(50);
  std::vector<std::uint8_t> picture = DrawDesign(design, font);
  ASSERT_EQ(picture.size(), render::kPictureBytes * 2);
  for (int top : {0, 25}) {
    SCOPED_TRACE(top);
    std::vector<std::uint8_t> window = WindowPicture(design.canvas, top, font);
    EXPECT_EQ(std::memcmp(picture.data() + render::kPictureBytes * (top / 25), window.data(), window.size()), 0);
  }
  // A last part shorter than a screen: its rows alone.
  design.canvas.Resize(27);
  // 27 rows are one full screen and 2 rows of 16 pixel lines, with no padding up to the next 25.
  EXPECT_EQ(DrawDesign(design, font).size(), render::kPictureBytes + 2 * 16 * kPictureWidth * 4);
}

// A design of 8-pixel cells (SAUCE's letter spacing, or --cell-width 8):
// each row is the 9-pixel one without every cell's ninth column.
TEST(Picture, EightPixelCellsLeaveOutTheNinthColumn) {
  const render::Font font = PatternFont();
  Design design = testing::EveryCell();
  design.canvas.Resize(25);
  pc::IndexedPicture nine = DesignPicture(design, font);
  design.info.cell_width = 8;
  pc::IndexedPicture eight = DesignPicture(design, font);
  ASSERT_EQ(eight.width, 640);
  ASSERT_EQ(eight.height, nine.height);
  std::vector<std::uint8_t> wide(kPictureWidth), narrow(640);
  for (int y = 0; y < nine.height; ++y) {
    nine.draw(y, wide.data());
    eight.draw(y, narrow.data());
    // Pixel x of the narrow row lies in cell x / 8, which starts at 9 times that in the wide one:
    // x = 17 is cell 2, pixel 1, so wide pixel 19.
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(narrow[x], wide[x / 8 * 9 + x % 8]) << "row " << y << ", column " << x;
  }
}

TEST(Picture, BrightBackgroundsWithIceAndTheDesignsPalette) {
  const render::Font font = PatternFont();
  Design design;
  // Both cells have attribute C1h. Pixel 9 is the first column of the second cell, a blank, and so
  // shows the background: C in the high half is colour 4 with the blink bit, or colour 12 once iCE
  // colours are on.
  design.canvas = testing::CanvasOf({{MakeCell(0xDB, 0xC1), MakeCell(0x20, 0xC1)}});
  EXPECT_TRUE(PixelAt(DrawDesign(design, font), 9, 0) == pc::kCgaPalette[4]);  // blink shown on red
  design.info.ice = true;
  EXPECT_TRUE(PixelAt(DrawDesign(design, font), 9, 0) == pc::kCgaPalette[12]);
  design.palette.assign(kPaletteBytes, 0);
  // The palette holds three bytes a colour, red, green and blue, each from 0 to 63. They are
  // widened to the full byte: 3Fh gives FFh, 15h gives 55h, 2Ah gives AAh. The other colours stay
  // black, so a wrong index would be seen.
  design.palette[3 * 12] = 0x3F, design.palette[3 * 12 + 2] = 0x15;  // 12: FF0055
  design.palette[3 * 1 + 1] = 0x2A;                                // 1: 00AA00
  std::vector<std::uint8_t> picture = DrawDesign(design, font);
  EXPECT_TRUE(PixelAt(picture, 9, 0) == (pc::Rgb{0xFF, 0x00, 0x55}));
  EXPECT_TRUE(PixelAt(picture, 0, 0) == (pc::Rgb{0x00, 0xAA, 0x00}));  // DBh is all foreground
}

TEST(Picture, FontsFromAFileOrTheDesign) {
  std::string glyphs(kFontBytes, '\0');
  // The bytes differ from their neighbours, so a shifted read fails: glyph 41h begins at byte
  // 1,040, and 1,040 * 13 leaves D0h in its low byte.
  for (std::size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = static_cast<char>(i * 13);
  const std::string raw = tazu::testing::TempPath("raw.f16");
  tazu::testing::WriteFile(raw, glyphs);
  std::vector<std::uint8_t> read;
  std::string error;
  ASSERT_TRUE(ReadFontFile(raw, &read, &error)) << error;
  EXPECT_EQ(std::string(read.begin(), read.end()), glyphs);

  render::testing::TestGlyph a_glyph;
  a_glyph.rows = render::testing::PatternOf('A');
  a_glyph.chars = {U'A'};
  std::vector<std::uint8_t> psf = render::testing::Psf1({a_glyph}, true);
  const std::string psf_path = tazu::testing::TempPath("a.psf");
  tazu::testing::WriteFile(psf_path, std::string(psf.begin(), psf.end()));
  ASSERT_TRUE(ReadFontFile(psf_path, &read, &error)) << error;
  render::testing::Rows a = render::testing::PatternOf('A');
  // The PSF was made from one glyph only, yet it must land in slot 41h, 16 bytes a glyph.
  EXPECT_EQ(std::memcmp(read.data() + 'A' * 16, a.data(), 16), 0);  // found by its Unicode

  Design design;
  design.font.assign(glyphs.begin(), glyphs.end());
  // With no path given, the design's own font is used.
  std::optional<render::Font> font = FontFor(design, "", &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(std::memcmp(font->Glyph(0x41), glyphs.data() + 0x41 * 16, 16), 0);
  font = FontFor(design, psf_path, &error);  // the file given first
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(std::memcmp(font->Glyph('A'), a.data(), 16), 0);

  EXPECT_FALSE(ReadFontFile(tazu::testing::TempPath("none.psf"), &read, &error));
  // Overwrites the good font under the same path, so it has to come after the reads above. The
  // error must then name that path.
  tazu::testing::WriteFile(psf_path, "not a font");
  EXPECT_FALSE(FontFor(design, psf_path, &error));
  EXPECT_NE(error.find(psf_path), std::string::npos) << error;
}

}  // namespace
}  // namespace mox
