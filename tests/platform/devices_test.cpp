// The machine's devices, each on its own.
#include <gtest/gtest.h>

#include "devices/day_clock.h"
#include "core/exit_table.h"
#include "devices/keyboard_buffer.h"
#include "shared/key_table.h"
#include "core/memory.h"
#include "core/machine.h"
#include "devices/crt_status.h"
#include "devices/speaker.h"
#include "core/vectors.h"

namespace pc {
namespace {

// Exercises the machine's devices and tables one at a time, without a running machine. Those that
// live in machine memory get a fresh Memory, and the tests act through the class and then read the
// raw addresses, which programs depend on as well. Time is an argument in nanoseconds, so nothing
// here waits. The one state outside a test is g_ran, which the exit table's test clears before
// use.
TEST(Memory, OffsetsWrapInsideTheirSegment) {
  Memory m;
  m.WriteWord(0x1000, 0xFFFF, 0xBBAA);
  EXPECT_EQ(m.Read(0x1FFFF), 0xAA);
  EXPECT_EQ(m.Read(0x10000), 0xBB);  // the high byte at offset 0, not 0x20000
  EXPECT_EQ(m.ReadWord(0x1000, 0xFFFF), 0xBBAA);
  // 0xFFFF0 + 0x10 is 0x100000, one past the last address, and comes back to 0.
  EXPECT_EQ(Memory::Linear(0xFFFF, 0x0010), 0u);  // no A20: 1 MiB wraps
}

TEST(KeyboardBuffer, FifteenKeysFitAndTheSixteenthIsDropped) {
  Memory m;
  KeyboardBuffer kb(m);
  kb.Reset();
  for (Word k = 1; k <= 15; ++k) EXPECT_TRUE(kb.Put(k)) << k;
  // The ring has 16 slots but holds 15 keys: with all of them filled, head and tail would be
  // equal, which already means empty.
  EXPECT_FALSE(kb.Put(16));
  std::vector<Word> expected;
  for (Word k = 1; k <= 15; ++k) expected.push_back(k);
  EXPECT_EQ(kb.Contents(), expected);
  Word code = 0;
  ASSERT_TRUE(kb.Take(&code));
  EXPECT_EQ(code, 1);
  // This key goes into the last slot, at 0x3C, and the tail returns to 0x1E.
  EXPECT_TRUE(kb.Put(16));  // room again, across the end of the ring
  EXPECT_EQ(kb.Contents().back(), 16);
  EXPECT_EQ(kb.Contents().size(), 15u);
}

TEST(KeyboardBuffer, LivesInTheBiosDataArea) {
  Memory m;
  KeyboardBuffer kb(m);
  kb.Reset();
  kb.Put(0x1C0D);
  // Head and tail are offsets in segment 0x40, not indexes, so one key moves the tail by 2, from
  // 0x1E to 0x20.
  EXPECT_EQ(m.ReadWord(0x40, 0x1A), 0x1E);  // head
  EXPECT_EQ(m.ReadWord(0x40, 0x1C), 0x20);  // tail
  EXPECT_EQ(m.ReadWord(0x40, 0x1E), 0x1C0D);
  kb.Clear();
  EXPECT_TRUE(kb.Empty());
}

TEST(DayClock, WrapsAtMidnight) {
  DayClock clock(DayClock::kPerDay - 10);  // 23:59:59.90
  EXPECT_EQ(clock.Hundredths(0), DayClock::kPerDay - 10);
  // Part of a tick does not count: 9 ticks and 1 ns add 9 hundredths, and the tenth tick reaches
  // midnight, which is 0.
  EXPECT_EQ(clock.Hundredths(9 * DayClock::kTickNs + 1), DayClock::kPerDay - 1);
  EXPECT_EQ(clock.Hundredths(10 * DayClock::kTickNs), 0u);
  EXPECT_EQ(clock.Hundredths(25 * DayClock::kTickNs), 15u);
  EXPECT_EQ(DayClock::NextChange(3), DayClock::kTickNs);
  // On a tick exactly, the next change is a whole tick later, not now; otherwise a wait for it
  // would last no time.
  EXPECT_EQ(DayClock::NextChange(DayClock::kTickNs), 2 * DayClock::kTickNs);
}

TEST(DayClock, ParsesOnlyTheFullForm) {
  // The value counts hundredths since midnight: 12:34:56.78 is 12 * 360000 + 34 * 6000 + 5678 =
  // 4529678.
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
    std::uint32_t h = 12345;
    EXPECT_EQ(DayClock::Parse(c.text, &h), c.ok) << c.text;
    // A refused text is tested by the result alone; what it leaves in `h` is not pinned down.
    if (c.ok) {
      EXPECT_EQ(h, c.hundredths) << c.text;
      // Eleven characters and the terminating zero.
      char back[12];
      DayClock::Format(h, back);
      EXPECT_STREQ(back, c.text);
    }
  }
}

TEST(Speaker, ChannelTwoTakesLowThenHighByte) {
  Speaker s;
  // In 0xB6 the top bits 10 select channel 2 and the next bits 11 ask for the low byte, then the
  // high one.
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
  // Bits 0 and 1 must both be set. 0xFC sets the six others and stays silent, while 0x33 has both.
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
    // The two blanks overlap, so their shares do not simply add up. For cga 0.30 of each line,
    // plus 0.24 of the remaining 0.70, gives about 0.47.
    double share = double(in) / kSamples;
    // cga: 19/63.7 of each line plus 4 of 16.7 ms; vga: 5.7/31.8 plus 1.6 of 14.3 ms.
    EXPECT_NEAR(share, a == Adapter::cga ? 0.47 : 0.27, 0.03) << AdapterName(a);
    // 200 ms hold only about a dozen frames, so blanks between frames alone would give a few dozen
    // changes, far below this.
    EXPECT_GT(transitions, 1000);  // every line has its blank
  }
}

TEST(Vectors, StoreOffsetThenSegment) {
  Memory m;
  Vectors v(m);
  v.Set(0x1B, FarPtr{0x1234, 0x5678});
  // A vector takes 4 bytes, so number 0x1B starts at 0x1B * 4 = 0x6C.
  EXPECT_EQ(m.ReadWord(0, 0x6C), 0x5678);
  EXPECT_EQ(m.ReadWord(0, 0x6E), 0x1234);
  EXPECT_EQ(v.Get(0x1B), (FarPtr{0x1234, 0x5678}));
}

void RoutineA() {}
void RoutineB() {}

TEST(Routines, OneAddressPerRoutineWithItsFirstByte) {
  Memory m;
  Routines r(m);
  FarPtr a = r.Add(&RoutineA, 0xCF);
  FarPtr b = r.Add(&RoutineB, 0x1E);
  EXPECT_NE(a, b);
  // Adding a routine again gives back its first address instead of taking a new one.
  EXPECT_EQ(r.Add(&RoutineA, 0xCF), a);
  EXPECT_EQ(m.Read(Memory::Linear(a.segment, a.offset)), 0xCF);
  EXPECT_EQ(m.Read(Memory::Linear(b.segment, b.offset)), 0x1E);
  ASSERT_NE(r.Find(b), nullptr);
  EXPECT_EQ(std::get<InterruptRoutine>(*r.Find(b)), &RoutineB);
  EXPECT_EQ(r.Find(FarPtr{0, 0}), nullptr);
}

// The exit routines are plain functions without arguments, so each Mark<N> records its number
// here, in the order they run.
std::vector<int> g_ran;
template <int N>
void Mark() { g_ran.push_back(N); }

TEST(ExitTable, ThirtyTwoFitAndRunMostRecentFirst) {
  ExitTable t;
  g_ran.clear();
  EXPECT_EQ(t.Add(&Mark<1>), 0);
  EXPECT_EQ(t.Add(&Mark<2>), 0);
  // Fills the 30 places left. One function may be added many times, and each entry runs.
  for (int i = 2; i < 32; ++i) EXPECT_EQ(t.Add(&Mark<3>), 0);
  EXPECT_EQ(t.Add(&Mark<4>), -1);
  t.RunAll();
  ASSERT_EQ(g_ran.size(), 32u);
  // The thirty 3s come first, then 2 and 1, the reverse of the order of adding. The refused
  // Mark<4> leaves no trace.
  EXPECT_EQ(g_ran[30], 2);
  EXPECT_EQ(g_ran[31], 1);
  EXPECT_EQ(t.Size(), 0u);
}

TEST(Keys, ByNameTable) {
  struct Case {
    // In most codes the high byte is the key's scan code and the low byte its character: a is
    // 0x1E61, A is 0x1E41 and Ctrl-A 0x1E01. Rows with `ok` false carry fillers that are not
    // compared.
    const char* name;
    bool ok;
    keys::Kind kind;
    Word code;
  } cases[] = {
      {"Enter", true, keys::Kind::key, 0x1C0D},   {"enter", true, keys::Kind::key, 0x1C0D},
      {"Esc", true, keys::Kind::key, 0x011B},     {"Space", true, keys::Kind::key, 0x3920},
      {"Tab", true, keys::Kind::key, 0x0F09},     {"Backspace", true, keys::Kind::key, 0x0E08},
      {"F1", true, keys::Kind::key, 0x3B00},      {"F10", true, keys::Kind::key, 0x4400},
      {"F11", true, keys::Kind::key, 0x8500},     {"F12", true, keys::Kind::key, 0x8600},
      {"F13", false, keys::Kind::key, 0},         {"F0", false, keys::Kind::key, 0},
      {"Up", true, keys::Kind::key, 0x4800},      {"PgDn", true, keys::Kind::key, 0x5100},
      {"Del", true, keys::Kind::key, 0x5300},     {"a", true, keys::Kind::key, 0x1E61},
      {"A", true, keys::Kind::key, 0x1E41},       {"1", true, keys::Kind::key, 0x0231},
      {"!", true, keys::Kind::key, 0x0221},       {",", true, keys::Kind::key, 0x332C},
      {"Ctrl-A", true, keys::Kind::key, 0x1E01},  {"Ctrl-z", true, keys::Kind::key, 0x2C1A},
      {"Ctrl-C", true, keys::Kind::ctrl_c, 0x2E03}, {"Ctrl-Break", true, keys::Kind::ctrl_break, 0},
      {"Alt-X", true, keys::Kind::key, 0x2D00},   {"Alt-1", true, keys::Kind::key, 0x7800},
      {"0x1C0D", true, keys::Kind::key, 0x1C0D},  {"0x", false, keys::Kind::key, 0},
      {"0x1G00", false, keys::Kind::key, 0},      {"0x12345", false, keys::Kind::key, 0},
      {"Ctrl-1", false, keys::Kind::key, 0},      {"Enterr", false, keys::Kind::key, 0},
      {"", false, keys::Kind::key, 0},
  };
  for (const Case& c : cases) {
    keys::Key key;
    ASSERT_EQ(keys::ByName(c.name, &key), c.ok) << c.name;
    if (!c.ok) continue;
    EXPECT_EQ(key.kind, c.kind) << c.name;
    EXPECT_EQ(key.code, c.code) << c.name;
  }
}

}  // namespace
}  // namespace pc
