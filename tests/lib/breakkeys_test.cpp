// BreakOff, HookBreak, RestoreBreak and NullBreakHandler.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "support/machine_fixture.h"
#include "tazu.h"

namespace tazu {
namespace {

using BreakKeysTest = testing::MachineTest;

// Only fills slots of the exit table. The test that uses it never runs the exit routines.
void Nothing() {}

// Registration comes first because it can fail. Vector 1B is read and saved before it is replaced,
// while 23 is replaced without being saved.
TEST_F(BreakKeysTest, BreakOffRegistersFirstThenPointsBothVectorsAtAnIret) {
  machine().RecordCalls(true);
  EXPECT_EQ(BreakOff(), 0u);
  pc::FarPtr null_handler = machine().Vector(0x1B);
  EXPECT_NE(null_handler, pc::kBiosIret);
  EXPECT_EQ(machine().Vector(0x23), null_handler);
  // 0xCF is the opcode of IRET, so the handler returns at once.
  EXPECT_EQ(pc::PeekByte(null_handler), 0xCF);
  char set[40];
  std::snprintf(set, sizeof set, "%04X:%04X", null_handler.segment, null_handler.offset);
  std::vector<std::string> calls = machine().calls();
  calls.pop_back();  // the PeekByte above
  EXPECT_EQ(calls, (std::vector<std::string>{"atexit 0", "int21 get_vector 1B",
                                             std::string("int21 set_vector 1B ") + set,
                                             std::string("int21 set_vector 23 ") + set}));
  // The segment is stored first and the offset second, and RestoreBreak depends on that order.
  EXPECT_EQ(SavedBreakVector[0], pc::kBiosIret.segment);
  EXPECT_EQ(SavedBreakVector[1], pc::kBiosIret.offset);
  EXPECT_EQ(machine().ExitRoutineCount(), 1u);
}

TEST_F(BreakKeysTest, CtrlBreakAndCtrlCDoNothingOnceSuppressed) {
  ASSERT_EQ(BreakOff(), 0u);
  machine().CtrlBreak();
  machine().CtrlC();
  // After both keys the buffer holds a single zero word. KeyReady reports no key for it and also
  // removes it, so later reads do not meet it.
  EXPECT_EQ(machine().keyboard().Contents(), std::vector<pc::Word>{0x0000});
  EXPECT_EQ(KeyReady(), 0u);
  EXPECT_TRUE(machine().keyboard().Contents().empty());
}

TEST_F(BreakKeysTest, WithoutSuppressionCtrlCEndsTheProgram) {
  EXPECT_THROW(machine().CtrlC(), pc::RunEnded);
}

TEST_F(BreakKeysTest, ExitPutsVector1BBackAndLeaves23ToDos) {
  pc::FarPtr before = machine().Vector(0x1B);
  ASSERT_EQ(BreakOff(), 0u);
  pc::FarPtr null_handler = machine().Vector(0x1B);
  // Recording starts after BreakOff, so the list holds only what the exit routine does: one call
  // that sets 1B. DOS itself restores vector 23 when a program ends.
  machine().RecordCalls(true);
  machine().RunExitRoutines();
  EXPECT_EQ(machine().Vector(0x1B), before);
  EXPECT_EQ(machine().Vector(0x23), null_handler);
  char set[40];
  std::snprintf(set, sizeof set, "int21 set_vector 1B %04X:%04X", before.segment, before.offset);
  EXPECT_EQ(machine().calls(), std::vector<std::string>{set});
}

// HookBreak saves whatever address is in the vector without looking at it, so a made-up one serves
// here. The interrupt is not raised while it is in place.
TEST_F(BreakKeysTest, RestoreBreakPutsBackAnyAddress) {
  pc::DosSetVector(0x1B, pc::FarPtr{0x1234, 0x5678});
  HookBreak();
  EXPECT_EQ(SavedBreakVector[0], 0x1234);
  EXPECT_EQ(SavedBreakVector[1], 0x5678);
  RestoreBreak();
  EXPECT_EQ(machine().Vector(0x1B), (pc::FarPtr{0x1234, 0x5678}));
}

TEST_F(BreakKeysTest, WithAFullExitTableNothingChanges) {
  // Registers until the table refuses, which happens after 32 entries.
  while (pc::AtExit(&Nothing) == 0) {
  }
  ASSERT_EQ(machine().ExitRoutineCount(), 32u);
  pc::FarPtr break_vector = machine().Vector(0x1B), ctrl_c = machine().Vector(0x23);
  machine().RecordCalls(true);
  // The result is -1 as an unsigned 16-bit value. The refused registration is the only call
  // recorded, so BreakOff stops before it touches a vector. Otherwise 1B would still point into
  // the program after its end, with no routine to put it back.
  EXPECT_EQ(BreakOff(), 0xFFFFu);
  EXPECT_EQ(machine().calls(), std::vector<std::string>{"atexit -1"});
  EXPECT_EQ(machine().Vector(0x1B), break_vector);
  EXPECT_EQ(machine().Vector(0x23), ctrl_c);
  EXPECT_EQ(SavedBreakVector[0], 0);
  EXPECT_EQ(SavedBreakVector[1], 0);
  // Ctrl-C still ends the program, as it does without BreakOff.
  EXPECT_THROW(machine().CtrlC(), pc::RunEnded);
}

}  // namespace
}  // namespace tazu
