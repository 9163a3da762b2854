// RunProgram for a program written in C (c_program.c): every way a run ends
// inside a routine comes back to RunProgram with the right status and a
// complete trace, and nothing after that routine's call runs.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "detail.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"
#include "tazu.h"

extern "C" {
int RunScene(int argc, char** argv);
extern int scene_steps;
}

namespace tazu {
namespace {

using testing::ParseTrace;
using testing::ReadFile;
using testing::TempPath;
using testing::Trace;

struct Ran {
  int status = -1;
  Trace trace;
};

// The scene run in this process, headless with a trace, as its main would.
template <typename Main>
Ran RunIt(Main main, const std::string& scene, std::vector<std::string> options) {
  std::string path = TempPath(scene + ".jsonl");
  std::vector<std::string> args = {"c_program", "--headless", "--trace", path};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(scene);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  detail::ResetState();
  scene_steps = 0;
  Ran run;
  run.status = main(static_cast<int>(argv.size() - 1), argv.data());
  std::string error;
  EXPECT_TRUE(ParseTrace(ReadFile(path), &run.trace, &error)) << error;
  return run;
}

struct Ending {
  const char* what;
  const char* scene;
  std::vector<std::string> options;
  int status;
  int steps;  // the scene's steps that ran; -1: any number
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.what; }

class CProgramEnds : public ::testing::TestWithParam<Ending> {};

TEST_P(CProgramEnds, WithTheStatusAndACompleteTrace) {
  const Ending& e = GetParam();
  Ran run = RunIt(RunScene, e.scene, e.options);
  EXPECT_EQ(run.status, e.status);
  EXPECT_TRUE(run.trace.ended);
  EXPECT_EQ(run.trace.status, e.status);
  if (e.steps >= 0) {
    EXPECT_EQ(scene_steps, e.steps);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CProgramEnds,
    ::testing::Values(Ending{"returning", "wait", {"--keys", "1=x"}, 5, 2},
                      Ending{"until, inside a window", "window", {"--until", "0.2"}, 0, 0},
                      Ending{"until, after windows", "window", {"--until", "1.2"}, 0, 2},
                      Ending{"until, at a prompt", "wait", {"--until", "3"}, 0, 1},
                      Ending{"no key left to type", "wait", {"--auto-key", "0"}, 3, 1},
                      Ending{"Ctrl-C without BreakOff", "beeps", {"--keys", "0.25=Ctrl-C"}, 130, 2},
                      Ending{"the hour limit", "beeps", {}, 3, -1},
                      Ending{"returning from a form", "form", {"--keys", "1=Enter,2=4,3=Enter"}, 7, 4},
                      Ending{"until, inside a Check", "form", {"--keys", "1=Enter", "--until", "1.05"}, 0, 1},
                      Ending{"a menu given no array", "nullmenu", {}, 2, 1},
                      Ending{"a form given no array", "nullform", {}, 2, 1}),
    [](const ::testing::TestParamInfo<Ending>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// A routine given a count and no array says so in one line.
TEST(CProgram, ANullArrayIsSaidInOneLine) {
  for (const auto& [scene, line] :
       {std::pair<const char*, const char*>{"nullmenu", "MouseMenu was given 3 options and no array of them"},
        {"nullform", "Fields was given 2 fields and no array of them"}}) {
    ::testing::internal::CaptureStderr();
    Ran run = RunIt(RunScene, scene, {});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("c_program: ") + line + " (a null pointer)\n");
    EXPECT_EQ(run.status, 2);
  }
}

// The C program's run leaves nothing behind: the next one runs the same, and
// a C++ program's own code still sees the run end as an exception.
TEST(CProgram, RunsAgainAndLeavesCppProgramsTheirException) {
  Ran first = RunIt(RunScene, "window", {"--until", "0.2"});
  Ran second = RunIt(RunScene, "window", {"--until", "0.2"});
  EXPECT_EQ(second.trace.frames.size(), first.trace.frames.size());

  static bool caught;
  caught = false;
  auto cpp = [](int argc, char** argv) {
    return RunProgram(argc, argv, [](int, char**) -> int {
      try {
        for (;;) WaitKey();
      } catch (const pc::RunEnded&) {
        caught = true;
        throw;
      }
    });
  };
  Ran run = RunIt(cpp, "wait", {"--until", "1", "--auto-key", "0"});
  EXPECT_TRUE(caught);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.trace.ended);
}

}  // namespace
}  // namespace tazu
