// One input for every front end: what the machine does with each kind, the
// pointer followed cell by cell, and keys held while the buffer is full.
#include "core/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "keys/key_table.h"
#include "support/machine_fixture.h"
#include "tazu.h"

namespace pc {
namespace {

TEST(Pointer, TellsTheDriverOfAMoveOnlyWhereTheCellOrItsHalfChanged) {
  Pointer pointer;
  struct Step {
    Word buttons;
    int column, row;
    bool lower;
    Word condition;
  } steps[] = {
      {0, 0, 0, false, 0x01},      // the first position is a move
      {0, 0, 0, false, 0},         // nothing new
      {0x02, 40, 12, false, 0x03},  // a press where it moved to
      {0x04, 40, 12, false, 0x04},  // a release where it was
      {0x20, 40, 12, false, 0},     // no such button
      {0, 40, 12, true, 0x01},      // down to the cell's lower half
      {0, 40, 12, true, 0},
  };
  for (const Step& s : steps)
    EXPECT_EQ(pointer.Condition(s.buttons, s.column, s.row, s.lower), s.condition) << s.column << "," << s.row;
}

// A real-time front end whose clock moves a microsecond a call, that hands
// the machine `input` all at once at its first poll, and counts its bells.
class Paster : public FrontEnd {
 public:
  explicit Paster(std::vector<Input> input) : input_(std::move(input)) {}
  bool RealTime() const override { return true; }
  std::uint64_t Now() override { return now_ += 1000; }
  void Poll(Machine& machine) override {
    for (const Input& in : std::exchange(input_, {})) machine.Deliver(in);
  }
  void Wait(Machine&, std::uint64_t until) override { now_ = std::max(now_, until == kForever ? now_ : until); }
  void Bell() override { ++bells; }
  int bells = 0;

 private:
  std::vector<Input> input_;
  std::uint64_t now_ = 0;
};

std::vector<Input> Typed(const std::string& text) {
  std::vector<Input> keys;
  for (char c : text) keys.push_back(Input::Key(keys::Printable(c)));
  return keys;
}

// In real time a paste longer than the BIOS buffer's 15 keys waits for room
// and comes whole, in order; nothing beeps.
TEST(HeldKeys, APasteArrivesWholeAndInOrder) {
  const std::string text = "The quick brown fox jumps over the dog.";  // 39 keys
  Paster paster(Typed(text));
  Machine machine({}, paster);
  tazu::detail::ResetState();
  std::string got;
  for (std::size_t i = 0; i < text.size(); ++i) got += static_cast<char>(tazu::GetKey() & 0xFF);
  EXPECT_EQ(got, text);
  EXPECT_EQ(tazu::KeyReady(), 0u);
  EXPECT_EQ(machine.HeldKeys(), 0u);
  EXPECT_EQ(paster.bells, 0);
}

// Ctrl-Break empties the buffer of what was typed before it, held keys too.
TEST(HeldKeys, CtrlBreakTakesTheHeldKeysAway) {
  std::vector<Input> input = Typed("twenty keys, typed..");
  input.push_back(Input::Of(Input::Kind::ctrl_break));
  Paster paster(input);
  Machine machine({}, paster);
  tazu::detail::ResetState();
  EXPECT_EQ(tazu::GetKey(), 0x0000u);  // the BIOS leaves 0000h for it
  EXPECT_EQ(tazu::KeyReady(), 0u);
  EXPECT_EQ(machine.HeldKeys(), 0u);
}

// The key script keeps the BIOS rule: a key typed into a full buffer is
// dropped, with one beep for the burst.
class ScriptedKeys : public tazu::testing::MachineTest {};
TEST_F(ScriptedKeys, KeepTheBiosRule) {
  std::vector<ScriptEvent> script;
  for (int i = 0; i < 40; ++i) script.push_back(KeyAt(1, keys::Printable(static_cast<char>('a' + i % 26))));
  Boot({}, script);
  tazu::Delay(200);
  int got = 0;
  while (tazu::KeyReady() != 0) {
    tazu::GetKey();
    ++got;
  }
  EXPECT_EQ(got, 15);
}

}  // namespace
}  // namespace pc
