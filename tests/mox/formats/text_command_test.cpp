// mox text FONT.tdf TEXT OUT as a user runs it: big letters written as a
// .bin, a .ans and to the terminal, the font chosen by name, its spacing
// and colour given; a hostile font refused in one line naming the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "formats/ansi.h"
#include "formats/bin.h"
#include "support/subprocess.h"
#include "tests/mox/formats/tdf_fixtures.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::Result;
using tazu::testing::RunCommand;
using tazu::testing::TempPath;
using tazu::testing::WriteFile;

// Runs the built program as a process of its own, with "text" put before the arguments, and
// returns its exit status and what it wrote to standard output and standard error. The tests
// therefore see what a shell would, and check files by reading them back.
Result MoxText(std::vector<std::string> args) {
  args.insert(args.begin(), {MOX_PATH, "text"});
  return RunCommand(args);
}

// A folder with one file of three fonts. Their order matters to the tests: BLOCK is first and so
// is used when no font is named, and the error for an unknown name lists them in this order. The
// folder must stay declared before the file, whose path is built from it.
struct Fonts {
  std::string folder = TempPath("mox-text");
  std::string file = folder + "/three.tdf";
  Fonts() {
    mkdir(folder.c_str(), 0755);
    WriteFile(file, testing::RawFile({testing::BlockFont(false), testing::OutlineFont(false), testing::ColourFont()}));
  }
};

// The cells of a design read back, as rows of characters and their colours.
Design Read(const std::string& path) {
  Design design;
  std::string error, bytes = ReadFile(path);
  // The reader is chosen by the name's last four characters, and the length is checked first so
  // that the subtraction cannot wrap. A .bin is read with its width given, 80 columns.
  const bool ok = path.size() > 4 && path.substr(path.size() - 4) == ".ans" ? ReadAns(bytes, false, &design, &error)
                                                                           : ReadBin(bytes, 80, &design, &error);
  EXPECT_TRUE(ok) << error;
  return design;
}
// Gives the characters as code page 437 bytes, not UTF-8, which is why the expected rows are
// written in hexadecimal. Asking for more columns than the letters take also checks the blanks
// after them.
std::string Row(const Design& d, int row, int columns) {
  std::string text;
  for (int column = 0; column < columns; ++column) text += static_cast<char>(CharacterOf(d.canvas.at(row, column)));
  return text;
}

TEST(MoxText, WritesTheTextInTheFirstFontAsABinAndAsAnAns) {
  Fonts f;
  for (const std::string& out : {f.folder + "/hi.bin", f.folder + "/hi.ans"}) {
    SCOPED_TRACE(out);
    // The colour is given in small letters here and must come out as attribute 1Eh all the same.
    Result r = MoxText({f.file, "HgH", out, "--colour", "1e"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Design d = Read(out);
    ASSERT_EQ(d.canvas.rows, 2) << "the letters' rows, the descender's included";
    // "HgH" is 3 + 1 + 2 + 1 + 3 = 10 columns, so the last two of the 12 are the empty design
    // beside the text.
    EXPECT_EQ(Row(d, 0, 12), "\xDB \xDB \xDC\xDC \xDB \xDB  ");
    EXPECT_EQ(Row(d, 1, 12), "\xDB\xDB\xDB \xFF\xDB \xDB\xDB\xDB  ");
    EXPECT_EQ(d.canvas.at(0, 0), MakeCell(0xDB, 0x1E));
    // True for hi.bin, whose name ends in 'n', and not for hi.ans: the colour of a blank inside a
    // letter is checked in the .bin alone.
    if (out.back() == 'n') {
      EXPECT_EQ(d.canvas.at(0, 1), MakeCell(' ', 0x1E)) << "a blank of the glyph is its colour";
    }
    EXPECT_EQ(d.canvas.at(0, 3), kBlank) << "between letters, nothing";
  }
}

TEST(MoxText, ToTheTerminalAsCatOfAUtf8AnsShowsIt) {
  Fonts f;
  // "-" sends the result to standard output. The font is asked for in small letters, and below in
  // capitals with '=', so both spellings of the option and both cases must find COLOUR.
  Result r = MoxText({f.file, "X", "-", "--font-name", "colour"});
  ASSERT_EQ(r.status, 0) << r.err;
  Result file = MoxText({f.file, "X", f.folder + "/x.utf8.ans", "--font-name=COLOUR"});
  ASSERT_EQ(file.status, 0) << file.err;
  // The terminal gets the same bytes as a .utf8.ans file, which leaves one output to keep right
  // and not two.
  EXPECT_EQ(r.out, ReadFile(f.folder + "/x.utf8.ans"));
  EXPECT_NE(r.out.find("\xE2\x96\x88"), std::string::npos) << "█ in UTF-8";
  EXPECT_NE(r.out.find("\x1b["), std::string::npos) << "its colours as SGR";
}

TEST(MoxText, TheFontsSpacingOrTheOneGivenAndAnOutlineStyle) {
  Fonts f;
  ASSERT_EQ(MoxText({f.file, "OO", f.folder + "/o.bin", "--font-name", "outline", "--outline", "15"}).status, 0);
  Design d = Read(f.folder + "/o.bin");
  // An 'O' is 4 columns wide: 4 + 1 + 4 = 9, and the tenth is blank.
  EXPECT_EQ(Row(d, 0, 10), "\xC9\xCD\xCD\xBB \xC9\xCD\xCD\xBB ") << "╔══╗ one column apart, as the font says";
  // Writes over the same file, so the rows read next also show that the earlier result was
  // replaced. With a spacing of 0 the letters take 8 columns and the ninth is blank.
  ASSERT_EQ(MoxText({f.file, "OO", f.folder + "/o.bin", "--font-name", "outline", "--spacing", "0"}).status, 0);
  d = Read(f.folder + "/o.bin");
  EXPECT_EQ(Row(d, 0, 9), "\xDA\xC4\xC4\xBF\xDA\xC4\xC4\xBF ") << "┌──┐ style 0, no spacing";
  // What the font has no letters for is left blank, and said.
  Result r = MoxText({f.file, "H?H", f.folder + "/q.bin"});
  // A missing letter is a warning on standard error and not a failure: the status stays 0 and the
  // file is written.
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "mox text: BLOCK has no letters for \"?\": left blank\n");
  // The '?' keeps three columns, which with the spacing on both sides makes five blanks between
  // the letters.
  EXPECT_EQ(Row(Read(f.folder + "/q.bin"), 0, 11), "\xDB \xDB     \xDB \xDB");
}

TEST(MoxText, BadRequestsAndHostileFontsAreRefusedInOneLine) {
  Fonts f;
  const std::string out = f.folder + "/out.bin";
  const std::string bad = f.folder + "/bad.tdf";
  std::string hostile = testing::RawFile({testing::BlockFont()});
  // The type byte is 21 bytes into the font's header, after the file's 20 of signature. 9 is none
  // of the three types.
  hostile[20 + 21] = 9;
  WriteFile(bad, hostile);
  // Most cases change one thing in a request that would otherwise work. The text of 21 letters is
  // 21 * 3 + 20 = 83 columns in BLOCK, over the 80 a design holds; 41 and 19 are the first values
  // past the ends of their ranges.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{f.file, "HI"}, "needs FONT.tdf, TEXT and OUT (mox text --help)"},
      {{bad, "HI", out}, "cannot read '" + bad + "': it has its font 1 (BLOCK) of type 9, not 0-2"},
      {{f.folder + "/none.tdf", "HI", out}, "cannot read '" + f.folder + "/none.tdf': No such file or directory"},
      {{f.file, "HI", out, "--font-name", "nope"}, "'" + f.file + "' has no font named nope (it has BLOCK, OUTLINE, COLOUR)"},
      {{f.file, "HI", out, "--spacing", "41"}, "--spacing takes 0 to 40 columns, not '41'"},
      {{f.file, "HI", out, "--colour", "7"}, "--colour takes two hexadecimal digits, as 1E, not '7'"},
      {{f.file, "HI", out, "--outline", "19", "--font-name", "outline"}, "--outline takes a style 0 to 18, not '19'"},
      {{f.file, "HI", out, "--outline", "3"}, "--outline is for outline fonts"},
      {{f.file, "X", out, "--font-name", "colour", "--colour", "1E"},
       "--colour is for block and outline fonts: COLOUR has its own colours"},
      {{f.file, std::string(21, 'H'), out}, "the text is 83 columns wide in BLOCK, a design 80 at most"},
      {{f.file, "\xe2\x82\xac", out}, "TEXT holds U+20AC, which code page 437 has no character for"},
      {{f.file, "HI", f.folder + "/x.gif"},
       "cannot write '" + f.folder + "/x.gif': not a name MOX knows (.bin .ans .utf8.ans .xb .txt .png .c, or -)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Result r = MoxText(c.args);
    // A refused request ends with status 2, one line on standard error and nothing on standard
    // output, so a script can tell it from a warning.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "mox text: " + c.error + "\n");
    EXPECT_EQ(r.out, "");
  }
  struct stat st {};
  // Checked after all the cases, most of which name this file: a refusal has to come before the
  // output is created.
  EXPECT_NE(stat(out.c_str(), &st), 0) << "nothing written";
  EXPECT_EQ(MoxText({"--help"}).status, 0);
}

}  // namespace
}  // namespace mox
