// Delay and Timer on the DOS clock, Sound and the speaker ports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine.h"
#include "support/machine_fixture.h"
#include "tazu.h"

namespace tazu {
namespace {

// Hundredths of a second since midnight: 12:00:00.00 is 43,200 s, or 4,320,000. Times of day soon
// pass 16 bits, and the cast keeps the sum in 32-bit unsigned arithmetic.
constexpr std::uint32_t At(int h, int m, int s, int hundredths) {
  return ((static_cast<std::uint32_t>(h) * 60 + m) * 60 + s) * 100 + hundredths;
}

class TimingTest : public testing::MachineTest {
 protected:
  void BootAt(std::uint32_t clock) {
    pc::MachineConfig config;
    config.clock = clock;
    Boot(config);
  }
  // Keeps only the port accesses, in order, leaving out the clock readings made while waiting. The
  // space in "in " matters: without it "int21 get_time" would match too.
  std::vector<std::string> Ports() const {
    std::vector<std::string> out;
    for (const std::string& c : machine_->calls())
      if (c.rfind("in ", 0) == 0 || c.rfind("out ", 0) == 0) out.push_back(c);
    return out;
  }
};

// Both the wait and the elapsed count work in 16 bits: 0x10005 waits 5, and a start at 65,530
// still ends 10 later although the clock passes 65,536. From 23:59:59.90 a wait of 20 ends at
// 00:00:00.11, not .10, because of the short count over midnight.
TEST_F(TimingTest, DelayEndsAtTheFirstReadingThatCountsEnough) {
  struct Case {
    const char* name;
    std::uint32_t start;
    unsigned wait;
    std::uint32_t end;
  } cases[] = {
      {"plain", At(12, 0, 0, 0), 5, At(12, 0, 0, 5)},
      {"over an hour", At(12, 59, 59, 95), 20, At(13, 0, 0, 15)},
      {"over 65536 hundredths", 65'530, 10, 65'540},
      {"low 16 bits of the count", At(12, 0, 0, 0), 0x10005, At(12, 0, 0, 5)},
      {"longest", At(1, 0, 0, 0), 65'535, At(1, 0, 0, 0) + 65'535},
      // Across midnight the count comes out one short.
      {"over midnight", At(23, 59, 59, 90), 20, At(0, 0, 0, 11)},
      {"up to midnight", At(23, 59, 59, 90), 10, At(0, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootAt(c.start);
    Delay(c.wait);
    EXPECT_EQ(machine().TimeOfDay(), c.end);
  }
}

// One reading is the start and the other the first check, so even a wait of 0 checks once before
// it returns.
TEST_F(TimingTest, DelayZeroReadsTheClockTwice) {
  machine().RecordCalls(true);
  Delay(0);
  EXPECT_EQ(machine().calls(), (std::vector<std::string>{"int21 get_time", "int21 get_time"}));
}

// Timer returns the hundredths since TimerMark. An argument whose low 16 bits are zero moves the
// mark to the present and returns 0; other arguments leave it alone.
TEST_F(TimingTest, TimerMeasuresFromTheMark) {
  BootAt(At(12, 0, 0, 0));
  EXPECT_EQ(Timer(1), At(12, 0, 0, 0));  // the mark starts at 0
  // Not a third clock read in a row, so the clock does not tick on.
  pc::In(0x61);
  EXPECT_EQ(Timer(0), 0u);
  EXPECT_EQ(TimerMark, At(12, 0, 0, 0));
  EXPECT_EQ(Timer(1), 0u);
  // JumpTo takes nanoseconds since boot: 300,000,000 is 0.3 s, or 30 hundredths after the mark.
  machine().JumpTo(300'000'000);
  EXPECT_EQ(Timer(1), 30u);
  machine().JumpTo(500'000'000);
  EXPECT_EQ(Timer(0xFFFF), 50u);  // the mark stays
  EXPECT_EQ(Timer(0x10000), 0u);  // low 16 bits zero: a new mark
  EXPECT_EQ(TimerMark, At(12, 0, 0, 50));
}

// 50 hundredths before midnight and 20 after it make 70, so this count is exact where Delay's is
// one short.
TEST_F(TimingTest, TimerMeasuresAcrossMidnight) {
  BootAt(At(23, 59, 59, 50));
  Timer(0);
  machine().JumpTo(700'000'000);  // 0.70 s later: 00:00:00.20
  ASSERT_EQ(machine().TimeOfDay(), At(0, 0, 0, 20));
  EXPECT_EQ(Timer(1), 70u);
}

// The divisor must fit 16 bits: 1,193,280 / 18 is 66,293 and does not, while / 19 is 62,804
// (F554h), sent as 54 then F5. Lower frequencies, 0 among them, touch no port and leave the
// divisor as it was.
TEST_F(TimingTest, SetToneWritesTheTruncatedDivisorLowByteFirst) {
  struct Case {
    unsigned frequency;
    std::vector<std::string> ports;  // none below 19
    pc::Word divisor;                // 1,193,280 / f
  } cases[] = {
      {0, {}, 0},
      {18, {}, 0},
      {0x10012, {}, 0},  // low 16 bits: 18
      {19, {"out 43 B6", "out 42 54", "out 42 F5"}, 62804},
      {800, {"out 43 B6", "out 42 D3", "out 42 05"}, 1491},
      {65535, {"out 43 B6", "out 42 12", "out 42 00"}, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    Boot();
    machine().RecordCalls(true);
    SetTone(c.frequency);
    EXPECT_EQ(machine().calls(), c.ports);
    EXPECT_EQ(machine().speaker().Divisor(), c.divisor);
  }
}

// Bits 0 and 1 of port 61h switch the speaker. Off clears both whatever they were before: 4Dh
// becomes 4Fh, then 4Ch.
TEST_F(TimingTest, SpeakerSwitchKeepsTheOtherBits) {
  for (pc::Byte before : {0x00, 0x30, 0xFC, 0x4D, 0x03}) {
    SCOPED_TRACE(int{before});
    Boot();
    pc::Out(0x61, before);
    SpeakerOn();
    EXPECT_EQ(machine().speaker().Port61(), before | 0x03);
    EXPECT_TRUE(machine().SpeakerSounding());
    SpeakerOff();
    EXPECT_EQ(machine().speaker().Port61(), before & 0xFC);
    EXPECT_FALSE(machine().SpeakerSounding());
  }
}

TEST_F(TimingTest, SoundSwitchesOnSetsTheToneWaitsAndSwitchesOff) {
  BootAt(At(12, 0, 0, 0));
  machine().RecordCalls(true);
  Sound(800, 10);
  EXPECT_EQ(Ports(), (std::vector<std::string>{"in 61", "out 61 33", "out 43 B6", "out 42 D3", "out 42 05",
                                               "in 61", "out 61 30"}));
  EXPECT_EQ(machine().TimeOfDay(), At(12, 0, 0, 10));
  // The wait comes between the tone and the switch-off.
  const std::vector<std::string>& calls = machine().calls();
  // Five port accesses come first, so index 5 is the first clock reading of the wait; the last two
  // calls are the switch-off, so the third from the end is its last reading.
  EXPECT_EQ(calls[5], "int21 get_time");
  EXPECT_EQ(calls[calls.size() - 3], "int21 get_time");
}

// SetTone writes nothing for 10 Hz, yet the speaker is still switched on and off, so it sounds
// with the divisor left by 1000 Hz: 1193.
TEST_F(TimingTest, SoundBelow19HzKeepsTheLastTone) {
  SetTone(1000);
  machine().RecordCalls(true);
  Sound(10, 2);
  EXPECT_EQ(Ports(), (std::vector<std::string>{"in 61", "out 61 33", "in 61", "out 61 30"}));
  EXPECT_EQ(machine().speaker().Divisor(), 1193);
}

}  // namespace
}  // namespace tazu
