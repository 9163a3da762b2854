/*
 * Judges a program's calls by their timing and repetition: how many fit before something is due,
 * whether a clock loop may sleep, whether a masked program is stuck. The time limit and the idle
 * end are merged into one deadline whenever either is set. BusyClockLoop must see a reading before
 * ClockRead stores it, as it compares with the last one.
 */
#include "machine/schedule.h"

#include "devices/day_clock.h"

namespace pc {

void Schedule::SetDeadline(std::uint64_t t, int status, std::string message) {
  limit_ = t;
  limit_status_ = status;
  limit_message_ = std::move(message);
  Settle();
}

void Schedule::SetIdleEnd(std::uint64_t ns, int status) {
  idle_ns_ = ns;
  idle_status_ = status;
  idle_from_ = Now();
  Settle();
}

std::uint64_t Schedule::QuietAhead(std::uint64_t quiet, std::uint64_t more) const {
  std::uint64_t now = Now(), until = std::min(quiet, deadline_);
  if (now >= until) return 0;
  // Real time does not move with calls; virtual time moves kCallCost a call.
  return real_time_ ? more : std::min(more, (until - now - 1) / kCallCost);
}

std::uint64_t Schedule::WaitingUntil() const {
  std::uint64_t until = deadline_;
  if (waiting_read_clock_) until = std::min(until, DayClock::NextChange(Now()));
  return until;
}

std::uint64_t Schedule::KeyboardIdleSince() const {
  if (idle_since_ == kForever || Now() - last_empty_poll_ > kPollGap) return kForever;
  return idle_since_;
}

bool Schedule::BusyClockLoop(std::uint32_t reading) {
  same_readings_ = have_reading_ && reading == last_reading_ ? same_readings_ + 1 : 0;
  // Two repeats after the first reading make three alike.
  return same_readings_ >= 2;
}

bool Schedule::Fruitless(std::uint32_t what) {
  std::uint64_t now = Now();
  // Any other call in between breaks the numbering and restarts the count.
  if (fruitless_call_ + 1 != calls_ || what != fruitless_what_) {
    fruitless_what_ = what;
    fruitless_since_ = now;
  }
  fruitless_call_ = calls_;
  return now - fruitless_since_ >= kStuckMasked;
}

void Schedule::ClockRead(std::uint32_t reading) {
  if (reading != last_reading_) {
    same_readings_ = 0;
    EndWaiting();
  }
  waiting_read_clock_ = true;
  have_reading_ = true;
  last_reading_ = reading;
}

}  // namespace pc
