// Pacing for the real-time front ends: the host's clocks, and the program's
// waits turned into sleeps of the host (the frames they owe are
// screen/frame_schedule.h's).
//
// A DOS program waits in steps of tens of microseconds (an empty keyboard
// peek waits 50 us). Sleeping that little is not worth a wake-up, so a
// wait shorter than a millisecond sleeps a millisecond and the extra time
// is credit that pays for the short waits that follow: a run of them lasts
// what it asks for on average, with one sleep a millisecond. A longer wait
// sleeps what it asks, once.
#pragma once

#include <cstdint>

namespace pc {

// The host's monotonic clock, in nanoseconds.
std::uint64_t MonotonicNs();
// The host's local time of day, in hundredths since midnight.
std::uint32_t HostTimeOfDay();

class Pacer {
 public:
  static constexpr std::uint64_t kShortSleep = 1'000'000;

  // `shortest_sleep`: the least a host's sleep lasts (a browser's timers
  // have a coarser grain than kShortSleep).
  explicit Pacer(std::uint64_t shortest_sleep = kShortSleep) : short_sleep_(shortest_sleep) {}

  // A wait from `now` to `until` (kForever: until input) begins. False when
  // it needs no sleep at all (already over, or paid from credit); otherwise
  // *sleep_until is when to wake up unless input comes first.
  bool BeginWait(std::uint64_t now, std::uint64_t until, std::uint64_t* sleep_until);
  // The wait that began at `start` for `until` ended at `now`.
  void EndWait(std::uint64_t start, std::uint64_t now, std::uint64_t until);

  void Reset() { *this = Pacer{short_sleep_}; }

 private:
  std::uint64_t short_sleep_;
  std::uint64_t credit_ = 0;  // slept beyond the short waits so far
  std::uint64_t last_wait_end_ = 0;
};

}  // namespace pc
