// Where unsaved work is kept, and that it comes back whole.
#include "mox/editor/autosave.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "support/subprocess.h"

namespace mox {
namespace {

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

TEST(Autosave, IsNamedAfterTheDesignsAbsolutePath) {
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  std::string cwd = here;
  std::string encoded;
  for (char c : cwd) encoded += c == '/' ? "%2F" : c == '%' ? "%25" : std::string(1, c);
  struct Case {
    const char *state, *home, *design;
    std::string want;
  } cases[] = {
      {"/s", "/h", "/art/menu.bin", "/s/mox/autosave/%2Fart%2Fmenu.bin.bin"},
      {"/s", "/h", "/art/100%.bin", "/s/mox/autosave/%2Fart%2F100%25.bin.bin"},
      {"/s", "/h", "menu.bin", "/s/mox/autosave/" + encoded + "%2Fmenu.bin.bin"},
      {"/s", "/h", "", "/s/mox/autosave/untitled.bin"},
      {nullptr, "/h", "/a.bin", "/h/.local/state/mox/autosave/%2Fa.bin.bin"},
      {"relative", "/h", "/a.bin", "/h/.local/state/mox/autosave/%2Fa.bin.bin"},
      {nullptr, nullptr, "/a.bin", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design);
    Environment env(c.state, c.home);
    EXPECT_EQ(AutosavePath(c.design), c.want);
  }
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
