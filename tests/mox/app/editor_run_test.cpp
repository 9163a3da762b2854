// Whole editing runs of MOX on the headless machine, driven by keys and
// the mouse as a user drives it; the files it writes are held against the
// same edits made with the editing logic itself.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "mox/editor/cursor.h"
#include "mox/editor/sidefile.h"
#include "mox/editor/symbols.h"
#include "mox/formats/bin.h"
#include "mox/formats/files.h"
#include "mox/formats/sauce.h"
#include "tests/mox/app/editing.h"
#include "tests/mox/editor/designs.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using testing::Keys;
using testing::Saved;
using testing::Mox;
using testing::Saved;
using testing::Script;
using testing::Showed;
using testing::Times;
using testing::Typed;

// Marking the block from (2, 2) to (5, 12) with the keyboard, from its
// top-left corner: F9, then the arrows, and Enter opens the block menu.
std::vector<std::string> MarkFromTopLeft() {
  return Keys({{"F9"}, Times(3, "Down"), Times(10, "Right"), {"Enter"}});
}
std::vector<std::string> BackToTopLeft() { return Keys({Times(3, "Up"), Times(10, "Left")}); }

TEST(EditorRun, ANewDesignEditedWithTheKeysIsSavedCellForCellWithItsSauce) {
  const std::string folder = testing::Folder("edit-keys");
  const std::string file = folder + "/art.bin";
  const std::vector<std::string> keys = Keys({
      testing::kNewDesign,
      {"F2", "B", "1"},  // the background: blue
      Typed("Hi"),
      {"F3", "a"},                          // a text, then group I's symbol under 'a'
      {"Enter", "Down", "Right", "Right"},  // to (2, 2)
      MarkFromTopLeft(),
      {"B", "1"},  // a single-line box
      BackToTopLeft(),
      MarkFromTopLeft(),
      {"C", "Right", "Enter"},  // recoloured: 17h becomes 1Fh
      BackToTopLeft(),
      MarkFromTopLeft(),
      {"S", "R"},  // its recoloured shadow
      BackToTopLeft(),
      MarkFromTopLeft(),
      {"M"},
      Times(20, "Right"),
      Times(5, "Down"),
      {"Enter"},  // to (7, 22)
      MarkFromTopLeft(),
      {"O"},
      Times(30, "Right"),
      {"Enter"},         // a copy at (7, 52)
      {"Ctrl-Z"},        // the copy undone
      {"Alt-S", "Esc"},  // saved, and MOX ends at once
  });
  tazu::testing::TracedRun run = Mox(Script(keys), {file});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_FALSE(Showed(run.trace, "Save art.bin?")) << "nothing was left unsaved";

  // The same edits made with the editing logic.
  Document want;
  want.SetBackground(1);
  Cursor at;
  for (char c : std::string("Hi")) at = Type(want, at, static_cast<std::uint8_t>(c), 0x17, false);
  Type(want, at, SymbolFor(SymbolGroup::one, 'a'), 0x17, false);
  const Rect block{2, 2, 5, 12};
  want.DrawBox(block, 1, 0x17);
  want.Recolour(block, 0x1F);
  want.DrawShadow(block, 0);
  want.Move(block, 7, 22);
  want.Copy({7, 22, 10, 32}, 7, 52);
  want.Undo();

  const Design saved = Saved(file);
  EXPECT_EQ(saved.canvas.rows, 25);
  EXPECT_EQ(saved.canvas.cells, want.canvas().cells);
  // The file: the cells, 1Ah, then a SAUCE record of a screen 80 wide.
  const std::string bytes = ReadFile(file);
  ASSERT_EQ(bytes.size(), 4000u + 1 + kSauceBytes);
  EXPECT_EQ(bytes[4000], kEndOfFile);
  std::string_view content;
  Sauce sauce;
  ASSERT_TRUE(SplitSauce(bytes, &content, &sauce));
  EXPECT_EQ(sauce.data_type, kBinaryText);
  EXPECT_EQ(sauce.file_type, 40);
  EXPECT_EQ(sauce.info.date.size(), 8u);
  EXPECT_EQ(bytes.compare(bytes.size() - kSauceBytes, 7, "SAUCE00"), 0);
  // Beside it, what the cells do not say: the background and the frames.
  Extras extras;
  std::string error;
  ASSERT_TRUE(LoadSideFile(SideFilePath(file), saved.canvas, &extras, &error)) << error;
  EXPECT_EQ(extras.background, 0x17);
  EXPECT_EQ(extras.frames, want.extras().frames);
  EXPECT_FALSE(testing::Exists(folder + "/state/mox/autosave")) << "no autosave is left behind a save";
}

TEST(EditorRun, TheMouseMarksPicksSymbolsMovesTheStatusBoxAndChoosesFromMenus) {
  const std::string folder = testing::Folder("edit-mouse");
  const std::string file = folder + "/mouse.bin";
  const std::vector<std::string> keys = {
      "y",  // a new design
      "LeftDown@10:3",
      "LeftUp@10:3",  // the cursor to (3, 10)
      "LeftDown@6:23",
      "LeftUp@6:23",  // the standard set's 'C' (column 4 + 2)
      "LeftDown@2:23",
      "LeftUp@2:23",  // the symbol selection icon: group I
      "LeftDown@7:23",
      "LeftUp@7:23",  // its symbol under 'D'
      "LeftDown@5:6",
      "Move@9:7",
      "Move@20:9",
      "LeftUp@20:9",  // a block dragged out, (6, 5)-(9, 20)
      "LeftDown@58:5",
      "LeftUp@58:5",  // "Box" in the block menu
      "LeftDown@22:6",
      "LeftUp@22:6",  // box type 0
      "LeftDown@30:20",
      "Move@40:15",
      "LeftUp@40:15",  // the status box dragged by its title
      "Esc",
      "n",  // quit without saving
  };
  tazu::testing::TracedRun run = Mox(Script(keys), {file});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(Showed(run.trace, "Save mouse.bin? (Y/N/Esc)"));
  EXPECT_FALSE(testing::Exists(file)) << "N quits without saving";
  // The last screen before the question: the design under the moved box.
  const int asked = run.trace.Find([](const tazu::testing::TraceFrame& f) {
    return f.Text(11).find("Save mouse.bin?") != std::string::npos;
  });
  ASSERT_GT(asked, 0);
  const tazu::testing::TraceFrame& f = run.trace.frames[static_cast<std::size_t>(asked - 1)];
  EXPECT_EQ(f.Char(3, 10), 'C') << f.Picture();
  EXPECT_EQ(f.Char(3, 11), SymbolFor(SymbolGroup::one, 'D'));
  EXPECT_EQ(f.Char(6, 5), 0xC9) << "a double-line box around the block dragged";
  EXPECT_EQ(f.Char(9, 20), 0xBC);
  EXPECT_EQ(f.Char(6, 12), 0xCD);
  EXPECT_TRUE(f.Shows(15, 34, " STATUS BOX ")) << "dragged ten columns right and five rows up\n"
                                               << f.Picture();
  EXPECT_TRUE(f.Shows(16, 12, "CURSOR 9  20")) << f.Picture();
  EXPECT_TRUE(f.Shows(16, 26, "MOUSE 15 40")) << f.Picture();
}

// Each block operation from the block menu gives what the same command
// gives the editing logic, on a block (2, 2)-(5, 12) holding text.
TEST(EditorRun, EachBlockOperationFromTheMenu) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // after the block menu opens
    std::function<void(Document&, const Rect&)> want;
  } cases[] = {
      {"fill", {"F", "#"}, [](Document& d, const Rect& b) { d.Fill(b, '#', 0x07); }},
      {"fill from the table",
       {"F", "F4", "B", "2", "Enter"},
       [](Document& d, const Rect& b) { d.Fill(b, 0xB2, 0x07); }},
      {"erase", {"E"}, [](Document& d, const Rect& b) { d.Erase(b); }},
      {"flip left-right", {"L"}, [](Document& d, const Rect& b) { d.FlipLeftRight(b); }},
      {"flip up-down", {"U"}, [](Document& d, const Rect& b) { d.FlipUpDown(b); }},
      {"a solid shadow", {"S", "S"}, [](Document& d, const Rect& b) { d.DrawShadow(b, 0x07); }},
      {"a window",
       {"W", "3", "F10"},
       [](Document& d, const Rect& b) { d.MakeWindow(b, 3, 0x07, true, false, true); }},
      {"a window, no flags",
       {"W", "1", "Backspace", "N", "Tab", "Tab", "Backspace", "N", "Enter"},
       [](Document& d, const Rect& b) { d.MakeWindow(b, 1, 0x07, false, false, false); }},
      {"a box given up", {"B", "Esc"}, [](Document&, const Rect&) {}},
  };
  const Rect block{2, 2, 5, 12};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testing::Folder("block");
    const std::string file = folder + "/b.bin";
    Document want;
    const char* lines[] = {"[/ab\\>", "\xDA\xC4\xBF", "", "\xDD\xDF!"};
    for (int row = 0; row < 4; ++row)
      for (std::size_t i = 0; i < std::strlen(lines[row]); ++i)
        want.Write(2 + row, 3 + static_cast<int>(i), static_cast<std::uint8_t>(lines[row][i]), 0x1E, false);
    tazu::testing::WriteFile(file, WriteBin(want.design()));
    c.want(want, block);
    const std::vector<std::string> keys = Keys({Times(2, "Down"),
                                                Times(2, "Right"),
                                                {"F9"},
                                                Times(3, "Down"),
                                                Times(10, "Right"),
                                                {"Enter"},
                                                c.keys,
                                                {"Alt-S", "Esc", "y"}});
    tazu::testing::TracedRun run = Mox(Script(keys), {file});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(Saved(file).canvas.cells, want.canvas().cells) << run.trace.frames.back().Picture();
  }
}

// The current colour set by keys and from the chart, then typed with.
TEST(EditorRun, ColoursComeFromKeysAndTheChart) {
  struct Case {
    std::vector<std::string> keys;
    std::uint8_t attribute;
  } cases[] = {
      {{}, 0x07},
      {{"F7"}, 0x08},                         // the next foreground
      {{"F8", "F8"}, 0x27},                   // the background after the next
      {{"Alt-I"}, 0x0F},                      // bright
      {{"Alt-K"}, 0x87},                      // bit 7
      {{"F5", "Right", "Enter"}, 0x0F},       // the chart: the bright half of the pair
      {{"F5", "Up", "Left", "Enter"}, 0x7E},  // up a row, left round to the last pair
      {{"F5", "b", "Enter"}, 0x87},           // B switches the chart to bit 7's half
      {{"F5", "Right", "Esc"}, 0x07},         // given up
      {{"F6"}, 0x4E},                         // picked up from the cell under the cursor
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const std::string folder = testing::Folder("colour" + std::to_string(n++));
    const std::string file = folder + "/c.bin";
    Design design;
    design.canvas.at(0, 0) = MakeCell('o', 0x4E);
    tazu::testing::WriteFile(file, WriteBin(design));
    tazu::testing::TracedRun run = Mox(Script(Keys({c.keys, {"x", "Alt-S", "Esc"}})), {file});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(Saved(file).canvas.at(0, 0), MakeCell('x', c.attribute));
  }
}

// Esc with unsaved changes asks first: Y or y (or Alt-Y, which a terminal
// sends for Esc and y together) saves and quits, N or n (Alt-N) quits,
// Esc goes back, any other key is ignored.
TEST(EditorRun, EscAsksBeforeItQuitsWithUnsavedWork) {
  struct Case {
    std::vector<std::string> answer;
    bool saved;
  } cases[] = {
      {{"y"}, true},
      {{"Y"}, true},
      {{"Alt-Y"}, true},
      {{"n"}, false},
      {{"N"}, false},
      {{"Alt-N"}, false},
      {{"q", "Space", "n"}, false},
      {{"Esc", "Esc", "y"}, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.front());
    const std::string folder = testing::Folder("quit" + std::to_string(n++));
    const std::string file = folder + "/q.bin";
    tazu::testing::TracedRun run = Mox(Script(Keys({testing::kNewDesign, {"x", "Esc"}, c.answer})), {file});
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_TRUE(Showed(run.trace, "Save q.bin? (Y/N/Esc)"));
    EXPECT_EQ(testing::Exists(file), c.saved);
    if (c.saved) {
      EXPECT_EQ(Saved(file).canvas.at(0, 0), MakeCell('x', 0x07));
    }
  }
}

// Esc that answers the question keeps the design, and the question goes
// from the screen: the design shows whole while typing goes on.
TEST(EditorRun, TheQuestionGivenUpWithEscLeavesTheScreen) {
  const std::string folder = testing::Folder("quit-esc");
  tazu::testing::TracedRun run =
      Mox(Script(Keys({testing::kNewDesign, {"x", "Esc", "Esc"}, Typed("ab"), {"Esc", "n"}})),
          {folder + "/q.bin"});
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  const int typed = run.trace.Find([](const tazu::testing::TraceFrame& f) {
    for (int row = 1; row < 25; ++row)
      if (f.Text(row).find("Save q.bin?") != std::string::npos) return false;
    return f.Text(0).rfind("xab", 0) == 0;
  });
  EXPECT_GE(typed, 0) << run.trace.frames.back().Picture();
}

TEST(EditorRun, UnsavedWorkIsOfferedBackAfterTheRunIsCutShort) {
  const std::string folder = testing::Folder("autosave-run");
  const std::string file = folder + "/kept.bin";
  // The run ends in the middle, as a kill ends it, two seconds after the edits.
  tazu::testing::TracedRun cut = Mox(Script(Keys({testing::kNewDesign,
                                                  Typed("Lost?"),
                                                  {"Enter", "F9", "Down"},
                                                  Times(4, "Right"),
                                                  {"Enter", "B", "0"}})),
                                     {file}, {"--until", "4"});
  ASSERT_EQ(cut.result.status, 0) << cut.result.err;
  ASSERT_FALSE(testing::Exists(file));
  // Opened again, a new design still: the work is offered back, taken, and
  // saved at the quit.
  tazu::testing::TracedRun back = Mox(Script(Keys({testing::kNewDesign, {"y", "Esc", "y"}})), {file});
  ASSERT_EQ(back.result.status, 0) << back.result.err;
  EXPECT_TRUE(Showed(back.trace, "Unsaved work on kept.bin was kept: take it back? (Y/N)"));
  const Design saved = Saved(file);
  EXPECT_EQ(CharacterOf(saved.canvas.at(0, 0)), 'L');
  EXPECT_EQ(CharacterOf(saved.canvas.at(1, 4)), 0xBB) << "the box drawn under the text";
  // Refused, it is gone and the file stays as saved.
  tazu::testing::TracedRun cut2 = Mox(Script({"Z"}), {file}, {"--until", "3"});
  ASSERT_EQ(cut2.result.status, 0);
  tazu::testing::TracedRun refused = Mox(Script({"n", "Esc"}), {file});
  ASSERT_EQ(refused.result.status, 0) << refused.result.err;
  EXPECT_EQ(CharacterOf(Saved(file).canvas.at(0, 0)), 'L');
  tazu::testing::TracedRun again = Mox(Script({"Esc"}), {file});
  EXPECT_EQ(again.result.status, 0);
  EXPECT_FALSE(Showed(again.trace, "Unsaved work")) << "a refused autosave is not offered twice";
}

// A script's keys seconds apart, each edit followed by its pause and an
// autosave due: a run cut short leaves the last of them aside, however
// quickly the host ran it; one that quit giving the work up leaves none.
TEST(EditorRun, SlowKeysLeaveTheirLastWorkAsideUnlessGivenUp) {
  struct Case {
    const char* name;
    std::vector<std::string> end;
    bool offered;
  } cases[] = {
      {"cut", {}, true},              // the run ends at --until, 3 s after the last key
      {"quit", {"Esc", "n"}, false},  // Esc, and the work not saved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = testing::Folder("slow" + std::string(c.name)) + "/slow.bin";
    const std::vector<std::string> keys = Keys({testing::kNewDesign, Typed("a key a pause"), c.end});
    const std::string until = std::to_string(0.5 + 5.0 * static_cast<double>(keys.size()) + 3);
    tazu::testing::TracedRun slow = Mox(Script(keys, 0.5, 5), {file}, {"--until", until});
    ASSERT_EQ(slow.result.status, 0) << slow.result.err;
    ASSERT_FALSE(testing::Exists(file));
    // Opened again: a new design, the work taken back if offered, saved.
    tazu::testing::TracedRun next = Mox(Script(Keys({testing::kNewDesign, {"y", "Alt-S", "Esc"}})), {file});
    ASSERT_EQ(next.result.status, 0) << next.result.err;
    EXPECT_EQ(Showed(next.trace, "Unsaved work on slow.bin was kept: take it back? (Y/N)"), c.offered);
    const Design saved = Saved(file);
    std::string row;
    for (int column = 0; column < 13; ++column)
      row += static_cast<char>(CharacterOf(saved.canvas.at(0, column)));
    EXPECT_EQ(row, c.offered ? "a key a pause" : "y            ");
  }
}

// A block made a menu is tried out with the library's MouseMenu, one made
// a form with its Fields, on the design without the status box, and what
// was chosen or typed is said.
TEST(EditorRun, MenusAndFormsMadeOfBlocksAreTriedOut) {
  struct Case {
    const char* name;
    int screen;  // of the demonstration's
    Rect block;
    const char* make;
    std::vector<std::string> answer;
    std::function<bool(const tazu::testing::TraceFrame&)> trying;
    std::string said;
  } cases[] = {
      {"menu",
       3,
       {7, 32, 17, 45},
       "N",
       {"Down", "Enter"},
       [](const tazu::testing::TraceFrame& f) {
         return f.Attr(8, 32) == 0x70;
       },  // the bar on the first option
       "Option 2 chosen: Save File"},
      {"form",
       4,
       {7, 14, 17, 69},
       "R",
       Keys({Typed("Ann"), {"F10"}}),
       [](const tazu::testing::TraceFrame& f) { return f.Shows(8, 27, "Ann"); },  // typed in the first field
       "Ended, the first field holds \"Ann\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testing::Folder(std::string("try") + c.name);
    const std::string file = folder + "/" + c.name + ".bin";
    tazu::testing::WriteFile(file,
                             WriteBin(Design{mox::testing::NamedDemoScreens()[c.screen].canvas, {}, {}, {}}));
    const int down = c.block.bottom - c.block.top, right = c.block.right - c.block.left;
    const std::vector<std::string> mark =
        Keys({{"F9"}, Times(down, "Down"), Times(right, "Right"), {"Enter"}});
    const std::vector<std::string> keys = Keys({Times(c.block.top, "Down"),
                                                Times(c.block.left, "Right"),
                                                mark,
                                                {c.make, "F10"},
                                                Times(down, "Up"),
                                                Times(right, "Left"),
                                                mark,
                                                {"T"},
                                                c.answer,
                                                {"Space", "Esc", "n"}});
    tazu::testing::TracedRun run = Mox(Script(keys), {file});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const int trying = run.trace.Find(c.trying);
    ASSERT_GE(trying, 0) << run.trace.frames.back().Picture();
    EXPECT_FALSE(run.trace.frames[static_cast<std::size_t>(trying)].Shows(20, 24, " STATUS BOX "));
    EXPECT_TRUE(Showed(run.trace, c.said)) << run.trace.frames.back().Picture();
  }
}

TEST(EditorRun, ATallerDesignScrollsWithTheCursor) {
  const std::string folder = testing::Folder("tall");
  const std::string file = folder + "/tall.bin";
  Design design;
  design.canvas.Resize(60);
  design.canvas.at(59, 3) = MakeCell('Z', 0x1E);
  tazu::testing::WriteFile(file, WriteBin(design));
  tazu::testing::TracedRun run = Mox(Script(Keys({{"PgDn", "PgDn", "PgDn", "Esc"}})), {file});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const tazu::testing::TraceFrame& last = run.trace.frames[run.trace.frames.size() - 2];
  EXPECT_EQ(last.Cell(24, 3), 0x1E5A) << "row 59 at the foot of the view\n" << last.Picture();
  EXPECT_TRUE(last.Shows(1, 2, "CURSOR 59 0")) << "the box out of the cursor's way, at the top";
}

// Keys a long pause apart: after each MOX reads the clock until its caption
// has gone and its unsaved work is put aside, then only looks at the
// keyboard, and the headless machine moves on to the next key in a step. A
// session typed 5 s a key leaves the same design and screen as the same
// keys a twentieth of a second apart.
TEST(EditorRun, KeysFiveSecondsApartLeaveWhatTheSameKeysQuickerLeave) {
  const std::vector<std::string> keys = Keys({{"y"},  // a new design
                                              {"F2", "B", "1"},
                                              Typed("slow or quick"),
                                              {"Enter", "Down", "Right"},
                                              MarkFromTopLeft(),
                                              {"B", "2"},
                                              Typed("x"),
                                              {"Alt-S", "Enter"}});
  std::string saved[2], screen[2];
  for (int slow : {0, 1}) {
    const double gap = slow ? 5 : 0.05;
    const std::string folder = testing::Folder(slow ? "slow" : "quick");
    std::string script;
    for (std::size_t i = 0; i < keys.size(); ++i)
      script += (i ? "," : "") + std::to_string(0.5 + gap * static_cast<double>(i)) + "=" + keys[i];
    const std::string until = std::to_string(0.5 + gap * static_cast<double>(keys.size()) + 3);
    tazu::testing::TracedRun run = Mox(script, {folder + "/art.bin"}, {"--until", until});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    saved[slow] = ReadFile(folder + "/art.bin");
    screen[slow] = run.trace.frames.back().cells;
    ASSERT_FALSE(saved[slow].empty()) << run.trace.frames.back().Picture();
  }
  EXPECT_EQ(saved[1], saved[0]);
  EXPECT_EQ(screen[1], screen[0]);
}

}  // namespace
}  // namespace mox
