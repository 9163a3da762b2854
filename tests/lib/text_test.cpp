// WriteScreen, WriteChar and WriteImage, and the writer frame they share
// with Cls, Box and Shadow: direct and synchronised stores, pointer guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "support/machine_fixture.h"
#include "tazu.h"

namespace tazu {
namespace {

class TextTest : public testing::MachineTest {
 protected:
  std::vector<std::string> Stores() const {
    std::vector<std::string> out;
    for (const std::string& c : machine_->calls())
      if (c.rfind("poke", 0) == 0 || c.rfind("fill", 0) == 0) out.push_back(c);
    return out;
  }
  std::string Page() const {
    return std::string(reinterpret_cast<const char*>(machine_->ShownPage()), pc::kPageBytes);
  }
  // With `calls`, the run ends at the platform call after that many.
  bool StoresAsOneByOne(unsigned row, unsigned column, const std::string& text, bool pairs, int calls = -1);
};

TEST_F(TextTest, WriteScreenTextsAndRowBreaks) {
  struct Case {
    const char* name;
    const char* text;
    int row, column;
    std::vector<std::string> rows;  // rows row.. from column, 4 wide
  } cases[] = {
      {"empty", "", 3, 10, {"...."}},
      {"plain", "AB", 3, 10, {"AB.."}},
      {"breaks go back to the start column", "A\n\nB", 3, 10, {"A...", "....", "B..."}},
      {"a closing break stores nothing", "AB\n", 3, 10, {"AB..", "...."}},
      {"control codes are glyphs", "\t\r\x1b\xff", 3, 10, {"\t\r\x1b\xff"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    FillScreen(0x072E);
    WriteScreen(0x1F, c.row, c.column, c.text);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      int row = c.row + static_cast<int>(i);
      EXPECT_EQ(RowText(row, c.column, c.column + 3), c.rows[i]) << "row " << row;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(Attr(row, c.column + k), c.rows[i][k] == '.' ? 0x07 : 0x1F);
    }
  }
}

TEST_F(TextTest, WriteScreenRunsOnPastColumn79IntoTheNextRow) {
  FillScreen(0x072E);
  std::string before = Page();
  WriteScreen(0x4E, 0, 78, "xyz");
  std::string after = Page();
  EXPECT_EQ(Cell(0, 78), 0x4E78);
  EXPECT_EQ(Cell(0, 79), 0x4E79);
  EXPECT_EQ(Cell(1, 0), 0x4E7A);
  after.replace(156, 6, before, 156, 6);
  EXPECT_EQ(after, before) << "cells outside the text changed";
}

TEST_F(TextTest, WriteCharStoresAnyCharacterCountTimesAsOneFill) {
  struct Case {
    unsigned count;
    unsigned character;
    const char* store;  // the one block fill, or none
  } cases[] = {
      {1, 'A', "fill B800:0334 3041 x1"},
      {5, 0x0A, "fill B800:0334 300A x5"},
      {3, 0x100, "fill B800:0334 3000 x3"},  // low byte: 00h
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    Boot();
    FillScreen(0x072E);
    VideoSegment();
    machine().RecordCalls(true);
    WriteChar(0x30, 5, 10, c.count, c.character);
    EXPECT_EQ(Stores(), std::vector<std::string>{c.store});
    for (int k = 0; k < 8; ++k) {
      pc::Word expect = k < static_cast<int>(c.count) ? (0x3000 | (c.character & 0xFF)) : 0x072E;
      EXPECT_EQ(Cell(5, 10 + k), expect) << "column " << 10 + k;
    }
  }
}

TEST_F(TextTest, WriteCharCountZeroChangesNothingOnEitherPath) {
  for (int snow : {0, 1}) {
    Boot();
    FillScreen(0x072E);
    VideoSegment();
    SnowCheck = static_cast<std::uint8_t>(snow);
    std::string before = Page();
    WriteChar(0x30, 5, 10, 0, 'A');
    EXPECT_EQ(Page(), before) << "SnowCheck " << snow;
  }
}

TEST_F(TextTest, WriteImageCellsCarryTheirOwnAttributes) {
  // 00h and 0Ah are ordinary attribute bytes; a leading 0Ah starts lower.
  const char image[] =
      "\nA\x00"
      "B\x0A"
      "\n"
      "C\xff"
      "D\x17"
      "\x00"
      "Z\x70";
  Boot();
  FillScreen(0x072E);
  WriteImage(2, 5, image);
  EXPECT_EQ(RowText(2, 5, 7), "...");
  EXPECT_EQ(Cell(3, 5), 0x0041);
  EXPECT_EQ(Cell(3, 6), 0x0A42);
  EXPECT_EQ(Cell(4, 5), 0xFF43);
  EXPECT_EQ(Cell(4, 6), 0x1744);
  EXPECT_EQ(RowText(4, 5, 8), "CD..");  // nothing after the end byte
}

TEST_F(TextTest, WriteImageFullScreenRowByRow) {
  std::string image;
  for (int row = 0; row < 25; ++row) {
    if (row) image += '\n';
    for (int column = 0; column < 80; ++column) {
      image += static_cast<char>('a' + (row + column) % 26);
      image += static_cast<char>(row * 8 + column % 8);
    }
  }
  WriteImage(0, 0, image.c_str());
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column)
      ASSERT_EQ(Cell(row, column), ((row * 8 + column % 8) & 0xFF) << 8 | ('a' + (row + column) % 26))
          << row << "," << column;
}

// One store a cell, as the writers' texts and images read: what their
// searches for row breaks and ends must come to.
void PokeOneByOne(unsigned row, unsigned column, const unsigned char* p, bool pairs, unsigned attribute) {
  auto line = static_cast<pc::Word>(row * 160 + column * 2), at = line;
  while (*p != 0) {
    if (*p == 0x0A) {
      at = line = static_cast<pc::Word>(line + 160);
      ++p;
      continue;
    }
    pc::PokeWord(0xB800, at, static_cast<pc::Word>(p[0] | (pairs ? p[1] : attribute) << 8));
    at = static_cast<pc::Word>(at + 2);
    p += pairs ? 2 : 1;
  }
}

// WriteImage (pairs) or WriteScreen in attribute 1Eh leave the page and
// make the stores that PokeOneByOne does; false where they do not.
bool TextTest::StoresAsOneByOne(unsigned row, unsigned column, const std::string& text, bool pairs, int calls) {
  std::string want_page, got_page;
  std::vector<std::string> want, got;
  for (bool one_by_one : {true, false}) {
    Boot();
    VideoSegment();
    machine().RecordCalls(true);
    if (calls >= 0) machine().SetDeadline(machine().Now() + calls * pc::kCallCost + 1, 0, "");
    try {
      if (one_by_one)
        PokeOneByOne(row, column, reinterpret_cast<const unsigned char*>(text.c_str()), pairs, 0x1E);
      else if (pairs)
        WriteImage(row, column, text.c_str());
      else
        WriteScreen(0x1E, row, column, text.c_str());
    } catch (const pc::RunEnded&) {
      EXPECT_GE(calls, 0) << "the run ended with no deadline";
    }
    (one_by_one ? want_page : got_page) = Page();
    (one_by_one ? want : got) = Stores();
  }
  EXPECT_EQ(got_page, want_page);
  EXPECT_EQ(got, want);
  return got_page == want_page && got == want;
}

TEST_F(TextTest, TextsAndImagesStoreWhatOneStoreACellWould) {
  std::mt19937 random(7);
  // Row breaks and zeros where they begin a pair and where they are attributes.
  const unsigned char bytes[] = {0x00, 0x0A, 0x0A, 'A', 'B', 0x17, 0xC4};
  for (int round = 0; round < 300; ++round) {
    bool pairs = round % 2 == 0;
    // Rows of a few Cells, of tens (many bytes at a time), of thousands
    // (more than the writer holds at once).
    int rows = round / 2 % 3;
    std::string text;
    std::size_t length = random() % (rows == 2 ? 5000 : 300);
    for (std::size_t i = 0; i < length; ++i) {
      auto b = static_cast<char>(bytes[random() % sizeof bytes]);
      if (rows && (!pairs || text.size() % 2 == 0))
        b = random() % (rows == 1 ? 40 : 2000) == 0 ? '\n' : static_cast<char>('A' + random() % 26);
      if (b != 0 || (pairs && text.size() % 2 == 1)) text += b;
    }
    text += std::string(3, '\0');  // an image's last pair may end in an attribute 00h
    SCOPED_TRACE(::testing::Message() << "round " << round);
    if (!StoresAsOneByOne(3, 70, text, pairs)) return;
  }
}

// Rows as long as the one before go in a pass that only checks them; a row
// shorter or longer than that is searched: either way one store a cell.
TEST_F(TextTest, RowsAsLongAsTheOneBeforeAndRowsThatAreNot) {
  struct Case {
    const char* name;
    unsigned column;
    std::vector<int> rows;  // their lengths in Cells
  } cases[] = {
      {"full rows, one after another in memory", 0, {80, 80, 80, 80}},
      {"full rows from a column, each running on into the next", 5, {80, 80, 80}},
      {"a row break where a full row would end, and one before it", 0, {80, 10, 69, 80, 80}},
      {"a row break in the last step of a full row", 0, {80, 75, 4, 80}},
      {"a shorter row, then a longer one", 0, {80, 80, 79, 81, 80}},
      {"about a step of sixteen bytes", 5, {16, 16, 15, 17, 16, 8, 9, 7}},
      {"about a block of four steps", 5, {64, 64, 63, 65, 32, 33, 31}},
      {"empty rows between", 5, {20, 0, 20, 0, 0, 20}},
  };
  for (const Case& c : cases) {
    for (bool pairs : {false, true}) {
      std::string text;
      for (std::size_t r = 0; r < c.rows.size(); ++r) {
        if (r) text += '\n';
        for (int k = 0; k < c.rows[r]; ++k) {
          text += static_cast<char>('A' + (r + k) % 26);
          if (pairs)
            text += static_cast<char>(k % 3 == 0 ? 0x0A : 0x17);  // a row break's byte as an attribute
        }
      }
      SCOPED_TRACE(::testing::Message() << c.name << (pairs ? ", image" : ", text"));
      StoresAsOneByOne(2, c.column, text, pairs);
    }
  }
}

// A run that ends in the middle of a full-screen text or image ends at the
// same Cell as one store a cell: the stores made at once are as many as
// there are calls before the end.
TEST_F(TextTest, ARunEndingInTheMiddleOfAScreenStopsItWhereOneStoreACellWould) {
  std::string text, image;
  for (int row = 0; row < 25; ++row) {
    if (row) text += '\n', image += '\n';
    for (int column = 0; column < 80; ++column) {
      text += static_cast<char>('A' + (row + column) % 26);
      image += static_cast<char>('a' + (row + column) % 26);
      image += static_cast<char>(row + 1);
    }
  }
  for (int calls : {0, 1, 79, 80, 81, 161, 1999, 2000})
    for (bool pairs : {false, true}) {
      SCOPED_TRACE(::testing::Message() << calls << " calls" << (pairs ? ", image" : ", text"));
      StoresAsOneByOne(0, 0, pairs ? image : text, pairs, calls);
    }
}

// Every writer, as a scene would call it.
struct Writer {
  const char* name;
  std::function<void()> draw;
};

const char kImage[] =
    "X\x1e"
    "Y\x2d"
    "\n"
    "\x0a\x0a"
    "W\x00";

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"Cls", [] { Cls(0x17, 2, 3, 5, 40); }},
      {"WriteScreen", [] { WriteScreen(0x1E, 4, 70, "text past the row end\nand on"); }},
      {"WriteChar", [] { WriteChar(0x2F, 10, 0, 200, 0xC4); }},
      {"WriteImage", [] { WriteImage(20, 10, kImage); }},
      {"Box", [] { Box(0x4F, 3, 1, 1, 6, 30); }},
      {"Shadow recolour", [] { Shadow(0, 3, 3, 9, 50); }},
      {"Shadow solid", [] { Shadow(0x70, 3, 3, 9, 50); }},
      {"DrawWindow", [] { DrawWindow(0x1E, 0, 5, 10, 12, 60, 1, 0, 1); }},
  };
  return writers;
}

TEST_F(TextTest, SynchronisedStoresLeaveTheSameScreenAsDirectOnes) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    std::string screens[2];
    for (int snow : {0, 1}) {
      pc::MachineConfig config;
      config.adapter = pc::Adapter::cga;
      Boot(config);
      // A varied screen, so recolouring has something to read back.
      for (int i = 0; i < 2000; ++i)
        pc::PokeWord(0xB800, static_cast<pc::Word>(2 * i), static_cast<pc::Word>(i * 0x0107));
      VideoSegment();
      SnowCheck = static_cast<std::uint8_t>(snow);
      std::string before = Page();
      machine().RecordCalls(true);
      w.draw();
      screens[snow] = Page();
      EXPECT_NE(screens[snow], before) << "nothing drawn";

      const std::vector<std::string>& calls = machine().calls();
      auto count = [&](const char* prefix) {
        return std::count_if(calls.begin(), calls.end(),
                             [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
      };
      if (snow) {
        EXPECT_EQ(count("fill"), 0);
        EXPECT_GT(count("poke"), 0);
        EXPECT_EQ(count("cli"), count("poke"));  // one retrace wait per Cell
        EXPECT_EQ(count("restore_if 1"), count("poke"));
      } else {
        EXPECT_EQ(count("in 3DA"), 0);
        EXPECT_EQ(count("cli"), 0);
      }
    }
    EXPECT_TRUE(screens[0] == screens[1]) << "the two paths differ";
  }
}

TEST_F(TextTest, WithAMouseEveryWriterHidesThePointerAroundItsStores) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    pc::MachineConfig config;
    config.mouse = true;
    Boot(config);
    ASSERT_EQ(MouseInstalled(), 1u);
    VideoSegment();
    machine().RecordCalls(true);
    w.draw();
    const std::vector<std::string>& calls = machine().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "int33 hide");
    EXPECT_EQ(calls.back(), "int33 show");
    int hidden = 0;
    for (const std::string& c : calls) {
      if (c == "int33 hide") ++hidden;
      if (c == "int33 show") --hidden;
      if (c.rfind("poke", 0) == 0 || c.rfind("fill", 0) == 0) {
        EXPECT_GT(hidden, 0) << c;
      }
      EXPECT_GE(hidden, 0);
    }
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(machine().mouse_driver()->PointerCounter(), -1);  // as the driver's reset left it
  }
}

TEST_F(TextTest, WithoutAMouseNoWriterCallsTheDriver) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    Boot();
    machine().RecordCalls(true);
    w.draw();
    for (const std::string& c : machine().calls()) {
      EXPECT_EQ(c.rfind("int33", 0), std::string::npos) << c;
    }
  }
}

}  // namespace
}  // namespace tazu
