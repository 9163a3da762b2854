// The demonstration run headless, once per distinct argument list, and
// small readers of its trace shared by the scene tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/trace_reader.h"

namespace tazu::testing {

inline constexpr std::uint64_t kMs = 1000, kS = 1000 * kMs;  // trace times are microseconds
inline constexpr std::uint16_t k800Hz = 1193280 / 800;      // the divisor of the beeps

inline const Trace& Demo(const std::vector<std::string>& args = {}) {
  const TracedRun& run = RunTraced(TAZUDEMO_PATH, args);
  EXPECT_EQ(run.error, "") << run.result.err;
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  return run.trace;
}

inline const TraceFrame& At(const Trace& trace, int i) { return trace.frames.at(static_cast<std::size_t>(i)); }

// How long frame i stayed on the screen, in microseconds.
inline std::uint64_t Shown(const Trace& trace, int i) { return At(trace, i + 1).t - At(trace, i).t; }

}  // namespace tazu::testing
