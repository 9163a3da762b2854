// TheDraw's fonts: a font of each type made here by the format's rules,
// read and lettered cell for cell; files of many fonts; the spacing byte;
// the outline styles; and hostile fonts refused in one line.
#include "formats/tdf.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "screen/cp437.h"
#include "tests/mox/formats/tdf_fixtures.h"

namespace mox {
namespace {

using testing::BlockFont;
using testing::ColourFont;
using testing::OutlineFont;
using testing::RawFile;
using testing::RawFont;
using testing::RawGlyph;

// Decodes a file held in memory and hands back its fonts, with the decoder's message in the
// failure if it refuses. It returns a value, so it can use only EXPECT, not ASSERT: a refusal
// marks the test as failed but the caller goes on with whatever was decoded. That is why tests
// that index the result check its size first where the number of fonts is in question.
std::vector<TdfFont> Decoded(const std::string& file) {
  std::vector<TdfFont> fonts;
  std::string error;
  EXPECT_TRUE(DecodeTdf(file, &fonts, &error)) << error;
  return fonts;
}

// A lettering's rows as UTF-8, '.' where what is under it shows.
std::vector<std::string> Rows(const Lettering& l) {
  std::vector<std::string> rows;
  for (int row = 0; row < l.rows; ++row) {
    std::string text;
    // A cell that is not set prints as '.', while a cell holding a blank prints as a space. The
    // two must stay apart: in "│  │..││" the inside of the 'O' covers what is under it, and the
    // gap after it does not.
    for (int column = 0; column < l.columns; ++column)
      text += l.at(row, column) ? pc::Cp437ToUtf8(CharacterOf(*l.at(row, column))) : ".";
    rows.push_back(text);
  }
  return rows;
}

// Each type read and lettered: what each cell holds, and in which colour.
TEST(Tdf, AFontOfEachTypeIsReadAndLettered) {
  // A style is given as outline style, spacing and colour, and {} leaves the spacing to the font.
  // Widths add up from the glyphs: "OI" is 4 + 1 + 3 = 8 columns, where the lead of the 'I' shows
  // as a second '.' beside the spacing. In "Hg" the FFh byte is a real cell, a no-break space in
  // UTF-8, and the '&' ending its row is not drawn.
  struct Case {
    const char* type;
    std::string file;
    std::string text;
    LetteringStyle style;
    std::vector<std::string> rows;
    // The attribute of the top left cell. Outline and block letters take it from the style; the
    // colour font keeps its own 0Dh although the style asks for 4Eh.
    std::uint8_t colour_at_0_0;
  } cases[] = {
      {"outline, style 0", RawFile({OutlineFont()}), "OI", {}, {"┌──┐..┌┐", "│  │..││", "└──┘..└┘"}, 0x07},
      {"outline, style 9", RawFile({OutlineFont()}), "O", {9, {}, 0x1E}, {"╒══╗", "│  ║", "└──╜"}, 0x1E},
      {"outline, style 18", RawFile({OutlineFont()}), "O", {18, {}, 0x07}, {"▐▀▀▌", "▐  ▌", "▐▄▄▌"}, 0x07},
      {"block", RawFile({BlockFont()}), "Hg", {{}, {}, 0x4E}, {"█ █.▄▄", "███.\u00A0█"}, 0x4E},
      {"colour", RawFile({ColourFont()}), "XX", {{}, {}, 0x4E}, {"██.██", "▄▀.▄▀"}, 0x0D},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::vector<TdfFont> fonts = Decoded(c.file);
    // An ASSERT, since fonts[0] is read on the next line.
    ASSERT_EQ(fonts.size(), 1u);
    const Lettering l = Letter(fonts[0], c.text, c.style);
    EXPECT_EQ(Rows(l), c.rows);
    // The cell may be unset, so this has to stop the test before the cell is dereferenced below.
    ASSERT_TRUE(l.at(0, 0));
    EXPECT_EQ(AttributeOf(*l.at(0, 0)), c.colour_at_0_0);
    EXPECT_TRUE(l.missing.empty());
  }
  // A colour font's attributes as stored, whatever byte they are.
  const Lettering x = Letter(Decoded(RawFile({ColourFont()}))[0], "X", {});
  // A cell holds its character in the low byte and its attribute in the high one, so the record's
  // bytes DCh 26h come out as 0x26DC. An attribute of 00h must not end the glyph, and the cells
  // after it prove that it did not.
  EXPECT_EQ(*x.at(0, 1), 0x00DB);
  EXPECT_EQ(*x.at(1, 0), 0x26DC);
  EXPECT_EQ(*x.at(1, 1), 0x1EDF);
  // The descender: a row below the letters, not in the glyph's height.
  const TdfFont block = Decoded(RawFile({BlockFont()}))[0];
  // The glyph table begins at '!', so a character's place is its code less 33: 'g' is 103 - 33 =
  // 70. A place without a glyph is unset and must not be dereferenced.
  const TdfGlyph& g = *block.glyphs['g' - '!'];
  // The height is the 1 stored in the record, while the lines hold both rows read. Code that draws
  // a letter must go by the lines, or the descender is lost.
  EXPECT_EQ(g.height, 1);
  ASSERT_EQ(g.lines.size(), 2u);
  EXPECT_TRUE(g.lines[1].descender);
  EXPECT_EQ(block.name, "BLOCK");
  EXPECT_EQ(block.type, TdfType::block);
}

// Bytes 0 and 1 both mean no spacing, so reading subtracts one but stops at zero. From 2 on the
// relation is exact, up to 41 for 40 columns.
TEST(Tdf, TheSpacingByteIsTheSpacingPlusOne) {
  for (const auto& [byte, spacing] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {4, 3}, {41, 40}}) {
    // A font of one glyph one cell wide makes the width of "AA" 2 plus the spacing: byte 4 gives 3
    // blank columns and a lettering of 5.
    const TdfFont font = Decoded(RawFile({RawFont("S", 1, byte, {{'A', std::string("\x01\x01" "A", 3) + '\0'}})}))[0];
    EXPECT_EQ(font.spacing, spacing) << byte;
    const Lettering l = Letter(font, "AA", {});
    EXPECT_EQ(l.columns, 2 + spacing);
    // A spacing in the style replaces the font's, so the result is the same for all five bytes.
    EXPECT_EQ(Rows(Letter(font, "AA", {0, 2, 0x07})), std::vector<std::string>{"A..A"}) << "--spacing 2";
    std::string written;
    ASSERT_TRUE(EncodeTdf({font}, &written));
    // The signature takes 20 bytes, and the spacing byte is at 22 in the font's header: 4 of
    // sentinel, 1 of name length, 12 of name, 4 of zeros and 1 of type come before it. A font read
    // with byte 0 is written with 1, so that byte does not survive a round trip unchanged.
    EXPECT_EQ(written[20 + 22], static_cast<char>(spacing + 1)) << "written as TheDraw writes it";
  }
}

TEST(Tdf, ASpaceIsThreeColumnsAndAMissingLetterTakesItsOtherCaseOrIsLeftBlank) {
  const TdfFont font = Decoded(RawFile({BlockFont()}))[0];
  // The font has 'H' but no 'h', so both letters fall back to the capital. The gap is 1 + 3 + 1 =
  // 5 columns: the space's own three and the spacing on both sides of it.
  EXPECT_EQ(Rows(Letter(font, "h h", {})), (std::vector<std::string>{"█ █.....█ █", "███.....███"}));
  const Lettering l = Letter(font, "HZ!H", {});
  EXPECT_EQ(l.missing, "Z!");
  // Missing letters keep their place: 'Z' and '!' each take three columns and their spacing, as a
  // space would, which makes 15 in all.
  EXPECT_EQ(l.columns, 3 + 1 + 3 + 1 + 3 + 1 + 3);
  EXPECT_EQ(Letter(font, "", {}).rows, 0);
}

TEST(Tdf, EveryFontOfAFileIsReadAndWrittenBackAsTheDrawWritesIt) {
  // The first two fonts are made with the NUL that ends a block when another font follows, the
  // last one without it. The encoder has to follow the same rule for the comparison of bytes below
  // to hold.
  const std::string file = RawFile({OutlineFont(false), BlockFont(false), ColourFont()});
  const std::vector<TdfFont> fonts = Decoded(file);
  ASSERT_EQ(fonts.size(), 3u);
  EXPECT_EQ(fonts[0].name, "OUTLINE");
  EXPECT_EQ(fonts[1].type, TdfType::block);
  EXPECT_EQ(fonts[2].type, TdfType::colour);
  EXPECT_TRUE(fonts[2].glyphs['X' - '!']);
  std::string written;
  ASSERT_TRUE(EncodeTdf(fonts, &written));
  EXPECT_EQ(written, file);
  // What may follow the last font: a NUL, SAUCE, both; glyphs shared by characters.
  for (const std::string& tail : {std::string(1, '\0'), std::string("\x1aSAUCE00"), std::string("\0\x1aSAUCE", 7)})
    EXPECT_EQ(Decoded(file + tail).size(), 3u);
  std::string shared = RawFile({BlockFont()});
  // The offset table starts 25 bytes into the font, two bytes for each character. 'A' is at 20 +
  // 25 + 2 * 32 = 109 and held FFFFh, no glyph; now it holds the offset of 'H', so two characters
  // point at one record.
  shared.replace(20 + 25 + 2 * ('A' - '!'), 2, shared.substr(20 + 25 + 2 * ('H' - '!'), 2));
  EXPECT_EQ(*Decoded(shared)[0].glyphs['A' - '!'], *Decoded(shared)[0].glyphs['H' - '!']);
  // Writing a second copy of the record for 'H' would change the offsets and the block's size, so
  // equal bytes show that the encoder finds the shared glyph.
  ASSERT_TRUE(EncodeTdf(Decoded(shared), &written));
  EXPECT_EQ(written, shared) << "kept once";
}

TEST(Tdf, OutlineStylesAreTheDrawsNineteen) {
  // Spells a style's 17 codes in UTF-8, so that the expected strings can be read. A letter in an
  // outline glyph picks the code at its distance from 'A': in style 9 'E' is the fifth, ╒, and 'K'
  // the eleventh, └. The last three are blanks, and the 'O' that fills the box in the fixture is
  // one of them.
  auto style = [](int n) {
    std::string out;
    for (std::uint8_t c : OutlineStyle(n)) out += pc::Cp437ToUtf8(c);
    return out;
  };
  EXPECT_EQ(style(0), "──││┌┐┌┐└┘└┘┤├   ");
  EXPECT_EQ(style(9), "═─│║╒╗╓┐╚╛└╜╡╟   ");
  EXPECT_EQ(style(15), "══║║╔╗╔╗╚╝╚╝╣╠   ");
  EXPECT_EQ(style(16), "▄▄██▄▄▄▄██████   ");
  EXPECT_EQ(style(18), "▀▄▐▌▐▌▄▄▀▀▐▌██   ");
}

TEST(Tdf, HostileFontsAreRefusedInOneLine) {
  const std::string good = RawFile({BlockFont()});
  // Overwrites bytes in place and keeps the file's length, so that a case differs from the good
  // file in one field alone.
  auto with = [&](std::size_t at, std::string bytes) {
    std::string f = good;
    f.replace(at, bytes.size(), bytes);
    return f;
  };
  // A font's block begins 213 bytes in: 25 of header and 94 offsets of 2 bytes. The block here is
  // 10 bytes for 'H' and 9 for 'g', 19 in all, which puts a size of 20 and an offset of 19 each
  // just one past what is there.
  const std::size_t header = 20, block = header + 213, h_offset = header + 25 + 2 * ('H' - '!');
  // The limits are tried at their first refused value, as 31 columns and 13 rows. The "W" and "T"
  // fonts declare a glyph of 1 by 1 and then hold more, so the reader must count the cells and
  // rows it meets and not rely on the declared size.
  struct Case {
    const char* name;
    std::string file;
    const char* error;
  } cases[] = {
      {"not the signature", "\x13TheDraw FONTS fil", "is not a TheDraw font file"},
      {"a signature and nothing", RawFile({}), "holds no font"},
      {"no sentinel", with(header, std::string("\x55\xAA\x00\xFE", 4)), "is not a TheDraw font file (its font 1 has no header)"},
      {"cut in its header", good.substr(0, 100), "is not a TheDraw font file (its font 1 has no header)"},
      {"type 3", with(header + 21, "\x03"), "has its font 1 (BLOCK) of type 3, not 0-2"},
      {"a block past the file", with(header + 23, testing::Word(20)),
       "has its font 1 (BLOCK) whose block of 20 bytes goes past the end of the file"},
      {"a glyph past its block", with(h_offset, testing::Word(19)),
       "has the glyph of 'H' in its font 1 (BLOCK) at 19, past its block"},
      {"a glyph 31 wide", with(block, "\x1F"),
       "has the glyph of 'H' in its font 1 (BLOCK) that is 31 columns wide (30 at most)"},
      {"a glyph 13 high", with(block + 1, "\x0D"),
       "has the glyph of 'H' in its font 1 (BLOCK) that is 13 rows high (12 at most)"},
      {"a row of 31 cells", RawFile({RawFont("W", 1, 1, {{'A', std::string("\x01\x01", 2) + std::string(31, 'x') + '\0'}})}),
       "has the glyph of 'A' in its font 1 (W) that has a row of more than 30 cells"},
      {"13 rows", RawFile({RawFont("T", 1, 1, {{'A', std::string("\x01\x01", 2) + std::string(13, '\r') + "x" + '\0'}})}),
       "has the glyph of 'A' in its font 1 (T) that has more than 12 rows"},
      {"a colour cell cut", RawFile({RawFont("C", 2, 1, {{'A', std::string("\x01\x01" "A", 3)}})}),
       "has the glyph of 'A' in its font 1 (C) that ends inside a cell"},
      {"another font's header missing", good + "\x55\xAA", "is not a TheDraw font file (its font 2 has no header)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TdfFont> fonts;
    std::string error;
    EXPECT_FALSE(DecodeTdf(c.file, &fonts, &error));
    // The whole message is compared. It starts with a verb because callers put the subject before
    // it, as in "it is not a TheDraw font file".
    EXPECT_EQ(error, c.error);
  }
}

TEST(Tdf, AFontFileIsReadBoundedAndItsErrorNamesItAsAreAFoldersFonts) {
  // An array and not a pointer to a literal, because mkdtemp writes the name it chose over the
  // X's.
  char folder[] = "/tmp/mox-tdf-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string good = std::string(folder) + "/good.tdf", bad = std::string(folder) + "/bad.tdf";
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before it is read.
  std::ofstream(good, std::ios::binary) << RawFile({OutlineFont(false), ColourFont()});
  // A full signature and then the first byte of a font's header, which is reported as a font
  // without a header.
  std::ofstream(bad, std::ios::binary) << "\x13TheDraw FONTS file\x1a\x55";
  std::vector<TdfFont> fonts;
  std::string error;
  EXPECT_TRUE(ReadTdfFile(good, &fonts, &error)) << error;
  EXPECT_EQ(fonts.size(), 2u);
  EXPECT_FALSE(ReadTdfFile(bad, &fonts, &error));
  EXPECT_EQ(error, "cannot read '" + bad + "': it is not a TheDraw font file (its font 1 has no header)");
  EXPECT_FALSE(ReadTdfFile(folder, &fonts, &error));
  EXPECT_EQ(error, "cannot read '" + std::string(folder) + "': it is a folder");
  // The folder's fonts, its files by name in any case, the first that is
  // none said; a folder that is not there said too.
  std::ofstream(std::string(folder) + "/A.TDF", std::ios::binary) << RawFile({BlockFont()});
  std::ofstream(std::string(folder) + "/notes.txt") << "no font";
  int unread = 0;
  // Three fonts come from two files: one from A.TDF and two from good.tdf. A broken file does not
  // stop the reading of those after it; it is counted in unread and its reason is kept. notes.txt
  // is neither read nor counted.
  const std::vector<FontInFolder> found = ReadFontsIn(folder, &error, &unread);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].file, "A.TDF");
  EXPECT_EQ(found[1].font.name, "OUTLINE");
  EXPECT_EQ(found[2].file, "good.tdf");
  EXPECT_EQ(unread, 1);
  EXPECT_EQ(error, "cannot read '" + bad + "': it is not a TheDraw font file (its font 1 has no header)");
  unread = 0;
  EXPECT_TRUE(ReadFontsIn(std::string(folder) + "/none", &error, &unread).empty());
  EXPECT_EQ(error, "cannot read the folder '" + std::string(folder) + "/none': No such file or directory");
  // The files go first, since rmdir removes a folder only when it is empty.
  for (const char* name : {"A.TDF", "notes.txt"}) unlink((std::string(folder) + "/" + name).c_str());
  unlink(good.c_str());
  unlink(bad.c_str());
  rmdir(folder);
}

}  // namespace
}  // namespace mox
