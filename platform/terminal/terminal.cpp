// The terminal front end: the tty, the input through ncurses, the pacing
// of a real-time front end and a damage-based writer of our own, so that
// colours are exact in 24 bits and only what changed is sent.
#include "terminal/terminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/machine.h"
#include "shared/pacing.h"
#include "shared/snapshot.h"
#include "shared/screen_writer.h"
#include "terminal/input.h"
#include "terminal/notice.h"
#include "terminal/tty.h"

namespace pc {

namespace {

constexpr std::uint64_t kMillisecond = 1'000'000;
// Input is looked for at most this often by Poll; Wait watches it all along.
constexpr std::uint64_t kInputCheck = 1 * kMillisecond;
constexpr std::uint64_t kBellGap = 250 * kMillisecond;

const char* SignalName(int sig) {
  switch (sig) {
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    case SIGINT:
      return "SIGINT";
    case SIGQUIT:
      return "SIGQUIT";
    default:
      return "a signal";
  }
}

class Terminal final : public FrontEnd {
 public:
  explicit Terminal(const Options& options) : mouse_(options.machine.mouse) {}
  ~Terminal() override { GiveBack(); }

  bool Take(std::string* error);

  bool RealTime() const override { return true; }
  std::uint64_t Now() override { return MonotonicNs() - epoch_; }
  void PowerOn(Machine& machine) override;
  void Poll(Machine& machine) override;
  void Wait(Machine& machine, std::uint64_t until) override;
  void Present(const Machine& machine) override;
  void Bell() override;
  void PowerOff(const Machine& machine) override;

 private:
  void GiveBack();
  void Attend(Machine& machine);
  void ReadInput(Machine& machine);
  void Draw(std::uint64_t now);
  void Measure();
  void Resume(const Machine& machine);
  [[noreturn]] void Gone(Machine& machine);

  bool mouse_;
  bool shown_ = false;  // the terminal is ours and shows the screen (not stopped)
  term::Tty tty_{STDIN_FILENO, STDOUT_FILENO};
  term::TerminalInput input_;
  Pacer pacer_;
  std::unique_ptr<term::ScreenWriter> writer_;
  std::string take_back_;  // after a stop: the terminal as the run wants it
  std::string clear_, civis_, cnorm_, rmacs_, mouse_off_;
  bool no_colour_ = false;
  std::uint64_t epoch_ = MonotonicNs();

  int rows_ = 25, columns_ = 80;
  int top_ = 0, left_ = 0;
  bool too_small_ = false;
  bool redraw_all_ = true;

  // The screen as the program last showed it at a clock or keyboard read.
  ScreenWatch watch_;
  bool pending_ = false;  // the snapshot is not on the terminal yet

  std::uint64_t next_input_check_ = 0;
  bool unread_input_ = false;  // Wait saw input that Poll has not read yet
  std::uint64_t last_bell_ = 0;
  bool bell_rung_ = false;

  std::vector<term::KeyAction> actions_;
  std::string out_;
  term::Stats stats_;
};

bool Terminal::Take(std::string* error) {
  std::setlocale(LC_CTYPE, "");
  bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const char* colour_off = std::getenv("NO_COLOR");
  no_colour_ = colour_off && *colour_off;

  // Ours first: ncurses keeps handlers it finds in place.
  if (!tty_.Take(error)) return false;
  std::fflush(stdout);
  if (!input_.Open(stdin, stdout, mouse_, error)) {
    tty_.GiveBack();
    return false;
  }
  std::string mouse_on;
  if (mouse_) {
    mouse_on = input_.Capability("XM", 1);
    mouse_off_ = input_.Capability("XM", 0);
    if (mouse_on.empty()) {
      mouse_on = "\x1b[?1000h";
      mouse_off_ = "\x1b[?1000l";
    }
    // Movement with no button held is reported only in this mode.
    mouse_on += "\x1b[?1003h";
    mouse_off_ = "\x1b[?1003l" + mouse_off_;
  }
  tty_.KeepProgramModes();

  std::string sgr0 = input_.Capability("sgr0");
  if (sgr0.empty()) sgr0 = "\x1b[0m";
  civis_ = input_.Capability("civis");
  cnorm_ = input_.Capability("cnorm");
  std::string smcup = input_.Capability("smcup"), rmcup = input_.Capability("rmcup");
  std::string smkx = input_.Capability("smkx"), rmkx = input_.Capability("rmkx");
  clear_ = input_.Capability("clear");
  if (clear_.empty()) clear_ = "\x1b[H\x1b[2J";
  clear_ = sgr0 + clear_;

  term::ColourDepth depth = term::PickColourDepth(std::getenv("COLORTERM"), input_.Number("colors"));
  if (no_colour_) depth = term::ColourDepth::none;
  term::Glyphs glyphs = utf8 ? term::Utf8Glyphs()
                             : term::PlainGlyphs(input_.Capability("acsc").c_str(),
                                                 input_.Capability("smacs").c_str(),
                                                 input_.Capability("rmacs").c_str());
  rmacs_ = glyphs.exit_alternate;
  writer_ = std::make_unique<term::ScreenWriter>(std::move(glyphs), depth,
                                                 term::ScreenWriter::Controls{civis_, cnorm_});

  // CAN first: a sequence cut short by a signal must not swallow the rest.
  tty_.SetGiveBack("\x18" + sgr0 + rmacs_ + cnorm_ + mouse_off_ + rmkx + rmcup);
  take_back_ = smcup + smkx + mouse_on + civis_;

  if (!mouse_on.empty()) tty_.Write("\x1b[?1003h");
  shown_ = true;
  Measure();
  return true;
}

void Terminal::GiveBack() {
  if (!tty_.taken()) return;
  shown_ = false;
  tty_.Write("\x1b[0m" + rmacs_ + cnorm_ + (mouse_off_.empty() ? "" : "\x1b[?1003l"));
  input_.Close();
  tty_.GiveBack();
  if (const char* stats = std::getenv("TAZU_STATS"); stats && *stats)
    std::fprintf(stderr, "terminal: %llu frames, %llu cells, %llu bytes, %llu full redraws\n",
                 static_cast<unsigned long long>(stats_.frames),
                 static_cast<unsigned long long>(stats_.cells),
                 static_cast<unsigned long long>(tty_.bytes_written()),
                 static_cast<unsigned long long>(stats_.full_redraws));
}

void Terminal::Measure() {
  tty_.Size(&rows_, &columns_);
  too_small_ = rows_ < term::kRows || columns_ < term::kColumns;
  top_ = too_small_ ? 0 : (rows_ - term::kRows) / 2;
  left_ = too_small_ ? 0 : (columns_ - term::kColumns) / 2;
  redraw_all_ = true;
  if (too_small_ && writer_) {
    tty_.Write(term::SmallTerminalNotice(rows_, columns_) + civis_);
    writer_->Invalidate();
  }
}

void Terminal::PowerOn(Machine& machine) {
  epoch_ = MonotonicNs();
  pacer_.Reset();
  next_input_check_ = 0;
  watch_.Update(machine);
  pending_ = true;
  Draw(Now());
}

void Terminal::Draw(std::uint64_t now) {
  pending_ = false;
  pacer_.FrameShown(now);
  if (too_small_ || !shown_) return;
  out_.clear();
  if (redraw_all_) {
    out_ += clear_;
    writer_->Invalidate();
    redraw_all_ = false;
    ++stats_.full_redraws;
  }
  const ScreenSnapshot& screen = watch_.screen();
  bool cursor_visible = (screen.cursor_shape & 0x2000) == 0;
  int cells = writer_->Render(screen.cells.data(), screen.Monochrome() || no_colour_, top_, left_, cursor_visible,
                              screen.cursor_row, screen.cursor_column, &out_);
  if (out_.empty()) return;
  tty_.Write(out_);
  ++stats_.frames;
  stats_.cells += static_cast<std::uint64_t>(cells);
}

void Terminal::Present(const Machine& machine) {
  if (!shown_ || !watch_.Update(machine)) return;
  pending_ = true;
  std::uint64_t now = Now();
  if (pacer_.FrameDue(now)) Draw(now);
}

void Terminal::Attend(Machine& machine) {
  term::Tty::Signals signals = tty_.TakeSignals();
  if (tty_.gone()) Gone(machine);
  if (signals.stopped) {
    shown_ = false;
    tty_.Suspend();
    signals.continued = true;
  }
  if (signals.continued) Resume(machine);
  if (signals.resized) {
    Measure();
    watch_.Update(machine);
    Draw(Now());
  }
  if (signals.end != 0)
    machine.PowerOff(128 + signals.end, std::string("stopped by ") + SignalName(signals.end));
}

void Terminal::Gone(Machine& machine) {
  tty_.Lost();
  machine.PowerOff(1, "the terminal has gone away (end of input)");
}

void Terminal::Resume(const Machine& machine) {
  tty_.Resume(take_back_);
  shown_ = true;
  writer_->Invalidate();
  Measure();
  watch_.Update(machine);
  Draw(Now());
}

void Terminal::Poll(Machine& machine) {
  if (term::Tty::Attention()) Attend(machine);
  std::uint64_t now = Now();
  if (pending_ && pacer_.FrameDue(now)) Draw(now);
  if (now < next_input_check_) return;
  next_input_check_ = now + kInputCheck;
  if (!unread_input_) {
    term::Tty::Input input = tty_.Peek();
    if (input == term::Tty::Input::none) return;
    if (input == term::Tty::Input::hung_up) Gone(machine);
  }
  ReadInput(machine);
}

void Terminal::ReadInput(Machine& machine) {
  unread_input_ = false;
  actions_.clear();
  if (!input_.Read(top_, left_, &actions_)) {
    if (tty_.HungUp()) Gone(machine);
    return;
  }
  for (const term::KeyAction& a : actions_) {
    switch (a.kind) {
      case term::KeyAction::Kind::key:
        machine.TypeKey(a.code);
        break;
      case term::KeyAction::Kind::ctrl_c:
        machine.CtrlC();
        break;
      case term::KeyAction::Kind::ctrl_break:
        machine.CtrlBreak();
        break;
      case term::KeyAction::Kind::power_off:
        machine.PowerOff(130);
        break;
      case term::KeyAction::Kind::mouse:
        machine.MouseInput(a.condition, a.x, a.y);
        break;
    }
  }
}

void Terminal::Wait(Machine& machine, std::uint64_t until) {
  std::uint64_t start = Now();
  std::uint64_t end = kForever;
  if (!pacer_.BeginWait(start, until, &end)) return;
  bool had_unread = unread_input_;
  std::uint64_t now;
  for (;;) {
    if (term::Tty::Attention()) Attend(machine);
    now = Now();
    if (pending_ && pacer_.FrameDue(now)) Draw(now);
    if (unread_input_ && !had_unread) break;  // input may be due
    if (end != kForever && now >= end) break;
    std::uint64_t wake = end;
    if (pending_) wake = std::min(wake, pacer_.NextFrame());
    if (tty_.Sleep(wake == kForever ? kForever : wake > now ? wake - now : 0, !unread_input_)) {
      unread_input_ = true;
      next_input_check_ = 0;
    }
  }
  pacer_.EndWait(start, now, until);
}

void Terminal::Bell() {
  std::uint64_t now = Now();
  if (bell_rung_ && now < last_bell_ + kBellGap) return;
  bell_rung_ = true;
  last_bell_ = now;
  tty_.Write("\a");
}

void Terminal::PowerOff(const Machine& machine) {
  if (shown_ && (watch_.Update(machine) || pending_)) Draw(Now());
  GiveBack();
}

}  // namespace

std::unique_ptr<FrontEnd> MakeTerminal(const Options& options, std::string* error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error = "standard input and output must be a terminal (or run with --headless)";
    return nullptr;
  }
  auto terminal = std::make_unique<Terminal>(options);
  if (!terminal->Take(error)) return nullptr;
  return terminal;
}

}  // namespace pc
