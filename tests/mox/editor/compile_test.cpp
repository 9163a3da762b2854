// The generated C as a user builds it: compiled as C99 with every warning
// an error against tazu.h, linked with the library into one program that
// draws each design in turn, and run headless; each design's screen must
// show in its trace, cell for cell, drawn over the one before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mox/editor/codegen.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"
#include "tests/mox/editor/designs.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::RunCommand;
using tazu::testing::TempPath;
using tazu::testing::WriteFile;

struct Drawn {
  std::string name;
  Screen screen;
};

TEST(GeneratedC, CompilesAsC99AndDrawsEachDesignCellForCell) {
  std::vector<std::pair<std::string, Document>> designs;
  for (testing::NamedDesign& d : testing::DemoScreens()) designs.emplace_back(d.name, Document(Design{d.canvas, {}}));
  for (bool mixed : {false, true})
    for (int s = 0; s < testing::kEveryCharacterScreens; ++s)
      designs.emplace_back("every" + std::to_string(s) + (mixed ? "mixed" : ""),
                           Document(Design{testing::EveryCharacter(s, mixed), {}}));
  for (testing::MadeDesign& d : testing::MadeDesigns()) designs.emplace_back(d.name, std::move(d.document));

  const std::string folder = TempPath("generated");
  ASSERT_EQ(RunCommand({"/bin/mkdir", "-p", folder}).status, 0);
  std::string main_c = "#include \"tazu.h\"\n\n", calls;
  std::vector<Drawn> drawn;
  for (const auto& [file, document] : designs) {
    const std::string name = NameFromPath(file);
    Generated generated;
    std::string error;
    ASSERT_TRUE(Generate(document.canvas(), document.extras(), 0, name, &generated, &error)) << file << ": " << error;
    WriteFile(folder + "/" + file + ".c", generated.code);
    main_c += "void Draw" + name + "(void);\n";
    calls += "    Draw" + name + "();\n    Delay(1);\n";
    drawn.push_back({file, ViewOf(document.canvas(), 0)});
  }
  main_c += "\nstatic int Designs(int argc, char** argv)\n{\n    (void)argc;\n    (void)argv;\n"
            "    SetTextMode();\n" + calls + "    return 0;\n}\n\n"
            "int main(int argc, char** argv)\n{\n    return RunProgram(argc, argv, Designs);\n}\n";
  WriteFile(folder + "/main.c", main_c);

  const std::string program = folder + "/designs";
  tazu::testing::Result built = RunCommand(
      {"/bin/sh", "-c",
       "cd '" + folder + "' && " MOX_CC " -std=c99 -Wall -Wextra -pedantic -Werror -I'" TAZU_SOURCE_DIR "/lib' -c *.c"
       " && " MOX_CXX " -o designs *.o '" TAZU_LIBRARY_PATH "' " MOX_C_LINK});
  ASSERT_EQ(built.status, 0) << built.out << built.err;

  tazu::testing::TracedRun run = tazu::testing::RunTracedOnce(program, {"--auto-key", "0"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  ASSERT_EQ(run.error, "");
  std::size_t frame = 0;
  for (const Drawn& d : drawn) {
    SCOPED_TRACE(d.name);
    while (frame < run.trace.frames.size() && testing::ScreenOf(testing::FromCells(run.trace.frames[frame].cells)) != d.screen)
      ++frame;
    ASSERT_LT(frame, run.trace.frames.size()) << "its screen is never shown";
  }
}

}  // namespace
}  // namespace mox
