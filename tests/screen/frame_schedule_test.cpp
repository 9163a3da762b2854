// The frames a screen owes: at most 70 a second, the first at once, none
// for a screen that did not move on.
#include "screen/frame_schedule.h"

#include <gtest/gtest.h>

#include "support/machine_fixture.h"
#include "tazu.h"

namespace pc {
namespace {

constexpr std::uint64_t kMs = 1'000'000, kFrame = FrameSchedule::kFramePeriod;

class FrameScheduleTest : public tazu::testing::MachineTest {};

TEST_F(FrameScheduleTest, AtMostSeventyASecondAndOnlyForAScreenThatMovedOn) {
  FrameSchedule frames;
  frames.Take(machine());
  EXPECT_FALSE(frames.Owed()) << "the screen taken is shown at once by its taker";
  EXPECT_FALSE(frames.Update(machine())) << "nothing moved on";
  EXPECT_EQ(frames.NextDue(), FrameSchedule::kNever);

  tazu::WriteScreen(0x07, 0, 0, "moved on");
  ASSERT_TRUE(frames.Update(machine()));
  EXPECT_TRUE(frames.Due(0)) << "the first frame comes at once";
  frames.Shown(3 * kMs);
  EXPECT_FALSE(frames.Owed());

  tazu::WriteScreen(0x07, 1, 0, "and again");
  ASSERT_TRUE(frames.Update(machine()));
  EXPECT_FALSE(frames.Due(3 * kMs + kFrame - 1));
  EXPECT_TRUE(frames.Due(3 * kMs + kFrame));
  EXPECT_EQ(frames.NextDue(), 3 * kMs + kFrame);
  EXPECT_TRUE(frames.Last(machine())) << "owed at the end";

  frames.Restart();
  EXPECT_TRUE(frames.Due(3 * kMs + 1)) << "a fresh start needs no slot";
}

}  // namespace
}  // namespace pc
