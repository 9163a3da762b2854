/*
 * Carries out a program's BIOS, DOS, port and mouse calls on a modelled PC. Most calls start with
 * Service, which checks for the end of the run and lets the front end deliver input, and then
 * record a line and act on memory, video, keyboard or vectors. Input enters through Deliver and
 * may run the program's own routines at interrupt time. The run ends by an exception: PowerOff
 * throws through whatever was running. Two shared values save work: screen_version_ tells when the
 * picture changed, quiet_until_ how long the front end need not be polled.
 */
#include "core/machine.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pc {

Machine* Machine::current_ = nullptr;

namespace {

// Words low byte first, as the PC keeps them; where the host does too,
// eight at a time from a register.
void FillPattern(Byte* to, Word value, std::size_t count) {
  // Shared by both loops: the second finishes what the first leaves. Of 10 words, 8 go in one
  // store and words 8 and 9 singly.
  std::size_t i = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  typedef Word Eight __attribute__((vector_size(16)));
  // Adding a scalar to a vector copies it into all eight places. The memcpy below lets the target
  // have any alignment.
  const Eight eight = Eight{} + value;
  for (; i + 8 <= count; i += 8) std::memcpy(to + 2 * i, &eight, sizeof eight);
#endif
  for (; i < count; ++i) {
    to[2 * i] = static_cast<Byte>(value);
    to[2 * i + 1] = static_cast<Byte>(value >> 8);
  }
}

constexpr Byte kFirstByteDosCtrlC = 0xFB;   // STI: DOS's handler does real work
constexpr Byte kFirstByteMouseDriver = 0xE9;  // JMP into the driver

}  // namespace

Machine::Machine(const MachineConfig& config, FrontEnd& front_end)
    : config_(config), front_end_(front_end), clock_(config.clock), crt_status_(config.adapter) {
  // Machines may nest: the one that was current is kept here and put back by the destructor.
  previous_ = current_;
  current_ = this;

  // Unused vectors lead to the BIOS's own IRET.
  memory_.Write(Memory::Linear(kBiosIret.segment, kBiosIret.offset), 0xCF);
  // Every vector gets the IRET first; the lines below then replace the few that lead elsewhere, so
  // this loop must come before them.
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
    // Without a driver the vector is null, which a program can tell from an installed one.
    vectors_.Set(0x33, FarPtr{0, 0});
  }

  keyboard_.Reset();
  memory_.WriteWord(bda::kSegment, bda::kColumns, 80);
  // A negative mode in the configuration means the adapter chooses: 7 for monochrome, 3 for the
  // others.
  int mode = config_.mode >= 0 ? config_.mode : (config_.adapter == Adapter::mda ? 7 : 3);
  video_.SetMode(static_cast<Byte>(mode));
  ++screen_version_;

  // In and Out ask the devices in this order, and the first to answer ends the search.
  ports_.push_back(&speaker_);
  if (config_.adapter != Adapter::mda) ports_.push_back(&crt_status_);  // an MDA has no such port
  // Last, because the front end is handed the machine and may look at its video, memory and ports.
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

void Machine::RecordLine(const char* format, ...) {
  // A longer line is cut to 95 characters by vsnprintf, not overrun.
  char line[96];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  calls_.emplace_back(line);
}

std::uint32_t Machine::TimeOfDay() const { return clock_.Hundredths(Now()); }

void Machine::PollInput(std::uint64_t now) {
  // A quiet_until_ of 0 never skips the poll, which is why other methods set it to 0 to force the
  // next one.
  if (now < quiet_until_) return;
  // Input waits in the front end while interrupts are off; a power-off does not.
  if (interrupts_ && !in_interrupt_) {
    // Held keys go in before the poll, so that they stay ahead of newer input.
    TypeHeldKeys();
    front_end_.Poll(*this);
  } else {
    front_end_.PollPowerOff(*this);
  }
  // Held keys are typed at the next call that finds room for them.
  quiet_until_ = held_keys_.empty() ? front_end_.QuietUntil(*this) : 0;
}

void Machine::KeyboardPolled(bool found) {
  // When the program counts as waiting decides what the front end has due.
  if (schedule_.KeyboardPolled(found)) quiet_until_ = 0;
}

// Every later call ends the same way as the first: the hook runs if one is set, then the stored
// ending is thrown again.
void Machine::CalledWhileOff() const {
  if (called_while_off_) called_while_off_();
  throw ended_;
}

// The shell's convention for a process ended by a signal: SIGTERM, 15, gives status 143.
void Machine::EndBySignal(int sig) { PowerOff(128 + sig, std::string("stopped by ") + end_signals::Name(sig)); }

void Machine::EndAtDeadline() { PowerOff(schedule_.deadline_status(), schedule_.deadline_message()); }

// The common start of a program's call. The end of the run is tested before input is polled, so a
// run past its deadline takes no more keys. Any of these steps may throw, so callers do nothing to
// the model before it.
void Machine::Service(Call kind) {
  ThrowIfOff();
  schedule_.BeginCall();
  CheckEndSignal();
  std::uint64_t now = Now();
  if (now >= schedule_.deadline()) EndAtDeadline();
  // A clock reading matches neither test; GetTime does its own bookkeeping with the value it read.
  if (kind == Call::other) schedule_.OtherCall();
  if (kind == Call::peek) schedule_.PeekCall();
  PollInput(now);
}

void Machine::Wait(std::uint64_t until) {
  // A moment already reached needs no wait, and no check for a signal or deadline either.
  if (until != kForever && until <= Now()) return;
  if (!schedule_.real_time() && until < quiet_until_) {
    // Nothing is due before it: the front end would jump the clock just so.
    schedule_.JumpTo(until);
  } else {
    front_end_.Wait(*this, until);
    // The front end may have returned because input is due, so its earlier promise of quiet no
    // longer holds.
    quiet_until_ = 0;
  }
  // A signal may have cut the sleep short, or the sleep may have reached the deadline, so both are
  // tested before the program goes on.
  CheckEndSignal();
  if (schedule_.DeadlinePassed()) EndAtDeadline();
}

// An empty peek waits kEmptyPeekCost for input. In real time a program that
// only waits sleeps for many such peeks at once, until something may change
// for it or input comes, and the peeks that follow are paid by that sleep.
void Machine::WaitForKeys() {
  std::uint64_t now = Now(), until = now + kEmptyPeekCost;
  // Read before this empty peek is reported, because the report may change the answer.
  bool waiting = schedule_.Waiting();
  KeyboardPolled(false);
  if (!schedule_.real_time() || !waiting) return Wait(until);
  // An earlier sleep has already covered this peek, so it returns without waiting.
  if (schedule_.PaidPeek()) return;
  // The longer the keyboard has been idle, the longer the sleep, between one peek's cost and
  // kIdleSleep.
  std::uint64_t sleep = std::clamp(now - schedule_.KeyboardIdleSince(), kEmptyPeekCost, kIdleSleep);
  // The sleep stops where the program's waiting may end, but lasts at least the one peek it stands
  // for.
  Wait(std::max(until, std::min(now + sleep, schedule_.WaitingUntil())));
  schedule_.PeekLastedUntilNow();
  std::uint64_t woke = Now();
  // One peek is paid by this call and the rest is credit: waking ten peek costs after `now`
  // prepays nine. The test keeps the unsigned difference from wrapping when input woke the sleep
  // early.
  schedule_.Prepay(woke > until ? woke - until : 0);
}

void Machine::RecordAndPresent() {
  // Recorders hear of every read, changed screen or not; the front end only of a change.
  for (Recorder* r : recorders_) r->ProgramRead(*this);
  if (Unchanged()) return;
  // The cursor is kept beside the version because moving it does not count as a new screen
  // version.
  presented_ = {screen_version_, CursorShape(), CursorRow(), CursorColumn()};
  front_end_.Present(*this);
  quiet_until_ = 0;  // a frame may be owed
}

void Machine::PowerOff(int status, std::string message) {
  // The first ending wins. A later call, perhaps from code the exception is passing through,
  // throws the first status and message again and drops its own.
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
  // The version moves only when SetMode reports a change.
  if (video_.SetMode(mode)) ++screen_version_;
}

void Machine::SetCursorShape(Byte start, Byte end) {
  Service(Call::other);
  Record("int10 cursor %02X%02X", start, end);
  video_.SetCursorShape(start, end);
  ++screen_version_;
}

void Machine::SetCursorPosition(Byte row, Byte column) {
  Service(Call::other);
  Record("int10 cursor_pos %02X%02X", row, column);
  // No new screen version here: RecordAndPresent notes the cursor's row and column by themselves.
  video_.SetCursorPosition(row, column);
}

void Machine::SetBlink(bool blink) {
  Service(Call::other);
  Record("int10 blink %d", blink ? 1 : 0);
  // Compared before and after, so that a request that leaves blinking as it was causes no redraw.
  bool was = video_.Blink();
  video_.SetBlink(blink);
  if (video_.Blink() != was) ++screen_version_;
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
  Store(segment, offset, nullptr, value, 1);
}

// Does the work of `calls` calls in runs. Each run pays for one full Service and adds as many
// further calls as the schedule says can pass with nothing due. With 100 calls and 39 quiet ones
// ahead, `stores` gets (0, 40), and the next run starts at 40 with a new Service, so input still
// comes in between.
template <typename Stores>
void Machine::AtOnce(Word calls, Stores stores) {
  for (Word done = 0; done < calls;) {
    Service(Call::other);
    auto run = static_cast<Word>(1 + schedule_.QuietCalls(quiet_until_, calls - done - 1u));
    stores(done, run);
    done = static_cast<Word>(done + run);
  }
}

void Machine::PokeWords(Word segment, Word offset, const Byte* words, Word count) {
  AtOnce(count, [&](Word first, Word n) {
    // The cast wraps the offset within its segment, as the PC's 16-bit arithmetic does.
    auto at = static_cast<Word>(offset + 2 * first);
    const Byte* from = words + 2 * first;
    // One line a word, in PokeWord's own form, so the record reads the same whether words were
    // stored singly or in bulk.
    if (recording_) {
      for (Word i = 0; i < n; ++i)
        Record("poke %04X:%04X %04X", segment, static_cast<Word>(at + 2 * i),
               static_cast<unsigned>(from[2 * i] | from[2 * i + 1] << 8));
    }
    Store(segment, at, from, 0, n);
  });
}

// One row, so the whole fill counts as a single call however many words it has.
void Machine::FillWords(Word segment, Word offset, Word value, Word count) { FillRows(segment, offset, value, count, 1, 0); }

void Machine::FillRows(Word segment, Word offset, Word value, Word count, Word rows, Word stride) {
  AtOnce(rows, [&](Word first, Word n) {
    auto at = static_cast<Word>(offset + first * stride);
    // Rows touch when the stride equals their length in bytes: 25 rows of 80 words at stride 160
    // become one store of 2000. The product must fit a Word, and a recording needs its line for
    // each row, so those cases go row by row.
    if (!recording_ && stride == 2u * count && std::uint32_t{n} * count <= 0xFFFFu) {
      // Rows one after another in memory: one store of them all.
      Store(segment, at, nullptr, value, static_cast<Word>(n * count));
      return;
    }
    for (Word row = first; row < first + n; ++row) {
      at = static_cast<Word>(offset + row * stride);
      Record("fill %04X:%04X %04X x%u", segment, at, value, unsigned{count});
      Store(segment, at, nullptr, value, count);
    }
  });
}

// Stores `count` words by one of two ways: `bulk` writes them straight into memory when the range
// is unbroken, `word` gives them one at a time when it wraps. Both ways report the addresses to
// VideoStored, or a change to the screen would go unnoticed.
template <typename WordAt, typename Bulk>
void Machine::StoreWith(Word segment, Word offset, Word count, WordAt word, Bulk bulk) {
  if (count == 0) return;
  std::uint32_t linear = Memory::Linear(segment, offset);
  std::size_t bytes = 2u * std::size_t{count};
  // Two words at offset FFFEh end at 10002h, past the segment, so they take the slow way.
  if (offset + bytes > 0x10000u || linear + bytes > Memory::kSize) {
    // Offsets wrap inside the segment, addresses at 1 MiB: word by word.
    for (Word i = 0; i < count; ++i) {
      auto at = static_cast<Word>(offset + 2 * i);
      memory_.WriteWord(segment, at, word(i));
      VideoStored(Memory::Linear(segment, at), 2);
      // A word at FFFFh has its high byte at offset 0 of the same segment, not at the next
      // address, so that byte is reported separately.
      if (at == 0xFFFF) VideoStored(Memory::Linear(segment, 0), 1);
    }
    return;
  }
  bulk(memory_.data() + linear);
  VideoStored(linear, static_cast<std::uint32_t>(bytes));
}

void Machine::Store(Word segment, Word offset, const Byte* words, Word value, Word count) {
  // Null `words` means a fill with `value`; otherwise `value` is not used.
  if (words)
    StoreWith(
        segment, offset, count, [&](Word i) { return static_cast<Word>(words[2 * i] | words[2 * i + 1] << 8); },
        [&](Byte* to) { std::memcpy(to, words, 2u * std::size_t{count}); });
  else
    StoreWith(
        segment, offset, count, [&](Word) { return value; }, [&](Byte* to) { FillPattern(to, value, count); });
}

// Lends the caller a pointer to write words through directly, up to `count` or fewer if something
// falls due sooner; `lent` tells how many. MadeWords must follow with the number written, since it
// does the recording, the timing and the report to the video.
Byte* Machine::LendWords(Word segment, Word offset, Word count, Word* lent) {
  Service(Call::other);
  // Whole words left before the end of the segment or of memory, whichever is nearer: offset FFFCh
  // leaves 2, FFFFh none.
  std::uint64_t fit =
      std::min<std::uint64_t>(0x10000u - offset, Memory::kSize - Memory::Linear(segment, offset)) / 2;
  lent_.segment = segment;
  lent_.offset = offset;
  // A word split by the segment's end has no single place in memory, so a spare one is lent and
  // MadeWords stores it through the wrapping path.
  if (fit == 0) {
    *lent = lent_.count = 1;
    return lent_.words = lent_.spare;
  }
  // Service above has paid for the first word, so only the others are asked of the schedule. A
  // count of 0 is taken as 1.
  std::uint64_t more = std::min<std::uint64_t>(std::max<Word>(count, 1) - 1u, fit - 1);
  *lent = lent_.count = static_cast<Word>(1 + schedule_.QuietAhead(quiet_until_, more));
  return lent_.words = memory_.data() + Memory::Linear(segment, offset);
}

void Machine::MadeWords(Word count) {
  // Never more than were lent, and only once.
  count = std::min(count, std::exchange(lent_.count, Word{0}));
  if (count == 0) return;
  // The first word was paid for in LendWords; only the rest are charged here.
  schedule_.MadeQuiet(count - 1u);
  const Byte* words = lent_.words;
  if (recording_) {
    for (Word i = 0; i < count; ++i)
      Record("poke %04X:%04X %04X", lent_.segment, static_cast<Word>(lent_.offset + 2 * i),
             static_cast<unsigned>(words[2 * i] | words[2 * i + 1] << 8));
  }
  if (words == lent_.spare)
    Store(lent_.segment, lent_.offset, nullptr, static_cast<Word>(words[0] | words[1] << 8), 1);
  else
    VideoStored(Memory::Linear(lent_.segment, lent_.offset), 2u * count);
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
    char message[96];
    std::snprintf(message, sizeof message,
                  "the program waits with interrupts disabled on port %03Xh, which never changes", unsigned{port});
    // Throws, so the value below is returned only while the wait may still end.
    PowerOff(3, message);
  }
  return value;
}

void Machine::Out(Word port, Byte value) {
  Service(Call::other);
  Record("out %02X %02X", port, value);
  // The speaker's state is taken before the write so that the front end hears only of real
  // changes: writing the same divisor again tells it nothing.
  bool sounding = speaker_.Sounding();
  Word divisor = speaker_.Divisor();
  bool taken = false;
  for (PortDevice* device : ports_)
    if ((taken = device->Out(port, value))) break;
  // A write no device takes leaves its line in the record but reaches neither recorders nor front
  // end.
  if (!taken) return;
  for (Recorder* r : recorders_) r->Out(*this, port, value);
  if (sounding != speaker_.Sounding() || divisor != speaker_.Divisor()) front_end_.SpeakerChanged(*this);
}

// Returns the earlier state for RestoreInterrupts, so that nested pairs leave the flag as the
// outermost found it. Service runs first, with the flag still unchanged.
bool Machine::DisableInterrupts() {
  Service(Call::other);
  Record("cli");
  bool was = interrupts_;
  interrupts_ = false;
  return was;
}

void Machine::RestoreInterrupts(bool enabled) {
  Service(Call::other);
  Record("restore_if %d", enabled ? 1 : 0);
  // Input that waited is not delivered here; it comes with a later poll.
  interrupts_ = enabled;
}

bool Machine::InterruptsEnabled() {
  Service(Call::other);
  return interrupts_;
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
    // The wait only passes time. What arrived during it reaches the buffer with this poll, so the
    // second Peek must follow it.
    PollInput();
    found = keyboard_.Peek(code);
    if (!found && !interrupts_ && schedule_.Fruitless(kKeyboardPeek))
      PowerOff(3, "the program waits at the keyboard with interrupts disabled, where no key can come");
  }
  KeyboardPolled(found);
  return found;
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
  // Wait may return for a mouse move or for nothing at all, so the loop goes on until a key is
  // really taken. Only a power-off, by its exception, leaves it otherwise.
  while (!keyboard_.Take(&code)) {
    KeyboardPolled(false);
    Wait(kForever);
    schedule_.Spend(kCallCost);
    PollInput();
    // The poll may have run a program routine that drew something, so the screen is looked at
    // again before the next sleep.
    ProgramRead();
  }
  interrupts_ = was;
  KeyboardPolled(true);
  return code;
}

// ---- DOS ------------------------------------------------------------------------------------------

DosTime Machine::GetTime() {
  Service(Call::get_time);
  Record("int21 get_time");
  std::uint32_t reading = TimeOfDay();
  // A program that spins on the clock would only burn the host's time, so it sleeps until the
  // reading can differ and then reads anew.
  if (schedule_.BusyClockLoop(reading)) {
    // Sleep until the clock next changes.
    Wait(DayClock::NextChange(Now()));
    PollInput();
    reading = TimeOfDay();
  }
  // Takes the value the program is about to get, after any sleep, so that the next call is judged
  // against it.
  schedule_.ClockRead(reading);
  ProgramRead();
  return DayClock::Split(reading);
}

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

// Goes round Service, so it polls no input, records no line and works whether or not the run is
// over.
void Machine::ResetCtrlCVector() { vectors_.Set(0x23, kDosCtrlCHandler); }

// Gives a host routine a far address that a program can put in a vector or hand to the mouse
// driver; Interrupt and MouseInput look the address up again to call it.
FarPtr Machine::AddressOf(Routines::Routine routine, Byte first_byte) {
  ThrowIfOff();
  return routines_.Add(routine, first_byte);
}

int Machine::AtExit(void (*routine)()) {
  Service(Call::other);
  int result = exits_.Add(routine);
  // Recorded after the work, unlike the other calls, because the line carries the result.
  Record("atexit %d", result);
  return result;
}

void Machine::RunExitRoutines() { exits_.RunAll(); }

// ---- mouse driver ----------------------------------------------------------------------------------

void Machine::MouseShow() {
  Service(Call::other);
  Record("int33 show");
  if (mouse_) {
    mouse_->Show();
    // The pointer is part of the picture, so showing or hiding it counts as a change of screen.
    ++screen_version_;
  }
}

void Machine::MouseHide() {
  Service(Call::other);
  Record("int33 hide");
  if (mouse_) {
    mouse_->Hide();
    ++screen_version_;
  }
}

void Machine::MouseSetHandler(Word mask, FarPtr handler) {
  Service(Call::other);
  Record("int33 handler %04X %04X:%04X", mask, handler.segment, handler.offset);
  if (mouse_) mouse_->SetHandler(mask, handler);
}

// ---- input from the front end ----------------------------------------------------------------------

template <typename Fn>
void Machine::AtInterruptTime(Fn fn) {
  // The old value is put back, not false, so that an interrupt inside another leaves the outer one
  // marked. While it is set, PollInput lets in only a power-off. PowerOff throws through here,
  // hence the catch.
  bool was = in_interrupt_;
  in_interrupt_ = true;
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
  // A vector that leads to one of the program's routines runs it and ends here, so a program's own
  // INT 23h handler keeps Ctrl-C from ending the run.
  if (const Routines::Routine* routine = routines_.Find(target)) {
    if (auto* fn = std::get_if<InterruptRoutine>(routine)) AtInterruptTime(*fn);
    return;
  }
  if (number == 0x23 && target == kDosCtrlCHandler) PowerOff(130, "");  // DOS ends the program
  // Anything else: the BIOS's IRET or code the model does not know; it returns.
}

void Machine::Deliver(const Input& input) {
  switch (input.kind) {
    // Once one key is held, later ones queue behind it even if room appears, or they would
    // overtake it. In virtual time nothing is held: a key the buffer cannot take is dropped with a
    // beep.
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
      return MouseInput(input.condition, static_cast<Word>(input.column * 8), static_cast<Word>(input.row * 8));
    case Input::Kind::power_off:
      // Throws, so control never falls into the cases below.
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
  // Recorded before the buffer is tried, so a key that is then dropped is in the recording too.
  for (Recorder* r : recorders_) r->Key(*this, code);
  if (!keyboard_.Put(code)) Bell();
}

void Machine::Bell() {
  // The BIOS beeps for every key it drops; a burst of them is one beep.
  std::uint64_t now = Now();
  // A silenced beep does not move last_bell_, so a long burst still sounds once every kBellGap.
  // The flag lets the first beep through even just after power-on.
  if (bell_rung_ && now < last_bell_ + kBellGap) return;
  bell_rung_ = true;
  last_bell_ = now;
  front_end_.Bell();
}

void Machine::CtrlBreak() {
  held_keys_.clear();  // typed before the break: the BIOS empties the buffer of them all
  for (Recorder* r : recorders_) r->Key(*this, 0x0000);
  memory_.Write(0x471, 0x80);  // the BIOS break flag
  // Cleared first so that 0000h is the only key left and surely finds room. Flag and buffer are
  // set before INT 1Bh, so the program's handler finds them as the BIOS leaves them.
  keyboard_.Clear();
  keyboard_.Put(0x0000);
  Interrupt(0x1B);
}

void Machine::CtrlC() {
  // The code goes to the recorders only; the keyboard buffer never sees it.
  for (Recorder* r : recorders_) r->Key(*this, 0x2E03);
  Interrupt(0x23);
}

void Machine::MouseInput(Word condition, Word x, Word y) {
  if (!mouse_) return;
  // One shared bit is enough, and the handler gets the whole condition: 03h passes a mask of 02h
  // and arrives as 03h.
  if ((mouse_->Mask() & condition) == 0) return;
  const Routines::Routine* routine = routines_.Find(mouse_->Handler());
  if (!routine) return;
  if (auto* fn = std::get_if<MouseRoutine>(routine)) {
    Record("mouse %04X %04X %04X", condition, x, y);
    AtInterruptTime([&] { (*fn)(condition, x, y); });
  }
}

}  // namespace pc
