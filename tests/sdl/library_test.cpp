// SDL2 loaded at run time: every function found in the host's library, a
// one-line reason where a library cannot serve, and a process that never
// asks for a window or sound never loads it.
#include "sdl/library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "support/subprocess.h"

namespace {

using namespace tazu::testing;

TEST(SdlLibrary, TheHostsLibraryGivesEveryFunction) {
  pc::sdl::Functions f;
  void* handle = nullptr;
  std::string error;
  ASSERT_TRUE(pc::sdl::Load(pc::sdl::kLibrary, &f, &handle, &error)) << error;
#define TAZU_SDL_CHECK(name) EXPECT_NE(f.name, nullptr) << #name;
  TAZU_SDL_FUNCTIONS(TAZU_SDL_CHECK)
#undef TAZU_SDL_CHECK
  dlclose(handle);
}

// That the libraries leave the process is tests/terminal/tmux.sh's (this
// one links SDL for its window tests).
TEST(SdlLibrary, LoadedByTheFirstPartThatTakesItLetGoByTheLast) {
  std::string error;
  const pc::sdl::Functions* first = pc::sdl::Take(&error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(pc::sdl::Take(&error), first) << "loaded once";
  pc::sdl::LetGo();
  ASSERT_NE(first->SetHint, nullptr) << "a part still holds it";
  EXPECT_EQ(first->InitSubSystem(SDL_INIT_EVENTS), 0);
  first->QuitSubSystem(SDL_INIT_EVENTS);
  pc::sdl::LetGo();
  EXPECT_EQ(first->SetHint, nullptr) << "let go by the last";
  pc::sdl::LetGo();  // once more is nothing
  const pc::sdl::Functions* again = pc::sdl::Take(&error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(again->InitSubSystem(SDL_INIT_EVENTS), 0) << "taken afresh";
  again->QuitSubSystem(SDL_INIT_EVENTS);
  pc::sdl::LetGo();
}

TEST(SdlLibrary, ALibraryThatCannotServeSaysWhyInOneLine) {
  struct Case {
    const char* file;
    const char* says;
  };
  for (const Case& c : {Case{"libtazu-no-such-library.so.0", "libtazu-no-such-library.so.0"},
                        Case{"libc.so.6", "libc.so.6 has no SDL_SetHint"}}) {
    SCOPED_TRACE(c.file);
    pc::sdl::Functions f;
    void* handle = nullptr;
    std::string error;
    EXPECT_FALSE(pc::sdl::Load(c.file, &f, &handle, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(f.SetHint, nullptr);
  }
}

// What the dynamic loader loads, as it tells it (LD_DEBUG).
bool LoadsSdl(const Result& r) { return r.err.find("calling init: /") != std::string::npos &&
                                        r.err.find("libSDL2") != std::string::npos; }

TEST(SdlLibrary, OnlyTheWindowAndTheSoundLoadIt) {
  Result linked = RunCommand({"/usr/bin/env", "readelf", "-d", TAZUDEMO_PATH});
  ASSERT_NE(linked.out.find("(NEEDED)"), std::string::npos) << linked.err;
  EXPECT_EQ(linked.out.find("libSDL2"), std::string::npos) << linked.out;

  Result help = RunCommand({"/usr/bin/env", "LD_DEBUG=libs", TAZUDEMO_PATH, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.err.find("calling init: /"), std::string::npos) << "LD_DEBUG says nothing";
  EXPECT_FALSE(LoadsSdl(help)) << help.err;
  Result headless = RunCommand({"/usr/bin/env", "LD_DEBUG=libs", TAZUDEMO_PATH, "--headless", "--auto-key", "0.333"});
  EXPECT_EQ(headless.status, 0);
  EXPECT_FALSE(LoadsSdl(headless)) << headless.err;
  Result window = RunCommand({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                              "LD_DEBUG=libs", TAZUDEMO_PATH, "--window"});
  EXPECT_EQ(window.status, 2);
  EXPECT_TRUE(LoadsSdl(window)) << window.err;
  EXPECT_NE(window.err.find("--window: no display"), std::string::npos) << window.err;
}

}  // namespace
