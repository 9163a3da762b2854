// Input from the front ends, as the PC's keyboard and mouse "interrupts"
// deliver it: keys into the BIOS buffer (held in real time while it is
// full), Ctrl-Break and Ctrl-C, the mouse driver's events, and the
// interrupt routines of the program they run.
#include "machine/machine.h"

namespace pc {

void Machine::PollFrontEnd() {
  // Input waits in the front end while interrupts are off; a power-off does not.
  if (interrupts_ && !in_interrupt_) {
    TypeHeldKeys();
    front_end_.Poll(*this);
  } else {
    front_end_.PollPowerOff(*this);
  }
  // Held keys are typed at the next call that finds room for them.
  quiet_until_ = held_keys_.empty() ? front_end_.QuietUntil(*this) : 0;
}

// ---- input from the front end ----------------------------------------------------------------------

template <typename Fn>
void Machine::AtInterruptTime(Fn fn) {
  bool was = in_interrupt_;
  in_interrupt_ = true;
  ++routines_run_;
  try {
    fn();
  } catch (...) {
    in_interrupt_ = was;
    throw;
  }
  in_interrupt_ = was;
}

void Machine::Interrupt(Byte number) {
  Record("int %02X", number);
  FarPtr target = vectors_.Get(number);
  if (const Routines::Routine* routine = routines_.Find(target)) {
    if (auto* fn = std::get_if<InterruptRoutine>(routine)) AtInterruptTime(*fn);
    return;
  }
  if (number == 0x23 && target == kDosCtrlCHandler) PowerOff(130, "");  // DOS ends the program
  // Anything else: the BIOS's IRET or code the model does not know; it returns.
}

void Machine::Deliver(const Input& input) {
  if (input.kind != Input::Kind::picture && input.kind != Input::Kind::full_screen) schedule_.InputCame();
  switch (input.kind) {
    case Input::Kind::key:
      // A paste: what the buffer cannot take waits, in order, for room.
      if (schedule_.real_time() && (!held_keys_.empty() || keyboard_.Full()))
        held_keys_.push_back(input.code);
      else
        TypeKey(input.code);
      return;
    case Input::Kind::ctrl_c:
      return CtrlC();
    case Input::Kind::ctrl_break:
      return CtrlBreak();
    case Input::Kind::mouse:
      return MouseInput(input.condition, static_cast<Word>(input.column * 8),
                        static_cast<Word>(input.row * 8 + (input.lower ? 4 : 0)));
    case Input::Kind::power_off:
      PowerOff(130);
    case Input::Kind::picture:
    case Input::Kind::full_screen:
      return;  // the front end's own
  }
}

void Machine::TypeHeldKeys() {
  while (!held_keys_.empty() && !keyboard_.Full()) {
    TypeKey(held_keys_.front());
    held_keys_.pop_front();
  }
}

void Machine::TypeKey(Word code) {
  for (Recorder* r : recorders_) r->Key(*this, code);
  if (!keyboard_.Put(code)) Bell();
}

void Machine::Bell() {
  // The BIOS beeps for every key it drops; a burst of them is one beep.
  std::uint64_t now = Now();
  if (bell_rung_ && now < last_bell_ + kBellGap) return;
  bell_rung_ = true;
  last_bell_ = now;
  front_end_.Bell();
}

void Machine::CtrlBreak() {
  held_keys_.clear();  // typed before the break: the BIOS empties the buffer of them all
  for (Recorder* r : recorders_) r->Key(*this, 0x0000);
  memory_.Write(0x471, 0x80);  // the BIOS break flag
  keyboard_.Clear();
  keyboard_.Put(0x0000);
  Interrupt(0x1B);
}

void Machine::CtrlC() {
  for (Recorder* r : recorders_) r->Key(*this, 0x2E03);
  Interrupt(0x23);
}

void Machine::MouseInput(Word condition, Word x, Word y) {
  if (!mouse_) return;
  if ((mouse_->Mask() & condition) == 0) return;
  const Routines::Routine* routine = routines_.Find(mouse_->Handler());
  if (!routine) return;
  if (auto* fn = std::get_if<MouseRoutine>(routine)) {
    Record("mouse %04X %04X %04X", condition, x, y);
    AtInterruptTime([&] { (*fn)(condition, x, y); });
  }
}

}  // namespace pc
