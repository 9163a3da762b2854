// Every format written and read back: the cells kept (but what a format
// cannot carry, said), and a file read and written unchanged byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include "designs.h"
#include "formats/ansi.h"
#include "formats/bin.h"
#include "formats/text.h"
#include "formats/xbin.h"

namespace mox {
namespace {

// A design with the words SCOPED_TRACE prints when a check on it fails.
struct Named {
  const char* name;
  Design design;
};

const std::vector<Named>& Designs() {
  // Built once, on the first call, and shared by the tests. That call comes from inside a test, so
  // the checks DemoScreens makes have a test to report to. The last test picks entries 0 and 1 by
  // index: keep their order.
  static const std::vector<Named> designs = {
      {"every character in every attribute", testing::EveryCell()},
      {"the demonstration's screens", testing::DemoScreens()},
      {"1,000 rows", testing::Tallest()},
  };
  return designs;
}

// Writes a design as .bin and reads it back, which leaves what a .bin carries. The other tests put
// it on both sides of a format, so that each is a conversion from .bin and back to it. The check
// is an EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
Design ThroughBin(const Design& design) {
  Design read;
  std::string error;
  EXPECT_TRUE(ReadBin(WriteBin(design), 0, &read, &error)) << error;
  return read;
}

TEST(RoundTrip, BinThroughXBinKeepsEveryCell) {
  for (const Named& n : Designs()) {
    SCOPED_TRACE(n.name);
    Design xb;
    std::string error;
    ASSERT_TRUE(ReadXBin(WriteXBin(ThroughBin(n.design)), &xb, &error)) << error;
    EXPECT_TRUE(testing::SameCells(n.design.canvas, ThroughBin(xb).canvas));
  }
}

TEST(RoundTrip, BinThroughTextKeepsEveryCharacterBut00h) {
  for (const Named& n : Designs()) {
    SCOPED_TRACE(n.name);
    Design text;
    std::string error;
    ASSERT_TRUE(ReadText(WriteText(ThroughBin(n.design)), &text, &error)) << error;
    Canvas expected = n.design.canvas;
    // Text has no attributes, so each cell comes back in 07h, and character 00h comes back as a
    // blank: cell 1E41h becomes 0741h, and 1E00h becomes 0720h.
    for (Cell& cell : expected.cells) cell = MakeCell(CharacterOf(cell) == 0 ? ' ' : CharacterOf(cell), 0x07);
    EXPECT_TRUE(testing::SameCells(expected, ThroughBin(text).canvas));
  }
}

TEST(RoundTrip, BinThroughAnsKeepsEveryCellButTheFiveControlCharacters) {
  for (const Named& n : Designs()) {
    Canvas expected = n.design.canvas;
    int controls = 0;
    for (Cell& cell : expected.cells) {
      std::uint8_t c = CharacterOf(cell);
      // Changes the expected canvas just as the writer should and counts the cells changed, to
      // hold against the writer's own count. In EveryCell each such character adds 256, one for
      // each attribute.
      if (LookAlike(c) != c) ++controls, cell = MakeCell(LookAlike(c), AttributeOf(cell));
    }
    for (AnsProfile profile : {AnsProfile::safe, AnsProfile::compact}) {
      SCOPED_TRACE(std::string(n.name) + (profile == AnsProfile::safe ? ", safe" : ", compact"));
      // No count can be -1, so a writer that leaves it unset fails the check.
      int replaced = -1;
      Design ans;
      std::string error;
      ASSERT_TRUE(ReadAns(WriteAns(ThroughBin(n.design), profile, &replaced), false, &ans, &error)) << error;
      EXPECT_EQ(replaced, controls);
      EXPECT_TRUE(testing::SameCells(expected, ThroughBin(ans).canvas));
    }
  }
}

TEST(RoundTrip, AFileReadAndWrittenUnchangedIsTheSameFile) {
  using Writer = std::function<std::string(const Design&)>;
  using Reader = std::function<bool(const std::string&, Design*, std::string*)>;
  // The readers and writers take different arguments, so lambdas bring them to one shape: .bin
  // gets 0 for its number, .ans gets false and its profile, and the count of replaced characters
  // is dropped.
  struct Format {
    const char* name;
    Writer write;
    Reader read;
  } formats[] = {
      {".bin", WriteBin, [](const std::string& f, Design* d, std::string* e) { return ReadBin(f, 0, d, e); }},
      {".ans, safe", [](const Design& d) { int r; return WriteAns(d, AnsProfile::safe, &r); },
       [](const std::string& f, Design* d, std::string* e) { return ReadAns(f, false, d, e); }},
      {".ans, compact", [](const Design& d) { int r; return WriteAns(d, AnsProfile::compact, &r); },
       [](const std::string& f, Design* d, std::string* e) { return ReadAns(f, false, d, e); }},
      {".xb", WriteXBin, ReadXBin},
      {".txt", WriteText, ReadText},
  };
  Design with_everything = testing::EveryCell();
  with_everything.info = Info{"Title", "Author", "Group", "19960801", {"one", "two"}, true};
  with_everything.font.assign(kFontBytes, 0x3C);
  // The values run down from 63, so they differ from each other and fit a palette's 0 to 63.
  for (std::size_t i = 0; i < kPaletteBytes; ++i) with_everything.palette.push_back(static_cast<std::uint8_t>(63 - i));
  for (const Format& format : formats) {
    for (const Design* design : std::vector<const Design*>{&Designs()[0].design, &Designs()[1].design, &with_everything}) {
      SCOPED_TRACE(format.name);
      const std::string first = format.write(*design);
      Design read;
      std::string error;
      ASSERT_TRUE(format.read(first, &read, &error)) << error;
      // Compares two writes, not the design with what was read. A format may lose something in the
      // first write, as .txt loses the colours, but reading that file and writing it again must
      // change nothing more.
      EXPECT_EQ(format.write(read), first);
    }
  }
}

}  // namespace
}  // namespace mox
