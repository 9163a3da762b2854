// The state folder: where each editor keeps its unsaved work, that it comes
// back whole, and which live editors have a design open.
#include "mox/editor/autosave.h"
#include "mox/editor/state.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>

#include "mox/formats/files.h"

#include "support/subprocess.h"

namespace mox {
namespace {

using tazu::testing::GonePid;

bool AutosaveExists(const std::string& autosave) {
  struct stat info {};
  return !autosave.empty() && stat(autosave.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The environment of one case, put back afterwards.
class Environment {
 public:
  Environment(const char* state, const char* home) {
    Keep("XDG_STATE_HOME", state);
    Keep("HOME", home);
  }
  ~Environment() {
    for (auto& [name, value] : kept_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }

 private:
  void Keep(const char* name, const char* value) {
    const char* old = std::getenv(name);
    kept_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> kept_;
};

// A process of its own that runs `body`, then waits to be killed.
pid_t Another(const std::function<void()>& body) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    body();
    if (write(ready[1], "x", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char x;
  if (read(ready[0], &x, 1) != 1) pid = -1;
  close(ready[0]);
  close(ready[1]);
  return pid;
}
void End(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::string Folder(const std::string& name) {
  const std::string folder = tazu::testing::TempPath(name);
  mkdir(folder.c_str(), 0700);
  return folder;
}

TEST(Autosave, EachEditorHasItsOwnOfBoundedLengthForAnyPath) {
  const std::string folder = Folder("autosave-names");
  const std::string design = folder + "/menu.bin";
  tazu::testing::WriteFile(design, "");
  symlink(design.c_str(), (folder + "/link.bin").c_str());
  Environment env("/s", "/h");
  const std::string own = AutosavePath(design);
  const std::string start = "/s/mox/autosave/menu.bin-";
  ASSERT_EQ(own.rfind(start, 0), 0u) << own;
  EXPECT_EQ(own.substr(start.size() + 16), "." + ProcessName() + ".bin") << "a digest of its path, then whose";
  EXPECT_EQ(AutosavePath(folder + "/link.bin"), own) << "a link and its file are one design";
  EXPECT_EQ(AutosavePath(folder + "/../" + folder.substr(folder.rfind('/') + 1) + "/menu.bin"), own);
  EXPECT_NE(AutosavePath(folder + "/other.bin"), own);
  EXPECT_EQ(AutosavePath(""), "/s/mox/autosave/untitled." + ProcessName() + ".bin");
  // A path of 4,000 characters, and a name of 255, give a name a folder holds.
  const std::string deep = "/" + std::string(250, 'd') + "/" + std::string(3740, 'e') + "/" + std::string(255, 'n');
  const std::string long_one = AutosavePath(deep);
  EXPECT_LE(long_one.size() - long_one.rfind('/') - 1, 160u) << long_one;
  EXPECT_EQ(long_one.find(std::string(65, 'n')), std::string::npos);
  // Another editor's is another file.
  int names[2];
  ASSERT_EQ(pipe(names), 0);
  pid_t other = fork();
  if (other == 0) {
    const std::string theirs = AutosavePath(design);
    _exit(write(names[1], theirs.data(), theirs.size()) == static_cast<ssize_t>(theirs.size()) ? 0 : 1);
  }
  waitpid(other, nullptr, 0);
  char theirs[4096] = {};
  ASSERT_GT(read(names[0], theirs, sizeof theirs - 1), 0);
  close(names[0]);
  close(names[1]);
  EXPECT_NE(std::string(theirs), own);
  // Without XDG_STATE_HOME (or with one that is not absolute), in HOME; else none.
  for (const char* state : {static_cast<const char*>(nullptr), "relative"}) {
    Environment in_home(state, "/h");
    EXPECT_EQ(AutosavePath("/a.bin").rfind("/h/.local/state/mox/autosave/a.bin-", 0), 0u);
  }
  Environment none(nullptr, nullptr);
  EXPECT_EQ(AutosavePath("/a.bin"), "");
}

// A path of 250 characters in 7 folders: its autosave is kept and found again.
TEST(Autosave, ALongPathsWorkIsKept) {
  const std::string state = Folder("autosave-long");
  Environment env(state.c_str(), "/nowhere");
  std::string design = state;
  for (int i = 0; i < 7; ++i) design += "/" + std::string(20, static_cast<char>('a' + i));
  ASSERT_LT(design.size(), 200u);
  design += "/" + std::string(250 - design.size() - 5, 'z') + ".bin";
  ASSERT_EQ(design.size(), 250u);
  Document d;
  d.Write(0, 0, 'W', 0x07, false);
  std::string error;
  ASSERT_TRUE(WriteAutosave(AutosavePath(design), d, &error)) << error;
  EXPECT_TRUE(AutosaveExists(AutosavePath(design)));
}

// What an editor now gone left is offered back, newest first; a live
// editor's work, and another host's, never.
TEST(Autosave, TheWorkOfEditorsNowGoneIsOfferedBackAndTakenOver) {
  const std::string state = Folder("autosave-kept");
  Environment env(state.c_str(), "/nowhere");
  const std::string design = "/art/menu.bin";
  const std::string own = AutosavePath(design);
  const std::string host = ProcessName().substr(ProcessName().find('@'));
  const std::string prefix = own.substr(0, own.size() - ProcessName().size() - 4);  // ".../NAME-DIGEST."
  const pid_t live = Another([] {});
  struct Kept {
    std::string path;
    char letter;
    long age;  // seconds ago
  } kept[] = {
      {prefix + std::to_string(GonePid()) + host + ".bin", 'O', 60},
      {prefix + std::to_string(GonePid()) + host + ".bin", 'N', 10},
      {prefix + std::to_string(live) + host + ".bin", 'L', 5},
      {prefix + std::to_string(GonePid()) + "@another-host.bin", 'H', 5},
      {own, 'M', 0},
  };
  std::string error;
  for (const Kept& k : kept) {
    Document work;
    work.Write(0, 0, static_cast<std::uint8_t>(k.letter), 0x07, false);
    work.AddMenu(MenuFromBlock(work.canvas(), {0, 0, 0, 5}));
    ASSERT_TRUE(WriteAutosave(k.path, work, &error)) << error;
    const struct timespec when[2] = {{time(nullptr) - k.age, 0}, {time(nullptr) - k.age, 0}};
    utimensat(AT_FDCWD, k.path.c_str(), when, 0);
  }
  EXPECT_EQ(KeptAutosaves(design), (std::vector<std::string>{kept[1].path, kept[0].path}));
  EXPECT_TRUE(KeptAutosaves("/art/other.bin").empty());

  // Taken back, it is this editor's own, its side file too.
  ASSERT_TRUE(TakeOverAutosave(kept[1].path, own));
  EXPECT_FALSE(AutosaveExists(kept[1].path));
  Document back;
  ASSERT_TRUE(ReadAutosave(own, &back, &error)) << error;
  EXPECT_EQ(CharacterOf(back.canvas().at(0, 0)), 'N');
  EXPECT_EQ(back.extras().menus.size(), 1u);
  EXPECT_EQ(KeptAutosaves(design), std::vector<std::string>{kept[0].path});
  End(live);
  EXPECT_EQ(KeptAutosaves(design), (std::vector<std::string>{kept[2].path, kept[0].path})) << "once it has gone";
}

TEST(Autosave, KeepsTheCellsAndWhatIsBesideThemAndIsRemoved) {
  const std::string folder = tazu::testing::TempPath("autosave");
  Environment env(folder.c_str(), "/nowhere");
  const std::string path = AutosavePath("/art/menu.bin");
  Document d;
  d.SetBackground(1);
  d.Write(3, 4, 'X', 0x4E, false);
  d.DrawBox({5, 5, 9, 20}, 3, 0x1F);
  d.AddMenu(MenuFromBlock(d.canvas(), {3, 4, 3, 10}));
  d.Resize(40);
  std::string error;
  ASSERT_FALSE(AutosaveExists(path));
  ASSERT_TRUE(WriteAutosave(path, d, &error)) << error;  // its folders made on the way
  ASSERT_TRUE(AutosaveExists(path));
  Document back;
  ASSERT_TRUE(ReadAutosave(path, &back, &error)) << error;
  EXPECT_EQ(back.canvas().cells, d.canvas().cells);
  EXPECT_EQ(back.rows(), 40);
  EXPECT_EQ(back.extras().background, 0x17);
  EXPECT_EQ(back.extras().frames, d.extras().frames);
  EXPECT_EQ(back.extras().menus, d.extras().menus);
  RemoveAutosave(path);
  EXPECT_FALSE(AutosaveExists(path));
  EXPECT_FALSE(ReadAutosave(path, &back, &error));
}

// Which live MOX has a design open: each editor's mark names its process;
// the marks of editors now gone are stale, removed on the way.
TEST(OpenDesign, EachLiveEditorIsToldOfTheOthers) {
  const std::string state = Folder("open-marks");
  Environment env(state.c_str(), "/nowhere");
  const std::string design = "/art/menu.bin";
  std::string error;
  EXPECT_TRUE(OthersWithDesignOpen(design).empty());
  const pid_t other = Another([&] {
    std::string e;
    if (!MarkDesignOpen(design, &e)) _exit(1);
  });
  const std::vector<std::string> others = OthersWithDesignOpen(design);
  ASSERT_EQ(others.size(), 1u);
  EXPECT_EQ(others[0], std::to_string(other) + ProcessName().substr(ProcessName().find('@')));
  ASSERT_TRUE(MarkDesignOpen(design, &error)) << error;
  EXPECT_EQ(OthersWithDesignOpen(design), others) << "this editor's own mark is not another's";
  EXPECT_TRUE(OthersWithDesignOpen("/art/other.bin").empty());
  const std::string marks = state + "/mox/open";
  auto count = [&] { return tazu::testing::Names(marks).size(); };
  EXPECT_EQ(count(), 2u);
  End(other);  // killed: its mark stays, stale
  EXPECT_EQ(count(), 2u);
  EXPECT_TRUE(OthersWithDesignOpen(design).empty());
  EXPECT_EQ(count(), 1u) << "the stale mark taken away";
  MarkDesignClosed(design);
  EXPECT_EQ(count(), 0u);
}

// What an autosave compares: every change counts, undo and redo too, and
// a command that changes nothing does not.
TEST(Autosave, ADesignCountsItsChanges) {
  Document d;
  std::size_t seen = d.Changes();
  auto changed = [&] {
    const bool counted = d.Changes() != seen;
    seen = d.Changes();
    return counted;
  };
  d.Write(0, 0, 'A', 0x07, false);
  EXPECT_TRUE(changed());
  d.Write(0, 0, 'A', 0x07, false);
  EXPECT_FALSE(changed()) << "the same cell again";
  d.Undo();
  EXPECT_TRUE(changed());
  d.Redo();
  EXPECT_TRUE(changed());
  EXPECT_FALSE(d.Redo());
  EXPECT_FALSE(changed());
  d.SetInfo(Info{"Title", "", "", "", {}, true});
  EXPECT_TRUE(changed());
}

}  // namespace
}  // namespace mox
