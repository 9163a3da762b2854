// What MOX says, in whole headless runs: each message on a line of its own
// for a few seconds, with the status box shown or hidden; what the hidden
// box would show, in its corner; a command that cannot act on the block,
// and a block marked with marking's own keys.
#include <gtest/gtest.h>

#include "mox/formats/bin.h"
#include "mox/formats/files.h"
#include "tests/mox/app/editing.h"
#include "tests/mox/editor/designs.h"

namespace mox {
namespace {

using tazu::testing::TraceFrame;
using testing::Keys;
using testing::Mox;
using testing::Saved;
using testing::Script;
using testing::Times;
using testing::Typed;

// The first frame whose row shows the text from the column in black on
// grey, from the column before it to the row's end: a message on its line.
int MessageAt(const tazu::testing::Trace& trace, int row, int column, const std::string& text) {
  return trace.Find([&](const TraceFrame& f) {
    return f.Shows(row, column, text) && f.AttrsAre(0x70, row, column - 1, row, 79);
  });
}

TEST(MoxSays, EachShowsOnALineOfItsOwnWithTheBoxShownOrHidden) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // on a new design m.bin
    std::string message;
    int hidden_column = 1;  // where it begins with the box hidden: after the corner's tag, on the same row
  } cases[] = {
      {"saved", {"x", "Alt-S"}, "Saved m.bin"},
      {"a new design", {}, "A new design"},
      {"a symbol group", {"F3"}, "Symbol Group I", 17},
      {"blink", {"Alt-B"}, "Bright backgrounds"},
      {"a menu",
       Keys({Typed("One"),
             {"Enter"},
             Typed("Two"),
             {"Enter"},
             Typed("Three"),
             {"Up", "Up", "Home"},
             {"F9", "Down", "Down"},
             Times(5, "Right"),
             {"Enter", "N", "F10"}}),
       "A menu of 3 options"},
      {"an insert refused", Keys({Times(79, "Right"), {"x", "Home", "Ins", "y"}}),
       "No room to insert: no blank is left at the row's end", 6},
  };
  for (bool hidden : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (hidden ? ", the box hidden" : ", the box shown"));
      const std::string folder = testing::Folder("said");
      std::vector<std::string> keys =
          Keys({testing::kNewDesign, hidden ? std::vector<std::string>{"F10"} : std::vector<std::string>{},
                c.keys});
      // The last key at 0.5 + 0.1 (n - 1) s; the run goes on 5 s after it.
      const double last = 0.5 + 0.1 * static_cast<double>(keys.size() - 1);
      tazu::testing::TracedRun run =
          Mox(Script(keys), {folder + "/m.bin"}, {"--until", std::to_string(last + 5)});
      ASSERT_EQ(run.result.status, 0) << run.result.err;
      // The box at the foot: the line above it; hidden, the last row.
      const int row = hidden ? 24 : 19;
      const int column = hidden ? c.hidden_column : 1;
      const int shown = MessageAt(run.trace, row, column, c.message);
      ASSERT_GE(shown, 0) << run.trace.frames.back().Picture();
      const TraceFrame& f = run.trace.frames[static_cast<std::size_t>(shown)];
      EXPECT_EQ(f.Shows(20, 24, " STATUS BOX "), !hidden) << f.Picture();
      // A few seconds, then the line is the design's again.
      const int gone =
          run.trace.Find([&](const TraceFrame& g) { return !g.Shows(row, column, c.message); }, shown);
      ASSERT_GT(gone, shown) << run.trace.frames.back().Picture();
      const std::uint64_t lasted = run.trace.frames[static_cast<std::size_t>(gone)].t - f.t;
      EXPECT_GE(lasted, 2900000u);
      EXPECT_LE(lasted, 3200000u);
    }
  }
}

// The message line keeps off the cursor's row and the box.
TEST(MoxSays, TheMessageLineStepsOutOfTheCursorsWay) {
  struct Case {
    std::vector<std::string> keys;  // before the save
    int row;
  } cases[] = {
      {Times(19, "Down"), 0},  // above the box the cursor's row, below it the screen's end
      {Times(5, "Down"), 19},
      {Keys({{"F10"}, Times(24, "Down")}), 0},
      {Keys({Times(22, "Down")}), 5},  // the box at the top, out of the cursor's way: below it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string folder = testing::Folder("line");
    const std::string file = folder + "/l.bin";
    tazu::testing::WriteFile(file, WriteBin(Design{}));
    tazu::testing::TracedRun run = Mox(Script(Keys({c.keys, {"x", "Alt-S", "Esc"}})), {file});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_GE(MessageAt(run.trace, c.row, 1, "Saved l.bin"), 0) << run.trace.frames.back().Picture();
  }
}

// With the box hidden, its corner of the screen says what it would: the
// mode and a symbol group other than the letters; out of the cursor's way.
TEST(MoxSays, TheHiddenBoxsCornerShowsTheModeAndTheSymbolGroup) {
  struct Case {
    std::vector<std::string> keys;  // after F10
    int row;
    std::string tag;  // at column 0; empty: none
  } cases[] = {
      {{}, 24, ""},
      {{"F3"}, 24, " Symbol Group I "},
      {{"F3", "F3", "F3"}, 24, " Symbol Group III "},
      {{"F3", "F3", "F3", "F3"}, 24, ""},  // the letters again
      {{"Ins"}, 24, " INS "},
      {{"Ins", "F3", "F3"}, 24, " INS  Symbol Group II "},
      {{"F9"}, 24, " MARK "},
      {Keys({Times(24, "Down"), {"F3"}}), 0, " Symbol Group I "},  // the cursor on the last row, under it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::string folder = testing::Folder("corner");
    // The keys, then 4 s for the messages to go.
    std::vector<std::string> keys = Keys({testing::kNewDesign, {"F10"}, c.keys});
    const double last = 0.5 + 0.1 * static_cast<double>(keys.size() - 1);
    tazu::testing::TracedRun run =
        Mox(Script(keys), {folder + "/c.bin"}, {"--until", std::to_string(last + 4)});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const TraceFrame& f = run.trace.frames.back();
    if (c.tag.empty()) {
      EXPECT_EQ(f.Text(24), std::string(80, ' ')) << f.Picture();
      continue;
    }
    EXPECT_TRUE(f.Shows(c.row, 0, c.tag)) << f.Picture();
    EXPECT_TRUE(f.AttrsAre(0x30, c.row, 0, c.row, static_cast<int>(c.tag.size()) - 1)) << f.Picture();
    EXPECT_EQ(f.Char(c.row, static_cast<int>(c.tag.size())), ' ');
  }
}

// A block marked with marking's own keys from the cursor at (3, 20), then
// boxed: its corners where the keys took them.
TEST(Marking, ItsKeysTakeTheCornerToTheEdgesOfTheRowTheViewTheTextAndTheFrame) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // after F9
    Rect block;
  } cases[] = {
      {"Home, PgUp: the first column and the top row", {"Home", "PgUp"}, {0, 0, 3, 20}},
      {"End, PgDn: the last column and the bottom row", {"End", "PgDn"}, {3, 20, 24, 79}},
      {"Tab, Tab, Shift-Tab", {"Tab", "Tab", "Shift-Tab", "Down"}, {3, 20, 4, 24}},
      {"Ctrl-Right to the text's ends, Ctrl-Down to the frame",
       {"Ctrl-Right", "Ctrl-Right", "Ctrl-Down"},
       {3, 20, 9, 26}},
      {"Ctrl-Left to the frame's side", {"Ctrl-Left", "Down"}, {3, 10, 4, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testing::Folder("mark");
    const std::string file = folder + "/k.bin";
    // A frame from (1, 10) to (9, 40), "Hello" at (3, 22)-(3, 26).
    Document d;
    d.DrawBox({1, 10, 9, 40}, 1, 0x07);
    for (int i = 0; i < 5; ++i) d.Write(3, 22 + i, static_cast<std::uint8_t>("Hello"[i]), 0x07, false);
    tazu::testing::WriteFile(file, WriteBin(d.design()));
    const std::vector<std::string> keys =
        Keys({Times(3, "Down"), Times(20, "Right"), {"F9"}, c.keys, {"Enter", "B", "0", "Alt-S", "Esc"}});
    tazu::testing::TracedRun run = Mox(Script(keys), {file});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    Document want(d.design());
    want.DrawBox(c.block, 0, 0x07);
    EXPECT_EQ(Saved(file).canvas.cells, want.canvas().cells) << run.trace.frames.back().Picture();
  }
}

// Box on a block one column wide says so, and asks nothing.
TEST(MoxSays, ABlockCommandThatCannotActSaysWhy) {
  struct Case {
    std::vector<std::string> mark;  // after F9
    const char* command;
    std::string said;
  } cases[] = {
      {Times(4, "Down"), "B", "A box needs two columns at least: the block has one"},
      {Times(4, "Right"), "W", "A window needs two rows and two columns at least"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string folder = testing::Folder("cannot");
    tazu::testing::TracedRun run =
        Mox(Script(Keys({testing::kNewDesign, {"F9"}, c.mark, {"Enter", c.command}, {"Space", "Esc"}})),
            {folder + "/o.bin"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const int said =
        run.trace.Find([&](const TraceFrame& f) { return f.Text(11).find(c.said) != std::string::npos; });
    ASSERT_GE(said, 0) << run.trace.frames.back().Picture();
    EXPECT_FALSE(testing::Showed(run.trace, "Box type")) << "nothing asked";
    EXPECT_FALSE(testing::Exists(folder + "/o.bin")) << "nothing changed, nothing to save";
  }
}

}  // namespace
}  // namespace mox
