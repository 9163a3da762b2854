// The pictures a front end that draws pixels shows: a changed screen held
// back to one picture a frame, the blink's turns drawn, and what was held
// back drawn at the end.
#include "render/frames.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/psf.h"
#include "support/machine_fixture.h"

namespace pc::render {
namespace {

constexpr std::uint64_t kMs = 1'000'000;
constexpr std::uint64_t kFrame = FrameSchedule::kFramePeriod;

class FramesTest : public tazu::testing::MachineTest {
 protected:
  // Blank glyphs: a cell is its background, the cursor its foreground.
  Frames frames_{testing::MustParse(testing::Psf1({}, false))};
  std::vector<std::uint8_t> Shown() const { return {frames_.rgba(), frames_.rgba() + kPictureBytes}; }
};

TEST_F(FramesTest, AChangedScreenWaitsForItsFrame) {
  machine().SetCursorShape(0x20, 0x00);  // hidden: nothing blinks
  FillScreen(0x1720);
  frames_.Start(machine(), 0);
  std::vector<std::uint8_t> blue = Shown();
  EXPECT_FALSE(frames_.Present(machine(), 1 * kMs));  // nothing new
  EXPECT_EQ(frames_.NextDue(1 * kMs), kForever);

  FillScreen(0x4720);
  EXPECT_FALSE(frames_.Present(machine(), 2 * kMs));  // a frame has not passed
  EXPECT_EQ(Shown(), blue);
  EXPECT_EQ(frames_.NextDue(2 * kMs), kFrame);
  EXPECT_FALSE(frames_.DrawDue(kFrame - 1));
  EXPECT_TRUE(frames_.DrawDue(kFrame));
  EXPECT_NE(Shown(), blue);
  EXPECT_EQ(frames_.NextDue(kFrame), kForever);

  FillScreen(0x2720);
  EXPECT_TRUE(frames_.Present(machine(), 3 * kFrame));  // long enough after the last
}

TEST_F(FramesTest, AShownCursorIsDrawnAgainAtEachTurn) {
  machine().SetCursorShape(6, 7);
  frames_.Start(machine(), 0);
  std::vector<std::uint8_t> on = Shown();
  std::uint64_t turn = NextTurn(0);
  EXPECT_EQ(frames_.NextDue(0), turn);
  EXPECT_FALSE(frames_.DrawDue(turn - 1));
  EXPECT_TRUE(frames_.DrawDue(turn));
  EXPECT_NE(Shown(), on);  // the cursor is off
  EXPECT_FALSE(frames_.DrawDue(turn + 1));
  EXPECT_EQ(frames_.NextDue(turn), NextTurn(turn));
  EXPECT_TRUE(frames_.DrawDue(NextTurn(turn)));
  EXPECT_EQ(Shown(), on);
}

TEST_F(FramesTest, TheEndDrawsWhatWasHeldBack) {
  machine().SetCursorShape(0x20, 0x00);
  frames_.Start(machine(), 0);
  EXPECT_FALSE(frames_.Finish(machine(), 1 * kMs));  // nothing new
  FillScreen(0x4720);
  EXPECT_FALSE(frames_.Present(machine(), 1 * kMs));
  std::vector<std::uint8_t> before = Shown();
  EXPECT_TRUE(frames_.Finish(machine(), 2 * kMs));
  EXPECT_NE(Shown(), before);
}

}  // namespace
}  // namespace pc::render
