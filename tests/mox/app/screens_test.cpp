// Screens made from nothing with the editor's own keys, as a user makes
// them: a menu, a form and a window, each tried out, its code generated
// there, built and run headless; what shows is held where the user meets
// it, in the editor's trace and in the program's.
#include <gtest/gtest.h>

#include <algorithm>

#include "mox/editor/sidefile.h"
#include "mox/formats/bin.h"
#include "mox/formats/files.h"
#include "tests/mox/app/editing.h"
#include "tests/mox/editor/build_c.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::TracedRun;
using tazu::testing::TraceFrame;
using testing::Keys;
using testing::Script;
using testing::Times;
using testing::Typed;

// The cursor from (0, 0) to a cell.
std::vector<std::string> To(int row, int column) {
  return Keys({Times(row, "Down"), Times(column, "Right")});
}
// Texts typed one under another from (row, column), two rows apart, the
// cursor left at the start of the row after the last.
std::vector<std::string> Lines(int row, int column, const std::vector<std::string>& texts) {
  std::vector<std::string> keys = To(row, column);
  for (const std::string& t : texts)
    keys = Keys({keys, Typed(t), {"Enter", "Enter"}, Times(column, "Right")});
  return Keys({keys, Times(column, "Left"), {"Up"}});
}
// The block (top, left)-(bottom, right) marked from the cursor at (from_row,
// 0), the block menu open on it; the cursor is left at its bottom right.
std::vector<std::string> Mark(int from_row, const Rect& block) {
  return Keys({block.top < from_row ? Times(from_row - block.top, "Up") : Times(block.top - from_row, "Down"),
               Times(block.left, "Right"),
               {"F9"},
               Times(block.bottom - block.top, "Down"),
               Times(block.right - block.left, "Right"),
               {"Enter"}});
}
// From the block's bottom right back to column 0 of its top row, then marked again.
std::vector<std::string> MarkAgain(const Rect& block) {
  return Keys({Times(block.bottom - block.top, "Up"), Times(block.right, "Left"), Mark(block.top, block)});
}
// The frame of the run that first shows the text at (row, column).
const TraceFrame* Showing(const TracedRun& run, int row, int column, const std::string& text) {
  const int i = run.trace.Find([&](const TraceFrame& f) { return f.Shows(row, column, text); });
  return i < 0 ? nullptr : &run.trace.frames[static_cast<std::size_t>(i)];
}
// The generated code of a design, with a main that runs `body`, built as C
// and run with the keys.
TracedRun Program(const std::string& folder, const std::string& name, const std::string& body,
                  const std::vector<std::string>& options) {
  const std::string program =
      testing::Build(name + "-program", {{name + ".c", ReadFile(folder + "/" + name + ".c")},
                                         {name + ".h", ReadFile(folder + "/" + name + ".h")},
                                         {"main.c", testing::Main({name + ".h"}, body)}});
  EXPECT_NE(program, "");
  std::vector<std::string> args = {"--auto-key", "0"};
  args.insert(args.end(), options.begin(), options.end());
  return program.empty() ? TracedRun{} : tazu::testing::RunTracedOnce(program, args);
}

// Options typed in grey on black, made a menu, then recoloured black on
// grey: the bar, made 70h, follows to 07h, where it shows.
TEST(ScreensMade, AMenuRecolouredKeepsABarThatShows) {
  const std::string folder = testing::Folder("menu-made");
  const Rect block{7, 32, 13, 45};
  const std::vector<std::string> keys = Keys({
      testing::kNewDesign,
      Lines(8, 34, {"Load File", "Save File", "Exit"}),  // the cursor at (13, 0)
      Mark(13, block),
      {"N", "F10"},  // its lines a menu, as the dialog offers it
      MarkAgain(block),
      {"C", "Down", "Left", "Left", "Enter"},  // recoloured 70h
      {"F2", "Y", "Down", "Enter", "Space"},   // tried out: the second option
      {"F2", "G", "Space", "Alt-S", "Esc"},
  });
  TracedRun run = testing::Mox(Script(keys), {folder + "/menu.bin"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  ASSERT_TRUE(testing::Showed(run.trace, "Option 2 chosen: Save File")) << run.trace.frames.back().Picture();
  // Trying it out: the bar on the first option in 07h, the options in 70h.
  const int trying = run.trace.Find([](const TraceFrame& f) {
    return f.AttrsAre(0x07, 8, 32, 8, 45) && f.Shows(8, 34, "Load File") && !f.Shows(20, 24, " STATUS BOX ");
  });
  ASSERT_GE(trying, 0) << "no bar in 07h on the first option";
  EXPECT_TRUE(run.trace.frames[static_cast<std::size_t>(trying)].AttrsAre(0x70, 10, 34, 10, 42));
  EXPECT_TRUE(testing::Showed(run.trace, "Wrote " + folder + "/menu.c and menu.h"));
  EXPECT_NE(ReadFile(folder + "/menu.mox").find("menu 7 32 13 45 32 45 07 70 70\n"), std::string::npos)
      << ReadFile(folder + "/menu.mox");

  // The program: RunMenu's bar as Try out showed it, and its answer.
  TracedRun program =
      Program(folder, "menu", "    printf(\"%d\\n\", RunMenu());\n", {"--keys", "1=Down,1.1=Enter"});
  ASSERT_EQ(program.result.status, 0) << program.result.err;
  EXPECT_EQ(program.result.out, "2\n");
  const TraceFrame& waiting =
      program.trace.frames.at(static_cast<std::size_t>(program.trace.ShownAt(900000)));
  EXPECT_TRUE(waiting.AttrsAre(0x07, 8, 32, 8, 45)) << waiting.Picture();
  EXPECT_TRUE(waiting.AttrsAre(0x70, 10, 34, 10, 42));
}

// Labels typed in yellow on a plain cyan screen and made a form: its
// fields begin one blank after the colons, in a colour that shows there.
TEST(ScreensMade, AFormOnAPlainScreenHasFieldsThatShow) {
  const std::string folder = testing::Folder("form-made");
  const Rect block{7, 18, 11, 50};
  const std::vector<std::string> keys = Keys({
      testing::kNewDesign,
      {"F2", "B", "3"},                // a cyan screen
      {"F5", "Up", "Right", "Enter"},  // yellow on it
      Lines(8, 20, {"Name:", "City:"}),
      Mark(11, block),
      {"R", "F10"},  // its lines a form, as the dialog offers it
      {"F2", "Y"},
      Typed("Smith"),
      {"F10", "Space"},
      {"F2", "G", "Space", "Alt-S", "Esc"},
  });
  TracedRun run = testing::Mox(Script(keys), {folder + "/form.bin"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  ASSERT_TRUE(testing::Showed(run.trace, "Ended, the first field holds \"Smith\""))
      << run.trace.frames.back().Picture();
  const TraceFrame* typed = Showing(run, 8, 26, "Smith");
  ASSERT_NE(typed, nullptr) << "one blank between the label and its field";
  EXPECT_EQ(typed->Cell(8, 25), 0x3720) << "the blank, the screen's";
  EXPECT_TRUE(typed->AttrsAre(0x63, 8, 26, 8, 50)) << "the field in the labels' colour reversed\n"
                                                   << typed->Picture();
  EXPECT_TRUE(typed->AttrsAre(0x63, 10, 26, 10, 50));
  EXPECT_TRUE(typed->AttrsAre(0x3E, 8, 20, 8, 24)) << "the label";
  EXPECT_NE(ReadFile(folder + "/form.mox").find("form 7 18 11 50 F10 63\n"), std::string::npos);

  TracedRun program = Program(folder, "form", "    printf(\"%X %s\\n\", (unsigned)RunForm(), FormField1);\n",
                              {"--keys", "1=A,1.1=d,1.2=a,1.3=F10"});
  ASSERT_EQ(program.result.status, 0) << program.result.err;
  EXPECT_EQ(program.result.out, "4400 Ada\n");
  const TraceFrame& filled =
      program.trace.frames.at(static_cast<std::size_t>(program.trace.ShownAt(1250000)));
  EXPECT_TRUE(filled.Shows(8, 26, "Ada")) << filled.Picture();
  EXPECT_TRUE(filled.AttrsAre(0x63, 8, 26, 8, 50));
  EXPECT_EQ(filled.Cell(8, 25), 0x3720);
}

// The mouse as a user works MOX with it: a click, a drag from one cell to
// another (a block marked), a colour picked on the chart (F5).
std::vector<std::string> Click(int column, int row) {
  const std::string at = "@" + std::to_string(column) + ":" + std::to_string(row);
  return {"LeftDown" + at, "LeftUp" + at};
}
std::vector<std::string> Drag(int column, int row, int to_column, int to_row) {
  const std::string to = "@" + std::to_string(to_column) + ":" + std::to_string(to_row);
  return {"LeftDown@" + std::to_string(column) + ":" + std::to_string(row), "Move" + to, "LeftUp" + to};
}
// Its box on the chart: the background's column (dim, bright foregrounds), the foreground's row.
std::vector<std::string> Colour(int attribute) {
  const int column = (attribute >> 4 & 7) * 10 + (attribute >> 3 & 1) * 4 + 1, row = (attribute & 7) * 3 + 1;
  return Keys({{"F5"}, Click(column, row)});
}

// A grey panel, labels typed on it and a bar of white on blue filled beside
// each, then a block marked tight around labels and bars, its one grey row
// between two bars outnumbered by their blanks: the bars are the fields.
TEST(ScreensMade, AFormOfBarsDrawnOnAPanelHasTheBarsForFields) {
  const std::string folder = testing::Folder("bars-made");
  std::vector<std::string> keys =
      Keys({testing::kNewDesign, {"F10"}, Colour(0x70), Drag(8, 5, 71, 13), {"F", "Space"}});  // the panel
  const char* labels[] = {"Title:", "Tags:", "Text:"};
  for (int i = 0; i < 3; ++i) keys = Keys({keys, Click(11, 7 + 2 * i), Typed(labels[i])});
  keys = Keys({keys, Colour(0x1F)});
  for (int row : {7, 9, 11}) keys = Keys({keys, Drag(18, row, 68, row), {"F", "Space"}});
  const std::vector<std::string> made = Keys({Drag(10, 7, 69, 11), {"R", "F10"}});  // as the dialog offers it
  const std::vector<std::string> tried = Keys({{"F2", "Y"}, Typed("Plans"), {"Tab"}, Typed("work"), {"F10"}});
  keys = Keys({keys, made, tried, {"Space", "Alt-S", "Esc"}});
  TracedRun run = testing::Mox(Script(keys), {folder + "/note.bin"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  ASSERT_TRUE(testing::Showed(run.trace, "Ended, the first field holds \"Plans\""))
      << run.trace.frames.back().Picture();
  const TraceFrame* typed = Showing(run, 9, 18, "work");
  ASSERT_NE(typed, nullptr) << "the second field begins on its bar\n" << run.trace.frames.back().Picture();
  EXPECT_TRUE(typed->Shows(7, 18, "Plans"));
  for (int row : {7, 9, 11}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(typed->AttrsAre(0x1F, row, 18, row, 68)) << "the bar, the field\n" << typed->Picture();
    EXPECT_EQ(typed->Cell(row, 17), 0x7020) << "the panel before it";
    EXPECT_EQ(typed->Cell(row, 69), 0x7020) << "and after it";
  }
  EXPECT_NE(ReadFile(folder + "/note.mox")
                .find("form 7 10 11 69 F10 1F\nfield 7 11 6 7 18 51 any\nfield 9 11 5 9 18 51 any\n"
                      "field 11 11 5 11 18 51 any\n"),
            std::string::npos)
      << ReadFile(folder + "/note.mox");
}

// Options typed on a blue screen, then a window made around them: it keeps
// them; its code is one DrawWindow, growing from its centre on an empty
// panel, and the options after it. Undone, the window is gone, record too.
TEST(ScreensMade, AWindowMadeAroundTextKeepsItAndIsDrawnOnce) {
  const std::string folder = testing::Folder("window-made");
  const Rect block{6, 31, 12, 48};
  const std::vector<std::string> keys = Keys({
      testing::kNewDesign,
      {"F2", "B", "1", "F6"},  // a blue screen, and its colour
      Lines(8, 34, {"Load File", "Exit"}),
      {"F5", "Down", "Right", "Right"},
      Times(10, "Right"),
      {"Enter"},  // black on grey
      Mark(11, block),
      {"W", "0", "F10"},  // a window of type 0, exploding, with its shadow
      {"F2", "G", "Space"},
      {"Ctrl-Z", "Alt-S", "Esc"},
  });
  TracedRun run = testing::Mox(Script(keys), {folder + "/window.bin"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const TraceFrame* made = Showing(run, 8, 34, "Load File");
  const int with_window = run.trace.Find([](const TraceFrame& f) {
    return f.Char(6, 31) == 0xC9 && f.Shows(8, 34, "Load File") && f.Attr(8, 34) == 0x70;
  });
  ASSERT_NE(made, nullptr);
  ASSERT_GE(with_window, 0) << "the window keeps the options, on its panel\n"
                            << run.trace.frames.back().Picture();

  const std::string code = ReadFile(folder + "/window.c");
  EXPECT_NE(code.find(",0,6,31,12,48,1,0,1);\n"), std::string::npos)
      << "an exploding window with its shadow\n"
      << code;
  const std::string rect = ",6,31,12,48";
  std::size_t calls_of_it = 0;
  for (std::size_t at = code.find(rect); at != std::string::npos; at = code.find(rect, at + 1)) ++calls_of_it;
  EXPECT_EQ(calls_of_it, 1u) << "no other call of its rectangle\n" << code;
  // Undone and saved: the options as typed, and no window kept beside them.
  Design saved;
  std::string error;
  ASSERT_TRUE(ReadDesign(folder + "/window.bin", {}, &saved, &error)) << error;
  EXPECT_EQ(saved.canvas.at(8, 34), MakeCell('L', 0x17));
  EXPECT_EQ(saved.canvas.at(6, 31), MakeCell(0x20, 0x17));
  EXPECT_EQ(ReadFile(folder + "/window.mox"), "mox 1\nbackground 17\n");

  // Named ScreenWindow: DrawWindow is the library's.
  TracedRun program =
      Program(folder, "window", "    DrawScreenWindow();\n    WaitKey();\n", {"--until", "1"});
  ASSERT_EQ(program.result.status, 0) << program.result.err;
  const std::vector<TraceFrame>& frames = program.trace.frames;
  const int last = program.trace.Find([](const TraceFrame& f) { return f.Shows(8, 34, "Load File"); });
  ASSERT_GT(last, 0);
  // Before the options: frames one inside the next, from the centre, the
  // panel inside them empty, the screen behind them outside.
  std::vector<int> tops;
  for (int i = 0; i < last; ++i) {
    const TraceFrame& f = frames[static_cast<std::size_t>(i)];
    const int top = f.Char(6, 31) == 0xC9 ? 6 : f.Char(7, 35) == 0xC9 ? 7 : f.Char(9, 39) == 0xC9 ? 9 : -1;
    if (top < 0) continue;
    if (tops.empty() || tops.back() != top) tops.push_back(top);
    EXPECT_EQ(f.Cell(8, 34) == 0x7020 || f.Cell(8, 34) == 0x1720, true) << "no option yet\n" << f.Picture();
  }
  EXPECT_EQ(tops, (std::vector<int>{9, 7})) << "growing from its centre, to its whole frame and the options";
  EXPECT_GE(frames[static_cast<std::size_t>(last)].t, 100000u) << "the options come after the explosion";
}

// A colour the Menu dialog cannot read is refused, by its name, and no
// menu is made.
TEST(ScreensMade, AColourThatIsNotOneIsRefusedInTheDialog) {
  const std::string folder = testing::Folder("not-a-colour");
  const std::vector<std::string> keys =
      Keys({testing::kNewDesign, Lines(8, 34, {"Load"}), Mark(9, {7, 32, 9, 45}),
            {"N", "Tab", "Tab", "Backspace", "G", "F10", "Space", "Alt-S", "Esc"}});
  TracedRun run = testing::Mox(Script(keys), {folder + "/menu.bin"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(testing::Showed(run.trace, "'7G' is not a colour: Bar colour takes two hexadecimal digits"))
      << run.trace.frames.back().Picture();
  EXPECT_FALSE(testing::Exists(folder + "/menu.mox")) << "no menu kept";
}

// A menu in a side file MOX wrote before menus had colours of their own,
// its options in the bar's colour: it reads as it did, and its bar, which
// cannot be seen, is named at Try out and at code generation.
TEST(ScreensMade, ABarThatCannotBeSeenIsRefusedAndNamed) {
  const std::string folder = testing::Folder("unseen");
  Design design;
  for (int column = 34; column < 38; ++column)
    design.canvas.at(8, column) = MakeCell("Load"[column - 34], 0x70);
  tazu::testing::WriteFile(folder + "/bar.bin", WriteBin(design));
  tazu::testing::WriteFile(folder + "/bar.mox", "mox 1\nmenu 7 32 9 45 32 45 70\noption 8 34 4 L\n");
  const std::string said =
      "the menu at row 7, column 32: its bar (70h) cannot be told from its options (70h)";
  TracedRun run =
      testing::Mox(Script({"F2", "Y", "Space", "F2", "G", "Space", "Esc"}), {folder + "/bar.bin"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  auto naming = [&](const TraceFrame& f) { return f.Text(11).find(said.substr(0, 44)) != std::string::npos; };
  const int refused = run.trace.Find(naming);
  ASSERT_GE(refused, 0) << "at Try out\n" << run.trace.frames.back().Picture();
  const int gone = run.trace.Find([&](const TraceFrame& f) { return !naming(f); }, refused);
  EXPECT_GE(run.trace.Find(naming, gone), 0) << "at code generation";
  EXPECT_FALSE(testing::Exists(folder + "/bar.c"));
  tazu::testing::Result convert =
      tazu::testing::RunCommand({MOX_PATH, "convert", folder + "/bar.bin", folder + "/bar.c"});
  EXPECT_EQ(convert.status, 2);
  EXPECT_EQ(convert.err, "mox convert: " + said + "\n");
  EXPECT_FALSE(testing::Exists(folder + "/bar.c"));
  EXPECT_FALSE(testing::Exists(folder + "/bar.h"));
}

// A design made again in `folder` is the example's: cell for cell, with
// the same side file.
void ExpectMadeAgain(const std::string& folder, const std::string& example, const std::string& name) {
  SCOPED_TRACE(name);
  Design again, checked_in;
  std::string error;
  ASSERT_TRUE(ReadDesign(folder + "/" + name + ".bin", {}, &again, &error)) << error;
  ASSERT_TRUE(ReadDesign(example + name + ".bin", {}, &checked_in, &error)) << error;
  EXPECT_EQ(again.canvas.cells, checked_in.canvas.cells);
  EXPECT_EQ(ReadFile(folder + "/" + name + ".mox"), ReadFile(example + name + ".mox"));
}

// The example's designs are MOX's work: its keys make them again.
TEST(ScreensMade, TheExamplesDesignsAreMadeWithMOXsKeys) {
  const std::string example = TAZU_SOURCE_DIR "/examples/mox-screens/";
  for (const std::string name : {"menu", "card"}) {
    const std::string folder = testing::Folder("example-" + name);
    tazu::testing::Result made =
        tazu::testing::RunCommand({MOX_PATH, "--headless", "--auto-key", "0", "--no-sound", "--keys",
                                   "@" + example + name + ".keys", folder + "/" + name + ".bin"});
    ASSERT_EQ(made.status, 0) << name << ": " << made.err;
    ExpectMadeAgain(folder, example, name);
  }
}

// So are the shell example's: make-designs types and clicks them again.
TEST(ScreensMade, TheShellExamplesDesignsAreMadeWithMOXsKeys) {
  const std::string example = TAZU_SOURCE_DIR "/examples/shell/";
  const std::string folder = testing::Folder("example-shell");
  tazu::testing::Result made = tazu::testing::RunCommand({example + "make-designs", MOX_PATH, folder});
  ASSERT_EQ(made.status, 0) << made.err;
  for (const std::string name : {"menu", "note"}) ExpectMadeAgain(folder, example, name);
}

}  // namespace
}  // namespace mox
