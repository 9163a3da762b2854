// The machine's time, and the rules by which a DOS program's busy waiting
// becomes waiting on the host: what a call costs, when the program counts
// as waiting at the keyboard, when a clock loop may sleep, and when the run
// must end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/frontend.h"

namespace pc {

inline constexpr std::uint64_t kMicrosecond = 1000;
inline constexpr std::uint64_t kCallCost = 1 * kMicrosecond;       // any platform call
inline constexpr std::uint64_t kEmptyPeekCost = 50 * kMicrosecond;  // a peek that finds no key
// Keyboard polls further apart than this are not one wait.
inline constexpr std::uint64_t kPollGap = 100'000 * kMicrosecond;
// A program that only waits (it polls an empty keyboard, reads an unchanged
// clock) has its peeks paid in real time by sleeps up to this long, which
// input cuts short: 5 wake-ups a second instead of one a millisecond. The
// sleeps grow to it as long as the keyboard has been idle, so the peeks at
// a wait's start (a ClearKeyboard's) are as quick as a PC's and do not
// take a key typed in that moment. A prompt made as one call then sleeps
// until something is due (Machine::WaitForKeys).
inline constexpr std::uint64_t kIdleSleep = 200'000 * kMicrosecond;
// Of the peeks such a sleep pays for, one in this many looks at the clock
// and for input: the rest were made within the sleep.
inline constexpr int kPaidPeeksPerLook = 32;
// A fruitless call repeated this long with interrupts off is a program
// that cannot go on.
inline constexpr std::uint64_t kStuckMasked = 10'000'000 * kMicrosecond;
// The fruitless call that is not a port read.
inline constexpr std::uint32_t kKeyboardPeek = 0x10000;

class Schedule {
 public:
  explicit Schedule(FrontEnd& front_end) : front_end_(front_end), real_time_(front_end.RealTime()) {}

  // ---- time: ns since power-on, the front end's in real time ----------------------
  // Virtual time never passes the deadline: the run ends exactly there.
  bool real_time() const { return real_time_; }
  std::uint64_t Now() const { return real_time_ ? front_end_.Now() : virtual_now_; }
  void Spend(std::uint64_t ns) { Advance(virtual_now_ + ns); }
  void JumpTo(std::uint64_t t) {
    if (t != kForever) Advance(t);
  }
  // A platform call begins: it costs kCallCost.
  void BeginCall() {
    ++calls_;
    Spend(kCallCost);
  }
  // Of `more` platform calls after this one, how many can begin before
  // machine time `quiet` and before the deadline: calls that would find
  // nothing due, made at once.
  std::uint64_t QuietAhead(std::uint64_t quiet, std::uint64_t more) const;
  // n such calls made: they are counted and cost their time.
  void MadeQuiet(std::uint64_t n) {
    calls_ += n;
    Spend(n * kCallCost);
  }
  // QuietAhead, the calls made.
  std::uint64_t QuietCalls(std::uint64_t quiet, std::uint64_t more) {
    std::uint64_t n = QuietAhead(quiet, more);
    MadeQuiet(n);
    return n;
  }

  // ---- the end of the run ------------------------------------------------------------
  // At machine time t the run ends with `status` (--until, time limits).
  void SetDeadline(std::uint64_t t, int status, std::string message);
  // The run ends sooner, with `status` and no message, once `ns` pass with
  // no input from a person (0: never): a program giving up on one who has
  // gone away. Counted from now, and from each input (InputCame).
  void SetIdleEnd(std::uint64_t ns, int status);
  void InputCame() {
    if (idle_ns_ == 0) return;
    idle_from_ = Now();
    Settle();
  }
  // When the idle end falls; kForever without one.
  std::uint64_t IdleEnd() const {
    return idle_ns_ == 0 || idle_ns_ >= kForever - idle_from_ ? kForever : idle_from_ + idle_ns_;
  }
  // The earlier of the two.
  bool DeadlinePassed() const { return Now() >= deadline_; }
  std::uint64_t deadline() const { return deadline_; }
  int deadline_status() const { return deadline_ == limit_ ? limit_status_ : idle_status_; }
  const std::string& deadline_message() const { return deadline_ == limit_ ? limit_message_ : no_message_; }

  // ---- waiting at the keyboard --------------------------------------------------------
  // True when it moves KeyboardIdleSince. Inline: twice an empty peek.
  bool KeyboardPolled(bool found) {
    if (found) {
      EndWaiting();
      bool was = idle_since_ != kForever;
      idle_since_ = kForever;
      return was;
    }
    if (!waiting_) waiting_read_clock_ = false;
    waiting_ = true;
    std::uint64_t now = Now();
    bool fresh = idle_since_ == kForever || now - last_empty_poll_ > kPollGap;
    if (fresh) idle_since_ = now;
    last_empty_poll_ = now;
    return fresh;
  }

  // Since when the program has polled the keyboard without finding a key;
  // kForever when it is not waiting at the keyboard.
  std::uint64_t KeyboardIdleSince() const;
  // `n` empty peeks of a wait, `each` long with their call, made at once.
  void SkipPeeks(std::uint64_t n, std::uint64_t each) {
    calls_ += n;
    Spend(n * each);
    last_empty_poll_ = Now();
  }
  // The empty peek went on until now, in a sleep for it: no gap in the wait.
  void PeekLastedUntilNow() {
    if (idle_since_ != kForever) last_empty_poll_ = Now();
  }

  // ---- a program that only waits ------------------------------------------------------
  // Since its last empty peek the program has made only empty peeks and
  // clock reads that found the clock unchanged: nothing it does can differ
  // until a key comes or the clock moves on.
  bool Waiting() const { return waiting_; }
  // Until when such a program sees nothing new but a key: the clock's next
  // change where it reads the clock, the deadline.
  std::uint64_t WaitingUntil() const;
  // In real time one sleep pays for many of its peeks: `ns` slept beyond
  // what a peek costs, for the peeks that follow while it goes on waiting.
  void Prepay(std::uint64_t ns) { prepaid_ = ns; }
  // A peek of the wait paid by that sleep; the sleep pays no more once
  // the wait is over.
  bool Prepaid() const { return prepaid_ >= kEmptyPeekCost; }
  bool PaidPeek() {
    if (!Prepaid()) return false;
    prepaid_ -= kEmptyPeekCost;
    return true;
  }

  // ---- clock loops ----------------------------------------------------------------------
  // Any call but a clock read or a peek breaks a run of clock reads and
  // a wait; a peek breaks a run of clock reads.
  void OtherCall() {
    have_reading_ = false;
    EndWaiting();
  }
  void PeekCall() { have_reading_ = false; }
  // A clock read found `reading`: true when it is the third in a row with
  // the same value, a loop that may sleep until the clock next changes.
  bool BusyClockLoop(std::uint32_t reading);
  // What the clock read finally answered.
  void ClockRead(std::uint32_t reading);

  // ---- programs that cannot go on ---------------------------------------------------
  // A call made with interrupts off that found nothing and can change
  // nothing: a read of a port nothing answers (`what` is the port), an
  // empty keyboard peek (kKeyboardPeek). True once the same one has been
  // made over and over, with no other call between, for kStuckMasked.
  bool Fruitless(std::uint32_t what);

 private:
  void Advance(std::uint64_t t) {
    if (!real_time_ && t > virtual_now_) virtual_now_ = std::min(t, std::max(deadline_, virtual_now_));
  }

  void EndWaiting() {
    waiting_ = false;
    prepaid_ = 0;
  }

  FrontEnd& front_end_;
  const bool real_time_;
  std::uint64_t virtual_now_ = 0;

  void Settle() { deadline_ = std::min(limit_, IdleEnd()); }

  std::uint64_t deadline_ = kForever;  // the earlier of limit_ and the idle end
  std::uint64_t limit_ = kForever;
  int limit_status_ = 0;
  std::string limit_message_;
  std::uint64_t idle_ns_ = 0, idle_from_ = 0;
  int idle_status_ = 0;
  const std::string no_message_;

  std::uint64_t idle_since_ = kForever;
  std::uint64_t last_empty_poll_ = 0;

  std::uint64_t calls_ = 0;  // platform calls begun
  std::uint64_t fruitless_call_ = kForever;
  std::uint32_t fruitless_what_ = 0;
  std::uint64_t fruitless_since_ = 0;

  bool have_reading_ = false;  // the previous platform call read the clock
  std::uint32_t last_reading_ = 0;
  int same_readings_ = 0;

  bool waiting_ = false;
  bool waiting_read_clock_ = false;  // the clock was read in the wait
  std::uint64_t prepaid_ = 0;
};

}  // namespace pc
