// Code generated as a user generates it: `mox convert X.bin X.c` for the
// demonstration's own screens and for screens of every character in every
// attribute, and the editor's "Generate code" for a menu and a form made
// of blocks; each compiled as C99 with every warning an error and run.
#include <gtest/gtest.h>

#include "mox/editor/codegen.h"
#include "mox/formats/bin.h"
#include "tests/mox/app/editing.h"
#include "tests/mox/editor/build_c.h"
#include "tests/mox/editor/designs.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::RunCommand;
using tazu::testing::WriteFile;
using testing::Keys;
using testing::Script;
using testing::Times;
using testing::Typed;

// The calls DrawNAME makes, each ending a statement of its own.
std::size_t Calls(const std::string& code, const std::string& name) {
  // The body runs from the definition's own opening, brace included, so that a prototype ending in
  // a semicolon is not taken for it, to the first closing brace at the start of a line. If the
  // definition isn't found, both positions are npos and the count is 0, which passes any upper
  // limit: a caller must check apart that the function is there.
  const std::size_t from = code.find("void Draw" + name + "(void)\n{\n"), to = code.find("\n}\n", from);
  std::size_t calls = 0;
  // npos is the largest size_t, so this one comparison ends the loop both at the end of the body
  // and when no call is left.
  for (std::size_t at = code.find(");\n", from); at < to; at = code.find(");\n", at + 1)) ++calls;
  return calls;
}

// Each design is written as a .bin, converted by a run of mox, and its C gathered; then one
// program built from all of it draws the screens in turn, and its trace is searched for each. A
// single build proves too that the generated files compile and link together.
TEST(GenerateRun, ConvertWritesCThatDrawsTheDemonstrationsScreensAndEveryCharacter) {
  const std::string folder = testing::Folder("convert-c");
  std::vector<testing::NamedDesign> designs = testing::NamedDemoScreens();
  // The plain and the mixed screens need names of their own, every0 and every0-mixed, as the files
  // and the Draw functions are named from them.
  for (bool mixed : {false, true})
    for (int s = 0; s < testing::kEveryCharacterScreens; ++s)
      designs.push_back(
          {"every" + std::to_string(s) + (mixed ? "-mixed" : ""), testing::EveryCharacter(s, mixed)});
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> headers;
  std::string calls;
  for (const testing::NamedDesign& d : designs) {
    const std::string bin = folder + "/" + d.name + ".bin", c = folder + "/" + d.name + ".c";
    WriteFile(bin, WriteBin(Design{d.canvas, {}, {}, {}}));
    tazu::testing::Result r = RunCommand({MOX_PATH, "convert", bin, c});
    ASSERT_EQ(r.status, 0) << d.name << ": " << r.err;
    EXPECT_EQ(r.err, "") << "a screen's rows are all drawn, and not a word said";
    // A hyphen, as in every0-mixed, cannot stand in a C identifier, so the function's name is
    // asked of NameFromPath, for the check here and for the call in main.c alike.
    const std::string code = ReadFile(c), name = NameFromPath(c);
    EXPECT_NE(code.find("void Draw" + name + "(void)"), std::string::npos) << d.name;
    // The demonstration draws its menu screen in 8 calls, its form screen in 11.
    const std::size_t most = d.name == "menu" ? 10 : d.name == "form" ? 12 : 0;
    // Only the menu and the form screens have a limit, a little above the demonstration's own
    // number of calls; 0 means the design has none.
    if (most > 0) {
      EXPECT_LE(Calls(code, name), most) << code;
    }
    files.emplace_back(d.name + ".c", code);
    files.emplace_back(d.name + ".h", ReadFile(folder + "/" + d.name + ".h"));
    headers.push_back(d.name + ".h");
    // The Delay keeps a screen standing before the next is drawn over it: the search below needs a
    // frame of each one.
    calls += "    Draw" + name + "();\n    Delay(1);\n";
  }
  files.emplace_back("main.c", testing::Main(headers, calls));
  const std::string program = testing::Build("converted", files);
  ASSERT_NE(program, "");
  tazu::testing::TracedRun run = tazu::testing::RunTracedOnce(program, {"--auto-key", "0"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  // Kept across the designs, so the search only goes forward: the screens must appear in the order
  // main.c draws them. It stays on the frame that matched, so a design that looks just like the
  // one before it is found there too.
  std::size_t frame = 0;
  for (const testing::NamedDesign& d : designs) {
    SCOPED_TRACE(d.name);
    const Screen want = testing::ScreenOf(d.canvas);
    while (frame < run.trace.frames.size() &&
           testing::ScreenOf(testing::FromCells(run.trace.frames[frame].cells)) != want)
      ++frame;
    ASSERT_LT(frame, run.trace.frames.size()) << "its screen is never shown";
  }
}

// The demonstration's menu and form screens made a menu and a form in the
// editor, and their code generated there: MouseMenu and Fields run them.
TEST(GenerateRun, AMenuAndAFormMadeInTheEditorGiveCodeThatRunsThem) {
  const std::string folder = testing::Folder("made-c");
  const std::vector<testing::NamedDesign> screens = testing::NamedDemoScreens();
  const std::string menu = folder + "/menu.bin", form = folder + "/form.bin";
  // Screens 3 and 4 are the demonstration's menu and form; the indexes, and the blocks marked
  // below, hold only while NamedDemoScreens keeps its order and layout.
  WriteFile(menu, WriteBin(Design{screens[3].canvas, {}, {}, {}}));
  WriteFile(form, WriteBin(Design{screens[4].canvas, {}, {}, {}}));
  // The menu's block (7, 32)-(17, 45), its bar to column 44 in 30h.
  const std::vector<std::string> make_menu = Keys({Times(7, "Down"),
                                                   Times(32, "Right"),
                                                   {"F9"},
                                                   Times(10, "Down"),
                                                   Times(13, "Right"),
                                                   {"Enter", "N"},
                                                   {"Tab", "Backspace", "Backspace"},
                                                   Typed("44"),
                                                   {"Tab", "Backspace", "Backspace"},
                                                   Typed("30"),
                                                   {"F10"},
                                                   {"F2", "G", "Space", "Esc", "y"}});
  // The form's block (7, 14)-(17, 69), its first field of letters.
  const std::vector<std::string> make_form = Keys({Times(7, "Down"),
                                                   Times(14, "Right"),
                                                   {"F9"},
                                                   Times(10, "Down"),
                                                   Times(55, "Right"),
                                                   {"Enter", "R"},
                                                   {"Tab", "Tab", "Backspace", "L", "F10"},
                                                   {"F2", "G", "Space", "Esc", "y"}});
  // The arrows start from (0, 0): 7 down and 32 right, then F9 and 10 down and 13 right, mark (7,
  // 32)-(17, 45). Making the menu or the form changes the design, so Esc asks, and the y saves it;
  // menu.mox, read below, is the side file beside it.
  for (const auto& [file, keys] : {std::pair{menu, make_menu}, std::pair{form, make_form}}) {
    tazu::testing::TracedRun run = testing::Mox(Script(keys), {file});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_TRUE(testing::Showed(run.trace, "Wrote " + folder)) << run.trace.frames.back().Picture();
  }
  const std::string menu_c = ReadFile(folder + "/menu.c"), form_c = ReadFile(folder + "/form.c");
  EXPECT_NE(menu_c.find("MouseMenu(Color"), std::string::npos) << menu_c;
  // Columns come before rows here, unlike in a Rect: 32 to 44, then 7 to 17. The right edge is the
  // 44 typed for the bar, not the block's 45.
  EXPECT_NE(menu_c.find(",32,44,7,17);"), std::string::npos) << menu_c;
  EXPECT_NE(form_c.find("Fields("), std::string::npos) << form_c;
  EXPECT_NE(form_c.find("FieldLetter"), std::string::npos) << form_c;
  // The side file keeps the block whole, 7 32 17 45, and after it the bar's columns, 32 44, and
  // its colour, 30.
  EXPECT_NE(ReadFile(folder + "/menu.mox").find("menu 7 32 17 45 32 44 30 02 0A"), std::string::npos);

  tazu::testing::TracedRun run;
  ASSERT_TRUE(testing::RunMenuAndForm("made-run",
                                      {{"menu.c", menu_c},
                                       {"menu.h", ReadFile(folder + "/menu.h")},
                                       {"form.c", form_c},
                                       {"form.h", ReadFile(folder + "/form.h")}},
                                      &run));
  // A negative index becomes a huge one in the cast, and at() throws for it, so a missing frame
  // fails the test instead of being read out of bounds.
  const tazu::testing::TraceFrame& waiting =
      run.trace.frames.at(static_cast<std::size_t>(run.trace.ShownAt(900000)));
  // The first option is on row 8, just under the block's top row 7. Looking at every column from
  // 32 to 44 shows that the typed width and colour both reached the running program.
  EXPECT_TRUE(waiting.AttrsAre(0x30, 8, 32, 8, 44)) << "the bar on the first option\n" << waiting.Picture();
}

// The code of "v1.2.bin" is v1.2.c and v1.2.h, never the code of v1.bin.
TEST(GenerateRun, TheCodeIsNamedForTheWholeNameOfItsDesign) {
  const std::string folder = testing::Folder("dotted-c");
  WriteFile(folder + "/v1.2.bin", WriteBin(Design{testing::NamedDemoScreens()[3].canvas, {}, {}, {}}));
  // No answer follows Esc: generating code leaves the design unchanged, so there is no question
  // about saving.
  tazu::testing::TracedRun run =
      testing::Mox(Script(Keys({{"F2", "G", "Space", "Esc"}})), {folder + "/v1.2.bin"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(testing::Exists(folder + "/v1.2.c"));
  EXPECT_TRUE(testing::Exists(folder + "/v1.2.h"));
  EXPECT_FALSE(testing::Exists(folder + "/v1.c"));
}

// A design of 1,000 rows: the code draws 25 of them, the first or those
// asked for, and says which.
TEST(GenerateRun, ATallDesignsCodeDrawsTheRowsAskedFor) {
  const std::string folder = testing::Folder("tall-c");
  Design design;
  design.canvas.Resize(1000);
  // Each row holds its own number, so no two stretches of 25 rows look alike. The text starts at
  // column row % 70 and is at most 7 characters long, so it ends by column 75, inside the 80.
  for (int row = 0; row < 1000; ++row) {
    const std::string text = "row " + std::to_string(row);
    for (std::size_t i = 0; i < text.size(); ++i)
      design.canvas.at(row, row % 70 + static_cast<int>(i)) =
          MakeCell(static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(0x10 + row % 7));
  }
  const std::string bin = folder + "/tall.bin";
  WriteFile(bin, WriteBin(design));
  struct Case {
    std::vector<std::string> options;
    std::string file;
    int first_row;
    std::string said;
  } cases[] = {
      {{},
       "tall",
       0,
       "rows 0\u2013"
       "24 of 1000 (--first-row N draws others)"},
      {{"--first-row", "500"},
       "tall-500",
       500,
       "rows 500\u2013"
       "524 of 1000"},
      {{"--first-row=990"},
       "tall-990",
       990,
       "rows 990\u2013"
       "999 of 1000"},
  };
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> headers;
  std::string calls;
  for (const Case& c : cases) {
    std::vector<std::string> args = {MOX_PATH, "convert", bin, folder + "/" + c.file + ".c"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    tazu::testing::Result r = RunCommand(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole of stderr is compared. The note comes with status 0, and the hint about
    // --first-row only when the option was not given.
    EXPECT_EQ(r.err, "mox convert: " + folder + "/" + c.file + ".c draws " + c.said + "\n");
    const std::string code = ReadFile(folder + "/" + c.file + ".c");
    // 0 gives 24 and 500 gives 524, but 990 gives 999, not 1014, as the design ends there. The
    // generated code writes the range with a plain hyphen, the message with a dash.
    const std::string last = std::to_string(std::min(c.first_row + 24, 999));
    EXPECT_NE(code.find("rows " + std::to_string(c.first_row) + "-" + last + " of the design's 1000"),
              std::string::npos)
        << code.substr(0, 200);
    files.emplace_back(c.file + ".c", code);
    files.emplace_back(c.file + ".h", ReadFile(folder + "/" + c.file + ".h"));
    headers.push_back(c.file + ".h");
    calls += "    Draw" + NameFromPath(c.file) + "();\n    Delay(10);\n";
  }
  files.emplace_back("main.c", testing::Main(headers, calls));
  const std::string built = testing::Build("tall", files);
  ASSERT_NE(built, "");
  tazu::testing::TracedRun run = tazu::testing::RunTracedOnce(built, {"--auto-key", "0"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Screen want = ViewOf(design.canvas, c.first_row);
    // Each case searches the trace from its start, so this shows that the rows were drawn, not in
    // which order.
    EXPECT_GE(run.trace.Find([&](const tazu::testing::TraceFrame& f) {
      return testing::ScreenOf(testing::FromCells(f.cells)) == want;
    }),
              0)
        << "the rows asked for are drawn";
  }
  // Rows count from 0, so 999 is the last that can be asked for and 1000 the first refused.
  tazu::testing::Result past =
      RunCommand({MOX_PATH, "convert", bin, folder + "/past.c", "--first-row", "1000"});
  EXPECT_EQ(past.status, 2);
  EXPECT_EQ(past.err, "mox convert: --first-row 1000 is past the design's 1000 rows\n");
}

}  // namespace
}  // namespace mox
