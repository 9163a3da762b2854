// MOX's one table of bindings against what it drives: each key the table
// names is the key it binds, as the BIOS key table has it; F1's help, as a
// headless run draws it on every adapter, shows every binding and names no
// key the table does not bind, within 79 columns; the menus show the
// table's options; `mox __keys` prints it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "keys/key_table.h"
#include "mox/app/bindings.h"
#include "tazu.h"
#include "tests/mox/app/editing.h"

namespace mox::app {
namespace {

using testing::Keys;
using testing::Mox;
using testing::Script;
using testing::Times;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

std::vector<unsigned> CodesOf(const Binding& b) { return {b.codes.begin(), b.codes.end()}; }

bool IsMenu(Mode mode) { return mode == Mode::menu || mode == Mode::block_menu; }

// The codes a key's name stands for: its words through the BIOS key table
// ("arrows" the four of them, "characters" every key typing one).
std::vector<unsigned> CodesNamed(const std::string& name) {
  std::vector<unsigned> codes;
  std::istringstream words(name);
  for (std::string word; words >> word;) {
    if (word == "arrows") {
      for (const char* arrow : {"Up", "Down", "Left", "Right"}) {
        const std::vector<unsigned> one = CodesNamed(arrow);
        codes.insert(codes.end(), one.begin(), one.end());
      }
    } else if (word == "Ctrl-arrows") {
      for (const char* arrow : {"Ctrl-Up", "Ctrl-Down", "Ctrl-Left", "Ctrl-Right"}) {
        const std::vector<unsigned> one = CodesNamed(arrow);
        codes.insert(codes.end(), one.begin(), one.end());
      }
    } else if (word == "characters") {
      codes.push_back(kCharacterKeys);
    } else {
      pc::Input key;
      EXPECT_TRUE(pc::keys::ByName(word, &key) && key.kind == pc::Input::Kind::key) << "no key " << word;
      codes.push_back(key.code);
    }
  }
  return codes;
}

TEST(Bindings, EachKeyIsTheKeyItsNameSays) {
  std::map<Mode, std::set<unsigned>> bound;
  for (const Binding& b : Bindings()) {
    SCOPED_TRACE(std::string(NameOf(b.mode)) + " " + b.key);
    if (IsMenu(b.mode)) {
      // A menu's option by its key letter, which MouseMenu matches in either case.
      ASSERT_EQ(std::strlen(b.key), 1u);
      EXPECT_EQ(CodesOf(b), std::vector<unsigned>{static_cast<unsigned char>(b.key[0])});
      EXPECT_TRUE(bound[b.mode].insert(static_cast<unsigned>(std::toupper(b.key[0]))).second) << "twice";
      continue;
    }
    EXPECT_EQ(CodesOf(b), CodesNamed(b.key));
    for (unsigned code : b.codes) {
      EXPECT_TRUE(bound[b.mode].insert(code).second) << "a key bound twice in a mode: " << std::hex << code;
      EXPECT_EQ(Find(b.mode, code), &b);
    }
  }
  // The keys the table leaves alone: nothing, or a character to type.
  EXPECT_EQ(Find(Mode::mark, 'a'), nullptr);
  EXPECT_EQ(Find(Mode::edit, 0x1E00), nullptr) << "Alt-A";
  ASSERT_NE(Find(Mode::edit, 'a'), nullptr);
  EXPECT_EQ(CodesOf(*Find(Mode::edit, 'a')), std::vector<unsigned>{kCharacterKeys});
  // Drawing lines and painting halves keep editing's other keys; typing big
  // letters takes every character.
  EXPECT_EQ(Find(Mode::line, tazu::KeyF7), Find(Mode::edit, tazu::KeyF7));
  EXPECT_EQ(Find(Mode::half_block, 'a'), Find(Mode::edit, 'a'));
  EXPECT_NE(Find(Mode::half_block, 0x3920), Find(Mode::edit, 0x3920)) << "Space paints";
  EXPECT_NE(Find(Mode::line, tazu::KeyEsc), Find(Mode::edit, tazu::KeyEsc)) << "Esc ends it, not MOX";
  EXPECT_EQ(Find(Mode::lettering, tazu::KeyF7), nullptr);
  EXPECT_EQ(CodesOf(*Find(Mode::lettering, 'Q')), std::vector<unsigned>{kCharacterKeys});
}

TEST(Bindings, MoxPrintsTheTableOneBindingALine) {
  const tazu::testing::Result r = tazu::testing::RunCommand({MOX_PATH, "__keys"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, BindingsText());
  std::istringstream lines(r.out);
  std::size_t n = 0;
  for (std::string line; std::getline(lines, line); ++n) {
    ASSERT_LT(n, Bindings().size());
    const Binding& b = Bindings()[n];
    EXPECT_EQ(line, std::string(NameOf(b.mode)) + "\t" + b.key + "\t" + b.words + "\t" + b.group + "\t" +
                        (HeadingOf(b.mode) ? HeadingOf(b.mode) : ""));
  }
  EXPECT_EQ(n, Bindings().size());
}

// The help's pages as a run shows them, F1 then PgDn until the last.
std::vector<tazu::testing::TraceFrame> HelpPagesShown(const std::string& adapter) {
  const std::string folder = testing::Folder("help-" + adapter);
  tazu::testing::TracedRun run =
      Mox(Script(Keys({testing::kNewDesign, {"F1"}, Times(6, "PgDn"), {"Esc", "Esc"}})), {folder + "/h.bin"},
          {"--adapter", adapter});
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  std::vector<tazu::testing::TraceFrame> pages;
  for (const tazu::testing::TraceFrame& f : run.trace.frames) {
    if (f.Text(0).find("MOX, the screen generator: every key") == std::string::npos) continue;
    if (pages.empty() || pages.back().Text(24) != f.Text(24)) pages.push_back(f);
  }
  return pages;
}

// What the help shows, as lines of `mox __keys`: its columns read in turn,
// each row a group's heading, a mode's, a binding (its key, two blanks or
// more, its words) or its words going on in the row below.
std::vector<std::string> BindingsShown(const std::vector<tazu::testing::TraceFrame>& pages) {
  std::set<std::string> groups;
  for (const Binding& b : Bindings()) groups.insert(b.group);
  std::vector<std::string> shown;
  std::string group, key, words;
  Mode mode = Mode::edit;
  auto done = [&] {
    if (!key.empty())
      shown.push_back(std::string(NameOf(mode)) + "\t" + key + "\t" + words + "\t" + group + "\t" +
                      (HeadingOf(mode) ? HeadingOf(mode) : ""));
    key.clear();
  };
  for (const tazu::testing::TraceFrame& page : pages) {
    for (int left : {1, 41}) {
      for (int row = 1; row < 24; ++row) {
        std::string line = page.Text(row, left, left + 37);
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty() && line[0] == ' ' && !key.empty()) {
          words += " " + line.substr(line.find_first_not_of(' '));
          continue;
        }
        done();
        if (groups.count(line) || line == "Mouse") {
          group = line, mode = Mode::edit;
          continue;
        }
        if (line.empty() || group == "Mouse") continue;
        bool heading = false;
        for (Mode m : {Mode::mark, Mode::place, Mode::status_box, Mode::line, Mode::half_block, Mode::lettering,
                       Mode::menu, Mode::block_menu})
          if (line == HeadingOf(m)) mode = m, heading = true;
        if (heading) continue;
        const std::size_t gap = line.find("  ");
        EXPECT_NE(gap, std::string::npos) << "neither a heading nor a binding: '" << line << "'";
        if (gap == std::string::npos) continue;
        key = line.substr(0, gap);
        words = line.substr(line.find_first_not_of(' ', gap));
      }
    }
  }
  done();
  return shown;
}

TEST(Help, ShowsEveryBindingAndNoOtherWithinColumn79OnEveryAdapter) {
  std::vector<std::string> table;
  std::istringstream lines(BindingsText());
  for (std::string line; std::getline(lines, line);) table.push_back(line);
  std::sort(table.begin(), table.end());
  for (const std::string adapter : {"mda", "cga", "vga"}) {
    SCOPED_TRACE(adapter);
    const std::vector<tazu::testing::TraceFrame> pages = HelpPagesShown(adapter);
    ASSERT_FALSE(pages.empty()) << "F1 shows the help";
    const std::string last = "Page " + std::to_string(pages.size()) + " of " + std::to_string(pages.size());
    EXPECT_TRUE(pages.size() == 1 || pages.back().Text(24).find(last) != std::string::npos)
        << "PgDn goes to the last page\n"
        << pages.back().Picture();
    for (const tazu::testing::TraceFrame& page : pages)
      for (int row = 0; row < 25; ++row)
        EXPECT_EQ(page.Char(row, 79), ' ') << "row " << row << " reaches the last column\n" << page.Picture();
    std::vector<std::string> shown = BindingsShown(pages), missing, unbound;
    std::sort(shown.begin(), shown.end());
    std::set_difference(table.begin(), table.end(), shown.begin(), shown.end(), std::back_inserter(missing));
    std::set_difference(shown.begin(), shown.end(), table.begin(), table.end(), std::back_inserter(unbound));
    EXPECT_TRUE(missing.empty()) << "bindings the help leaves out:\n" << Lines(missing);
    EXPECT_TRUE(unbound.empty()) << "keys the help names and the table does not bind:\n" << Lines(unbound);
    EXPECT_EQ(shown.size(), table.size()) << "a binding shown twice";
  }
}

// The F2 menu and the block menu are the table's options, in its order.
TEST(Help, TheMenusAreTheTablesOptions) {
  const std::string folder = testing::Folder("menus");
  tazu::testing::TracedRun run =
      Mox(Script({"y", "F2", "Esc", "F9", "Enter", "Esc", "Esc"}), {folder + "/m.bin"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  struct Case {
    Mode mode;
    const char* title;
    int top, left;  // the window's corner
  } cases[] = {{Mode::menu, " MOX ", 2, 24}, {Mode::block_menu, " Block ", 4, 56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const int open = run.trace.Find(
        [&](const tazu::testing::TraceFrame& f) { return f.Shows(c.top, c.left + 2, c.title); });
    ASSERT_GE(open, 0);
    const tazu::testing::TraceFrame& f = run.trace.frames[static_cast<std::size_t>(open)];
    int row = c.top + 1;
    for (const Binding* b : BindingsOf(c.mode))
      EXPECT_TRUE(f.Shows(row++, c.left + 2, b->words)) << f.Picture();
  }
}

}  // namespace
}  // namespace mox::app
