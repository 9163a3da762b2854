// .txt: the screen as UTF-8 text, and text read back into cells.
#include <gtest/gtest.h>

#include "designs.h"
#include "formats/text.h"

namespace mox {
namespace {

// Bytes 00h and 20h both count as blank. One with something after it is written as a space, as
// between ╔ and ☺; those at the end of a row are dropped, even the last cell here, whose attribute
// 4Fh would show as a coloured blank. An empty row still writes its line end, so the number of
// lines is the number of rows.
TEST(Text, RowsAsUtf8WithoutTrailingBlanks) {
  Design design;
  design.canvas = testing::CanvasOf({{MakeCell(0xC9, 0x1F), MakeCell(0x00, 0x1F), MakeCell(0x01, 0x1F)},
                                     {},
                                     {MakeCell('a', 0x07), MakeCell(0x00, 0x07), MakeCell(0x20, 0x4F)}});
  EXPECT_EQ(WriteText(design), "\xe2\x95\x94 \xe2\x98\xba\n\na\n");
}

TEST(Text, ReadsLinesAsCellsOfAttribute07) {
  // A line end closes a row and does not open another: "\n\nc\n\n" is four rows, not five. In
  // "a\tb" the tab goes from column 1 to column 8. Bytes that are not valid UTF-8 make the file
  // code page 437, and there 1Ah ends the text, so the row after ╔═╗ holds B0h alone.
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> rows;  // code page 437
  } cases[] = {
      {"UTF-8 in code page 437", "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97\n\xe2\x98\xba \xc2\xa0\n", {"\xc9\xcd\xbb", "\x01 \xff"}},
      {"CR LF, and no line end at the end", "a\r\nb", {"a", "b"}},
      {"blank lines are rows", "\n\nc\n\n", {"", "", "c", ""}},
      {"tabs to the next multiple of 8", "a\tb", {"a       b"}},
      {"not UTF-8: code page 437 bytes, as DOS wrote them", "\xc9\xcd\xbb\r\n\xb0\x1a", {"\xc9\xcd\xbb", "\xb0"}},
      {"an empty file is one blank row", "", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Design design;
    std::string error;
    ASSERT_TRUE(ReadText(c.file, &design, &error)) << error;
    // Must stop the test if it fails, since the loop below uses the design's row numbers to index
    // the expected rows.
    ASSERT_EQ(design.canvas.rows, static_cast<int>(c.rows.size()));
    for (int row = 0; row < design.canvas.rows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        const std::string& text = c.rows[static_cast<std::size_t>(row)];
        // Cells past the end of the expected text must be spaces in attribute 07h, out to the last
        // column. The cast keeps bytes from 80h up from turning negative where char is signed.
        std::uint8_t expected = column < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[column]) : ' ';
        EXPECT_EQ(design.canvas.at(row, column), MakeCell(expected, 0x07)) << row << "," << column;
      }
  }
}

TEST(Text, SauceOnlyAfterEndOfFile) {
  // 128 bytes of text that begin with "SAUCE" are text; after 1Ah, a record.
  const std::string text = "SAUCE" + std::string(60, 'x') + "\n" + std::string(61, 'y') + "\n";
  Design design;
  std::string error;
  ASSERT_TRUE(ReadText(text, &design, &error)) << error;
  EXPECT_EQ(design.canvas.rows, 2);
  EXPECT_EQ(design.canvas.at(0, 0), MakeCell('S', 0x07));
  testing::SauceFields f;
  f.title = "Text";
  // The record's title goes to the design's info and none of its bytes become cells: "abc" is the
  // one row.
  ASSERT_TRUE(ReadText("abc" + testing::SauceBytes(f), &design, &error)) << error;
  EXPECT_EQ(design.canvas.rows, 1);
  EXPECT_EQ(design.info.title, "Text");
}

TEST(Text, RefusesWhatNoDesignHolds) {
  // In the tab case 79 letters fill columns 1 to 79, the tab reaches the end of the 80th and the
  // 'x' would be in column 81. In the last case é passes, as code page 437 has it, and the message
  // names the character that failed.
  struct Case {
    const char* name;
    std::string file;
    const char* error;
  } cases[] = {
      {"81 columns", "ok\n" + std::string(81, 'x'), "has a line wider than 80 columns (line 2)"},
      {"a tab past column 80", std::string(79, 'x') + "\tx", "has a line wider than 80 columns (line 1)"},
      {"1,001 lines", std::string(1001, '\n'), "has more than 1,000 lines; MOX's designs have at most 1,000 rows"},
      {"a character code page 437 lacks", "caf\xc3\xa9 \xe2\x82\xac", "holds U+20AC, which code page 437 has no character for"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Design design;
    std::string error;
    EXPECT_FALSE(ReadText(c.file, &design, &error));
    EXPECT_EQ(error, c.error);
  }
  Design design;
  std::string error;
  // The limit itself is accepted: 1,000 line ends are 1,000 rows, with no extra row after the
  // last.
  EXPECT_TRUE(ReadText(std::string(1000, '\n'), &design, &error)) << error;
  EXPECT_EQ(design.canvas.rows, 1000);
}

TEST(Text, Cp437FromUtf8RefusesWhatIsNotUtf8) {
  std::string out, error;
  // In order: an overlong form, a surrogate, a value past U+10FFFF, a sequence cut short and a
  // continuation byte alone. ReadText falls back to code page 437 for such bytes; this function
  // refuses them and leaves the choice to its caller.
  for (const char* bad : {"\xc0\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x95", "\x80"}) {
    EXPECT_FALSE(Cp437FromUtf8(bad, &out, &error)) << bad;
    EXPECT_EQ(error, "is not UTF-8");
  }
  ASSERT_TRUE(Cp437FromUtf8("Caf\xc3\xa9 \xce\xb1", &out, &error)) << error;
  EXPECT_EQ(out, "Caf\x82 \xe0");
}

}  // namespace
}  // namespace mox
