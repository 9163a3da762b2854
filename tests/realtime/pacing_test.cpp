// The pacing of the real-time front ends, on a clock the test moves.
#include "realtime/pacing.h"

#include <gtest/gtest.h>

#include "core/frontend.h"

namespace pc {
namespace {

constexpr std::uint64_t kUs = 1000, kMs = 1000 * kUs;

// A program's waits on a host whose clock moves only while it sleeps.
struct Host {
  explicit Host(std::uint64_t shortest_sleep = Pacer::kShortSleep) : pacer(shortest_sleep) {}
  Pacer pacer;
  std::uint64_t now = 0;
  int sleeps = 0;

  void Wait(std::uint64_t ns) {
    std::uint64_t start = now, until = now + ns, wake = 0;
    if (!pacer.BeginWait(start, until, &wake)) return;
    ++sleeps;
    now = wake;
    pacer.EndWait(start, now, until);
  }
};

TEST(Pacing, ShortWaitsArePaidInBulkAndLastWhatTheyAsk) {
  Host host;
  for (int i = 0; i < 1000; ++i) host.Wait(50 * kUs);
  EXPECT_EQ(host.sleeps, 50);  // one a millisecond, not one a peek
  EXPECT_EQ(host.now, 50 * kMs);
}

TEST(Pacing, ACoarserHostGrainSleepsLessOftenAndStillLastsWhatIsAsked) {
  Host host(4 * kMs);  // a browser's timers once they nest
  for (int i = 0; i < 1000; ++i) host.Wait(50 * kUs);
  EXPECT_EQ(host.sleeps, 13);
  EXPECT_EQ(host.now, 52 * kMs);  // within one grain of the 50 ms asked
  host.pacer.Reset();             // keeps the grain
  host.now += 10 * kMs;
  host.Wait(50 * kUs);
  EXPECT_EQ(host.now, 66 * kMs);
}

// A wait as long as a sleep (a clock loop's for the next hundredth) wakes
// once, when its time has come; the credit waits for the short waits.
TEST(Pacing, ALongWaitSleepsAllItAsksOnceAndKeepsTheCredit) {
  Host host;
  host.Wait(50 * kUs);  // sleeps 1 ms, 950 us of credit
  ASSERT_EQ(host.now, 1 * kMs);
  host.Wait(10 * kMs);
  EXPECT_EQ(host.now, 1 * kMs + 10 * kMs);
  EXPECT_EQ(host.sleeps, 2);
  host.Wait(900 * kUs);  // paid by the credit
  EXPECT_EQ(host.sleeps, 2);
  EXPECT_EQ(host.now, 11 * kMs);
}

TEST(Pacing, CreditDoesNotOutliveAPause) {
  Host host;
  host.Wait(50 * kUs);
  host.now += 5 * kMs;  // the program works a while
  std::uint64_t start = host.now;
  host.Wait(50 * kUs);
  EXPECT_EQ(host.sleeps, 2);
  EXPECT_EQ(host.now, start + 1 * kMs);
}

TEST(Pacing, WaitsThatNeedNoSleep) {
  Pacer pacer;
  std::uint64_t wake = 0;
  EXPECT_FALSE(pacer.BeginWait(5 * kMs, 5 * kMs, &wake));
  EXPECT_FALSE(pacer.BeginWait(5 * kMs, 4 * kMs, &wake));
  ASSERT_TRUE(pacer.BeginWait(5 * kMs, kForever, &wake));
  EXPECT_EQ(wake, kForever);
}


}  // namespace
}  // namespace pc
