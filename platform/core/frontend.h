// The seam between the machine and whatever shows it to a person or a test.
//
// A front end supplies time (real or virtual), input and a place to show
// the screen and play the speaker. The machine calls it; it never calls the
// screen library.
#pragma once

#include <cstdint>
#include <limits>

namespace pc {

class Machine;

// No deadline: the program blocks until input arrives.
inline constexpr std::uint64_t kForever = std::numeric_limits<std::uint64_t>::max();

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Real-time front ends follow the host's monotonic clock; the others run
  // the machine in virtual time, where waiting is a jump of the clock.
  virtual bool RealTime() const = 0;

  // Machine time in nanoseconds since power-on. Only asked of real-time
  // front ends; in virtual time the machine keeps its own count.
  virtual std::uint64_t Now() { return 0; }

  // Called at power-on, once the machine is built (types nothing yet).
  virtual void PowerOn(Machine&) {}

  // Deliver the input that is due into the machine: TypeKey, CtrlBreak,
  // CtrlC, MouseInput, or PowerOff. Called at the start of every platform
  // call while interrupts are enabled, so it must be cheap.
  virtual void Poll(Machine& machine) = 0;

  // Until this machine time Poll and PollPowerOff would find nothing to do
  // (no input due, no frame owed), so the machine need not call them. Asked
  // after each of them; 0: call them every time.
  virtual std::uint64_t QuietUntil(const Machine&) const { return 0; }

  // Called instead of Poll while interrupts are disabled (or a program
  // routine runs at interrupt time), as often and as cheap: only a
  // power-off acts now (the machine's key, the close button); other input
  // waits in the front end, in order, for the next Poll.
  virtual void PollPowerOff(Machine&) {}

  // The program waits: return no later than machine time `until` (or
  // kForever), and earlier once input may be due. A virtual-time front end
  // moves the machine's clock with Machine::JumpTo; where `until` comes
  // before QuietUntil the machine moves it itself.
  virtual void Wait(Machine& machine, std::uint64_t until) = 0;

  // The program reads the clock or the keyboard, and the screen (its
  // Machine::ScreenVersion or the cursor) moved since the last call: the
  // moment to show it.
  virtual void Present(const Machine&) {}

  // Port 61h or timer channel 2 changed: Machine::SpeakerSounding and
  // Machine::ToneHz tell the new state.
  virtual void SpeakerChanged(const Machine&) {}

  // The BIOS beeps (a key dropped on a full keyboard buffer).
  virtual void Bell() {}

  // The run is over: restore whatever the front end took over.
  virtual void PowerOff(const Machine&) {}
};

}  // namespace pc
