// The signals that end a run, on their own: nested catches, the second
// signal at once, or in its turn once the run is finishing.
#include "core/end_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace pc {
namespace {

void (*Action(int sig))(int) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

TEST(EndSignals, CatchesNestAndTheLastReleasePutsBackWhatWasThere) {
  auto before = Action(SIGTERM);
  ASSERT_TRUE(end_signals::Catch());
  ASSERT_TRUE(end_signals::Catch());
  end_signals::Release();
  EXPECT_NE(Action(SIGTERM), before);
  std::raise(SIGTERM);
  EXPECT_EQ(end_signals::Pending(), SIGTERM);
  end_signals::Release();
  EXPECT_EQ(Action(SIGTERM), before);
  EXPECT_EQ(end_signals::Pending(), 0);
}

TEST(EndSignals, ASecondSignalTakesItsCourseAtOnce) {
  EXPECT_EXIT(
      {
        end_signals::Catch();
        std::raise(SIGHUP);
        std::raise(SIGHUP);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGHUP), "");
}

TEST(EndSignals, OnceFinishingASecondSignalWaits) {
  EXPECT_EXIT(
      {
        end_signals::Catch();
        std::raise(SIGHUP);
        end_signals::Finishing();
        std::raise(SIGHUP);
        std::raise(SIGTERM);
        std::exit(end_signals::Pending() == SIGHUP ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pc
