/*
 * Tells when a program is merely waiting: empty keyboard polls, repeated clock readings and
 * fruitless calls are each tracked as a run that starts over once broken.
 */
#include "core/schedule.h"

namespace pc {

void Schedule::SetDeadline(std::uint64_t t, int status, std::string message) {
  deadline_ = t;
  deadline_status_ = status;
  deadline_message_ = std::move(message);
}

void Schedule::KeyboardPolled(bool found) {
  if (found) {
    idle_since_ = kForever;
    return;
  }
  std::uint64_t now = Now();
  // A gap of more than kPollGap since the last empty poll starts a new idle run.
  if (idle_since_ == kForever || now - last_empty_poll_ > kPollGap) idle_since_ = now;
  last_empty_poll_ = now;
}

std::uint64_t Schedule::KeyboardIdleSince() const {
  if (idle_since_ == kForever || Now() - last_empty_poll_ > kPollGap) return kForever;
  return idle_since_;
}

// Compares with the reading ClockRead stored last, so it has to come before ClockRead takes in the
// new one; true from the second repeat on.
bool Schedule::BusyClockLoop(std::uint32_t reading) {
  same_readings_ = have_reading_ && reading == last_reading_ ? same_readings_ + 1 : 0;
  return same_readings_ >= 2;
}

bool Schedule::Fruitless(std::uint32_t what) {
  std::uint64_t now = Now();
  // The run goes on only if calls_ rose by exactly one since the last fruitless call.
  if (fruitless_call_ + 1 != calls_ || what != fruitless_what_) {
    fruitless_what_ = what;
    fruitless_since_ = now;
  }
  fruitless_call_ = calls_;
  return now - fruitless_since_ >= kStuckMasked;
}

void Schedule::ClockRead(std::uint32_t reading) {
  if (reading != last_reading_) same_readings_ = 0;
  have_reading_ = true;
  last_reading_ = reading;
}

}  // namespace pc
