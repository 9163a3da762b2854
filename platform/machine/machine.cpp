// The PC's services (pc.h), a method each: BIOS video, memory through the
// store engine, ports and the interrupt flag, DOS's clock and vectors, the
// mouse driver and the exit table; what a call costs and how a run ends.
#include "machine/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pc {

// Head of a chain of live machines: the constructor saves the old value in previous_ and the
// destructor puts it back. While it is null, Current() ends the process through NoMachine.
Machine* Machine::current_ = nullptr;

namespace {

constexpr Byte kFirstByteDosCtrlC = 0xFB;   // STI: DOS's handler does real work
constexpr Byte kFirstByteMouseDriver = 0xE9;  // JMP into the driver

}  // namespace

Machine::Machine(const MachineConfig& config, FrontEnd& front_end)
    : config_(config), front_end_(front_end), clock_(config.clock), crt_status_(config.adapter) {
  previous_ = current_;
  current_ = this;

  // Unused vectors lead to the BIOS's own IRET.
  memory_.Write(Memory::Linear(kBiosIret.segment, kBiosIret.offset), 0xCF);
  // All 256 vectors are filled first, because the lines below replace two of them, 23h and 33h.
  for (int n = 0; n < 256; ++n) vectors_.Set(static_cast<Byte>(n), kBiosIret);
  memory_.Write(Memory::Linear(kDosCtrlCHandler.segment, kDosCtrlCHandler.offset),
                kFirstByteDosCtrlC);
  vectors_.Set(0x23, kDosCtrlCHandler);
  if (config_.mouse) {
    mouse_.emplace();
    memory_.Write(Memory::Linear(kMouseDriverEntry.segment, kMouseDriverEntry.offset),
                  kFirstByteMouseDriver);
    vectors_.Set(0x33, kMouseDriverEntry);
  } else {
    // Without a driver the vector is 0000:0000 instead of the BIOS's IRET, the usual sign to a DOS
    // program that no mouse driver is loaded.
    vectors_.Set(0x33, FarPtr{0, 0});
  }

  keyboard_.Reset();
  memory_.WriteWord(bda::kSegment, bda::kColumns, 80);
  int mode = config_.mode >= 0 ? config_.mode : (config_.adapter == Adapter::mda ? 7 : 3);
  video_.SetMode(static_cast<Byte>(mode));
  stores_.ScreenChanged();

  // In and Out ask the devices in this order and stop at the first that answers, so the speaker
  // comes before the CRT status port.
  ports_.push_back(&speaker_);
  if (config_.adapter != Adapter::mda) ports_.push_back(&crt_status_);  // an MDA has no such port
  // Comes last because the front end is handed the machine itself, which by now has its vectors,
  // video mode and ports.
  front_end_.PowerOn(*this);
}

Machine::~Machine() {
  if (current_ == this) current_ = previous_;
}

void Machine::NoMachine() {
  // A program's mistake, not a crash: a message and the usage status.
  std::fprintf(stderr, "tazu: a library routine was called outside RunProgram, where no PC runs\n");
  std::exit(2);
}

// ---- the machine's own bookkeeping ------------------------------------------------


void Machine::CalledWhileOff() const {
  // The hook does not return; the throw below serves when none has been set.
  if (called_while_off_) called_while_off_();
  throw ended_;
}

// Signal 15, for instance, ends the run with status 143.
void Machine::EndBySignal(int sig) { PowerOff(128 + sig, std::string("stopped by ") + end_signals::Name(sig)); }

void Machine::EndAtDeadline() { PowerOff(schedule_.deadline_status(), schedule_.deadline_message()); }

// Recorders are told first, and the earliest moment any of them wants next is worked out afresh;
// with no recorders it stays kForever. The call may come only because a recorder was due, so an
// unchanged screen is not presented again.
void Machine::RecordAndPresent() {
  recorders_due_ = kForever;
  for (Recorder* r : recorders_) {
    r->ProgramRead(*this);
    recorders_due_ = std::min(recorders_due_, r->NextMoment(*this));
  }
  if (Unchanged()) return;
  presented_version_ = stores_.ScreenVersion();
  front_end_.Present(*this);
  // Zero makes the next PollInput go to the front end whatever the time.
  quiet_until_ = 0;  // a frame may be owed
}

// The first end wins: a later call leaves the stored status and message alone and throws them
// again, whatever it was passed.
void Machine::PowerOff(int status, std::string message) {
  if (!off_) {
    off_ = true;
    ended_ = RunEnded{status, std::move(message)};
  }
  throw ended_;
}

// ---- BIOS video ----------------------------------------------------------------------

const Byte* Machine::ShownPage() const { return memory_.data() + Memory::Linear(ShownSegment(), 0); }

bool Machine::PointerShown() const { return mouse_ && mouse_->PointerShown(); }

Byte Machine::GetVideoMode() {
  Service(Call::other);
  Record("int10 get_mode");
  return VideoMode();
}

void Machine::SetVideoMode(Byte mode) {
  Service(Call::other);
  Record("int10 set_mode %02X", mode);
  if (video_.SetMode(mode)) stores_.ScreenChanged();
}

void Machine::SetCursorShape(Byte start, Byte end) {
  Service(Call::other);
  Record("int10 cursor %02X%02X", start, end);
  video_.SetCursorShape(start, end);
  stores_.ScreenChanged();
}

void Machine::SetCursorPosition(Byte row, Byte column) {
  Service(Call::other);
  Record("int10 cursor_pos %02X%02X", row, column);
  // The comparison has to come before the move, which overwrites the old position. A move to the
  // same place leaves the screen version alone.
  if (row != video_.CursorRow() || column != video_.CursorColumn()) stores_.ScreenChanged();
  video_.SetCursorPosition(row, column);
}

void Machine::SetBlink(bool blink) {
  Service(Call::other);
  Record("int10 blink %d", blink ? 1 : 0);
  bool was = video_.Blink();
  video_.SetBlink(blink);
  // Compares the state read back, not the argument, so the version moves on only if the setting
  // really changed.
  if (video_.Blink() != was) stores_.ScreenChanged();
}

Byte Machine::EgaInfo(Byte bl) {
  Service(Call::other);
  Record("int10 ega_info");
  return video_.EgaInfo(bl);
}

// ---- memory ----------------------------------------------------------------------------

Word Machine::PeekWord(Word segment, Word offset) {
  Service(Call::other);
  Record("peek %04X:%04X", segment, offset);
  return memory_.ReadWord(segment, offset);
}

void Machine::PokeWord(Word segment, Word offset, Word value) {
  Service(Call::other);
  Record("poke %04X:%04X %04X", segment, offset, value);
  // With a null source the store engine repeats the value, here once; PokeWords passes a source
  // and a value of 0 instead.
  stores_.Words(segment, offset, nullptr, value, 1);
}

template <typename Stores>
void Machine::AtOnce(Word calls, Stores stores) {
  // Each pass services one call, then adds those that can begin before anything is due. With 80
  // calls and nothing due, one pass does all 80. In virtual time with input due 10 microseconds
  // after the serviced call, the first pass does 10 and the next call is serviced again. The time
  // of a run is spent before its stores, and if Service throws, earlier runs are already in
  // memory. Zero calls cost nothing.
  for (Word done = 0; done < calls;) {
    Service(Call::other);
    auto run = static_cast<Word>(1 + schedule_.QuietCalls(quiet_until_, calls - done - 1u));
    stores(done, run);
    done = static_cast<Word>(done + run);
  }
}

void Machine::PokeWords(Word segment, Word offset, const Byte* words, Word count) {
  AtOnce(count, [&](Word first, Word n) {
    // The cast wraps the offset within the segment: from FFFEh, the second word lands at 0000h.
    auto at = static_cast<Word>(offset + 2 * first);
    const Byte* from = words + 2 * first;
    // The log gets one line a word, the same as from separate PokeWord calls, so batching does not
    // show in it. Words are stored low byte first.
    if (log_.on()) {
      for (Word i = 0; i < n; ++i)
        Record("poke %04X:%04X %04X", segment, static_cast<Word>(at + 2 * i),
               static_cast<unsigned>(from[2 * i] | from[2 * i + 1] << 8));
    }
    stores_.Words(segment, at, from, 0, n);
  });
}

// A single row, so the whole fill costs one platform call however many words it has, while
// PokeWords costs one a word.
void Machine::FillWords(Word segment, Word offset, Word value, Word count) { FillRows(segment, offset, value, count, 1, 0); }

void Machine::FillRows(Word segment, Word offset, Word value, Word count, Word rows, Word stride) {
  AtOnce(rows, [&](Word first, Word n) {
    auto at = static_cast<Word>(offset + first * stride);
    // Rows touch when the stride, in bytes, is twice the count: 25 rows of 80 words at stride 160
    // become one store of 2000 words. The product must fit a Word, since that is the count's type.
    // With the log on, rows are stored singly so that each gets its line.
    if (!log_.on() && stride == 2u * count && std::uint32_t{n} * count <= 0xFFFFu) {
      // Rows one after another in memory: one store of them all.
      stores_.Words(segment, at, nullptr, value, static_cast<Word>(n * count));
      return;
    }
    for (Word row = first; row < first + n; ++row) {
      at = static_cast<Word>(offset + row * stride);
      Record("fill %04X:%04X %04X x%u", segment, at, value, unsigned{count});
      stores_.Words(segment, at, nullptr, value, count);
    }
  });
}

// Service pays for the first word only. QuietAhead just counts how many more could follow, limited
// by the request and by what fits; their time is spent in MadeWords, once it is known how many
// were written. At least one word is lent, even for a count of 0.
Byte* Machine::LendWords(Word segment, Word offset, Word count, Word* lent) {
  Service(Call::other);
  std::uint64_t fit = stores_.Fit(segment, offset);
  Word n = 1;
  if (fit > 0) {
    std::uint64_t more = std::min<std::uint64_t>(std::max<Word>(count, 1) - 1u, fit - 1);
    n = static_cast<Word>(1 + schedule_.QuietAhead(quiet_until_, more));
  }
  *lent = n;
  return stores_.Lend(segment, offset, n);
}

void Machine::MadeWords(Word count) {
  const Stores::Lent& lent = stores_.lent();
  // The caller may have written fewer words than were lent, and no more than that are accepted.
  count = std::min(count, lent.count);
  // Also keeps count - 1 below from wrapping. The call LendWords made stays paid for.
  if (count == 0) return;
  // One less, because the first word's call was already counted by Service in LendWords.
  schedule_.MadeQuiet(count - 1u);
  if (log_.on()) {
    for (Word i = 0; i < count; ++i)
      Record("poke %04X:%04X %04X", lent.segment, static_cast<Word>(lent.offset + 2 * i),
             static_cast<unsigned>(lent.words[2 * i] | lent.words[2 * i + 1] << 8));
  }
  stores_.Made(count);
}

Byte Machine::PeekByte(FarPtr address) {
  Service(Call::other);
  Record("peekb %04X:%04X", address.segment, address.offset);
  return memory_.Read(Memory::Linear(address.segment, address.offset));
}

// ---- ports and the interrupt flag --------------------------------------------------------

Byte Machine::In(Word port) {
  Service(Call::other);
  Record("in %02X", port);
  Byte value = 0xFF;  // what a port nothing answers reads
  bool answered = false;
  for (PortDevice* device : ports_)
    if ((answered = device->In(port, Now(), &value))) break;
  // With interrupts off nothing can ever change such a port.
  if (!answered && !interrupts_ && schedule_.Fruitless(port)) {
    // Reached after 10 seconds of machine time in which the program did nothing but read this one
    // port with interrupts off.
    char message[96];
    std::snprintf(message, sizeof message,
                  "the program waits with interrupts disabled on port %03Xh, which never changes", unsigned{port});
    PowerOff(3, message);
  }
  return value;
}

void Machine::Out(Word port, Byte value) {
  Service(Call::other);
  Record("out %02X %02X", port, value);
  // Taken before the devices see the write, so that the front end hears only of a write that
  // changed the sound.
  bool sounding = speaker_.Sounding();
  Word divisor = speaker_.Divisor();
  bool taken = false;
  for (PortDevice* device : ports_)
    if ((taken = device->Out(port, value))) break;
  // A write no device takes is still charged and logged, but neither the recorders nor the front
  // end hear of it.
  if (!taken) return;
  for (Recorder* r : recorders_) r->Out(*this, port, value);
  if (sounding != speaker_.Sounding() || divisor != speaker_.Divisor()) front_end_.SpeakerChanged(*this);
}

bool Machine::DisableInterrupts() {
  Service(Call::other);
  Record("cli");
  // The old state is returned for RestoreInterrupts, so nested sections work: an inner one gets
  // false back and leaves interrupts off.
  bool was = interrupts_;
  interrupts_ = false;
  return was;
}

void Machine::RestoreInterrupts(bool enabled) {
  Service(Call::other);
  Record("restore_if %d", enabled ? 1 : 0);
  // Set after Service, so the polling in this call still went by the old flag; input held back
  // meanwhile waits for a later call.
  interrupts_ = enabled;
}

bool Machine::InterruptsEnabled() {
  Service(Call::other);
  return interrupts_;
}

// ---- DOS ------------------------------------------------------------------------------------------

FarPtr Machine::GetVector(Byte number) {
  Service(Call::other);
  Record("int21 get_vector %02X", number);
  return vectors_.Get(number);
}

void Machine::SetVector(Byte number, FarPtr address) {
  Service(Call::other);
  Record("int21 set_vector %02X %04X:%04X", number, address.segment, address.offset);
  vectors_.Set(number, address);
}

// Goes without Service: it takes no machine time, is not logged, and works after power off, when
// Service would end the run again.
void Machine::ResetCtrlCVector() { vectors_.Set(0x23, kDosCtrlCHandler); }

FarPtr Machine::AddressOf(Routines::Routine routine, Byte first_byte) {
  // Only the power is checked; taking an address costs no time and polls no input.
  ThrowIfOff();
  return routines_.Add(routine, first_byte);
}

int Machine::AtExit(void (*routine)()) {
  Service(Call::other);
  // Added before the log line, which shows the result.
  int result = exits_.Add(routine);
  Record("atexit %d", result);
  return result;
}

void Machine::RunExitRoutines() { exits_.RunAll(); }

// ---- mouse driver ----------------------------------------------------------------------------------

void Machine::MouseShow() {
  Service(Call::other);
  Record("int33 show");
  // Without a driver the call still costs its time and is logged, but has no effect.
  if (mouse_) {
    mouse_->Show();
    stores_.ScreenChanged();
  }
}

void Machine::MouseHide() {
  Service(Call::other);
  Record("int33 hide");
  if (mouse_) {
    mouse_->Hide();
    stores_.ScreenChanged();
  }
}

void Machine::MouseSetHandler(Word mask, FarPtr handler) {
  Service(Call::other);
  Record("int33 handler %04X %04X:%04X", mask, handler.segment, handler.offset);
  if (mouse_) mouse_->SetHandler(mask, handler);
}

}  // namespace pc
