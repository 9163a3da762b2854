#include "headless/headless.h"

#include <algorithm>

#include "machine/machine.h"
#include "keys/key_table.h"

namespace pc {

Headless::Headless(std::vector<ScriptEvent> script, std::uint64_t auto_key_ns, std::uint64_t until_ns)
    : script_(std::move(script)), auto_key_ns_(auto_key_ns), until_ns_(until_ns) {}

void Headless::PowerOn(Machine& machine) {
  if (until_ns_ != kForever)
    machine.SetDeadline(until_ns_, 0, "");
  else
    machine.SetDeadline(kTimeLimit, 3, "the run did not end within an hour of machine time");
}

std::uint64_t Headless::AutoKeyDue(const Machine& machine) const {
  if (auto_key_ns_ == 0) return kForever;
  std::uint64_t since = machine.KeyboardIdleSince();
  return since == kForever ? kForever : since + auto_key_ns_;
}

void Headless::Poll(Machine& machine) {
  std::uint64_t now = machine.Now();
  while (next_ < script_.size() && script_[next_].t <= now) {
    machine.Deliver(script_[next_++].input);
    last_delivered_ = now;
  }
  if (auto_due_ || AutoKeyDue(machine) <= now) {
    auto_due_ = false;
    machine.Deliver(Input::Key(keys::kEnter));
    return;
  }
  if (StuckAt(machine) <= now) machine.PowerOff(3, "the program waits at the keyboard and no key is left to type");
}

// With auto-key off and the script typed out, a keyboard wait that went on
// kStuckAfter since it began, or since the script's last key (which the
// program may not have read yet), is one no key can end.
std::uint64_t Headless::StuckAt(const Machine& machine) const {
  std::uint64_t since = machine.KeyboardIdleSince();
  if (auto_key_ns_ != 0 || next_ < script_.size() || since == kForever) return kForever;
  return std::max(since, last_delivered_) + kStuckAfter;
}

// The next script event, the auto-key, the end of a wait with no key left.
std::uint64_t Headless::QuietUntil(const Machine& machine) const {
  if (auto_due_) return 0;
  std::uint64_t t = next_ < script_.size() ? script_[next_].t : kForever;
  return std::min({t, AutoKeyDue(machine), StuckAt(machine)});
}

void Headless::Wait(Machine& machine, std::uint64_t until) {
  std::uint64_t next_event = next_ < script_.size() ? script_[next_].t : kForever;
  std::uint64_t auto_key = AutoKeyDue(machine);
  std::uint64_t t = std::min({until, next_event, auto_key});
  if (t == kForever) machine.PowerOff(3, "the program waits for a key and no key is left to type");
  // The auto-key decision is taken now, while the machine still counts the
  // program as waiting; the jump itself would make the wait look stale.
  if (t == auto_key && t < next_event) auto_due_ = true;
  machine.JumpTo(t);
}

}  // namespace pc
