#include "realtime/pacing.h"

#include <sys/time.h>

#include <algorithm>
#include <ctime>

#include "core/frontend.h"

namespace pc {

std::uint64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

std::uint32_t HostTimeOfDay() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  return static_cast<std::uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
                                    now.tv_usec / 10000);
}

bool Pacer::BeginWait(std::uint64_t now, std::uint64_t until, std::uint64_t* sleep_until) {
  if (until == kForever) {
    *sleep_until = kForever;
    return true;
  }
  if (until <= now) return false;
  std::uint64_t asked = until - now;
  if (now > last_wait_end_ + short_sleep_) credit_ = 0;  // not one run of waits
  if (credit_ >= asked) {
    credit_ -= asked;
    last_wait_end_ = now;
    return false;
  }
  // The credit pays short waits only: a wait as long as a sleep (a clock
  // loop's, for the next hundredth) sleeps all it asks, so it wakes once,
  // when what it waits for has come, not once early and again after.
  *sleep_until = asked >= short_sleep_ ? until : now + std::max(asked - credit_, short_sleep_);
  return true;
}

void Pacer::EndWait(std::uint64_t start, std::uint64_t now, std::uint64_t until) {
  if (until != kForever) {
    std::uint64_t total = credit_ + (now - start), asked = until - start;
    credit_ = total > asked ? std::min(total - asked, 2 * short_sleep_) : 0;
  }
  last_wait_end_ = now;
}

}  // namespace pc
