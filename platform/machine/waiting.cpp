// The machine's waits: an empty keyboard peek's, a key read's and a clock
// loop's, each made a sleep of the host (real time) or a jump of the clock
// (virtual time) by the schedule's rules, at the same machine times either
// way.
#include <algorithm>

#include "machine/machine.h"

namespace pc {

void Machine::KeyboardPolled(bool found) {
  // When the program counts as waiting decides what the front end has due.
  if (schedule_.KeyboardPolled(found)) quiet_until_ = 0;
}

void Machine::WaitOnFrontEnd(std::uint64_t until) {
  // Only input could end a wait before the idle end.
  const std::uint64_t idle_end = schedule_.IdleEnd();
  if (idle_end <= Now()) EndAtDeadline();
  until = std::min(until, idle_end);
  if (until != kForever && until <= Now()) return;
  front_end_.Wait(*this, until);
  quiet_until_ = 0;
  CheckEndSignal();
  if (schedule_.DeadlinePassed()) EndAtDeadline();
}

// An empty peek waits kEmptyPeekCost for input. In real time a program that
// only waits sleeps for many such peeks at once, until something may change
// for it or input comes, and the peeks that follow are paid by that sleep.
// The sleeps grow with the wait up to kIdleSleep: a program may count its
// peeks (the demonstration's introduction waits 65,000 of them), so each
// sleep pays for as many as it lasted. The peeks of a loop made as one call
// with no bound (PeekKeyUntil, PeekKeyFor) are not the program's to count:
// once their sleeps reach kIdleSleep, the next lasts until something is
// due (a recorder's moment, no sooner than a kIdleSleep on; the clock's
// next change where the wait reads it; the deadline) or, with nothing due,
// until input.
void Machine::WaitForKeys() {
  std::uint64_t now = Now(), until = now + kEmptyPeekCost;
  bool waiting = schedule_.Waiting();
  KeyboardPolled(false);
  if (!schedule_.real_time() || !waiting) return Wait(until);
  if (schedule_.PaidPeek()) return;
  std::uint64_t idle = now - schedule_.KeyboardIdleSince();
  bool rest = uncounted_peeks_ && idle >= kIdleSleep;
  std::uint64_t end =
      rest ? std::max(recorders_due_, now + kIdleSleep) : now + std::clamp(idle, kEmptyPeekCost, kIdleSleep);
  Wait(std::max(until, std::min(end, schedule_.WaitingUntil())));
  schedule_.PeekLastedUntilNow();
  std::uint64_t woke = Now(), slept = woke > until ? woke - until : 0;
  // However long the rest, it pays for a kIdleSleep of peeks at most: the
  // prompt goes on peeking as it would have, not for the hours it slept.
  schedule_.Prepay(rest ? std::min(slept, kIdleSleep) : slept);
}

// ---- BIOS keyboard ---------------------------------------------------------------------------

bool Machine::PeekAndLook(Word* code) {
  Service(Call::peek);
  Record("int16 peek");
  ProgramRead();
  bool found = keyboard_.Peek(code);
  if (!found) {
    // Waits that long for input, then answers.
    WaitForKeys();
    PollInput();
    found = keyboard_.Peek(code);
    if (!found && !interrupts_ && schedule_.Fruitless(kKeyboardPeek))
      PowerOff(3, "the program waits at the keyboard with interrupts disabled, where no key can come");
  }
  KeyboardPolled(found);
  return found;
}

// The peeks of a loop made as one call with no bound: the program does not
// count them.
class Machine::Uncounted {
 public:
  Uncounted(Machine& machine, bool uncounted) : on_(machine.uncounted_peeks_), was_(on_) { on_ = uncounted; }
  ~Uncounted() { on_ = was_; }
  Uncounted(const Uncounted&) = delete;
  Uncounted& operator=(const Uncounted&) = delete;

 private:
  bool& on_;
  bool was_;
};

bool Machine::PeekKeyUntil(const volatile Word* flag, Word* code) {
  Uncounted uncounted(*this, true);
  for (;;) {
    if (PeekKey(code)) return true;
    if (*flag != 0) return false;
    SkipQuietPeeks(kForever);
  }
}

bool Machine::PeekKeyFor(Word most, Word* code, Word* made) {
  // With a bound the program does something after so many: they count.
  Uncounted uncounted(*this, most == 0);
  const std::uint64_t ran = routines_run_;
  std::uint64_t n = 0;
  for (;;) {
    bool found = PeekKey(code);
    ++n;
    if (found || routines_run_ != ran || n == most) {
      *made = static_cast<Word>(std::min<std::uint64_t>(n, 0xFFFF));
      return found;
    }
    // At least the last peek of the bound is made as ever.
    n += SkipQuietPeeks(most == 0 ? kForever : most - n - 1);
  }
}

// In virtual time the peeks of a prompt that come before anything is due
// (input, the end of the run, a recorder's frame) all find nothing and
// change nothing: they are made at once, each costing its time, up to two
// short of that moment; those are made as ever, and meet it.
std::uint64_t Machine::SkipQuietPeeks(std::uint64_t most) {
  if (schedule_.real_time() || log_.on() || !interrupts_ || in_interrupt_ || !schedule_.Waiting()) return 0;
  constexpr std::uint64_t kPeek = kCallCost + kEmptyPeekCost;
  std::uint64_t due = std::min({quiet_until_, schedule_.deadline(), recorders_due_});
  std::uint64_t now = Now();
  if (due == kForever || due <= now + 3 * kPeek) return 0;
  std::uint64_t n = std::min((due - now) / kPeek - 2, most);
  schedule_.SkipPeeks(n, kPeek);
  return n;
}

Word Machine::ReadKey() {
  Service(Call::other);
  Record("int16 read");
  ProgramRead();
  Word code = 0;
  // The BIOS waits with interrupts enabled (STI), whatever the caller had.
  bool was = interrupts_;
  interrupts_ = true;
  if (!was) PollInput();  // input held while they were off comes now
  while (!keyboard_.Take(&code)) {
    KeyboardPolled(false);
    Wait(kForever);
    schedule_.Spend(kCallCost);
    PollInput();
    ProgramRead();
  }
  interrupts_ = was;
  KeyboardPolled(true);
  return code;
}

DosTime Machine::GetTime() {
  Service(Call::get_time);
  Record("int21 get_time");
  std::uint32_t reading = TimeOfDay();
  if (schedule_.BusyClockLoop(reading)) {
    // Sleep until the clock next changes.
    Wait(DayClock::NextChange(Now()));
    PollInput();
    reading = TimeOfDay();
  }
  schedule_.ClockRead(reading);
  ProgramRead();
  if (reading != split_reading_) {
    split_ = DayClock::Split(reading);
    split_reading_ = reading;
  }
  return split_;
}

}  // namespace pc
