// ANSI art read as ANSI.SYS and the art viewers read it, from small files
// written by other tools' rules; and the writers' promises.
#include <gtest/gtest.h>

#include <algorithm>

#include "designs.h"
#include "formats/ansi.h"
#include "formats/sauce.h"

namespace mox {
namespace {

using testing::SauceBytes;
using testing::SauceFields;

// The reading tests give ReadAns small byte strings and check the row count, a few telling cells
// and the SAUCE fields. The writing tests go the other way: they check the bytes that WriteAns and
// WriteUtf8Ans make, and read the WriteAns output back to compare it with the design. An Expect is
// one cell to look at, with row and column counted from 0. SequencesOf takes written text apart so
// that the safe profile's sequences can be checked one by one.
struct Expect {
  int row, column;
  Cell cell;
};

// By default this is a full row, the length at which wrapping begins to matter.
std::string Row(char c, int count = kColumns) { return std::string(static_cast<std::size_t>(count), c); }

// With this flag, bit 7 of an attribute means a bright background instead of blinking.
SauceFields Ice() {
  SauceFields f;
  f.flags = kIceFlag;
  return f;
}

TEST(AnsRead, FilesOfOtherToolsGiveTheirCells) {
  // Erasing fills with the colours then in force, not with kBlank: after ESC[41m on the default
  // 07h that is 47h, grey on red.
  const Cell blank_on_red = MakeCell(' ', 0x47);
  // ANSI numbers red 1 and blue 4, an attribute the other way round, so both colours are
  // translated. Bold with 31 gives 0Ch and 44;33 gives 16h; reverse swaps the halves to 61h, and
  // 27;5 swaps them back and sets bit 7, giving 96h.
  struct Case {
    const char* name;
    std::string file;
    // This is what the caller asks for; a SAUCE flag in the file turns iCE on as well. It decides
    // what a bright background becomes: 92;101 gives CAh with iCE, but 4Ah without it, the
    // background's brightness dropped.
    bool ice;
    // The count shows how a line end after a full row was taken. Where each full row has its own
    // CR LF, "c" lands on the third row. Where the first full row runs straight into the second,
    // the file relies on wrapping, so the CR LF after the second leaves a blank row and "c" lands
    // on the fourth.
    int rows;
    // A file counts positions from 1 and these cells from 0, so ESC[3;5H puts X at row 2, column
    // 4. The save then holds column 5, Y is written there, and after the restore W replaces it.
    std::vector<Expect> cells;
  } cases[] = {
      {"cursor-forward runs", "AB\x1b[3CC\x1b[CD", false, 1,
       {{0, 1, MakeCell('B', 7)}, {0, 2, kBlank}, {0, 4, kBlank}, {0, 5, MakeCell('C', 7)}, {0, 6, kBlank},
        {0, 7, MakeCell('D', 7)}}},
      {"cursor forward stops at column 80", "\x1b[200CX", false, 1, {{0, 79, MakeCell('X', 7)}}},
      {"a full row wraps at once", Row('x') + "y", false, 2, {{0, 79, MakeCell('x', 7)}, {1, 0, MakeCell('y', 7)}}},
      {"CR LF after every full row: for today's terminals, no blank rows",
       Row('a') + "\r\n" + Row('b') + "\x1b[0m\r\n" + "c", false, 3,
       {{0, 79, MakeCell('a', 7)}, {1, 0, MakeCell('b', 7)}, {2, 0, MakeCell('c', 7)}}},
      {"CR LF after a full row where others wrap: ANSI.SYS's blank row", Row('a') + Row('b') + "\r\nc", false, 4,
       {{1, 79, MakeCell('b', 7)}, {2, 0, kBlank}, {3, 0, MakeCell('c', 7)}}},
      {"no final line end", "one\r\ntwo", false, 2, {{1, 0, MakeCell('t', 7)}, {1, 2, MakeCell('o', 7)}}},
      {"LF alone starts a row", "one\ntwo", false, 2, {{1, 0, MakeCell('t', 7)}}},
      {"bold, colours in ANSI's order, reverse, blink",
       "\x1b[1;31mR\x1b[0;44;33mY\x1b[7mV\x1b[27;5mB\x1b[0;1;34mb\x1b[22mn", false, 1,
       {{0, 0, MakeCell('R', 0x0C)}, {0, 1, MakeCell('Y', 0x16)}, {0, 2, MakeCell('V', 0x61)},
        {0, 3, MakeCell('B', 0x96)}, {0, 4, MakeCell('b', 0x09)}, {0, 5, MakeCell('n', 0x01)}}},
      {"ESC[m resets", "\x1b[1;5;31;42m\x1b[mX", false, 1, {{0, 0, MakeCell('X', 0x07)}}},
      {"bright colours 90-97 and 100-107, iCE off", "\x1b[92;101mX\x1b[39;49mY", false, 1,
       {{0, 0, MakeCell('X', 0x4A)}, {0, 1, MakeCell('Y', 0x07)}}},
      {"bright backgrounds with iCE asked for", "\x1b[92;101mX\x1b[0;5;44mY", true, 1,
       {{0, 0, MakeCell('X', 0xCA)}, {0, 1, MakeCell('Y', 0x97)}}},
      {"iCE from SAUCE", "\x1b[5;41mX" + SauceBytes(Ice()), false, 1, {{0, 0, MakeCell('X', 0xC7)}}},
      {"PabloDraw's 24-bit colours", "\x1b[1;255;85;85t\x1b[0;0;0;170tX\x1b[0;255;255;255tY", false, 1,
       {{0, 0, MakeCell('X', 0x1C)}, {0, 1, MakeCell('Y', 0x7C)}}},
      {"24-bit and 256 colours to the nearest of the sixteen",
       "\x1b[38;2;170;85;0;48;2;0;170;170mX\x1b[38;2;200;200;40mY\x1b[38;5;196;48;5;12mZ", true, 1,
       {{0, 0, MakeCell('X', 0x36)}, {0, 1, MakeCell('Y', 0x3E)}, {0, 2, MakeCell('Z', 0x94)}}},
      {"positions, saving and restoring", "\x1b[3;5HX\x1b[sY\x1b[fZ\x1b[uW\x1b[;2HV", false, 3,
       {{2, 4, MakeCell('X', 7)}, {2, 5, MakeCell('W', 7)}, {0, 0, MakeCell('Z', 7)}, {0, 1, MakeCell('V', 7)}}},
      {"moves, held at the edges", "\x1b[5BX\x1b[2AY\x1b[9DZ\x1b[9AU", false, 6,
       {{5, 0, MakeCell('X', 7)}, {3, 1, MakeCell('Y', 7)}, {3, 0, MakeCell('Z', 7)}, {0, 1, MakeCell('U', 7)}}},
      {"2J clears in the colours of the moment and goes home", "AAA\r\nBBB\x1b[41m\x1b[2JX", false, 1,
       {{0, 0, MakeCell('X', 0x47)}, {0, 1, blank_on_red}, {0, 79, blank_on_red}}},
      {"K erases to the row's end, 1K from its start, 2K all of it",
       "ABCDEF\x1b[3D\x1b[41m\x1b[K\r\nABCDEF\x1b[3D\x1b[1K\r\nABC\x1b[2K", false, 3,
       {{0, 2, MakeCell('C', 7)}, {0, 3, blank_on_red}, {0, 79, blank_on_red}, {1, 3, blank_on_red},
        {1, 4, MakeCell('E', 0x47)}, {2, 0, blank_on_red}, {2, 79, blank_on_red}}},
      {"TAB to the next multiple of 8", "A\tB\t\tC", false, 1,
       {{0, 1, kBlank}, {0, 8, MakeCell('B', 7)}, {0, 24, MakeCell('C', 7)}}},
      {"1Ah ends the text", "AB\x1a" "CD", false, 1, {{0, 1, MakeCell('B', 7)}, {0, 2, kBlank}}},
      {"modes, key assignments, reports and lone ESCs skipped",
       "\x1b[?7hA\x1b[=7lB\x1b[0;68;\"dir\";13pC\x1b[6nD\x1b" "E\x1b[3\nF", false, 2,
       {{0, 0, MakeCell('A', 7)}, {0, 1, MakeCell('B', 7)}, {0, 2, MakeCell('C', 7)}, {0, 3, MakeCell('D', 7)},
        {0, 4, MakeCell('E', 7)}, {1, 0, MakeCell('F', 7)}}},
      {"other control characters are characters", std::string("\x07\x08\x00\x7f\x01", 5), false, 1,
       {{0, 0, MakeCell(0x07, 7)}, {0, 1, MakeCell(0x08, 7)}, {0, 2, MakeCell(0x00, 7)},
        {0, 3, MakeCell(0x7F, 7)}, {0, 4, MakeCell(0x01, 7)}}},
      {"an empty file is one blank row", "", false, 1, {{0, 0, kBlank}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Design design;
    std::string error;
    // A failed read ends the whole test here, since the design would have nothing to compare.
    ASSERT_TRUE(ReadAns(c.file, c.ice, &design, &error)) << error;
    EXPECT_EQ(design.canvas.rows, c.rows);
    for (const Expect& e : c.cells)
      EXPECT_EQ(design.canvas.at(e.row, e.column), e.cell) << "row " << e.row << " column " << e.column;
  }
}

TEST(AnsRead, SauceFieldsAndIce) {
  SauceFields f = Ice();
  f.title = "Title";
  f.group = "Group";
  f.comments = {"a comment"};
  // The fields are filled up with NULs here, and the title must still come back without them.
  f.pad = '\0';
  Design design;
  std::string error;
  ASSERT_TRUE(ReadAns("X" + SauceBytes(f), false, &design, &error)) << error;
  EXPECT_EQ(design.info.title, "Title");
  EXPECT_EQ(design.info.group, "Group");
  EXPECT_EQ(design.info.comments, std::vector<std::string>{"a comment"});
  EXPECT_TRUE(design.info.ice);
  EXPECT_EQ(design.canvas.rows, 1);

  // The first tinfo is the width. The text is still a single X, so the refusal rests on the record
  // alone.
  f.tinfo[0] = 132;
  EXPECT_FALSE(ReadAns("X" + SauceBytes(f), false, &design, &error));
  EXPECT_EQ(error, "is 132 columns wide, by its SAUCE; MOX's designs are 80");
}

// A file's control sequences: ESC [ parameters, then the final letter.
struct Sequence {
  // A parameter left empty counts as 0, so ESC[;2H gives 0 and 2, while ESC[m gives no parameters.
  std::vector<int> parameters;
  char final = 0;
};
// Walks from one ESC to the next and takes the first byte that is neither digit nor semicolon as
// the final letter. At a sequence of another form it stops and returns what it has so far.
std::vector<Sequence> SequencesOf(const std::string& file) {
  std::vector<Sequence> sequences;
  for (std::size_t at = 0; (at = file.find('\x1b', at)) != std::string::npos;) {
    Sequence s;
    std::size_t end = file.find_first_not_of("0123456789;", at + 2);
    if (file.compare(at, 2, "\x1b[") != 0 || end == std::string::npos) break;  // the count of ESCs tells
    std::string text = file.substr(at + 2, end - at - 2);
    // The <= lets a closing semicolon yield its empty parameter: "1;" gives 1, then p is 2, the
    // text's size, and 0 is added. The test for empty text keeps ESC[m from getting a 0 the same
    // way.
    for (std::size_t p = 0; p <= text.size() && !text.empty();) {
      // Without a further semicolon find returns npos, which min turns into the text's end.
      std::size_t semi = std::min(text.find(';', p), text.size());
      s.parameters.push_back(semi > p ? std::stoi(text.substr(p, semi - p)) : 0);
      p = semi + 1;
    }
    s.final = file[end];
    sequences.push_back(s);
    at = end + 1;
  }
  return sequences;
}

TEST(AnsWrite, SafeUsesOnlyWhatEveryReaderKnows) {
  Design design = testing::EveryCell();
  int replaced = 0;
  std::string file = WriteAns(design, AnsProfile::safe, &replaced);
  // The SAUCE record comes after the 1Ah, and its bytes must not be counted as text.
  std::string text = file.substr(0, file.rfind('\x1a'));
  // Sequences: SGR, and ESC[s and ESC[u around full rows; no cursor moves.
  std::vector<Sequence> sequences = SequencesOf(text);
  std::string finals;
  for (const Sequence& s : sequences) finals += s.final;
  EXPECT_EQ(finals.find_first_not_of("msu"), std::string::npos) << finals;
  // Equal counts prove that SequencesOf reached the end of the text; had it stopped early, the
  // checks on finals and parameters would have covered only a part.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\x1b'), static_cast<long>(finals.size()));
  // ANSI.SYS's SGR parameters, none of which turns bold or blink off but 0.
  for (const Sequence& s : sequences)
    for (int v : s.parameters) EXPECT_TRUE(v == 0 || v == 1 || v == 5 || (v >= 30 && v <= 37) || (v >= 40 && v <= 47)) << v;
  // Every row ends in CR LF, a full row between ESC[s and ESC[u: all but the last, part blank.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), design.canvas.rows);
  // 256 characters in 256 colours are 65,536 cells: 819 rows of 80, and 16 cells on the last row.
  EXPECT_EQ(std::count(finals.begin(), finals.end(), 's'), 819);
  std::size_t restores = 0;
  // The restore must stand directly before the CR LF. It takes the cursor back into the row just
  // written, so the line end moves down one row whether or not the terminal had wrapped.
  for (std::size_t at = 0; (at = text.find("\x1b[u\r\n", at)) != std::string::npos; ++at) ++restores;
  EXPECT_EQ(restores, 819u);
  // 256 of each of the five characters no ANSI file carries.
  EXPECT_EQ(replaced, 5 * 256);
}

TEST(AnsWrite, SafeReadsAlikeInAnsiSysAndTerminalsOfAnyWidth) {
  // The compact profile leaves full rows to wrap, which a wider terminal does not.
  for (const Design& design : {testing::EveryCell(), testing::Tallest()}) {
    int replaced;
    const std::string safe = WriteAns(design, AnsProfile::safe, &replaced);
    const std::string compact = WriteAns(design, AnsProfile::compact, &replaced);
    Design expected = design;
    // Neither profile can carry the five control characters, so the expected cells get their
    // look-alikes and keep their colours.
    for (Cell& cell : expected.canvas.cells) cell = MakeCell(LookAlike(CharacterOf(cell)), AttributeOf(cell));
    // The same two files are read under each wrapping rule; the safe one must give the same cells
    // under all four.
    for (AnsWrap wrap : {AnsWrap::guess, AnsWrap::at_once, AnsWrap::next_character, AnsWrap::runs_on}) {
      SCOPED_TRACE(static_cast<int>(wrap));
      Design read;
      std::string error;
      ASSERT_TRUE(ReadAns(safe, false, &read, &error, wrap)) << error;
      EXPECT_TRUE(testing::SameCells(expected.canvas, read.canvas));
      ASSERT_TRUE(ReadAns(compact, false, &read, &error, wrap)) << error;
      // The mismatch is required, for it shows that these designs do have full rows and that the
      // wrapping rule makes a difference to them.
      if (wrap == AnsWrap::runs_on)
        EXPECT_FALSE(testing::SameCells(expected.canvas, read.canvas));
      else
        EXPECT_TRUE(testing::SameCells(expected.canvas, read.canvas));
    }
  }
}

TEST(AnsWrite, CompactSkipsBlanksAndLeavesFullRowsToWrap) {
  Design design;
  // The rows are one with a gap, a full one, an empty one right after it, one that starts with a
  // blank, and an empty last one. Each needs its own treatment in the text below.
  design.canvas = testing::CanvasOf({
      {MakeCell('A', 0x1F), kBlank, kBlank, kBlank, kBlank, kBlank, MakeCell('B', 0x1F)},
      std::vector<Cell>(80, MakeCell('C', 0x0C)),
      {},
      {kBlank, MakeCell('D', 0x07)},
      {},
  });
  design.info.date = "20000101";
  int replaced;
  std::string file = WriteAns(design, AnsProfile::compact, &replaced);
  // The five blanks become ESC[5C, and as they need no colours of their own, B follows A without a
  // new SGR. For the C's bold stays on from the first row, so only 31;40 is sent.
  EXPECT_EQ(file.substr(0, file.find('\x1a')),
            "\x1b[1;44mA\x1b[5CB\r\n\x1b[31;40m" + Row('C') +  // full: it wraps
                "\x1b[C\r\n"                                       // an empty row after a full one moves first
                "\x1b[C\x1b[0mD\r\n"                                // SGR 0 turns bold off
                " ");                                              // the last row shows with one blank
  Design read;
  std::string error;
  ASSERT_TRUE(ReadAns(file, false, &read, &error)) << error;
  EXPECT_TRUE(testing::SameCells(design.canvas, read.canvas));
}

TEST(AnsWrite, SauceSaysCharacterAnsiWidthHeightIceAndLetterSpacing) {
  Design design;
  design.canvas.Resize(37);
  design.info.ice = true;
  design.info.date = "19991231";
  int replaced;
  std::string file = WriteAns(design, AnsProfile::safe, &replaced);
  SauceFields f;
  f.date = "19991231";
  f.tinfo[1] = 37;
  f.flags = 0x0D;  // iCE, 9-pixel letters, the legacy aspect ratio
  // This first record only serves to learn the length, which file_size does not alter. The size is
  // then filled in as the number of bytes ahead of the record, and the record is built again.
  std::string record = SauceBytes(f);
  // Were the file shorter, the unsigned subtraction below would wrap round to a huge number.
  ASSERT_GE(file.size(), record.size());
  f.file_size = static_cast<std::uint32_t>(file.size() - record.size());
  EXPECT_EQ(file.substr(file.size() - record.size()), SauceBytes(f));
}

TEST(Utf8Ans, EveryCharacterButNulInColoursOfItsOwn) {
  Design design;
  design.canvas = testing::CanvasOf({{MakeCell(0x01, 0x1E), MakeCell(0x1B, 0x1E), MakeCell(0x00, 0x9F)}});
  // Without iCE, 9Fh is white on blue, blinking: the blue is already set, so only 5 and the new
  // foreground are sent. The 77 blanks that fill the row to 80 are written out, after 25 has ended
  // the blinking.
  std::string row0 = "\x1b[0m\x1b[s\x1b[38;2;255;255;85;48;2;0;0;170m\xe2\x98\xba\xe2\x86\x90"  // ☺ ←, yellow on blue
                     "\x1b[5;38;2;255;255;255m "                                         // 00h blank, blinking
                     "\x1b[25;38;2;170;170;170;48;2;0;0;0m" + Row(' ', 77) + "\x1b[0m\x1b[u\r\n";
  EXPECT_EQ(WriteUtf8Ans(design), row0);
  design.info.ice = true;  // bit 7 a bright background
  std::string ice = WriteUtf8Ans(design);
  // The background is now colour 9, bright blue, and the sequence starts with 38, not with 5: bit
  // 7 no longer blinks.
  EXPECT_NE(ice.find("\x1b[38;2;255;255;255;48;2;85;85;255m "), std::string::npos) << ice;
}

}  // namespace
}  // namespace mox
