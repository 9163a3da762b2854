// GetKey, KeyReady, ClearKeyboard and the prompt wait WaitKey.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine.h"
#include "headless/headless.h"
#include "support/machine_fixture.h"
#include "tazu.h"

namespace tazu {
namespace {

// BIOS key words: the scan code in the high byte, the character in the low one, so 0x1E61 is scan
// code 1Eh with 'a' (61h).
constexpr pc::Word kA = 0x1E61, kB = 0x3062, kC = 0x2E63, kEnter = 0x1C0D;
constexpr std::uint64_t kSecond = 1'000'000'000;

class KeyboardTest : public testing::MachineTest {
 protected:
  // Fills the buffer directly, with no script, so the codes are already waiting when the routine
  // under test is called. A refused code fails the test but returns only from this helper.
  void Type(std::initializer_list<pc::Word> codes) {
    for (pc::Word code : codes) ASSERT_TRUE(machine().keyboard().Put(code));
  }
  std::vector<pc::Word> Buffer() { return machine().keyboard().Contents(); }

  // KeyAt supplies only the time here; its key 0 is replaced by the whole input.
  static pc::ScriptEvent CtrlBreakAt(double seconds) {
    pc::ScriptEvent e = KeyAt(seconds, 0);
    e.input = pc::Input::Of(pc::Input::Kind::ctrl_break);
    return e;
  }
  static pc::ScriptEvent CtrlCAt(double seconds) {
    pc::ScriptEvent e = KeyAt(seconds, 0);
    e.input = pc::Input{pc::Input::Kind::ctrl_c, 0x2E03};
    return e;
  }
  // Takes x and y in pixels and divides by 8 for the Cell: 80, 40 becomes column 10, row 5.
  static pc::ScriptEvent MouseAt(double seconds, pc::Word condition, pc::Word x, pc::Word y) {
    pc::ScriptEvent e = KeyAt(seconds, 0);
    e.input = pc::Input::Mouse(condition, x / 8, y / 8);
    return e;
  }
  void BootWithMouseHandler(std::vector<pc::ScriptEvent> script) {
    pc::MachineConfig config;
    config.mouse = true;
    Boot(config, std::move(script));
    ASSERT_EQ(MouseInstalled(), 1u);
    SetMouseHandler();
  }
};

TEST_F(KeyboardTest, KeyReadyPeeksWithoutTaking) {
  machine().RecordCalls(true);
  EXPECT_EQ(KeyReady(), 0u);
  EXPECT_EQ(machine().calls(), std::vector<std::string>{"int16 peek"});
  Type({kA, kB});
  EXPECT_EQ(KeyReady(), kA);
  EXPECT_EQ(KeyReady(), kA);
  EXPECT_EQ(Buffer(), (std::vector<pc::Word>{kA, kB}));
  EXPECT_EQ(GetKey(), kA);
  EXPECT_EQ(Buffer(), std::vector<pc::Word>{kB});
}

TEST_F(KeyboardTest, KeyReadyDiscardsTheCtrlBreakCode) {
  Type({0x0000, kA});
  machine().RecordCalls(true);
  // Zero also means an empty buffer; the recorded read after the peek shows that a code was taken
  // out.
  EXPECT_EQ(KeyReady(), 0u);
  EXPECT_EQ(machine().calls(), (std::vector<std::string>{"int16 peek", "int16 read"}));
  EXPECT_EQ(Buffer(), std::vector<pc::Word>{kA});
  EXPECT_EQ(KeyReady(), kA);
}

TEST_F(KeyboardTest, GetKeyReturnsTheCtrlBreakCodeLikeAnyOther) {
  Type({0x0000, kA});
  EXPECT_EQ(GetKey(), 0u);
  EXPECT_EQ(GetKey(), kA);
}

// A zero code at the front does not stop the drain. A later one does, and is itself removed, so
// what follows it stays: kA, 0000h, kB leaves kB.
TEST_F(KeyboardTest, ClearKeyboardDrainsUpToAZeroCodeMetBySecondPeek) {
  struct Case {
    const char* name;
    std::vector<pc::Word> before, after;
  } cases[] = {
      {"empty", {}, {}},
      {"keys", {kA, kB, kC}, {}},
      {"zero first", {0x0000, kA, kB}, {}},
      {"zero second", {kA, 0x0000, kB}, {kB}},
      {"zero third", {kA, kB, 0x0000, kC}, {kC}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    for (pc::Word code : c.before) ASSERT_TRUE(machine().keyboard().Put(code));
    ClearKeyboard();
    EXPECT_EQ(Buffer(), c.after);
  }
}

TEST_F(KeyboardTest, WaitKeyIgnoresKeysTypedBeforeIt) {
  Boot({}, {KeyAt(0.5, kEnter)});
  Type({kA, kB});
  EXPECT_EQ(WaitKey(), kEnter);
  // The clock shows that the wait lasted until the scripted Enter.
  EXPECT_GE(machine().Now(), kSecond / 2);
  EXPECT_TRUE(Buffer().empty());
}

TEST_F(KeyboardTest, WaitKeyWithOnlyOldKeysWaitsOn) {
  Type({kA});
  EXPECT_THROW(WaitKey(), pc::RunEnded);
}

TEST_F(KeyboardTest, WaitKeySurvivesCtrlBreakAndCtrlC) {
  Boot({}, {CtrlBreakAt(0.3), CtrlCAt(0.4), KeyAt(0.6, kEnter)});
  // Has to come before the wait: without it, Ctrl-C ends the run.
  ASSERT_EQ(BreakOff(), 0u);
  EXPECT_EQ(WaitKey(), kEnter);
  EXPECT_GE(machine().Now(), 6 * kSecond / 10);
  EXPECT_TRUE(Buffer().empty());
}

TEST_F(KeyboardTest, LeftPressEndsWaitKeyWithZero) {
  BootWithMouseHandler({MouseAt(0.5, 0x02, 80, 40)});
  EXPECT_EQ(WaitKey(), 0u);
  EXPECT_GE(machine().Now(), kSecond / 2);
  // The press that ended the wait is used up, while its position stays readable.
  EXPECT_EQ(LeftPressed, 0);
  EXPECT_EQ(LeftPressColumn, 10);
  EXPECT_EQ(LeftPressRow, 5);
}

TEST_F(KeyboardTest, AButtonHeldBeforeWaitKeyDoesNotEndIt) {
  BootWithMouseHandler({KeyAt(0.5, kEnter)});
  // Stands for a press noted earlier. WaitKey has to drop it, or it would return 0 before Enter
  // arrives.
  LeftPressed = 1;
  EXPECT_EQ(WaitKey(), kEnter);
  EXPECT_GE(machine().Now(), kSecond / 2);
  EXPECT_EQ(LeftPressed, 0);
}

TEST_F(KeyboardTest, RightPressDoesNotEndWaitKey) {
  // Condition 08h is a right press and 04h a left release; neither counts as the left press that
  // ends the wait.
  BootWithMouseHandler({MouseAt(0.3, 0x08, 0, 0), MouseAt(0.4, 0x04, 0, 0), KeyAt(0.5, kEnter)});
  EXPECT_EQ(WaitKey(), kEnter);
}

}  // namespace
}  // namespace tazu
