// The renderer's pixels: cells, the ninth column, colours, the monochrome
// rules, blink and the cursor.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "render/psf.h"
#include "render/renderer.h"
#include "screen/palette.h"

namespace pc {
// Found by argument lookup, so gtest compares and prints colours.
inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline std::ostream& operator<<(std::ostream& out, Rgb c) {
  // The buffer holds six hex digits and the closing zero, seven bytes in all, so brown prints as
  // AA5500.
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
  return out << text;
}
}  // namespace pc

namespace pc::render {
namespace {

using testing::MustParse;
using testing::PatternOf;
using testing::Psf1;
using testing::Psf2;
using testing::TestGlyph;

// These are entries 0, 7, 15, 14, 1 and 6 of the sixteen colours. Brown is the odd one: its green
// is 55, not the AA of its red.
constexpr Rgb kBlack{0x00, 0x00, 0x00}, kGrey{0xAA, 0xAA, 0xAA}, kWhite{0xFF, 0xFF, 0xFF},
    kYellow{0xFF, 0xFF, 0x55}, kBlue{0x00, 0x00, 0xAA}, kBrown{0xAA, 0x55, 0x00};


// A font whose every glyph is the same rows.
Font Uniform(std::initializer_list<std::uint8_t> first_rows) {
  std::vector<TestGlyph> glyphs(256);
  // The copy is as long as the list and is not checked against the glyph, so a list must not have
  // more rows than a glyph. A shorter list leaves the later rows as TestGlyph starts them.
  for (TestGlyph& g : glyphs) std::copy(first_rows.begin(), first_rows.end(), g.rows.begin());
  return MustParse(Psf1(glyphs, false));
}

// Renders once, in the constructor, and keeps only the bytes. A change made to the screen
// afterwards does not show, so tests that alter the cursor or the blink build a new Picture.
class Picture {
 public:
  explicit Picture(const ScreenSnapshot& screen, const Font& font, Phases phases = {}) : rgba_(kPictureBytes) {
    Render(screen, font, phases, rgba_.data());
  }
  Rgb At(int x, int y) const {
    // Pixels lie row after row, four bytes each. The last one, (719, 399), is pixel 399 * 720 +
    // 719 = 287999 and starts at byte 1151996. Coordinates are not checked.
    const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * kWidth + x) * kBytesPerPixel];
    return Rgb{p[0], p[1], p[2]};
  }
  // The cell as text: '#' in `fg`, '.' in `bg`, '?' in any other colour.
  std::string Art(int row, int column, Rgb fg, Rgb bg) const {
    std::string art;
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        // Cell (10, 33) starts at pixel (297, 160): 33 cells of nine columns, ten of sixteen rows.
        Rgb c = At(column * kCellWidth + x, row * kCellHeight + y);
        // The foreground is tried first, so a cell whose two colours are equal comes out as all
        // '#'. The monochrome test counts on that for its black on black cells.
        art += c == fg ? '#' : c == bg ? '.' : '?';
      }
      art += '\n';
    }
    return art;
  }
  const std::vector<std::uint8_t>& Bytes() const { return rgba_; }

 private:
  std::vector<std::uint8_t> rgba_;
};

std::string ArtOf(std::initializer_list<const char*> rows) {
  std::string art;
  // Each row ends in a newline, the last one too, as Art writes them; without it no comparison
  // with Art could match.
  for (const char* row : rows) art += std::string(row) + "\n";
  return art;
}

// The art of glyph rows as the renderer should draw them, ninth column blank.
std::string ArtOfRows(const std::uint8_t* rows) {
  std::string art;
  for (int y = 0; y < kCellHeight; ++y) {
    // Bit 7 is the leftmost pixel, so 0x81 reads "#......#". Sixteen bytes are read from the
    // pointer. As the ninth column is fixed as blank, the result fits codes outside 0xC0 to 0xDF,
    // or glyphs whose eighth column is blank.
    for (int x = 0; x < 8; ++x) art += rows[y] & (0x80 >> x) ? '#' : '.';
    art += ".\n";
  }
  return art;
}

ScreenSnapshot Filled(Byte code, Byte attribute, Byte mode = 3) {
  ScreenSnapshot screen;
  // Cell i takes bytes 2i and 2i + 1, the code before the attribute, as in text video memory.
  for (int i = 0; i < kRows * kColumns; ++i) {
    screen.cells[2 * i] = code;
    screen.cells[2 * i + 1] = attribute;
  }
  screen.mode = mode;
  // Bit 5 of the start byte hides the cursor. A test that wants one sets its own shape, and in the
  // others no cursor rows get into the cell art.
  screen.cursor_shape = 0x2000;
  return screen;
}

void Put(ScreenSnapshot* screen, int row, int column, Byte code, Byte attribute) {
  // Row 1, column 1 is cell 81, bytes 162 and 163. The position is not checked, so it has to lie
  // within 25 rows and 80 columns.
  screen->cells[2 * (row * kColumns + column)] = code;
  screen->cells[2 * (row * kColumns + column) + 1] = attribute;
}

// Only the top row of each glyph is lit: (x, 0) shows the foreground, the
// rest of the cell the background, and an underline stands alone.
const Font& TopRowFont() {
  // Built at the first call and then shared, since the tests only read it.
  static const Font font = Uniform({0xFF});
  return font;
}

// ---- cells and the ninth column ------------------------------------------------------------

TEST(Render, TheNinthColumnRepeatsTheEighthOnlyForLineDrawing) {
  // With all eight columns lit in all sixteen rows, the ninth column is the only part of the cell
  // that can differ from code to code.
  Font solid = Uniform({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                        0xFF, 0xFF, 0xFF});
  struct Case {
    Byte code;
    bool ninth;
  };
  // The pairs 0xBF, 0xC0 and 0xDF, 0xE0 stand on either side of the range that repeats. 0xB3 is a
  // line drawing character too, but lies below the range and keeps a blank ninth column.
  const Case cases[] = {{0x41, false}, {0xB3, false}, {0xBF, false}, {0xC0, true}, {0xC4, true},
                        {0xC9, true},  {0xDA, true},  {0xDB, true},  {0xDF, true}, {0xE0, false},
                        {0xFF, false}, {0x00, false}};
  for (const Case& c : cases) {
    Picture picture(Filled(c.code, 0x07), solid);
    std::string column = c.ninth ? "#########\n" : "########.\n";
    std::string want;
    for (int y = 0; y < kCellHeight; ++y) want += column;
    // The braces turn the code into an int, so a failure prints a number and not a raw character.
    EXPECT_EQ(picture.Art(12, 40, kGrey, kBlack), want) << "code " << int{c.code};
  }
}

TEST(Render, CellsSitInAGridOf9By16) {
  ScreenSnapshot screen = Filled(0x20, 0x07);
  // Two opposite corners and a cell between them, each in its own colours: a wrong cell size or a
  // swapped row and column would put the lit row or the background in the wrong place.
  Put(&screen, 0, 0, 0x41, 0x1E);
  Put(&screen, 24, 79, 0x41, 0x4F);
  Put(&screen, 10, 33, 0x41, 0x2A);
  Picture picture(screen, TopRowFont());
  std::string top = ArtOf({"########.", ".........", ".........", ".........", ".........", ".........",
                           ".........", ".........", ".........", ".........", ".........", ".........",
                           ".........", ".........", ".........", "........."});
  EXPECT_EQ(picture.Art(0, 0, kYellow, kBlue), top);
  EXPECT_EQ(picture.Art(24, 79, kWhite, Rgb{0xAA, 0x00, 0x00}), top);
  EXPECT_EQ(picture.Art(10, 33, Rgb{0x55, 0xFF, 0x55}, Rgb{0x00, 0xAA, 0x00}), top);
  // The last pixel of the picture belongs to cell (24, 79), whose attribute 0x4F has a red
  // background.
  EXPECT_EQ(picture.At(719, 399), (Rgb{0xAA, 0x00, 0x00}));
  // Every fourth byte is the alpha and must be opaque. ASSERT stops at the first wrong one, where
  // EXPECT could print hundreds of thousands of failures.
  for (std::size_t i = 3; i < kPictureBytes; i += 4) ASSERT_EQ(picture.Bytes()[i], 0xFF) << "alpha at " << i;
}

TEST(Render, AGlyphTheFontLacksIsABox) {
  // A hundred glyphs serve codes 0x00 to 0x63, which makes 0x64 the first code without one.
  std::vector<TestGlyph> glyphs(100);
  Font font = MustParse(Psf2(glyphs, false));
  // The box spans columns 1 to 6 and rows 1 to 14. Its eighth column is blank, so the ninth is
  // blank even for 0xC9, a code in the repeating range.
  std::string box = ArtOf({".........", ".######..", ".#....#..", ".#....#..", ".#....#..", ".#....#..",
                           ".#....#..", ".#....#..", ".#....#..", ".#....#..", ".#....#..", ".#....#..",
                           ".#....#..", ".#....#..", ".######..", "........."});
  for (Byte code : {Byte{0x64}, Byte{0xC9}, Byte{0xFE}}) {
    // Checks the premise first: if the font had this code, the comparison with the box would say
    // nothing about lacking glyphs.
    ASSERT_FALSE(font.Has(code));
    EXPECT_EQ(Picture(Filled(code, 0x07), font).Art(5, 5, kGrey, kBlack), box) << int{code};
  }
  // The counterpart: 0x10 is within the hundred, so it is drawn from its own rows and not as a
  // box.
  EXPECT_EQ(Picture(Filled(0x10, 0x07), font).Art(5, 5, kGrey, kBlack), ArtOfRows(glyphs[0x10].rows.data()));
}

TEST(Render, GlyphsComeThroughTheUnicodeTable) {
  // The smiley's glyph is the last of the font.
  std::vector<TestGlyph> glyphs(256);
  // Code 0x01 stands for U+263A, which the font's table places at glyph 255. A lookup by position
  // would draw glyph 1, which was not given this pattern.
  glyphs[255].rows = PatternOf(0x263A);
  glyphs[255].chars = {0x263A};
  Font font = MustParse(Psf2(glyphs, true));
  EXPECT_EQ(Picture(Filled(0x01, 0x07), font).Art(0, 0, kGrey, kBlack), ArtOfRows(PatternOf(0x263A).data()));
}

// ---- colours -------------------------------------------------------------------------------

TEST(Render, EveryAttributeInTheSixteenColours) {
  ScreenSnapshot screen = Filled(0x41, 0x07);
  // One cell for each attribute, in reading order: 0x9E is 158 and lands in row 1, column 78. The
  // 256 cells fill three rows and sixteen columns of the fourth.
  for (int a = 0; a < 256; ++a) Put(&screen, a / kColumns, a % kColumns, 0x41, static_cast<Byte>(a));
  Picture picture(screen, TopRowFont());
  for (int a = 0; a < 256; ++a) {
    // (x, y) is in the lit top row and shows the foreground. Eight pixels on is the ninth column,
    // blank for code 0x41, and shows the background. The default phases have the text on, or the
    // attributes with bit 7 would fail here.
    int x = a % kColumns * kCellWidth, y = a / kColumns * kCellHeight;
    EXPECT_EQ(picture.At(x, y), kCgaPalette[a & 0x0F]) << "attribute " << a;
    EXPECT_EQ(picture.At(x + 8, y), kCgaPalette[a >> 4 & 0x07]) << "attribute " << a;  // bit 7 blinks
  }
  struct Case {
    Byte attribute;
    Rgb fg, bg;
  };
  const Case cases[] = {{0x0E, kYellow, kBlack},
                        {0x1F, kWhite, kBlue},
                        {0x06, kBrown, kBlack},
                        {0x78, Rgb{0x55, 0x55, 0x55}, kGrey},
                        {0xF0, kBlack, kGrey}};
  // Spells out a few colours by value, so that a wrong palette entry is caught, which the
  // comparison with kCgaPalette above cannot do. The first twenty characters are two rows of nine
  // pixels with their newlines.
  for (const Case& c : cases)
    EXPECT_EQ(picture.Art(c.attribute / kColumns, c.attribute % kColumns, c.fg, c.bg).substr(0, 20),
              "########.\n.........\n")
        << int{c.attribute};
}

TEST(Render, BlinkingCharactersTakeTheirBackgroundInTheOffPhase) {
  ScreenSnapshot screen = Filled(0x41, 0x07);
  Put(&screen, 1, 0, 0x41, 0x8E);
  Put(&screen, 1, 1, 0x41, 0xF0);
  Put(&screen, 1, 2, 0x41, 0x0E);
  // Only the text phase differs between the two; the cursor is hidden by its shape anyway. Row 1
  // starts at y = 16, and its first three cells at x = 0, 9 and 18.
  Picture on(screen, TopRowFont(), Phases{true, true}), off(screen, TopRowFont(), Phases{false, true});
  EXPECT_EQ(on.At(0, 16), kYellow);
  EXPECT_EQ(off.At(0, 16), kBlack);
  EXPECT_EQ(on.At(9, 16), kBlack);
  EXPECT_EQ(off.At(9, 16), kGrey);
  // The ninth column is background in both phases: blinking changes the character's pixels and
  // leaves the rest of the cell alone.
  EXPECT_EQ(off.At(9 + 8, 16), kGrey);
  EXPECT_EQ(on.At(18, 16), kYellow);  // not blinking
  EXPECT_EQ(off.At(18, 16), kYellow);
}

// ---- the monochrome rules --------------------------------------------------------------------

TEST(Render, MonochromeAttributesInMode7) {
  struct Case {
    Byte attribute;
    Rgb fg, bg;
    bool underline;
  };
  // With blink and intensity masked off by 0x77, these cases fall into four kinds: 0x00 is black
  // on black, 0x70 is black on grey, 0x01 is underlined, and the rest are plain grey on black. Bit
  // 3 turns grey text white but leaves reverse and black cells as they are. So 0x09 is underlined
  // in white, while 0x71 and 0x11 have no underline.
  const Case cases[] = {
      {0x07, kGrey, kBlack, false},  {0x0F, kWhite, kBlack, false},  {0x01, kGrey, kBlack, true},
      {0x09, kWhite, kBlack, true},  {0x70, kBlack, kGrey, false},   {0x78, kBlack, kGrey, false},
      {0xF0, kBlack, kGrey, false},  {0x00, kBlack, kBlack, false},  {0x08, kBlack, kBlack, false},
      {0x80, kBlack, kBlack, false}, {0x88, kBlack, kBlack, false},  {0x17, kGrey, kBlack, false},
      {0x71, kGrey, kBlack, false},  {0x11, kGrey, kBlack, false},   {0x81, kGrey, kBlack, true},
      {0x0A, kWhite, kBlack, false}, {0x3C, kWhite, kBlack, false},  {0x04, kGrey, kBlack, false},
  };
  for (const Case& c : cases) {
    Picture picture(Filled(0x41, c.attribute, 7), TopRowFont());
    // The glyph leaves its ninth column blank, but the underline runs through all nine.
    std::string want = "########.\n";
    for (int y = 1; y < kCellHeight; ++y)
      want += c.underline && y == kUnderlineRow ? "#########\n" : ".........\n";
    // Where both colours are black, Art marks each pixel '#', so the expected picture has to be
    // solid as well.
    if (c.fg == c.bg) {
      std::string blank;
      for (int y = 0; y < kCellHeight; ++y) blank += "#########\n";
      want = blank;  // the whole cell in the one colour
    }
    EXPECT_EQ(picture.Art(7, 7, c.fg, c.bg), want) << "attribute " << std::hex << int{c.attribute};
  }
}

TEST(Render, TheUnderlineIsOnTheLastRowAndOnlyInMode7) {
  // Code 0x20 has the lit top row too, because all glyphs of this font are alike. Hence row 0 is
  // grey at x = 4 in mode 7, beside the underline in row 15. In mode 3 the same attribute is plain
  // blue on black.
  Picture mono(Filled(0x20, 0x01, 7), TopRowFont()), colour(Filled(0x20, 0x01, 3), TopRowFont());
  for (int y = 0; y < kCellHeight; ++y) {
    EXPECT_EQ(mono.At(4, y), y == 0 || y == 15 ? kGrey : kBlack) << y;
    EXPECT_EQ(mono.At(8, y), y == 15 ? kGrey : kBlack) << y;
    EXPECT_EQ(colour.At(8, y), kBlack) << y;
  }
  EXPECT_EQ(colour.At(0, 0), kBlue);
}

TEST(Render, BlinkInMode7) {
  ScreenSnapshot screen = Filled(0x41, 0x81, 7);  // a blinking underline
  Put(&screen, 0, 1, 0x41, 0xF0);        // blinking reverse
  Put(&screen, 0, 2, 0x41, 0x87);
  Picture off(screen, TopRowFont(), Phases{false, true});
  // x = 0, 4 and 8 lie in the underlined cell, 18 and 20 in the cell with 0x87. In the off phase
  // both the glyph's row and the underline must be gone.
  for (int x : {0, 4, 8, 18, 20}) {
    EXPECT_EQ(off.At(x, 0), kBlack) << x;
    EXPECT_EQ(off.At(x, 15), kBlack) << x;
  }
  // The reverse cell blinks to its own background, which is grey, not to black.
  EXPECT_EQ(off.At(9, 0), kGrey);
  EXPECT_EQ(Picture(screen, TopRowFont(), Phases{true, true}).At(9, 0), kBlack);
}

// With blink off bit 7 is the background's intensity, in both phases.
TEST(Render, BlinkOffGivesBrightBackgroundsAndNothingBlinks) {
  ScreenSnapshot screen = Filled(0x41, 0x07);
  for (int a = 0; a < 256; ++a) Put(&screen, a / kColumns, a % kColumns, 0x41, static_cast<Byte>(a));
  screen.blink = false;
  // Half of the cells just written have bit 7 set, and still nothing blinks, as the bit no longer
  // means that and the cursor is hidden.
  EXPECT_FALSE(Blinks(screen));
  for (Phases phases : {Phases{true, true}, Phases{false, true}}) {
    Picture picture(screen, TopRowFont(), phases);
    for (int a = 0; a < 256; ++a) {
      int x = a % kColumns * kCellWidth, y = a / kColumns * kCellHeight;
      EXPECT_EQ(picture.At(x, y), kCgaPalette[a & 0x0F]) << "attribute " << a;
      // All four high bits now choose the background: 0xF0 gives colour 15, where it gave 7 with
      // blink on.
      EXPECT_EQ(picture.At(x + 8, y), kCgaPalette[a >> 4]) << "attribute " << a;
    }
  }
}

TEST(Render, BlinkOffInMode7BrightensOnlyReverseCells) {
  struct Case {
    Byte attribute;
    // Bit 7 makes the grey of a reverse cell white, so 0xF0 differs from 0x70. On 0x87 and 0x8F,
    // which are not reverse, it changes nothing and the background stays black.
    Rgb fg, bg;
  } cases[] = {{0xF0, kBlack, kWhite}, {0x70, kBlack, kGrey}, {0x87, kGrey, kBlack}, {0x8F, kWhite, kBlack}};
  for (const Case& c : cases) {
    ScreenSnapshot screen = Filled(0x41, c.attribute, 7);
    screen.blink = false;
    for (Phases phases : {Phases{true, true}, Phases{false, true}}) {
      Picture picture(screen, TopRowFont(), phases);
      EXPECT_EQ(picture.At(0, 0), c.fg) << std::hex << int{c.attribute};
      EXPECT_EQ(picture.At(8, 0), c.bg) << std::hex << int{c.attribute};
    }
  }
}

// ---- the cursor ----------------------------------------------------------------------------

TEST(Cursor, ShapesOnTheSixteenLineCell) {
  struct Case {
    // The high byte is the start line and the low byte the end line, in the terms of the program
    // that set them. CursorRowsOf turns them into rows of the sixteen-line cell.
    Word shape;
    bool shown;
    int first, last;
  };
  // Shapes meant for cells of eight or fourteen lines are scaled: 0x0307 covers the lower half,
  // rows 8 to 15, and 0x0507 becomes three rows, 12 to 14. A small shape at the top such as 0x0001
  // stays where it is. Bit 5 of the start hides the cursor even when the lines would be valid, as
  // in 0x2607.
  const Case cases[] = {
      {0x0607, true, 13, 14},  // the CGA underline
      {0x0B0C, true, 13, 14},  // the MDA underline
      {0x0D0E, true, 13, 14},  // the VGA's own
      {0x0E0F, true, 13, 14}, {0x0507, true, 12, 14}, {0x0F0F, true, 14, 14},
      {0x0007, true, 0, 15},   // CGA full block
      {0x000D, true, 0, 15},   // MDA full block
      {0x0307, true, 8, 15},   // CGA lower half
      {0x060D, true, 8, 15},   // MDA lower half
      {0x0001, true, 0, 1},    {0x0000, true, 0, 0},
      {0x2000, false, 0, 0},  {0x2607, false, 0, 0}, {0x3F1F, false, 0, 0},
      {0x0706, false, 0, 0},   // start past end
      {0x0C0B, false, 0, 0},
  };
  for (const Case& c : cases) {
    CursorRows rows = CursorRowsOf(c.shape);
    EXPECT_EQ(rows.shown, c.shown) << std::hex << c.shape;
    // A hidden cursor's rows are not compared; the zeros in the table only fill the fields.
    if (c.shown) {
      EXPECT_EQ(rows.first, c.first) << std::hex << c.shape;
      EXPECT_EQ(rows.last, c.last) << std::hex << c.shape;
    }
  }
}

// A cell of TopRowFont with its top row lit or not and the cursor on rows 13-14 or not.
std::string CursorArt(bool top, bool cursor) {
  // The glyph's row stops at the eighth column, while the cursor's rows are nine wide.
  std::string art = top ? "########.\n" : ".........\n";
  for (int y = 1; y < kCellHeight; ++y)
    art += cursor && (y == 13 || y == 14) ? "#########\n" : ".........\n";
  return art;
}

TEST(Cursor, DrawnAtItsCellInTheForegroundAndBlinking) {
  ScreenSnapshot screen = Filled(0x41, 0x9E);  // blinking yellow on blue
  screen.cursor_shape = 0x0607;
  screen.cursor_row = 3;
  screen.cursor_column = 5;
  Picture shown(screen, TopRowFont(), Phases{true, true});
  EXPECT_EQ(shown.Art(3, 5, kYellow, kBlue), CursorArt(true, true));
  // The cells to the right and below must be untouched, which catches a cursor drawn too wide or
  // in a second cell.
  EXPECT_EQ(shown.Art(3, 6, kYellow, kBlue), CursorArt(true, false));
  EXPECT_EQ(shown.Art(4, 5, kYellow, kBlue), CursorArt(true, false));
  EXPECT_EQ(Picture(screen, TopRowFont(), Phases{true, false}).Art(3, 5, kYellow, kBlue),
            CursorArt(true, false));
  // The character blinks off; the cursor keeps the attribute's foreground.
  EXPECT_EQ(Picture(screen, TopRowFont(), Phases{false, true}).Art(3, 5, kYellow, kBlue),
            CursorArt(false, true));
  screen.cursor_shape = 0x2000;
  EXPECT_EQ(Picture(screen, TopRowFont()).Art(3, 5, kYellow, kBlue), CursorArt(true, false));
}

TEST(Cursor, Mode7UnderlineAndReverse) {
  ScreenSnapshot screen = Filled(0x41, 0x07, 7);
  Put(&screen, 0, 1, 0x41, 0x70);
  screen.cursor_shape = 0x0B0C;
  for (int column : {0, 1}) {
    // Only the column is set; the row stays at the snapshot's starting value, and the cells looked
    // at are in row 0.
    screen.cursor_column = column;
    Rgb fg = column == 0 ? kGrey : kBlack, bg = column == 0 ? kBlack : kGrey;
    Picture picture(screen, TopRowFont());
    // The ninth column is blank for 0x41, so anything but background there comes from the cursor.
    // In the reverse cell the cursor is black on grey.
    for (int y = 0; y < kCellHeight; ++y)
      EXPECT_EQ(picture.At(column * 9 + 8, y), y == 13 || y == 14 ? fg : bg) << column << " " << y;
  }
}

TEST(Cursor, OutsideTheScreenDrawsNothing) {
  ScreenSnapshot screen = Filled(0x41, 0x1E);
  // A full block, so that a cursor drawn by mistake would change a whole cell.
  screen.cursor_shape = 0x0007;
  std::vector<std::uint8_t> plain = Picture(Filled(0x41, 0x1E), TopRowFont()).Bytes();
  // The first two are one step past the last row and the last column. Without a check of the
  // column, (0, 80) would fall on row 1, column 0, and show up as a difference.
  for (auto [row, column] : {std::pair{25, 0}, {0, 80}, {255, 255}}) {
    screen.cursor_row = static_cast<Byte>(row);
    screen.cursor_column = static_cast<Byte>(column);
    EXPECT_EQ(Picture(screen, TopRowFont()).Bytes(), plain) << row << "," << column;
  }
}

// ---- pictures of a palette -----------------------------------------------------------------

// RenderColours draws Render's pixels as colour numbers: every code in
// every attribute, the cursor, both blink phases, colour and mode 7; in
// 8-pixel cells each cell's first eight columns.
TEST(RenderColours, RendersPixelsAsColourNumbersInNineOrEightPixelCells) {
  std::vector<TestGlyph> glyphs(256);
  // Each glyph gets the pattern of its own number, so that drawing the wrong glyph can be noticed.
  for (int i = 0; i < 256; ++i) glyphs[i].rows = PatternOf(static_cast<char32_t>(i));
  const Font font = MustParse(Psf1(glyphs, false));
  for (Byte mode : {Byte{3}, Byte{7}}) {
    ScreenSnapshot screen = Filled(0, 0, mode);
    for (int i = 0; i < kRows * kColumns; ++i)
      Put(&screen, i / kColumns, i % kColumns, static_cast<Byte>(i), static_cast<Byte>(i / 7));
    // Shape 0x0607 lights rows 13 and 14 of cell (3, 5) in the shown phase, so both renderers must
    // agree on the cursor too.
    screen.cursor_shape = 0x0607, screen.cursor_row = 3, screen.cursor_column = 5;
    for (bool on : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "mode " << int{mode} << (on ? ", shown" : ", hidden"));
      Picture picture(screen, font, Phases{on, on});
      for (int cell_width : {9, 8}) {
        std::vector<std::uint8_t> colours(static_cast<std::size_t>(kColumns) * cell_width * kHeight);
        // Drawn in two parts, rows 0 to 19 and then five rows from 20. The second call gets a
        // pointer to its own first line, 20 * 16 = 320 lines in, so a part is written from the
        // start of the buffer it is given.
        RenderColours(screen, font, Phases{on, on}, cell_width, 0, 20, colours.data());
        RenderColours(screen, font, Phases{on, on}, cell_width, 20, 5,
                      colours.data() + static_cast<std::size_t>(kColumns) * cell_width * 20 * kCellHeight);
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kColumns * cell_width; ++x) {
            // One byte a pixel, with no padding between lines: a line is 720 bytes in nine-pixel
            // cells and 640 in eight-pixel ones.
            Rgb drawn = kCgaPalette[colours[static_cast<std::size_t>(y) * kColumns * cell_width + x]];
            // Finds the same pixel in the nine-column picture: with eight-pixel cells x = 17 is
            // cell 2, column 1, which is x = 19 there.
            ASSERT_EQ(drawn, picture.At(x / cell_width * kCellWidth + x % cell_width, y))
                << cell_width << "-pixel cells, at " << x << "," << y;
          }
      }
    }
  }
}

// ---- blink timing --------------------------------------------------------------------------

TEST(Blink, PhasesAtVgaRates) {
  struct Case {
    std::uint64_t frame;
    bool text_on, cursor_on;
  };
  // Text changes every 16 frames and the cursor every 8, both starting shown. Frame 48 is in the
  // fourth stretch of text, hidden, and the seventh of the cursor, shown.
  const Case cases[] = {{0, true, true},    {7, true, true},   {8, true, false},  {15, true, false},
                        {16, false, true},  {23, false, true}, {24, false, false}, {31, false, false},
                        {32, true, true},   {48, false, true}, {70, true, true}, {1'000'000'000'000, true, true}};
  for (const Case& c : cases) {
    Phases phases = PhasesAtFrame(c.frame);
    EXPECT_EQ(phases.text_on, c.text_on) << c.frame;
    EXPECT_EQ(phases.cursor_on, c.cursor_on) << c.frame;
  }
}

TEST(Blink, FramesAreSeventiethsOfASecond) {
  struct Case {
    std::uint64_t ns, frame;
  };
  // The frame is ns * 70 / 1'000'000'000, rounded down. For the largest time that product does not
  // fit in 64 bits, so multiplying first in 64 bits would give a wrong frame.
  const Case cases[] = {{0, 0},
                        {14'285'714, 0},  // just short of 1/70 s
                        {14'285'715, 1},
                        {1'000'000'000, 70},
                        {3'600'000'000'000, 252'000},
                        {18'446'744'073'709'551'615ull, 1'291'272'085'159}};  // no overflow
  for (const Case& c : cases) EXPECT_EQ(FrameAt(c.ns), c.frame) << c.ns;
}

TEST(Blink, TheNextTurnIsTheFirstMomentOfTheNextEighthFrame) {
  struct Case {
    std::uint64_t ns, next;
  };
  // The turn is later than the time given: asked exactly at 114'285'715, where frame 8 begins, it
  // gives the start of frame 16.
  const Case cases[] = {{0, 114'285'715},  // 8/70 s, rounded up
                        {114'285'714, 114'285'715},
                        {114'285'715, 228'571'429},
                        {1'000'000'000, 1'028'571'429}};  // frame 70: the turn is at 72
  for (const Case& c : cases) {
    EXPECT_EQ(NextTurn(c.ns), c.next) << c.ns;
    EXPECT_EQ(FrameAt(c.next) % 8, 0u) << c.ns;
    // One nanosecond earlier still belongs to the eight frames before, so the moment is neither
    // late nor early: 114'285'714 is in frame 7, 114'285'715 in frame 8.
    EXPECT_EQ(FrameAt(c.next - 1) / 8 + 1, FrameAt(c.next) / 8) << c.ns;
  }
}

TEST(Blink, AScreenBlinksWithABlinkingCellOrAShownCursor) {
  ScreenSnapshot screen;
  // Attributes are the odd bytes. Setting them all to 0x07 leaves no cell with bit 7, so the
  // cursor alone decides the next answers.
  for (std::size_t i = 0; i < screen.cells.size(); i += 2) screen.cells[i + 1] = 0x07;
  screen.cursor_shape = 0x2000;  // hidden
  EXPECT_FALSE(Blinks(screen));
  screen.cursor_shape = 0x0E0D;  // start past the end: none
  EXPECT_FALSE(Blinks(screen));
  screen.cursor_shape = 0x0607;
  EXPECT_TRUE(Blinks(screen));
  screen.cursor_shape = 0x2000;
  // Cell 1999 has its attribute in byte 3999, so a search that stops one cell short would miss it.
  screen.cells[2 * 1999 + 1] = 0x87;  // the last cell
  EXPECT_TRUE(Blinks(screen));
}

// ---- with Debian's font --------------------------------------------------------------------

class SystemFontRender : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font_ = LoadFont("", &error);
    // Skipping in SetUp keeps the test body from running, which matters because the bodies use
    // *font_ without looking.
    if (!font_) GTEST_SKIP() << "no system console font (Debian's console-data): " << error;
  }
  std::optional<Font> font_;
};

TEST_F(SystemFontRender, TheFullBlockFillsTheWholeCell) {
  // 0xDB is in the range that repeats, so a glyph lit in its eighth column fills the ninth as
  // well.
  std::string full;
  for (int y = 0; y < kCellHeight; ++y) full += "#########\n";
  EXPECT_EQ(Picture(Filled(0xDB, 0x0E), *font_).Art(2, 2, kYellow, kBlack), full);
}

TEST_F(SystemFontRender, BoxCornersRunOnThroughTheNinthColumnAndBarsDoNot) {
  ScreenSnapshot screen = Filled(0x20, 0x07);
  Put(&screen, 0, 0, 0xC9, 0x07);
  Put(&screen, 0, 1, 0xC4, 0x07);
  Put(&screen, 0, 2, 0xB3, 0x07);
  // The three cells lie side by side, a double corner, a horizontal line and a bar, so row 7 can
  // be followed across the cell borders at x = 9 and x = 18.
  Picture picture(screen, *font_);
  EXPECT_EQ(picture.Art(0, 0, kGrey, kBlack),
            ArtOf({".........", ".........", ".........", ".........", ".........", "..#######",
                   "..##.....", "..##.####", "..##.##..", "..##.##..", "..##.##..", "..##.##..",
                   "..##.##..", "..##.##..", "..##.##..", "..##.##.."}));
  // The horizontal line (row 7) runs through all nine columns; the bar's
  // ninth column stays blank.
  for (int x = 9; x < 27; ++x)
    EXPECT_EQ(picture.At(x, 7), x < 18 || x == 21 || x == 22 ? kGrey : kBlack) << x;
  // 0xB3 is below the repeating range, so its rows with a blank ninth column are the whole
  // picture.
  EXPECT_EQ(picture.Art(0, 2, kGrey, kBlack), ArtOfRows(font_->Glyph(0xB3)));
}

TEST_F(SystemFontRender, TheSmileyIsTheFontsGlyph) {
  std::string smiley = ArtOf({".........", ".........", ".######..", "#......#.", "#.#..#.#.", "#......#.",
                              "#......#.", "#.####.#.", "#..##..#.", "#......#.", "#......#.", ".######..",
                              ".........", ".........", ".........", "........."});
  Picture picture(Filled(0x01, 0x0E), *font_);
  EXPECT_EQ(picture.Art(24, 0, kYellow, kBlack), smiley);
  // Ties the drawn picture to the font's own rows, where the art above fixes what those rows must
  // be.
  EXPECT_EQ(picture.Art(24, 0, kYellow, kBlack), ArtOfRows(font_->Glyph(0x01)));
}

}  // namespace
}  // namespace pc::render
