// An ANSI artist's run of MOX on the headless machine: lines drawn with
// the arrows, a box joining them, halves painted with the keys and the
// mouse, big letters typed in a font of MOX's own; the design saved is
// held cell for cell against the same edits made with the editing logic.
#include <gtest/gtest.h>

#include "mox/app/shipped_fonts.h"
#include "mox/editor/half_blocks.h"
#include "mox/editor/lines.h"
#include "mox/formats/files.h"
#include "mox/formats/tdf.h"
#include "tests/mox/app/editing.h"
#include "tests/mox/formats/tdf_fixtures.h"

namespace mox {
namespace {

using testing::Keys;
using testing::Saved;
using testing::Mox;
using testing::Script;
using testing::Showed;
using testing::Times;
using testing::Typed;

// The keys of the run, and the letters typed last.
std::vector<std::string> ArtKeys() {
  return Keys({
      testing::kNewDesign,
      Times(2, "Down"),
      Times(2, "Right"),  // (2, 2)
      {"Alt-L"},
      Times(6, "Right"),
      Times(3, "Down"),
      Times(6, "Left"),
      Times(3, "Up"),  // a single rectangle (2, 2)-(5, 8)
      {"Alt-L"},
      Times(3, "Right"),
      Times(5, "Down"),  // double, along its top and down through its bottom
      {"Backspace", "Esc"},  // the last step taken back: it ends at (6, 5)
      Times(2, "Left"),
      {"F9"},
      Times(4, "Down"),
      Times(12, "Right"),
      {"Enter", "B", "J", "1"},  // a single box (6, 3)-(10, 15), joining what it meets
      Times(2, "Down"),              // (12, 15)
      Times(5, "F7"),                // light red
      {"Alt-H", "Space", "Down"},
      Times(2, "F7"),
      {"Space"},  // yellow under light red: no cell shows both
      Times(3, "F7"),
      {"Space", "Right", "Space", "Del", "Esc"},  // blue under it; beside it blue, then cleared
      {"Alt-H", "LeftDown@20:16.5", "Move@21:16.5", "Move@21:16", "LeftUp@21:16", "Esc"},
      {"Home", "Up", "Up"},  // (14, 0)
  });
}

TEST(ArtRun, LinesABoxHalvesAndBigLettersAreSavedCellForCell) {
  const std::string folder = testing::Folder("art");
  const std::string file = folder + "/art.bin";
  const std::vector<std::string> keys = Keys({ArtKeys(), {"Alt-T", "3"}, Typed("Hi"), {"Enter", "Esc", "Alt-S", "Esc"}});
  tazu::testing::TracedRun run = Mox(Script(keys), {file});
  ASSERT_EQ(run.result.status, 0) << run.result.err;

  // The same edits with the editing logic.
  Document want;
  LinePen pen;
  Cursor at{2, 2};
  auto go = [&](Heading h, int n, Arm weight) {
    for (int i = 0; i < n; ++i) pen.Step(want, &at, h, weight, 0x07);
  };
  go(Heading::right, 6, Arm::single);
  go(Heading::down, 3, Arm::single);
  go(Heading::left, 6, Arm::single);
  go(Heading::up, 3, Arm::single);
  go(Heading::right, 3, Arm::double_);
  go(Heading::down, 5, Arm::double_);
  pen.Back(want, &at);
  ASSERT_EQ(at, (Cursor{6, 5}));
  want.DrawBox({6, 3, 10, 15}, 1, 0x07, true);
  auto paint = [&](int row, int column, bool lower, std::uint8_t colour) {
    if (std::optional<Cell> c = Painted(want.canvas().at(row, column), lower, colour, want.Empty(), false))
      want.Put({{row, column, *c}});
  };
  paint(12, 15, false, 12);
  paint(12, 15, true, 14);  // refused
  paint(12, 15, true, 1);
  paint(12, 16, true, 1);
  paint(12, 16, true, 0);
  paint(16, 20, true, 1);
  paint(16, 21, true, 1);
  paint(16, 21, false, 1);
  std::vector<TdfFont> fonts;
  std::string error;
  ASSERT_EQ(std::string(app::ShippedFonts()[2].file), "mox-shade.tdf");
  ASSERT_TRUE(DecodeTdf(app::ShippedFonts()[2].bytes, &fonts, &error)) << error;
  const Lettering hi = Letter(fonts[0], "Hi", {0, std::nullopt, 0x01});
  std::vector<PutCell> cells;
  for (int row = 0; row < hi.rows; ++row)
    for (int column = 0; column < hi.columns; ++column)
      if (hi.at(row, column)) cells.push_back({14 + row, column, *hi.at(row, column)});
  want.Put(cells);

  const Design saved = Saved(file);
  ASSERT_EQ(saved.canvas.rows, 25);
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column)
      ASSERT_EQ(saved.canvas.at(row, column), want.canvas().at(row, column)) << row << ", " << column;
  // Some of what that is, as a person sees it.
  EXPECT_EQ(saved.canvas.at(2, 2), MakeCell(0xD5, 0x07)) << "╒: the double line along the single top edge";
  EXPECT_EQ(CharacterOf(saved.canvas.at(5, 5)), 0xD7) << "╫ where it crosses the bottom edge";
  EXPECT_EQ(CharacterOf(saved.canvas.at(6, 5)), 0xD0) << "╨: the box's top edge meets the line's end";
  EXPECT_EQ(saved.canvas.at(12, 16), kBlank) << "a half painted and cleared: the empty cell again";
  EXPECT_EQ(saved.canvas.at(12, 15), MakeCell(0xDF, 0x1C)) << "▀ light red over blue";
  EXPECT_EQ(saved.canvas.at(16, 21), MakeCell(0xDB, 0x01)) << "both halves by the mouse";

  // What the run showed: each mode on the status box, the letters at the
  // cursor while typed, and the two bright halves refused.
  EXPECT_TRUE(Showed(run.trace, " LINE \xC4 "));
  EXPECT_TRUE(Showed(run.trace, " LINE \xCD "));
  EXPECT_TRUE(Showed(run.trace, " HALF \xDF "));
  EXPECT_TRUE(Showed(run.trace, " HALF \xDC "));
  EXPECT_TRUE(Showed(run.trace, " MOX SHADE "));
  EXPECT_TRUE(Showed(run.trace, "Needs bright backgrounds: Alt-B"));
  EXPECT_TRUE(Showed(run.trace, "J Join the lines it meets: off"));
  EXPECT_TRUE(Showed(run.trace, "J Join the lines it meets: on"));
  const int typed = run.trace.Find([&](const tazu::testing::TraceFrame& f) {
    return f.Text(24).find("MOX SHADE") != std::string::npos && f.Char(14, 0) == 0xDB && f.Char(14, 10) == 0xDB;
  });
  EXPECT_GE(typed, 0) << "H and i at the cursor before Enter";
}

// The big letters are one step: undone, the design is as it was before them.
TEST(ArtRun, BigLettersAreOneStepToUndo) {
  const std::string folder = testing::Folder("art-undo");
  const std::string with = folder + "/with.bin", without = folder + "/without.bin";
  ASSERT_EQ(Mox(Script(Keys({ArtKeys(), {"Alt-S", "Esc"}})), {without}).result.status, 0);
  tazu::testing::TracedRun run =
      Mox(Script(Keys({ArtKeys(), {"Alt-T", "1"}, Typed("MOX"), {"Enter", "Esc", "Ctrl-Z", "Alt-S", "Esc"}})), {with});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(Showed(run.trace, " MOX COLOUR "));
  EXPECT_EQ(Saved(with).canvas.cells, Saved(without).canvas.cells);
}

// Alt-T offers the fonts of a folder named, and says in one line which of
// its files is no font it can read.
TEST(ArtRun, TheFontsOfAFolderAreOfferedAndAHostileOneIsSaidInOneLine) {
  const std::string folder = testing::Folder("art-fonts");
  tazu::testing::WriteFile(folder + "/three.tdf",
                           testing::RawFile({testing::BlockFont(false), testing::OutlineFont(false),
                                             testing::ColourFont()}));
  std::string hostile = testing::RawFile({testing::BlockFont()});
  hostile[20 + 21] = 9;
  tazu::testing::WriteFile(folder + "/bad.tdf", hostile);
  const std::string file = folder + "/f.bin";
  tazu::testing::TracedRun run = Mox(
      Script(Keys({testing::kNewDesign, {"Alt-T", "F"}, Typed(folder),
                   {"Enter", "Space", "4", "H", "Enter", "Esc", "Alt-S", "Esc"}})),
      {file});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(Showed(run.trace, "cannot read '" + folder + "/bad.tdf': it has its font 1"));
  EXPECT_TRUE(Showed(run.trace, "BLOCK (block, three.tdf)"));
  EXPECT_TRUE(Showed(run.trace, "COLOUR (colour, three.tdf)"));
  const Design saved = Saved(file);
  EXPECT_EQ(saved.canvas.at(0, 0), MakeCell(0xDB, 0x07)) << "the fixture's H";
  EXPECT_EQ(saved.canvas.at(1, 1), MakeCell(0xDB, 0x07));
  EXPECT_EQ(saved.canvas.at(0, 1), MakeCell(' ', 0x07));
}

}  // namespace
}  // namespace mox
