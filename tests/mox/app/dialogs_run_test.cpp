// MOX's dialogs in whole headless runs: every dialog of fields takes its
// keys alike and says so on its hint line; the menus' swatches lie inside
// their frames; the colour chart takes a value typed.
#include <gtest/gtest.h>

#include <functional>

#include "mox/editor/document.h"
#include "mox/formats/bin.h"
#include "mox/formats/files.h"
#include "tests/mox/app/editing.h"

namespace mox {
namespace {

using tazu::testing::TraceFrame;
using testing::Keys;
using testing::Mox;
using testing::Saved;
using testing::Script;
using testing::Times;
using testing::Typed;

// A design with a text of three rows at (2, 2), "One", "Two", "Six", each
// with a field of three cells in 70h after it; the keys that mark the text
// as a block, or the text with its fields, and open the block menu.
std::string ThreeLines(const std::string& folder) {
  Document d;
  const char* lines[] = {"One", "Two", "Six"};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 6; ++i)
      d.Write(2 + row, 2 + i, i < 3 ? static_cast<std::uint8_t>(lines[row][i]) : '_', i < 3 ? 0x1E : 0x70,
              false);
  const std::string file = folder + "/d.bin";
  tazu::testing::WriteFile(file, WriteBin(d.design()));
  return file;
}
const std::vector<std::string> kMarkThreeLines =
    Keys({Times(2, "Down"), Times(2, "Right"), {"F9", "Down", "Down", "Right", "Right", "Enter"}});
const std::vector<std::string> kMarkFields =
    Keys({Times(2, "Down"), Times(2, "Right"), {"F9", "Down", "Down"}, Times(5, "Right"), {"Enter"}});

// Every dialog of fields: Enter on a field that is not the last goes to
// the next one and says so on the hint line; Enter on the last, or F10
// anywhere, accepts; Esc gives up.
TEST(Dialogs, EnterGoesOnF10AcceptsEscGivesUpInEveryOne) {
  struct Case {
    const char* dialog;
    std::vector<std::string> open;  // on ThreeLines's design
    std::vector<std::string> answer;
    bool reaches_last;  // the last field, where the hint line says Enter accepts
    // The files after it, held against what the answer asks.
    std::function<bool(const Design& design, const std::string& side_file)> done;
  } cases[] = {
      {"Window, Enter through to the last field",
       Keys({kMarkThreeLines, {"W", "1"}}),
       {"Enter", "Enter", "Enter"},
       true,
       [](const Design& d, const std::string&) { return CharacterOf(d.canvas.at(2, 2)) == 0xDA; }},
      {"Window, F10 at the first field",
       Keys({kMarkThreeLines, {"W", "1"}}),
       {"F10"},
       false,
       [](const Design& d, const std::string&) { return CharacterOf(d.canvas.at(2, 2)) == 0xDA; }},
      {"Window, given up",
       Keys({kMarkThreeLines, {"W", "1"}}),
       {"Enter", "Esc"},
       false,
       [](const Design& d, const std::string&) { return CharacterOf(d.canvas.at(2, 2)) == 'O'; }},
      {"Menu, Enter moves on to the bar's last column, F10 accepts", Keys({kMarkThreeLines, {"N"}}),
       Keys({{"Enter", "Backspace"}, Typed("3"), {"F10"}}), false,
       [](const Design&, const std::string& side) {
         return side.find("menu 2 2 4 4 2 3 70") != std::string::npos;
       }},
      {"Form, Enter moves on past the fields' colour to the first field's kind, F10 accepts",
       Keys({kMarkFields, {"R"}}),
       {"Enter", "Enter", "Backspace", "L", "F10"},
       false,
       [](const Design&, const std::string& side) {
         return side.find("form 2 2 4 7 F10 70\nfield 2 2 3 2 5 3 letter\n") != std::string::npos;
       }},
      {"Rows, one field: Enter accepts",
       {"F2", "R"},
       Keys({{"Backspace", "Backspace"}, Typed("30"), {"Enter"}}),
       true,
       [](const Design& d, const std::string&) { return d.canvas.rows == 30; }},
      {"Rows, given up",
       {"F2", "R"},
       Keys({{"Backspace"}, Typed("9"), {"Esc"}}),
       true,
       [](const Design& d, const std::string&) { return d.canvas.rows == 25; }},
      {"Save as, Enter through title and author",
       {"F2", "A"},
       Keys({{"Enter"}, Typed("Title"), {"Enter"}, Typed("Me"), {"F10"}}),
       false,
       [](const Design& d, const std::string&) { return d.info.title == "Title" && d.info.author == "Me"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    const std::string folder = testing::Folder("dialog");
    const std::string file = ThreeLines(folder);
    tazu::testing::TracedRun run = Mox(Script(Keys({c.open, c.answer, {"Alt-S", "Esc", "y"}})), {file});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const std::string side =
        testing::Exists(folder + "/d.mox") ? tazu::testing::ReadFile(folder + "/d.mox") : "";
    EXPECT_TRUE(c.done(Saved(file), side)) << side << run.trace.frames.back().Picture();
    // While it was open, the hint line said what the keys do there.
    const bool one_field = c.open == std::vector<std::string>{"F2", "R"};  // Rows
    const std::string next = " Enter: next field   F10: accept   Esc: cancel",
                      last = " Enter or F10: accept   Esc: cancel";
    const int open =
        run.trace.Find([&](const TraceFrame& f) { return f.Shows(24, 0, one_field ? last : next); });
    ASSERT_GE(open, 0) << "the hint line";
    EXPECT_TRUE(run.trace.frames[static_cast<std::size_t>(open)].AttrsAre(0x70, 24, 0, 24, 79));
    EXPECT_EQ(testing::Showed(run.trace, last), c.reaches_last) << "the last field's hint";
  }
}

// A field's help under the fields; a click on a field goes there.
TEST(Dialogs, TheHelpOfTheFieldEditedAndAClickOnAField) {
  const std::string folder = testing::Folder("click");
  const std::string file = ThreeLines(folder);
  // The Window dialog: its fields at (10, 41), (11, 41), (12, 41).
  tazu::testing::TracedRun run = Mox(
      Script(Keys({kMarkThreeLines,
                   {"W", "1", "LeftDown@41:12", "LeftUp@41:12", "Del", "N", "F10", "Alt-S", "Esc", "y"}})),
      {file});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const int open = run.trace.Find([](const TraceFrame& f) { return f.Shows(9, 27, " Window "); });
  ASSERT_GE(open, 0) << run.trace.frames.back().Picture();
  const TraceFrame& f = run.trace.frames[static_cast<std::size_t>(open)];
  EXPECT_TRUE(f.Shows(10, 27, "Explode (Y/N) Y")) << f.Picture();
  EXPECT_TRUE(f.Shows(13, 27, "Grows from its centre")) << f.Picture();
  EXPECT_TRUE(testing::Showed(run.trace, "A recoloured shadow")) << "the help of the field clicked";
  // The window without its shadow: the click made the third field N.
  const Design saved = Saved(file);
  EXPECT_EQ(CharacterOf(saved.canvas.at(2, 2)), 0xDA);
  EXPECT_EQ(saved.canvas.at(5, 5), kBlank) << "no shadow\n" << run.trace.frames.back().Picture();
}

// The Background and Box type menus: each swatch inside the window, its
// right edge whole, the bar short of the swatch.
TEST(Dialogs, SwatchesLieInsideTheirFrame) {
  struct Case {
    std::vector<std::string> open;
    std::string title;
    int top, left, options, swatch, right;  // the swatch's first column, the window's right edge
    int blank;                              // the option whose swatch is blanks
  } cases[] = {
      {{"F2", "B"}, " Background ", 3, 28, 16, 49, 53, -1},
      {Keys({{"F9", "Right", "Enter", "B"}}), " Box type ", 5, 20, 12, 53, 58, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string folder = testing::Folder("swatch");
    tazu::testing::TracedRun run =
        Mox(Script(Keys({testing::kNewDesign, c.open, {"Esc", "Esc"}})), {folder + "/s.bin"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const int open = run.trace.Find([&](const TraceFrame& f) { return f.Shows(c.top, c.left + 2, c.title); });
    ASSERT_GE(open, 0);
    const TraceFrame& f = run.trace.frames[static_cast<std::size_t>(open)];
    for (int i = 0; i < c.options; ++i) {
      const int row = c.top + 1 + i;
      EXPECT_EQ(f.Char(row, c.right), 0xBA) << "row " << row << "\n" << f.Picture();
      if (i != c.blank) {
        EXPECT_NE(f.Char(row, c.swatch), ' ') << "row " << row << "\n" << f.Picture();
      }
      EXPECT_EQ(f.Char(row, c.right - 1), ' ') << "a blank before the frame";
    }
    // The bar on the first option, up to the swatch and not over it.
    EXPECT_EQ(f.Attr(c.top + 1, c.swatch - 1), 0x70) << f.Picture();
    EXPECT_NE(f.Attr(c.top + 1, c.swatch), 0x70) << f.Picture();
  }
}

TEST(Dialogs, TheColourChartTakesAValueTyped) {
  struct Case {
    std::vector<std::string> keys;
    std::uint8_t attribute;
  } cases[] = {
      {{"F5", "1", "F", "Enter"}, 0x1F},     {{"F5", "4", "e", "Enter"}, 0x4E},
      {{"F5", "B", "2", "Enter"}, 0xB2},      // B a digit after all
      {{"F5", "b", "Enter"}, 0x87},           // B alone: bit 7
      {{"F5", "7", "Right", "Enter"}, 0x0F},  // a digit, then an arrow: the arrow
      {{"F5", "C", "A", "Esc"}, 0x07},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const std::string folder = testing::Folder("chart" + std::to_string(n++));
    const std::string file = folder + "/c.bin";
    tazu::testing::WriteFile(file, WriteBin(Design{}));
    tazu::testing::TracedRun run = Mox(Script(Keys({c.keys, {"x", "Alt-S", "Esc"}})), {file});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(Saved(file).canvas.at(0, 0), MakeCell('x', c.attribute));
  }
  const std::string folder = testing::Folder("chart-line");
  tazu::testing::TracedRun run = Mox(Script({"y", "F5", "1", "Esc", "Esc"}), {folder + "/l.bin"});
  EXPECT_TRUE(testing::Showed(run.trace, " Colour 07h (1_)  Arrows, a click or hex digits"))
      << "the digit typed";
}

}  // namespace
}  // namespace mox
