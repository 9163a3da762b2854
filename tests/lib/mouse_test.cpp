// Mouse driver detection, the event handler and its installation.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "support/machine_fixture.h"
#include "tazu.h"

namespace tazu {
namespace {

// The mouse words in their order.
using Words = std::array<std::uint16_t, 15>;

// Gathers the words into one array so a test can compare them all at once. The expected rows in
// the tables below use this order: eight press and release positions, four button flags, then
// movement, column and row.
Words Read() {
  return {LeftPressColumn, LeftPressRow,       LeftReleaseColumn, LeftReleaseRow, RightPressColumn,
          RightPressRow,   RightReleaseColumn, RightReleaseRow,   LeftPressed,    RightPressed,
          LeftReleased,    RightReleased,      MouseMoved,        MouseColumn,    MouseRow};
}

void Fill(std::uint16_t v) {
  LeftPressColumn = LeftPressRow = LeftReleaseColumn = LeftReleaseRow = v;
  RightPressColumn = RightPressRow = RightReleaseColumn = RightReleaseRow = v;
  LeftPressed = RightPressed = LeftReleased = RightReleased = MouseMoved = v;
  MouseColumn = MouseRow = v;
}

// No case expects this value from a store, so a word still holding it was not written.
constexpr std::uint16_t S = 0x5555;  // untouched

class MouseTest : public testing::MachineTest {
 protected:
  void BootWithDriver() {
    pc::MachineConfig config;
    config.mouse = true;
    Boot(config);
  }
};

// Bits 0 to 4 stand for movement, left press, left release, right press and right release. A press
// or release stores its position and sets its own flag while zeroing the opposite one. MouseMoved
// is written on every event, but MouseColumn and MouseRow change only with movement. Pixels are
// divided by 8: 639,199 gives column 79, row 24. With 0x06 both left positions are stored, and the
// later release leaves LeftPressed 0 and LeftReleased 1.
TEST_F(MouseTest, MouseEventRecordsEachBitInOrder) {
  struct Case {
    const char* name;
    unsigned condition, x, y;
    Words after;
  } cases[] = {
      {"movement only", 0x01, 100, 50, {S, S, S, S, S, S, S, S, S, S, S, S, 1, 12, 6}},
      {"left press, no movement", 0x02, 7, 7, {0, 0, S, S, S, S, S, S, 1, S, 0, S, 0, S, S}},
      {"left press and release: the release wins",
       0x06,
       639,
       199,
       {79, 24, 79, 24, S, S, S, S, 0, S, 1, S, 0, S, S}},
      {"right press with movement", 0x09, 8, 16, {S, S, S, S, 1, 2, S, S, S, 1, S, 0, 1, 1, 2}},
      {"right release", 0x10, 15, 15, {S, S, S, S, S, S, 1, 1, S, 0, S, 1, 0, S, S}},
      {"everything", 0x1F, 16, 24, {2, 3, 2, 3, 2, 3, 2, 3, 0, 0, 1, 1, 1, 2, 3}},
      {"bits above 4 are ignored", 0xFFE0, 16, 24, {S, S, S, S, S, S, S, S, S, S, S, S, 0, S, S}},
      {"positions are 16-bit", 0x01, 0x10010, 0x10018, {S, S, S, S, S, S, S, S, S, S, S, S, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The machine is not booted again between cases, so this wipes what the previous event stored.
    Fill(S);
    MouseEvent(c.condition, c.x, c.y);
    EXPECT_EQ(Read(), c.after);
  }
}

// Detection reads interrupt vector 33h first and stops there if it is null. Otherwise it reads one
// byte at the target, and an IRET there (CFh) counts as no driver.
TEST_F(MouseTest, MouseInstalledNeedsAVectorToARealRoutine) {
  struct Case {
    const char* name;
    bool driver;
    pc::FarPtr vector;  // used without a driver
    unsigned expect;
    std::vector<std::string> calls;
  } cases[] = {
      {"null vector", false, {0, 0}, 0, {"int21 get_vector 33"}},
      {"a bare IRET", false, pc::kBiosIret, 0, {"int21 get_vector 33", "peekb F000:FF53"}},
      {"a driver", true, {}, 1, {"int21 get_vector 33", "peekb 0C00:0100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::MachineConfig config;
    config.mouse = c.driver;
    Boot(config);
    // Done before recording starts, so that the log compared below holds only what MouseInstalled
    // itself calls.
    if (!c.driver) pc::DosSetVector(0x33, c.vector);
    machine().RecordCalls(true);
    EXPECT_EQ(MouseInstalled(), c.expect);
    EXPECT_EQ(MousePresent, c.expect);
    EXPECT_EQ(machine().calls(), c.calls);
  }
}

// Both vectors set here gave 0 in the test above, so the 1 must come from the earlier result and
// not from a new look.
TEST_F(MouseTest, OnceFoundTheMouseStaysFound) {
  BootWithDriver();
  ASSERT_EQ(MouseInstalled(), 1u);
  pc::DosSetVector(0x33, pc::FarPtr{0, 0});
  EXPECT_EQ(MouseInstalled(), 1u);
  pc::DosSetVector(0x33, pc::kBiosIret);
  EXPECT_EQ(MouseInstalled(), 1u);
}

TEST_F(MouseTest, TheHandlerRecordsUntilCleared) {
  BootWithDriver();
  machine().RecordCalls(true);
  SetMouseHandler();
  ASSERT_EQ(machine().calls().size(), 1u);
  // Only the front of the entry is compared: mask 001F asks for all five events that MouseEvent
  // decodes.
  EXPECT_EQ(machine().calls()[0].rfind("int33 handler 001F ", 0), 0u) << machine().calls()[0];
  pc::FarPtr handler = machine().mouse_driver()->Handler();
  EXPECT_NE(pc::PeekByte(handler), 0xCF);  // not an empty handler

  // Movement and left press at pixel 160,96, which is column 20, row 12.
  machine().MouseInput(0x03, 160, 96);
  EXPECT_EQ(MouseMoved, 1);
  EXPECT_EQ(MouseColumn, 20);
  EXPECT_EQ(MouseRow, 12);
  EXPECT_EQ(LeftPressed, 1);

  machine().ClearCalls();
  ClearMouseHandler();
  EXPECT_EQ(machine().calls()[0].rfind("int33 handler 0000 ", 0), 0u) << machine().calls()[0];
  // Movement with a left release at 0,0: a handler still in place would set both MouseColumn and
  // LeftPressed to 0.
  machine().MouseInput(0x05, 0, 0);
  EXPECT_EQ(MouseColumn, 20);  // no longer called
  EXPECT_EQ(LeftPressed, 1);
  EXPECT_EQ(MouseMoved, 1);
}

// Finding the driver does not install the handler, so the words keep the zeros they have after
// Boot.
TEST_F(MouseTest, NoEventIsRecordedBeforeTheHandlerIsSet) {
  BootWithDriver();
  MouseInstalled();
  machine().MouseInput(0x03, 160, 96);
  EXPECT_EQ(Read(), Words{});
}

}  // namespace
}  // namespace tazu
