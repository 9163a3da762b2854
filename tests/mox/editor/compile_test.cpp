// The generated C as a user builds it: compiled as C99 or as C++17 with
// every warning an error against tazu.h, linked with the library into one
// program that draws each design in turn, and run headless; each design's
// screen must show in its trace, cell for cell, drawn over the one before
// it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mox/editor/codegen.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"
#include "tests/mox/editor/build_c.h"
#include "tests/mox/editor/designs.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using testing::Build;
using testing::Main;

struct Drawn {
  std::string name;
  Screen screen;
};

TEST(GeneratedC, CompilesAsC99AndAsCxx17AndDrawsEachDesignCellForCell) {
  std::vector<std::pair<std::string, Document>> designs;
  for (testing::NamedDesign& d : testing::NamedDemoScreens())
    designs.emplace_back(d.name, Document(Design{d.canvas, {}, {}, {}}));
  for (bool mixed : {false, true})
    for (int s = 0; s < testing::kEveryCharacterScreens; ++s)
      designs.emplace_back("every" + std::to_string(s) + (mixed ? "mixed" : ""),
                           Document(Design{testing::EveryCharacter(s, mixed), {}, {}, {}}));
  for (testing::MadeDesign& d : testing::MadeDesigns()) designs.emplace_back(d.name, std::move(d.document));

  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> headers, as_cxx;
  std::string calls;
  std::vector<Drawn> drawn;
  for (const auto& [file, document] : designs) {
    const std::string name = NameFromPath(file);
    Generated generated;
    std::string error;
    ASSERT_TRUE(Generate(document.canvas(), document.extras(), 0, file + ".c", &generated, &error))
        << file << ": " << error;
    files.emplace_back(file + ".c", generated.code);
    files.emplace_back(file + ".h", generated.header);
    // Every other one compiled as C++.
    if (files.size() % 4 == 0) as_cxx.push_back(file + ".c");
    headers.push_back(file + ".h");
    calls += "    Draw" + name + "();\n    Delay(1);\n";
    drawn.push_back({file, ViewOf(document.canvas(), 0)});
  }
  files.emplace_back("main.c", Main(headers, calls));
  const std::string program = Build("generated", files, as_cxx);
  ASSERT_NE(program, "");

  tazu::testing::TracedRun run = tazu::testing::RunTracedOnce(program, {"--auto-key", "0"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  ASSERT_EQ(run.error, "");
  std::size_t frame = 0;
  for (const Drawn& d : drawn) {
    SCOPED_TRACE(d.name);
    while (frame < run.trace.frames.size() &&
           testing::ScreenOf(testing::FromCells(run.trace.frames[frame].cells)) != d.screen)
      ++frame;
    ASSERT_LT(frame, run.trace.frames.size()) << "its screen is never shown";
  }
}

// The demonstration's menu and form screens made a menu and a form: RunNAME
// shows them with the library's MouseMenu and Fields and returns what the
// keys chose.
TEST(GeneratedC, AMenuAndAFormAreRunByTheLibrary) {
  std::vector<testing::NamedDesign> screens = testing::NamedDemoScreens();
  Extras menu, form;
  menu.menus.push_back(MenuFromBlock(screens[3].canvas, {7, 32, 17, 45}));
  menu.menus[0].bar_right = 44;
  menu.menus[0].bar_attribute = 0x30;
  form.forms.push_back(FormFromBlock(screens[4].canvas, {7, 14, 17, 69}));
  form.forms[0].fields[0].kind = FieldKind::letter;
  form.forms[0].fields[0].help = "Letters \"only\"";
  Generated m, f;
  std::string error;
  ASSERT_TRUE(Generate(screens[3].canvas, menu, 0, "menu.c", &m, &error)) << error;
  ASSERT_TRUE(Generate(screens[4].canvas, form, 0, "form.c", &f, &error)) << error;
  const std::vector<std::pair<std::string, std::string>> files = {
      {"menu.c", m.code}, {"menu.h", m.header}, {"form.c", f.code}, {"form.h", f.header}};
  tazu::testing::TracedRun run, cxx_run;
  ASSERT_TRUE(testing::RunMenuAndForm("generated-run", files, &run));
  ASSERT_TRUE(testing::RunMenuAndForm("generated-cxx", files, &cxx_run, true));
  EXPECT_EQ(cxx_run.trace.frames.back().cells, run.trace.frames.back().cells) << "C++ runs it as C does";
  // While the menu waits: the design, the bar on the first option.
  const tazu::testing::TraceFrame& waiting =
      run.trace.frames.at(static_cast<std::size_t>(run.trace.ShownAt(900000)));
  const Canvas shown = testing::FromCells(waiting.cells);
  for (int row = 0; row < kScreenRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const bool bar = row == 8 && column >= 32 && column <= 44;
      EXPECT_EQ(CharacterOf(shown.at(row, column)), CharacterOf(screens[3].canvas.at(row, column)))
          << row << "," << column;
      if (bar)
        EXPECT_EQ(AttributeOf(shown.at(row, column)), 0x30) << column;
      else
        EXPECT_EQ(AttributeOf(shown.at(row, column)), AttributeOf(screens[3].canvas.at(row, column)))
            << row << "," << column;
    }
  // While the form waits: its help on the last row.
  const tazu::testing::TraceFrame& typing =
      run.trace.frames.at(static_cast<std::size_t>(run.trace.ShownAt(2350000)));
  EXPECT_TRUE(typing.Shows(8, 27, "Ada")) << typing.Picture();
  EXPECT_TRUE(typing.Shows(24, 1, "Letters \"only\"")) << typing.Picture();
}

}  // namespace
}  // namespace mox
