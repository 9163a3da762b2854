// The devices on their own: keyboard buffer, day clock, speaker, CRT status.
#include <gtest/gtest.h>

#include "core/memory.h"
#include "devices/crt_status.h"
#include "devices/day_clock.h"
#include "devices/keyboard_buffer.h"
#include "devices/speaker.h"

namespace pc {
namespace {

// The BIOS ring has sixteen word slots and leaves one free, so that equal head and tail can only
// mean empty. Taking one key makes room for exactly one more.
TEST(KeyboardBuffer, FifteenKeysFitAndTheSixteenthIsDropped) {
  Memory m;
  KeyboardBuffer kb(m);
  kb.Reset();
  for (Word k = 1; k <= 15; ++k) EXPECT_TRUE(kb.Put(k)) << k;
  EXPECT_FALSE(kb.Put(16));
  std::vector<Word> expected;
  for (Word k = 1; k <= 15; ++k) expected.push_back(k);
  EXPECT_EQ(kb.Contents(), expected);
  Word code = 0;
  ASSERT_TRUE(kb.Take(&code));
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(kb.Put(16));  // room again, across the end of the ring
  EXPECT_EQ(kb.Contents().back(), 16);
  EXPECT_EQ(kb.Contents().size(), 15u);
}

// After Reset head and tail both stand at 0x1E, the first slot. One key is stored there as a word
// and moves the tail on by two bytes to 0x20.
TEST(KeyboardBuffer, LivesInTheBiosDataArea) {
  Memory m;
  KeyboardBuffer kb(m);
  kb.Reset();
  kb.Put(0x1C0D);
  EXPECT_EQ(m.ReadWord(0x40, 0x1A), 0x1E);  // head
  EXPECT_EQ(m.ReadWord(0x40, 0x1C), 0x20);  // tail
  EXPECT_EQ(m.ReadWord(0x40, 0x1E), 0x1C0D);
  kb.Clear();
  EXPECT_TRUE(kb.Empty());
}

TEST(DayClock, WrapsAtMidnight) {
  DayClock clock(DayClock::kPerDay - 10);  // 23:59:59.90
  EXPECT_EQ(clock.Hundredths(0), DayClock::kPerDay - 10);
  // One nanosecond past the ninth tick still reads as the ninth: elapsed time is rounded down to
  // whole hundredths.
  EXPECT_EQ(clock.Hundredths(9 * DayClock::kTickNs + 1), DayClock::kPerDay - 1);
  EXPECT_EQ(clock.Hundredths(10 * DayClock::kTickNs), 0u);
  EXPECT_EQ(clock.Hundredths(25 * DayClock::kTickNs), 15u);
  EXPECT_EQ(DayClock::NextChange(3), DayClock::kTickNs);
  // The answer is strictly later than the time given, so asking exactly on a tick yields the
  // following one.
  EXPECT_EQ(DayClock::NextChange(DayClock::kTickNs), 2 * DayClock::kTickNs);
}

// Hundredths count from midnight: 12:34:56.78 is 45,296 seconds, hence 4,529,678. Accepted texts
// must also come back unchanged from Format.
TEST(DayClock, ParsesOnlyTheFullForm) {
  struct Case {
    const char* text;
    bool ok;
    std::uint32_t hundredths;
  } cases[] = {
      {"00:00:00.00", true, 0},         {"23:59:59.99", true, DayClock::kPerDay - 1},
      {"12:34:56.78", true, 4529678},   {"24:00:00.00", false, 0},
      {"12:60:00.00", false, 0},        {"12:00:60.00", false, 0},
      {"1:00:00.00", false, 0},         {"12:00:00", false, 0},
      {"12:00:00.000", false, 0},       {"12-00-00.00", false, 0},
      {"", false, 0},                   {"ab:cd:ef.gh", false, 0},
  };
  for (const Case& c : cases) {
    // This start value equals no expected result, so a Parse that returned true without storing
    // anything would fail.
    std::uint32_t h = 12345;
    EXPECT_EQ(DayClock::Parse(c.text, &h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(h, c.hundredths) << c.text;
      // Eleven characters and the terminating zero.
      char back[12];
      DayClock::Format(h, back);
      EXPECT_STREQ(back, c.text);
    }
  }
}

// The divisor 0x05D2 is 1490, which gives about 800.8 Hz. After two data bytes the next one is a
// low byte again, which the second pair relies on.
TEST(Speaker, ChannelTwoTakesLowThenHighByte) {
  Speaker s;
  s.WriteControl(0xB6);
  s.WriteData(0xD2);
  s.WriteData(0x05);
  EXPECT_EQ(s.Divisor(), 0x05D2);
  EXPECT_NEAR(s.ToneHz(), 1193182.0 / 0x05D2, 1e-9);
  s.WriteControl(0x36);  // channel 0: not ours, the byte order is kept
  s.WriteData(0x10);
  s.WriteData(0x00);
  EXPECT_EQ(s.Divisor(), 0x0010);
}

TEST(Speaker, SoundsOnlyWithGateAndDataBits) {
  Speaker s;
  // 0xFC sets every bit except the two low ones, and 0x01 and 0x02 set just one of them. Both are
  // needed for sound.
  for (Byte v : {0x00, 0x01, 0x02, 0xFC}) {
    s.WritePort61(v);
    EXPECT_FALSE(s.Sounding()) << int(v);
  }
  s.WritePort61(0x33);
  EXPECT_TRUE(s.Sounding());
}

TEST(CrtStatus, BlanksTakeTheirShareOfEachFrame) {
  for (Adapter a : {Adapter::cga, Adapter::vga}) {
    CrtStatus r(a);
    int in = 0, transitions = 0;
    bool last = r.InRetrace(0);
    const int kSamples = 200000;  // 200 ms in 1 us steps
    for (int i = 0; i < kSamples; ++i) {
      bool now = r.InRetrace(std::uint64_t(i) * 1000);
      in += now;
      transitions += now != last;
      last = now;
    }
    // The line and frame blanks overlap, so their shares do not simply add up: for cga 1 - 0.70 *
    // 0.76 is about 0.47.
    double share = double(in) / kSamples;
    // cga: 19/63.7 of each line plus 4 of 16.7 ms; vga: 5.7/31.8 plus 1.6 of 14.3 ms.
    EXPECT_NEAR(share, a == Adapter::cga ? 0.47 : 0.27, 0.03) << AdapterName(a);
    // Frame blanks alone would give only some two dozen changes in 200 ms.
    EXPECT_GT(transitions, 1000);  // every line has its blank
  }
}

}  // namespace
}  // namespace pc
