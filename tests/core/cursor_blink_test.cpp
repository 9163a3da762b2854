// INT 10h functions 02h (the cursor's place) and 1003h (blink or bright
// backgrounds): where the BIOS keeps them, what a mode set does to them,
// and the screen version the front ends watch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc.h"
#include "support/machine_fixture.h"

namespace pc {
namespace {

using tazu::testing::MachineTest;

Byte ModeSelect(const Machine& m) { return m.memory().Read(Memory::Linear(0x40, 0x65)); }

TEST_F(MachineTest, TheCursorPlaceIsKeptAt0450hColumnThenRow) {
  machine().RecordCalls(true);
  BiosSetCursorPosition(12, 40);
  EXPECT_EQ(machine().calls(), std::vector<std::string>{"int10 cursor_pos 0C28"});
  EXPECT_EQ(machine().memory().ReadWord(0x40, 0x50), 0x0C28);
  EXPECT_EQ(machine().CursorRow(), 12);
  EXPECT_EQ(machine().CursorColumn(), 40);
  // Any byte is kept as given: the BIOS does not check it either.
  BiosSetCursorPosition(200, 255);
  EXPECT_EQ(machine().CursorRow(), 200);
  EXPECT_EQ(machine().CursorColumn(), 255);
  BiosSetVideoMode(3);
  EXPECT_EQ(machine().CursorRow(), 0);
  EXPECT_EQ(machine().CursorColumn(), 0);
}

TEST_F(MachineTest, BlinkIsBit5Of0465hOnEveryAdapterAndAModeSetTurnsItOn) {
  struct Case {
    Adapter adapter;
    int mode;
    Byte mode_select;  // as the mode set leaves it
  } cases[] = {
      {Adapter::mda, -1, 0x29}, {Adapter::cga, -1, 0x29}, {Adapter::cga, 2, 0x2D},
      {Adapter::ega, -1, 0x29}, {Adapter::vga, -1, 0x29}, {Adapter::vga, 1, 0x28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AdapterName(c.adapter)) + " mode " + std::to_string(c.mode));
    MachineConfig config;
    config.adapter = c.adapter;
    config.mode = c.mode;
    Boot(config);
    EXPECT_EQ(ModeSelect(machine()), c.mode_select);
    EXPECT_TRUE(machine().Blink());
    machine().RecordCalls(true);
    BiosSetBlink(false);
    EXPECT_EQ(machine().calls(), std::vector<std::string>{"int10 blink 0"});
    EXPECT_FALSE(machine().Blink());
    EXPECT_EQ(ModeSelect(machine()), c.mode_select & ~0x20);
    BiosSetBlink(true);
    EXPECT_TRUE(machine().Blink());
    EXPECT_EQ(ModeSelect(machine()), c.mode_select);
    BiosSetBlink(false);
    BiosSetVideoMode(BiosGetVideoMode());
    EXPECT_TRUE(machine().Blink());
  }
}

TEST_F(MachineTest, AGraphicsModeHasNoBrightBackgroundsToShow) {
  MachineConfig config;
  config.adapter = Adapter::cga;
  config.mode = 6;  // its mode-select value has bit 5 clear
  Boot(config);
  EXPECT_EQ(ModeSelect(machine()), 0x1E);
  EXPECT_TRUE(machine().Blink());
}

TEST_F(MachineTest, OnlyAChangeOfBlinkMovesTheScreenVersion) {
  std::uint64_t v = machine().ScreenVersion();
  BiosSetBlink(true);
  EXPECT_EQ(machine().ScreenVersion(), v);
  BiosSetBlink(false);
  EXPECT_GT(machine().ScreenVersion(), v);
  v = machine().ScreenVersion();
  BiosSetBlink(false);
  EXPECT_EQ(machine().ScreenVersion(), v);
}

}  // namespace
}  // namespace pc
