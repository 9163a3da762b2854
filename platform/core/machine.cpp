#include "core/machine.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>


namespace pc {

namespace {

Machine* g_current = nullptr;

constexpr Byte kFirstByteDosCtrlC = 0xFB;   // STI: DOS's handler does real work
constexpr Byte kFirstByteMouseDriver = 0xE9;  // JMP into the driver

bool TextMode(Byte mode) { return mode <= 3 || mode == 7; }

}  // namespace

bool AdapterHasMode(Adapter adapter, int mode) {
  switch (adapter) {
    case Adapter::mda:
      return mode == 7;
    case Adapter::cga:
      return mode >= 0 && mode <= 6;
    case Adapter::ega:
      return (mode >= 0 && mode <= 7) || (mode >= 13 && mode <= 16);
    case Adapter::vga:
      return (mode >= 0 && mode <= 7) || (mode >= 13 && mode <= 19);
  }
  return false;
}

const char* AdapterName(Adapter adapter) {
  switch (adapter) {
    case Adapter::mda:
      return "mda";
    case Adapter::cga:
      return "cga";
    case Adapter::ega:
      return "ega";
    case Adapter::vga:
      return "vga";
  }
  return "?";
}

Machine::Machine(const MachineConfig& config, FrontEnd& front_end)
    : config_(config), front_end_(front_end), clock_(config.clock), crt_status_(config.adapter) {
  previous_ = g_current;
  g_current = this;

  // Unused vectors lead to the BIOS's own IRET.
  memory_.Write(Memory::Linear(kBiosIret.segment, kBiosIret.offset), 0xCF);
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
    vectors_.Set(0x33, FarPtr{0, 0});
  }

  keyboard_.Reset();
  memory_.WriteWord(bda::kSegment, bda::kColumns, 80);
  int mode = config_.mode >= 0 ? config_.mode : (config_.adapter == Adapter::mda ? 7 : 3);
  SetModeNow(static_cast<Byte>(mode));
  front_end_.PowerOn(*this);
}

Machine::~Machine() {
  if (g_current == this) g_current = previous_;
}

Machine& Machine::Current() {
  if (!g_current) {
    std::fprintf(stderr, "tazu: a platform call was made with no machine running\n");
    std::abort();
  }
  return *g_current;
}

// ---- the machine's own bookkeeping ------------------------------------------------

void Machine::Record(const char* format, ...) {
  if (!recording_) return;
  char line[96];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  calls_.emplace_back(line);
}

std::uint64_t Machine::Now() const {
  return front_end_.RealTime() ? front_end_.Now() : virtual_now_;
}

std::uint32_t Machine::TimeOfDay() const { return clock_.Hundredths(Now()); }

void Machine::Spend(std::uint64_t ns) {
  if (!front_end_.RealTime()) virtual_now_ += ns;
}

void Machine::JumpTo(std::uint64_t t) {
  if (!front_end_.RealTime() && t != kForever && t > virtual_now_) virtual_now_ = t;
}

void Machine::SetDeadline(std::uint64_t t, int status, std::string message) {
  deadline_ = t;
  deadline_status_ = status;
  deadline_message_ = std::move(message);
}

void Machine::PollInput() {
  if (in_interrupt_) return;
  front_end_.Poll(*this);
}

void Machine::Service(Call kind) {
  Spend(kCallCost);
  if (Now() >= deadline_) PowerOff(deadline_status_, deadline_message_);
  if (kind != Call::get_time) have_reading_ = false;
  if (interrupts_) PollInput();
}

void Machine::Wait(std::uint64_t until) {
  if (until != kForever && until <= Now()) return;
  front_end_.Wait(*this, until);
  if (Now() >= deadline_) PowerOff(deadline_status_, deadline_message_);
}

void Machine::ProgramRead() {
  for (Recorder* r : recorders_) r->ProgramRead(*this);
  front_end_.Present(*this);
}

void Machine::KeyboardPolled(bool found) {
  if (found) {
    idle_since_ = kForever;
    return;
  }
  std::uint64_t now = Now();
  if (idle_since_ == kForever || now - last_empty_poll_ > kPollGap) idle_since_ = now;
  last_empty_poll_ = now;
}

std::uint64_t Machine::KeyboardIdleSince() const {
  if (idle_since_ == kForever || Now() - last_empty_poll_ > kPollGap) return kForever;
  return idle_since_;
}

void Machine::VideoStored(std::uint32_t linear, std::uint32_t bytes) {
  // Either video segment: 64 KiB from B000:0000.
  if (linear + bytes > 0xB0000 && linear < 0xC0000) ++screen_version_;
}

void Machine::PowerOff(int status, std::string message) {
  throw RunEnded{status, std::move(message)};
}

// ---- BIOS video ----------------------------------------------------------------------

void Machine::SetModeNow(Byte mode) {
  bool clear = !(mode & 0x80);
  mode &= 0x7F;
  memory_.Write(Memory::Linear(bda::kSegment, bda::kVideoMode), mode);
  memory_.WriteWord(bda::kSegment, bda::kColumns, mode <= 1 ? 40 : 80);
  memory_.WriteWord(bda::kSegment, bda::kCursorPos, 0);
  Word shape = mode == 7 ? 0x0B0C : 0x0607;
  memory_.WriteWord(bda::kSegment, bda::kCursorShape, shape);
  if (clear) {
    Word segment = mode == 7 ? kMonoSegment : kColorSegment;
    Word fill = TextMode(mode) ? 0x0720 : 0x0000;
    for (std::uint32_t i = 0; i < 0x4000; ++i)
      memory_.WriteWord(segment, static_cast<Word>(i * 2), fill);
  }
  ++screen_version_;
}

Byte Machine::VideoMode() const { return memory_.Read(Memory::Linear(bda::kSegment, bda::kVideoMode)); }

Word Machine::CursorShape() const {
  // 0460h holds the end line, 0461h the start line.
  return memory_.ReadWord(bda::kSegment, bda::kCursorShape);
}

Byte Machine::CursorColumn() const { return memory_.Read(Memory::Linear(bda::kSegment, bda::kCursorPos)); }
Byte Machine::CursorRow() const {
  return memory_.Read(Memory::Linear(bda::kSegment, static_cast<Word>(bda::kCursorPos + 1)));
}

Word Machine::ShownSegment() const { return VideoMode() == 7 ? kMonoSegment : kColorSegment; }

const Byte* Machine::ShownPage() const {
  return memory_.data() + Memory::Linear(ShownSegment(), 0);
}

bool Machine::PointerShown() const { return mouse_ && mouse_->PointerShown(); }

Byte Machine::GetVideoMode() {
  Service(Call::other);
  Record("int10 get_mode");
  return VideoMode();
}

void Machine::SetVideoMode(Byte mode) {
  Service(Call::other);
  Record("int10 set_mode %02X", mode);
  if (AdapterHasMode(config_.adapter, mode & 0x7F)) SetModeNow(mode);
}

void Machine::SetCursorShape(Byte start, Byte end) {
  Service(Call::other);
  Record("int10 cursor %02X%02X", start, end);
  memory_.Write(Memory::Linear(bda::kSegment, bda::kCursorShape), end);
  memory_.Write(Memory::Linear(bda::kSegment, static_cast<Word>(bda::kCursorShape + 1)), start);
  ++screen_version_;
}

Byte Machine::EgaInfo(Byte bl) {
  Service(Call::other);
  Record("int10 ega_info");
  bool ega_class = config_.adapter == Adapter::ega || config_.adapter == Adapter::vga;
  if (!ega_class || bl != 0x10) return bl;
  return 0x03;  // 256 KiB of video memory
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
  memory_.WriteWord(segment, offset, value);
  VideoStored(Memory::Linear(segment, offset), 2);
  if (offset == 0xFFFF) VideoStored(Memory::Linear(segment, 0), 1);
}

void Machine::FillWords(Word segment, Word offset, Word value, Word count) {
  Service(Call::other);
  Record("fill %04X:%04X %04X x%u", segment, offset, value, unsigned{count});
  for (Word i = 0; i < count; ++i) {
    Word at = static_cast<Word>(offset + 2 * i);
    memory_.WriteWord(segment, at, value);
    VideoStored(Memory::Linear(segment, at), 2);
  }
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
  switch (port) {
    case 0x3DA:
      if (config_.adapter == Adapter::mda) return 0xFF;  // nothing answers there
      return crt_status_.Status(Now());
    case 0x61:
      return speaker_.Port61();
    default:
      return 0xFF;
  }
}

void Machine::Out(Word port, Byte value) {
  Service(Call::other);
  Record("out %02X %02X", port, value);
  bool sounding = speaker_.Sounding();
  Word divisor = speaker_.Divisor();
  switch (port) {
    case 0x42:
      speaker_.WriteData(value);
      break;
    case 0x43:
      speaker_.WriteControl(value);
      break;
    case 0x61:
      speaker_.WritePort61(value);
      break;
    default:
      return;
  }
  for (Recorder* r : recorders_) r->Out(*this, port, value);
  if (sounding != speaker_.Sounding() || divisor != speaker_.Divisor())
    front_end_.SpeakerChanged(*this);
}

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
  interrupts_ = enabled;
}

bool Machine::InterruptsEnabled() {
  Service(Call::other);
  return interrupts_;
}

// ---- BIOS keyboard ---------------------------------------------------------------------------

bool Machine::PeekKey(Word* code) {
  Service(Call::other);
  Record("int16 peek");
  ProgramRead();
  bool found = keyboard_.Peek(code);
  if (!found) {
    // Waits that long for input, then answers.
    KeyboardPolled(false);
    Wait(Now() + kEmptyPeekCost);
    if (interrupts_) PollInput();
    found = keyboard_.Peek(code);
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
  while (!keyboard_.Take(&code)) {
    KeyboardPolled(false);
    Wait(kForever);
    Spend(kCallCost);
    PollInput();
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
  same_readings_ = have_reading_ && reading == last_reading_ ? same_readings_ + 1 : 0;
  if (same_readings_ >= 2) {
    // A busy clock loop: sleep until the clock next changes.
    Wait(DayClock::NextChange(Now()));
    if (interrupts_) PollInput();
    std::uint32_t later = TimeOfDay();
    if (later != reading) same_readings_ = 0;
    reading = later;
  }
  have_reading_ = true;
  last_reading_ = reading;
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

void Machine::ResetCtrlCVector() { vectors_.Set(0x23, kDosCtrlCHandler); }

FarPtr Machine::AddressOf(Routines::Routine routine, Byte first_byte) {
  return routines_.Add(routine, first_byte);
}

int Machine::AtExit(void (*routine)()) {
  Service(Call::other);
  int result = exits_.Add(routine);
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
  if (const Routines::Routine* routine = routines_.Find(target)) {
    if (auto* fn = std::get_if<InterruptRoutine>(routine)) AtInterruptTime(*fn);
    return;
  }
  if (number == 0x23 && target == kDosCtrlCHandler) PowerOff(130, "");  // DOS ends the program
  // Anything else: the BIOS's IRET or code the model does not know; it returns.
}

void Machine::TypeKey(Word code) {
  for (Recorder* r : recorders_) r->Key(*this, code);
  if (!keyboard_.Put(code)) front_end_.Bell();
}

void Machine::CtrlBreak() {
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
