// The machine's core pieces on their own: memory, the vector table, program
// routines by address and the exit table.
#include <gtest/gtest.h>

#include "core/exit_table.h"
#include "core/memory.h"
#include "core/vectors.h"

namespace pc {
namespace {

TEST(Memory, OffsetsWrapInsideTheirSegment) {
  Memory m;
  m.WriteWord(0x1000, 0xFFFF, 0xBBAA);
  EXPECT_EQ(m.Read(0x1FFFF), 0xAA);
  EXPECT_EQ(m.Read(0x10000), 0xBB);  // the high byte at offset 0, not 0x20000
  EXPECT_EQ(m.ReadWord(0x1000, 0xFFFF), 0xBBAA);
  EXPECT_EQ(Memory::Linear(0xFFFF, 0x0010), 0u);  // no A20: 1 MiB wraps
}

TEST(Vectors, StoreOffsetThenSegment) {
  Memory m;
  Vectors v(m);
  v.Set(0x1B, FarPtr{0x1234, 0x5678});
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
  EXPECT_EQ(r.Add(&RoutineA, 0xCF), a);
  EXPECT_EQ(m.Read(Memory::Linear(a.segment, a.offset)), 0xCF);
  EXPECT_EQ(m.Read(Memory::Linear(b.segment, b.offset)), 0x1E);
  ASSERT_NE(r.Find(b), nullptr);
  EXPECT_EQ(std::get<InterruptRoutine>(*r.Find(b)), &RoutineB);
  EXPECT_EQ(r.Find(FarPtr{0, 0}), nullptr);
}

std::vector<int> g_ran;
template <int N>
void Mark() { g_ran.push_back(N); }

TEST(ExitTable, ThirtyTwoFitAndRunMostRecentFirst) {
  ExitTable t;
  g_ran.clear();
  EXPECT_EQ(t.Add(&Mark<1>), 0);
  EXPECT_EQ(t.Add(&Mark<2>), 0);
  for (int i = 2; i < 32; ++i) EXPECT_EQ(t.Add(&Mark<3>), 0);
  EXPECT_EQ(t.Add(&Mark<4>), -1);
  t.RunAll();
  ASSERT_EQ(g_ran.size(), 32u);
  EXPECT_EQ(g_ran[30], 2);
  EXPECT_EQ(g_ran[31], 1);
  EXPECT_EQ(t.Size(), 0u);
}

}  // namespace
}  // namespace pc
