// The speaker's sound in a WAV of a headless run: the demonstration's four
// blips, measured from the samples, at the machine times of its tones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/beeps.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"

namespace {

using namespace tazu::testing;

TEST(WavRecording, TheFourBlipsAre800HzForATenthOfASecondWhenTheTraceSaysSo) {
  const std::string wav = TempPath("demo-blips.wav");
  const TracedRun& run = RunTraced(TAZUDEMO_PATH, {"--wav", wav});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  std::vector<TraceTone> tones = run.trace.Tones();
  ASSERT_EQ(tones.size(), 4u);

  std::vector<std::int16_t> samples;
  int rate = 0;
  std::string error;
  ASSERT_TRUE(ReadWav(wav, &samples, &rate, &error)) << error;
  EXPECT_EQ(rate, 22050);
  EXPECT_NEAR(static_cast<double>(samples.size()) / rate, run.trace.end_t / 1e6, 0.001) << "the whole run";
  std::vector<Beep> beeps = FindBeeps(samples, rate);
  ASSERT_EQ(beeps.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "blip " << i);
    EXPECT_NEAR(beeps[i].hz, 800, 2);
    EXPECT_NEAR(beeps[i].length, 0.10, 0.01);
    EXPECT_NEAR(beeps[i].start, tones[i].on / 1e6, 0.001);
    EXPECT_NEAR(beeps[i].length, (tones[i].off - tones[i].on) / 1e6, 0.001);
  }
}

}  // namespace
