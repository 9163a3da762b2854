// The tone stream a sound device plays: tones placed by machine time, late
// by no more than a block or two, without clicks, whatever the device's
// rhythm.
#include "sound/tone_stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/beeps.h"

namespace pc::sound {
namespace {

using tazu::testing::Beep;
using tazu::testing::FindBeeps;

constexpr int kRate = 48000;
constexpr int kBlock = 480;
constexpr std::uint64_t kMs = 1'000'000;
constexpr std::uint64_t kSecond = 1000 * kMs;
constexpr std::uint64_t kHostStart = 5000 * kSecond;  // the host's clock at power-on

// A change made by a machine that runs with the host's clock, `paused`
// behind it.
ToneChange Change(double seconds, double hz, std::uint64_t paused = 0) {
  auto t = static_cast<std::uint64_t>(seconds * kSecond);
  return ToneChange{t, kHostStart + t + paused, hz};
}

// A device that asks for a block at each of `periods` in turn (ns of host
// time between blocks), told before each block of the changes made since.
std::vector<std::int16_t> Play(const std::vector<ToneChange>& changes, double seconds,
                               const std::vector<std::uint64_t>& periods = {10 * kMs}) {
  ToneStream stream(kRate, kBlock);
  std::vector<std::int16_t> samples;
  std::size_t next = 0;
  std::uint64_t host = kHostStart;
  for (std::size_t k = 0; samples.size() < static_cast<std::size_t>(seconds * kRate); ++k) {
    for (; next < changes.size() && changes[next].host_ns <= host; ++next) stream.Add(changes[next], host);
    samples.resize(samples.size() + kBlock);
    stream.Render(samples.data() + samples.size() - kBlock, kBlock);
    host += periods[k % periods.size()];
  }
  return samples;
}

TEST(ToneStream, ABeepKeepsItsPitchAndLengthAndComesWithinTwoBlocks) {
  struct Device {
    const char* what;
    std::vector<std::uint64_t> periods;
  };
  const Device devices[] = {
      {"regular", {10 * kMs}},
      {"uneven, 10 ms on average", {2 * kMs, 18 * kMs, 4 * kMs, 16 * kMs}},
      {"a clock 2% slow", {10 * kMs + 200'000}},
      {"a clock 2% fast", {10 * kMs - 200'000}},
  };
  for (const Device& d : devices) {
    SCOPED_TRACE(d.what);
    std::vector<Beep> beeps =
        FindBeeps(Play({Change(1.0, 800.25), Change(1.1, 0), Change(3.0, 1250), Change(3.25, 0)}, 4, d.periods), kRate);
    ASSERT_EQ(beeps.size(), 2u);
    EXPECT_NEAR(beeps[0].hz, 800.25, 0.5);
    EXPECT_NEAR(beeps[0].length, 0.100, 0.002);
    EXPECT_NEAR(beeps[1].hz, 1250, 0.5);
    EXPECT_NEAR(beeps[1].length, 0.250, 0.002);
    // The samples count the device's time, and its blocks came at the
    // host's: a sample is heard when the device's clock says.
    std::uint64_t period = 0;
    for (std::uint64_t p : d.periods) period += p;
    double host_per_device = static_cast<double>(period) / static_cast<double>(d.periods.size()) / (10.0 * kMs);
    const double made[] = {1.0, 3.0};
    for (std::size_t i = 0; i < 2; ++i) {
      double heard = beeps[i].start * host_per_device;
      EXPECT_GE(heard, made[i]) << "beep " << i;
      EXPECT_LE(heard, made[i] + 0.030) << "beep " << i;
    }
  }
}

TEST(ToneStream, ADriftingDeviceClockNeverShortensATone) {
  // A device whose clock runs slow or fast falls out of step with the host
  // a little at every block; once that passes the slack the stream catches
  // up, and it must do so where a tone starts, not by cutting one short.
  // Twenty blips over four seconds: the drift passes the slack several
  // times. A device that runs fast may play a tone's end before it is told
  // of it: the tone is then longer by about what the clock gained over it.
  std::vector<ToneChange> changes;
  for (int i = 0; i < 20; ++i) {
    changes.push_back(Change(0.5 + 0.2 * i, 800));
    changes.push_back(Change(0.6 + 0.2 * i, 0));
  }
  struct Device {
    const char* what;
    std::vector<std::uint64_t> periods;
    double longest;
  };
  const Device devices[] = {
      {"a clock 2% slow", {10 * kMs + 200'000}, 0.101},
      {"a clock 5% slow", {10 * kMs + 500'000}, 0.101},
      {"a clock 2% slow and uneven", {4 * kMs, 16 * kMs + 400'000}, 0.101},
      {"a clock 1% fast", {10 * kMs - 100'000}, 0.102},
      {"a clock 2% fast", {10 * kMs - 200'000}, 0.103},
  };
  for (const Device& d : devices) {
    SCOPED_TRACE(d.what);
    std::vector<Beep> beeps = FindBeeps(Play(changes, 5, d.periods), kRate);
    ASSERT_EQ(beeps.size(), 20u);
    for (std::size_t i = 0; i < beeps.size(); ++i) {
      EXPECT_GE(beeps[i].length, 0.0995) << "blip " << i;
      EXPECT_LE(beeps[i].length, d.longest) << "blip " << i;
    }
  }
}

TEST(ToneStream, TonesStartAndStopWithoutAClick) {
  std::vector<std::int16_t> s = Play({Change(0.5, 440), Change(0.6, 0)}, 1);
  std::size_t first = 0, last = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] != 0) {
      if (!first) first = i;
      last = i;
    }
  ASSERT_GT(last, first);
  const int step = static_cast<int>(ToneStream::kAmplitude / (ToneStream::kRampSeconds * kRate)) + 1;
  EXPECT_LE(std::abs(s[first]), step) << "the first sample jumps out of silence";
  EXPECT_LE(std::abs(s[last]), step) << "the last sample drops into silence";
  // Full loudness only after the ramp.
  auto ramp = static_cast<std::size_t>(ToneStream::kRampSeconds * kRate);
  for (std::size_t i = first; i < first + ramp / 2; ++i) EXPECT_LT(std::abs(s[i]), ToneStream::kAmplitude * 2 / 3) << i;
}

TEST(ToneStream, APausedMachineSoundsOnUntilItGoesOnAndIsNeverPlayedEarly) {
  // The machine's clock stands still for 3 s with the speaker on: the tone
  // ends when the machine ends it, 3.1 s later by the host's clock; the
  // next beep keeps its own length.
  constexpr std::uint64_t kPause = 3 * kSecond;
  std::vector<Beep> beeps = FindBeeps(
      Play({Change(1.0, 800), Change(1.1, 0, kPause), Change(2.0, 800, kPause), Change(2.1, 0, kPause)}, 6), kRate);
  ASSERT_EQ(beeps.size(), 2u);
  EXPECT_NEAR(beeps[0].length, 3.1, 0.02);
  EXPECT_NEAR(beeps[1].start, 5.0, 0.03);
  EXPECT_NEAR(beeps[1].length, 0.1, 0.002);
}

TEST(ToneStream, TonesNoSpeakerCanPlayAreSilent) {
  for (double hz : {24000.0, 30000.0, 1193182.0}) {
    std::vector<std::int16_t> s = Play({Change(0.1, hz), Change(0.3, 0)}, 0.5);
    EXPECT_TRUE(FindBeeps(s, kRate).empty()) << hz;
  }
}

TEST(ToneStream, AFloodOfChangesEndsInTheLastOne) {
  // More changes within a block than the stream keeps: it merges them and
  // still ends where the machine left the speaker.
  std::vector<ToneChange> changes;
  for (std::size_t i = 0; i < 3 * ToneStream::kCapacity; ++i)
    changes.push_back(Change(0.5 + static_cast<double>(i) * 1e-7, i % 2 ? 0 : 600));
  changes.push_back(Change(0.501, 1000));
  changes.push_back(Change(0.801, 0));
  std::vector<Beep> beeps = FindBeeps(Play(changes, 1.2), kRate);
  ASSERT_FALSE(beeps.empty());
  EXPECT_NEAR(beeps.back().hz, 1000, 2);
  EXPECT_NEAR(beeps.back().start + beeps.back().length, 0.811, 0.02);
}

}  // namespace
}  // namespace pc::sound
