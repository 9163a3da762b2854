// MouseMenu: what it draws, every key it answers, the mouse, and keys
// typed ahead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted.h"
#include "tazu.h"

namespace tazu {
namespace {

constexpr unsigned kColor = 0x02, kBar = 0x30, kKey = 0x0A, kInside = 0x0E;

// The demonstration's menu: five options a row apart, the bar across the
// inside of a box whose columns are 31-46.
const MenuOpt kOptions[] = {
    {8, 34, "Load File ", 'L'},  {10, 34, "Save File ", 'S'}, {12, 34, "Print File", 'P'},
    {14, 34, "New       ", 'N'}, {16, 34, "Exit      ", 'E'},
};
const int kRows[] = {8, 10, 12, 14, 16};

class MenuTest : public testing::ScriptedTest {
 protected:
  void Panel() {
    Cls(0x17, 0, 0, 24, 79);
    Cls(kInside, 6, 31, 18, 46);
    Box(kColor, 2, 6, 31, 18, 46);
  }
  int Menu(unsigned top = 7, unsigned bottom = 17) {
    Panel();
    machine().RecordCalls(true);
    return MouseMenu(kColor, kBar, kKey, 5, kOptions, 32, 44, top, bottom);
  }
  // The row the bar is on: every Cell of columns 32-44 in the bar's colour.
  int BarRow() {
    int found = -1;
    for (int row = 0; row < 25; ++row) {
      bool all = true;
      for (int c = 32; c <= 44; ++c) all = all && Attr(row, c) == kBar;
      if (all) {
        EXPECT_EQ(found, -1) << "a second bar on row " << row;
        found = row;
      }
    }
    return found;
  }
  // An option's row as drawn with no bar on it.
  void ExpectOption(int i) {
    int row = kRows[i];
    std::string text = kOptions[i].Text;
    EXPECT_EQ(RowText(row, 32, 45), "  " + text + "  ");
    for (int c = 32; c <= 45; ++c) {
      std::size_t at = static_cast<std::size_t>(c - 34);
      bool drawn = c >= 34 && at < text.find_last_not_of(' ') + 1;
      pc::Byte want = !drawn ? kInside : at == text.find(kOptions[i].Key) ? kKey : kColor;
      EXPECT_EQ(Attr(row, c), want) << "row " << row << " column " << c;
    }
  }
};

TEST_F(MenuTest, DrawsTheOptionsUpToTheirLastNonBlankWithTheBarOnTheFirst) {
  BootScript("0.1=Down,0.2=Up,0.3=Esc");
  EXPECT_EQ(Menu(), 0);
  EXPECT_EQ(BarRow(), 8);
  EXPECT_EQ(RowText(8, 32, 44), "  Load File  ");  // the characters under the bar are kept
  for (int i = 1; i < 5; ++i) ExpectOption(i);
  // Between the options, and right of the bar, nothing was touched.
  EXPECT_EQ(Attr(9, 33), kInside);
  EXPECT_EQ(Attr(8, 45), kInside);
}

TEST_F(MenuTest, TheBarPutsBackTheCellsItLeaves) {
  BootScript("0.1=Down,0.2=Down,0.3=Down,0.4=Down,0.5=Esc");
  EXPECT_EQ(Menu(), 0);
  EXPECT_EQ(BarRow(), 16);
  for (int i = 0; i < 4; ++i) ExpectOption(i);
}

TEST_F(MenuTest, EveryKey) {
  struct Case {
    const char* keys;
    int result, bar_row;
  } cases[] = {
      {"0.1=Enter", 1, 8},
      {"0.1=Down,0.2=Enter", 2, 10},
      {"0.1=Up,0.2=Enter", 5, 16},           // wraps to the last
      {"0.1=End,0.2=Down,0.3=Enter", 1, 8},  // and back to the first
      {"0.1=End,0.2=Enter", 5, 16},
      {"0.1=End,0.2=Home,0.3=Enter", 1, 8},
      {"0.1=PgDn,0.2=Up,0.3=Enter", 4, 14},
      {"0.1=PgDn,0.2=PgUp,0.3=Enter", 1, 8},
      {"0.1=p", 3, 12},  // a key letter, either case
      {"0.1=P", 3, 12},
      {"0.1=Down,0.2=e", 5, 16},
      {"0.1=Down,0.2=Esc", 0, 10},                   // gives up; the bar stays
      {"0.1=Down,0.2=Ctrl-Break,0.3=Enter", 2, 10},  // 0000h is no key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    BootScript(c.keys);
    EXPECT_EQ(Menu(), c.result);
    EXPECT_EQ(BarRow(), c.bar_row);
    EXPECT_EQ(Beeps(), 0);
  }
}

TEST_F(MenuTest, KeysWithNoMeaningBeepAndChangeNothing) {
  for (const char* key :
       {"x", "Left", "Right", "Tab", "F1", "F10", "Ins", "Del", "Backspace", "Alt-L", "Space"}) {
    SCOPED_TRACE(key);
    BootScript(std::string("0.1=") + key + ",0.5=Enter");
    EXPECT_EQ(Menu(), 1);
    EXPECT_EQ(Beeps(), 1);
  }
}

// Keys waiting when a refusal sounds share its one beep (a paste); one
// typed once the buffer has emptied beeps again.
TEST_F(MenuTest, KeysWaitingWhenARefusalSoundsShareItsBeep) {
  BootScript("0.5=Space,1=Enter");
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(machine().keyboard().Put(0x2D78));  // x
  EXPECT_EQ(Menu(), 1);
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(MenuTest, KeysTypedAheadAreKept) {
  Boot();
  for (pc::Word code : {0x5000, 0x1F73, 0x2D78, 0x1579})  // Down, s, x, y
    ASSERT_TRUE(machine().keyboard().Put(code));
  EXPECT_EQ(Menu(), 2);
  EXPECT_EQ(machine().keyboard().Contents(), (std::vector<pc::Word>{0x2D78, 0x1579}));
}

TEST_F(MenuTest, TheMouse) {
  struct Case {
    const char* script;
    int result, bar_row;
  } cases[] = {
      {"0.1=LeftDown@36:12,0.2=LeftUp@36:12", 3, 12},         // a click chooses
      {"0.1=LeftDown@20:12,0.2=LeftUp@44:14", 4, 14},         // where it is released
      {"0.1=Move@33:14,0.2=Enter", 4, 14},                    // the bar follows the pointer
      {"0.1=Move@33:14,0.2=Move@40:9,0.3=Enter", 4, 14},      // not between options
      {"0.1=Move@45:12,0.2=LeftUp@31:12,0.3=Enter", 1, 8},    // nor beside the bar
      {"0.1=Down,0.2=RightDown@1:1,0.3=RightUp@1:1", 0, 10},  // a right click gives up
      {"0.1=LeftUp@36:9,0.2=LeftUp@36:16", 5, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    BootScript(c.script);
    EXPECT_EQ(Menu(), c.result);
    EXPECT_EQ(BarRow(), c.bar_row);
    EXPECT_TRUE(machine().PointerShown());
  }
}

TEST_F(MenuTest, TheMouseAnswersOnlyInsideTopToBottom) {
  BootScript("0.1=LeftUp@36:8,0.2=Move@36:16,0.3=LeftUp@36:10");
  EXPECT_EQ(Menu(9, 15), 2);
  EXPECT_EQ(BarRow(), 10);
}

TEST_F(MenuTest, AReleaseBeforeTheCallDoesNotCount) {
  BootScript("0.1=LeftDown@36:12,0.2=LeftUp@36:12,1=Enter");
  ASSERT_EQ(MouseInstalled(), 1u);
  SetMouseHandler();
  Delay(50);  // the click comes and goes
  ASSERT_EQ(LeftReleased, 1);
  EXPECT_EQ(Menu(), 1);
}

TEST_F(MenuTest, NoOptionsGiveUpAtOnce) {
  Boot();
  machine().RecordCalls(true);
  EXPECT_EQ(MouseMenu(kColor, kBar, kKey, 0, kOptions, 32, 44, 7, 17), 0);
  EXPECT_TRUE(machine().calls().empty());
}

// Monochrome and retrace-synchronised runs draw the same menu, the latter
// through RetracePoke.
TEST_F(MenuTest, MonochromeAndSynchronisedRuns) {
  struct Case {
    const char* name;
    pc::Adapter adapter;
    bool snow;
  } cases[] = {
      {"vga", pc::Adapter::vga, false}, {"mda", pc::Adapter::mda, false}, {"cga /S", pc::Adapter::cga, true}};
  std::vector<std::string> screens;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::MachineConfig config;
    config.adapter = c.adapter;
    BootScript("0.1=Down,0.2=Down,0.3=Up,0.4=Enter", config);
    VideoSegment();
    if (c.snow) SnowCheck = 1;
    EXPECT_EQ(Menu(), 2);
    EXPECT_EQ(BarRow(), 10);
    std::string screen(reinterpret_cast<const char*>(machine().ShownPage()), pc::kPageBytes);
    screens.push_back(screen);
    int synchronised = 0;
    for (const std::string& call : machine().calls()) synchronised += call == "in 3DA";
    EXPECT_EQ(synchronised > 0, c.snow);
  }
  EXPECT_EQ(screens[1], screens[0]);
  EXPECT_EQ(screens[2], screens[0]);
}

}  // namespace
}  // namespace tazu
