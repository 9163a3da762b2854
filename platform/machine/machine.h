// The whole emulated PC: memory with the vector table and the BIOS data
// area, the video adapter, the keyboard buffer, the DOS clock, the speaker,
// the mouse driver and the run-time's exit table. The platform services of
// pc.h are methods here; front ends type keys and read the screen; tests
// look at every piece of state.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/end_signals.h"
#include "core/exit_table.h"
#include "core/frontend.h"
#include "core/input.h"
#include "core/memory.h"
#include "core/ports.h"
#include "core/recorder.h"
#include "machine/call_log.h"
#include "machine/schedule.h"
#include "machine/stores.h"
#include "core/vectors.h"
#include "devices/crt_status.h"
#include "devices/day_clock.h"
#include "devices/keyboard_buffer.h"
#include "devices/mouse_driver.h"
#include "devices/speaker.h"
#include "devices/video_bios.h"
#include "pc.h"

namespace pc {

struct MachineConfig {
  Adapter adapter = Adapter::vga;
  int mode = -1;                        // power-on mode; -1: 7 on mda, 3 otherwise
  bool mouse = false;                   // load the INT 33h driver
  std::uint32_t clock = 12u * 360000u;  // time of day at power-on, hundredths
};

// Thrown out of a platform call when the run ends at once: power off, DOS
// ending the program on Ctrl-C, a headless run left waiting. RunProgram
// catches it.
struct RunEnded {
  int status;
  std::string message;  // one line for standard error; empty for none
};

// Fixed addresses of the machine's own code.
inline constexpr FarPtr kBiosIret{0xF000, 0xFF53};       // CFh
inline constexpr FarPtr kDosCtrlCHandler{0x0070, 0x0150};
inline constexpr FarPtr kMouseDriverEntry{0x0C00, 0x0100};

class Machine {
 public:
  Machine(const MachineConfig& config, FrontEnd& front_end);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The machine the pc:: calls act on: the one most recently built and not
  // yet destroyed.
  static Machine& Current() {
    if (!current_) NoMachine();
    return *current_;
  }

  // ---- platform services (pc.h) ---------------------------------------------
  Byte GetVideoMode();
  void SetVideoMode(Byte mode);
  void SetCursorShape(Byte start, Byte end);
  void SetCursorPosition(Byte row, Byte column);
  void SetBlink(bool blink);
  Byte EgaInfo(Byte bl);
  Word PeekWord(Word segment, Word offset);
  void PokeWord(Word segment, Word offset, Word value);
  void PokeWords(Word segment, Word offset, const Byte* words, Word count);
  Byte* LendWords(Word segment, Word offset, Word count, Word* lent);
  void MadeWords(Word count);
  void FillWords(Word segment, Word offset, Word value, Word count);
  void FillRows(Word segment, Word offset, Word value, Word count, Word rows, Word stride);
  Byte PeekByte(FarPtr address);
  Byte In(Word port);
  void Out(Word port, Byte value);
  bool DisableInterrupts();
  void RestoreInterrupts(bool enabled);
  bool InterruptsEnabled();
  Word ReadKey();
  bool PeekKey(Word* code) {
    // A waiting program peeks 20,000 times a second: the peeks its sleep
    // paid for are inline.
    if (schedule_.Prepaid() && ++paid_peeks_ % kPaidPeeksPerLook != 0) {
      schedule_.PaidPeek();
      return PeekWithinSleep(code);
    }
    return PeekAndLook(code);
  }
  bool PeekKeyUntil(const volatile Word* flag, Word* code);
  bool PeekKeyFor(Word most, Word* code, Word* made);
  DosTime GetTime();
  FarPtr GetVector(Byte number);
  void SetVector(Byte number, FarPtr address);
  void MouseShow();
  void MouseHide();
  void MouseSetHandler(Word mask, FarPtr handler);
  FarPtr AddressOf(Routines::Routine routine, Byte first_byte);
  int AtExit(void (*routine)());

  // ---- input from the front end (the keyboard and mouse "interrupts") -------
  // Only while the interrupt flag is set; Poll is not called otherwise.
  // Deliver takes every kind of input as the front ends and the key script
  // hand it over. A key that finds the keyboard buffer full is dropped
  // with a beep, as the BIOS does, in virtual time (the key script's rule);
  // in real time it is held (a paste) and typed as the buffer empties.
  void Deliver(const Input& input);
  std::size_t HeldKeys() const { return held_keys_.size(); }
  void TypeKey(Word code);  // to the buffer tail; a full buffer drops it and beeps
  void CtrlBreak();         // buffer emptied, 0000h put in, INT 1Bh
  void CtrlC();             // DOS: INT 23h at once, never in the buffer
  void MouseInput(Word condition, Word x, Word y);  // ignored without a driver
  // The run ends: the machine is off for good, and every later platform
  // call ends the program again at once, with the same status and message.
  [[noreturn]] void PowerOff(int status, std::string message = {});
  // An end signal came (core/end_signals.h): power off now, status 128 + n.
  void CheckEndSignal() {
    if (int sig = end_signals::Pending()) EndBySignal(sig);
  }
  bool off() const { return off_; }
  const RunEnded& ended() const { return ended_; }
  // Called at a platform call made once the machine is off, in place of
  // throwing RunEnded again: the start-up ends the run there, so a program
  // that catches everything still ends. It does not return.
  void SetCalledWhileOff(std::function<void()> end) { called_while_off_ = std::move(end); }

  // ---- time -------------------------------------------------------------------
  std::uint64_t Now() const { return schedule_.Now(); }  // ns since power-on
  std::uint32_t TimeOfDay() const { return clock_.Hundredths(Now()); }  // hundredths since midnight
  void JumpTo(std::uint64_t t) { schedule_.JumpTo(t); }  // virtual time only; never backwards
  // At machine time t the run ends with this status (--until, time limits).
  void SetDeadline(std::uint64_t t, int status, std::string message) {
    schedule_.SetDeadline(t, status, std::move(message));
  }
  // The run ends with `status` once `ns` pass with no input (0: never).
  void EndWhenIdle(std::uint64_t ns, int status) { schedule_.SetIdleEnd(ns, status); }
  // Since when the program has polled the keyboard without finding a key;
  // kForever when it is not waiting at the keyboard.
  std::uint64_t KeyboardIdleSince() const { return schedule_.KeyboardIdleSince(); }

  // ---- what the screen shows --------------------------------------------------
  Adapter adapter() const { return config_.adapter; }
  const MachineConfig& config() const { return config_; }
  Byte VideoMode() const { return video_.Mode(); }
  Word CursorShape() const { return video_.CursorShape(); }  // start line high, end line low
  Byte CursorRow() const { return video_.CursorRow(); }
  Byte CursorColumn() const { return video_.CursorColumn(); }
  // Bit 7 of an attribute blinks (true) or brightens the background (false).
  bool Blink() const { return video_.Blink(); }
  Word ShownSegment() const { return video_.ShownSegment(); }  // B000h in mode 7, B800h otherwise
  const Byte* ShownPage() const;  // 4000 bytes: character, attribute, ...
  // Moves on at every store into video memory or the BIOS's video state,
  // mode set, cursor and blink change: the screen is what it was while it
  // stands.
  std::uint64_t ScreenVersion() const { return stores_.ScreenVersion(); }
  bool PointerShown() const;  // mouse pointer visible

  // ---- the rest of the state ---------------------------------------------------
  Memory& memory() { return memory_; }
  const Memory& memory() const { return memory_; }
  KeyboardBuffer& keyboard() { return keyboard_; }
  const Speaker& speaker() const { return speaker_; }
  bool SpeakerSounding() const { return speaker_.Sounding(); }
  double ToneHz() const { return speaker_.ToneHz(); }
  bool MouseDriverLoaded() const { return mouse_.has_value(); }
  const MouseDriver* mouse_driver() const { return mouse_ ? &*mouse_ : nullptr; }
  FarPtr Vector(Byte number) const { return vectors_.Get(number); }
  void RunExitRoutines();
  std::size_t ExitRoutineCount() const { return exits_.Size(); }
  // DOS at program end: vector 23h back to its own handler.
  void ResetCtrlCVector();

  // Recorders are told of reads, port writes and keys; they outlive the run.
  void AddRecorder(Recorder* recorder) {
    recorders_.push_back(recorder);
    recorders_due_ = 0;
  }

  // Calls and port writes in order, for tests: "int10 set_mode 03",
  // "out 61 33", "fill B800:0000 0720 x80", ... Off until asked for.
  void RecordCalls(bool on) { log_.On(on); }
  const std::vector<std::string>& calls() const { return log_.lines(); }
  void ClearCalls() { log_.Clear(); }

 private:
  enum class Call { other, peek, get_time };  // what a run of clock reads or a wait is made of
  // Cost, limits, input, the clock-read rule: at every call, so inline.
  void Service(Call kind) {
    ThrowIfOff();
    schedule_.BeginCall();
    CheckEndSignal();
    std::uint64_t now = Now();
    if (now >= schedule_.deadline()) EndAtDeadline();
    if (kind == Call::other) schedule_.OtherCall();
    if (kind == Call::peek) schedule_.PeekCall();
    PollInput(now);
  }
  void ThrowIfOff() const {
    if (off_) CalledWhileOff();
  }
  [[noreturn]] void CalledWhileOff() const;
  [[noreturn]] void EndBySignal(int sig);
  [[noreturn]] void EndAtDeadline();
  void Wait(std::uint64_t until) {
    if (!schedule_.real_time() && until < quiet_until_ && until > Now()) {
      // Nothing is due before it: the front end would jump the clock just so.
      schedule_.JumpTo(until);
      CheckEndSignal();
      if (schedule_.DeadlinePassed()) EndAtDeadline();
      return;
    }
    WaitOnFrontEnd(until);
  }
  void WaitOnFrontEnd(std::uint64_t until);
  void WaitForKeys();               // an empty peek's wait
  class Uncounted;
  // Of the next `most` peeks of a prompt, those nothing can answer made at
  // once: how many.
  std::uint64_t SkipQuietPeeks(std::uint64_t most);
  // A peek paid by the sleep before it was made within that sleep, which
  // watched for input: it reads no clock and looks for no input itself.
  bool PeekWithinSleep(Word* code) {
    ThrowIfOff();
    schedule_.BeginCall();
    CheckEndSignal();
    schedule_.PeekCall();
    Record("int16 peek");
    ProgramRead();
    bool found = keyboard_.Peek(code);
    if (found) KeyboardPolled(true);
    return found;
  }
  bool PeekAndLook(Word* code);     // the other peeks: the clock, input, the wait
  // Present and trace after a clock or keyboard read.
  void ProgramRead() {
    if (!Unchanged() || Now() >= recorders_due_) RecordAndPresent();
  }
  void RecordAndPresent();
  bool Unchanged() const { return stores_.ScreenVersion() == presented_version_; }  // as last presented
  void PollInput() { PollInput(Now()); }
  void PollInput(std::uint64_t now) {
    if (now >= quiet_until_) PollFrontEnd();
  }
  void PollFrontEnd();
  void KeyboardPolled(bool found);
  void TypeHeldKeys();
  void Bell();  // the BIOS's beep, at most one a kBellGap
  void Interrupt(Byte number);      // invoke a vector from "hardware" or DOS
  template <typename Fn>
  void AtInterruptTime(Fn fn);
  // `calls` platform calls made at once: the first of each run of them
  // serviced, the ones after it that find nothing due with it;
  // stores(first, n) does the work of calls first .. first + n - 1.
  template <typename Stores>
  void AtOnce(Word calls, Stores stores);
  template <typename... Args>
  void Record(const char* format, Args... args) {
    log_.Add(format, args...);
  }

  MachineConfig config_;
  FrontEnd& front_end_;
  Schedule schedule_{front_end_};
  std::vector<Recorder*> recorders_;
  std::uint64_t recorders_due_ = kForever;  // the earliest of their NextMoment
  Memory memory_;
  Stores stores_{memory_};
  VideoBios video_{config_.adapter, memory_};
  KeyboardBuffer keyboard_{memory_};
  DayClock clock_;
  Speaker speaker_;
  CrtStatus crt_status_;
  std::vector<PortDevice*> ports_;
  Vectors vectors_{memory_};
  Routines routines_{memory_};
  std::optional<MouseDriver> mouse_;
  ExitTable exits_;

  // The front end has nothing due before this machine time (QuietUntil):
  // until then Poll is not called.
  std::uint64_t quiet_until_ = 0;
  // The screen's version as the front end was last asked to present it.
  std::uint64_t presented_version_ = ~std::uint64_t{0};

  int paid_peeks_ = 0;  // peeks paid by sleeps, counted for kPaidPeeksPerLook
  bool uncounted_peeks_ = false;  // within a loop of peeks made as one call, which the program does not count
  std::uint64_t routines_run_ = 0;  // program routines run at interrupt time
  // The last clock reading's hours, minutes, seconds and hundredths.
  std::uint32_t split_reading_ = ~std::uint32_t{0};
  DosTime split_;

  std::deque<Word> held_keys_;  // typed in real time while the buffer was full
  static constexpr std::uint64_t kBellGap = 250'000'000;  // ns
  std::uint64_t last_bell_ = 0;
  bool bell_rung_ = false;

  bool interrupts_ = true;
  bool in_interrupt_ = false;
  bool off_ = false;
  RunEnded ended_;
  std::function<void()> called_while_off_;
  CallLog log_;

  Machine* previous_ = nullptr;
  static Machine* current_;
  [[noreturn]] static void NoMachine();
};

}  // namespace pc
