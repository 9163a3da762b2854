// The terminal front end: the tty, the input through ncurses, the pacing
// of a real-time front end and a damage-based writer of our own, so that
// colours are exact in 24 bits and only what changed is sent.
#include "terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "machine/machine.h"
#include "realtime/pacing.h"
#include "screen/frame_schedule.h"
#include "ansi/screen_writer.h"
#include "terminal/input.h"
#include "terminal/notice.h"
#include "terminal/terminfo.h"
#include "terminal/tty.h"

namespace pc {

namespace {

constexpr std::uint64_t kMillisecond = 1'000'000;
// Input is looked for at most this often by Poll; Wait watches it all along.
constexpr std::uint64_t kInputCheck = 1 * kMillisecond;

// The terminal the run takes: standard input and output, or the
// controlling terminal opened for the run.
struct Device {
  std::FILE* in = stdin;
  std::FILE* out = stdout;
  bool opened = false;  // ours to close

  // Where standard input or output is not a terminal (`choice=$(program)`,
  // input from a pipe), the screen goes to the controlling terminal, as it
  // does for the tools that draw there while a script reads their answer.
  bool Open(std::string* error) {
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return true;
    opened = true;
    in = OpenTty(O_RDONLY, "r");
    out = OpenTty(O_WRONLY, "w");
    if (in && out) return true;
    Close();
    *error = "standard input and output are not a terminal and there is no controlling terminal "
             "(or run with --headless)";
    return false;
  }
  void Close() {
    if (!opened) return;
    if (in) std::fclose(in);
    if (out) std::fclose(out);
    in = out = nullptr;
    opened = false;
  }
  static std::FILE* OpenTty(int flags, const char* mode) {
    int fd = open("/dev/tty", flags | O_NOCTTY | O_CLOEXEC);
    std::FILE* file = fd < 0 ? nullptr : fdopen(fd, mode);
    if (fd >= 0 && !file) close(fd);
    return file;
  }
};

class Terminal final : public FrontEnd {
 public:
  Terminal(const TerminalConfig& config, const Device& device)
      : mouse_(config.mouse), device_(device), tty_(fileno(device.in), fileno(device.out)) {}
  ~Terminal() override {
    GiveBack();
    device_.Close();
  }

  bool Take(std::string* error);

  bool RealTime() const override { return true; }
  // The machine's clock stands still while it is paused.
  std::uint64_t Now() override { return (paused_ ? paused_at_ : MonotonicNs()) - epoch_; }
  void PowerOn(Machine& machine) override;
  void Poll(Machine& machine) override;
  std::uint64_t QuietUntil(const Machine&) const override;
  void PollPowerOff(Machine& machine) override;
  void Wait(Machine& machine, std::uint64_t until) override;
  void Present(const Machine& machine) override;
  void Bell() override;
  void PowerOff(const Machine& machine) override;

 private:
  void GiveBack();
  void Attend(Machine& machine);
  void ReadInput(Machine& machine);
  void Deliver(Machine& machine);
  void Draw(std::uint64_t now);
  void Measure();
  void Pause(Machine& machine);
  void Resume(const Machine& machine);
  [[noreturn]] void Gone(Machine& machine);

  bool mouse_;
  bool shown_ = false;  // the terminal is ours and shows the screen (not stopped)
  Device device_;
  term::Tty tty_;
  term::TerminalInput input_;
  Pacer pacer_;
  std::unique_ptr<ansi::ScreenWriter> writer_;
  std::string take_back_;  // after a stop: the terminal as the run wants it
  std::string sgr0_, clear_, civis_, cnorm_, rmacs_, mouse_off_;
  std::string clear_on_exit_;  // where there is no second screen to leave
  bool erase_paints_ = false;  // terminfo bce
  bool utf8_ = false;
  std::uint64_t epoch_ = MonotonicNs();

  int rows_ = 25, columns_ = 80;
  int top_ = 0, left_ = 0;
  bool too_small_ = false;
  bool redraw_all_ = true;
  bool drawn_mda_ = false;  // the margins are in the monochrome screen's black

  // Paused while the terminal is too small to show the screen.
  bool paused_ = false;
  std::uint64_t paused_at_ = 0;
  term::CtrlCPresses ctrl_c_;

  // The screen as the program last showed it at a clock or keyboard read.
  FrameSchedule frames_;

  std::uint64_t next_input_check_ = 0;
  bool unread_input_ = false;  // Wait saw input that Poll has not read yet

  std::vector<Input> input_read_;  // read, not yet delivered
  std::string out_;
  ansi::Stats stats_;
};

bool Terminal::Take(std::string* error) {
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  // Ours first: ncurses keeps handlers it finds in place.
  if (!tty_.Take(error)) return false;
  std::fflush(stdout);
  // Where the shell goes on after the run, the way out stays written; not
  // where a script reads the run's output, whose screen leaves nothing.
  const char* kWayOut = "Ctrl-F9, or Ctrl-C three times, powers the PC off; Ctrl-\\ is Ctrl-Break.\r\n";
  if (!input_.Open(device_.in, device_.out, mouse_, device_.opened ? "" : kWayOut, error)) {
    tty_.GiveBack();
    return false;
  }
  std::string mouse_on;
  if (mouse_) {
    mouse_on = term::Capability("XM", 1);
    mouse_off_ = term::Capability("XM", 0);
    if (mouse_on.empty()) {
      mouse_on = "\x1b[?1000h";
      mouse_off_ = "\x1b[?1000l";
    }
    // Movement with no button held is reported only in this mode.
    mouse_on += "\x1b[?1003h";
    mouse_off_ = "\x1b[?1003l" + mouse_off_;
  }
  tty_.KeepProgramModes();

  sgr0_ = term::Capability("sgr0");
  if (sgr0_.empty()) sgr0_ = "\x1b[0m";
  std::string smcup = term::Capability("smcup"), rmcup = term::Capability("rmcup");
  std::string smkx = term::Capability("smkx"), rmkx = term::Capability("rmkx");
  clear_ = term::Capability("clear");
  if (clear_.empty()) clear_ = "\x1b[H\x1b[2J";
  // With no screen of its own to leave (TERM=linux in another terminal),
  // what the run showed is cleared on the way out.
  if (smcup.empty()) rmcup = clear_on_exit_ = clear_;

  ansi::Description description = ansi::Describe(term::ReadFacts(utf8_));
  civis_ = description.controls.hide_cursor;
  cnorm_ = description.controls.show_cursor;
  rmacs_ = description.glyphs.exit_alternate;
  erase_paints_ = description.margins_erase_paint;
  writer_ = std::make_unique<ansi::ScreenWriter>(std::move(description));

  // CAN first: a sequence cut short by a signal must not swallow the rest.
  tty_.SetGiveBack("\x18" + sgr0_ + rmacs_ + cnorm_ + mouse_off_ + rmkx + rmcup);
  take_back_ = smcup + smkx + mouse_on + civis_;

  if (!mouse_on.empty()) tty_.Write("\x1b[?1003h");
  shown_ = true;
  Measure();
  // Many terminals grow when asked (xterm's window operation); those that
  // do not ignore it, and the notice says what to do.
  if (too_small_)
    tty_.Write("\x1b[8;" + std::to_string(std::max(rows_, ansi::kRows)) + ";" +
               std::to_string(std::max(columns_, ansi::kColumns)) + "t");
  return true;
}

void Terminal::GiveBack() {
  if (!tty_.taken()) return;
  shown_ = false;
  tty_.Write("\x1b[0m" + rmacs_ + clear_on_exit_ + cnorm_ + (mouse_off_.empty() ? "" : "\x1b[?1003l"));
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
  too_small_ = rows_ < ansi::kRows || columns_ < ansi::kColumns;
  top_ = too_small_ ? 0 : (rows_ - ansi::kRows) / 2;
  left_ = too_small_ ? 0 : (columns_ - ansi::kColumns) / 2;
  redraw_all_ = true;
  if (too_small_ && writer_) {
    tty_.Write(term::SmallTerminalNotice(rows_, columns_, utf8_) + civis_);
    writer_->Invalidate();
  }
}

void Terminal::PowerOn(Machine& machine) {
  epoch_ = MonotonicNs();
  next_input_check_ = 0;
  frames_.Take(machine);
  Draw(Now());
  // The blank power-on screen takes no frame's slot: the program's first
  // screen is shown at once.
  frames_.Restart();
  pacer_.Reset();
}

void Terminal::Draw(std::uint64_t now) {
  frames_.Shown(now);
  if (too_small_ || !shown_) return;
  out_.clear();
  const ScreenSnapshot& screen = frames_.screen();
  bool mda = screen.Monochrome();
  if (redraw_all_ || mda != drawn_mda_) {
    out_ += sgr0_;
    writer_->Clear(clear_, erase_paints_, rows_, columns_, top_, left_, mda, &out_);
    redraw_all_ = false;
    drawn_mda_ = mda;
    ++stats_.full_redraws;
  }
  bool cursor_visible = (screen.cursor_shape & 0x2000) == 0;
  int cells = writer_->Render(screen.cells.data(), mda, top_, left_, cursor_visible, screen.cursor_row,
                              screen.cursor_column, &out_, screen.blink);
  if (out_.empty()) return;
  tty_.Write(out_);
  ++stats_.frames;
  stats_.cells += static_cast<std::uint64_t>(cells);
}

void Terminal::Present(const Machine& machine) {
  if (!shown_ || !frames_.Update(machine)) return;
  std::uint64_t now = Now();
  if (frames_.Due(now)) Draw(now);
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
    frames_.Take(machine);
    Draw(Now());
  }
  machine.CheckEndSignal();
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
  frames_.Take(machine);
  Draw(Now());
}

// While the terminal is too small to show the screen the machine stands
// still: its clock stops, so nothing runs on unseen, and what is typed at
// the notice goes nowhere but the ways out. It waits for a resize, a
// signal or a key, without spinning.
void Terminal::Pause(Machine& machine) {
  paused_at_ = MonotonicNs();
  paused_ = true;
  while (too_small_) {
    if (term::Tty::Attention()) {
      Attend(machine);
    } else if (unread_input_ || tty_.Sleep(kForever, true)) {
      ReadInput(machine);
    }
  }
  epoch_ += MonotonicNs() - paused_at_;
  paused_ = false;
}

void Terminal::Poll(Machine& machine) {
  PollPowerOff(machine);
  Deliver(machine);
}

// Nothing is due before the next look for input or the frame owed.
std::uint64_t Terminal::QuietUntil(const Machine&) const {
  if (!input_read_.empty() || unread_input_ || too_small_) return 0;
  return std::min(next_input_check_, frames_.NextDue());
}

void Terminal::PollPowerOff(Machine& machine) {
  if (term::Tty::Attention()) Attend(machine);
  if (too_small_) Pause(machine);
  std::uint64_t now = Now();
  if (frames_.Due(now)) Draw(now);
  if (now < next_input_check_) return;
  next_input_check_ = now + kInputCheck;
  if (!unread_input_) {
    term::Tty::Input input = tty_.Peek();
    if (input == term::Tty::Input::none) return;
    if (input == term::Tty::Input::hung_up) Gone(machine);
  }
  ReadInput(machine);
}

// Reads what waits. The ways out act at once; the rest waits for Deliver,
// but what is typed at the notice is not the program's.
void Terminal::ReadInput(Machine& machine) {
  unread_input_ = false;
  std::size_t from = input_read_.size();
  if (!input_.Read(top_, left_, &input_read_)) {
    if (tty_.HungUp()) Gone(machine);
    return;
  }
  for (std::size_t i = from; i < input_read_.size(); ++i) {
    const Input& in = input_read_[i];
    bool way_out = in.kind == Input::Kind::power_off ||
                   (in.kind == Input::Kind::ctrl_c && ctrl_c_.Press(MonotonicNs()));
    if (way_out) machine.PowerOff(130);
  }
  if (paused_) input_read_.resize(from);
}

void Terminal::Deliver(Machine& machine) {
  if (input_read_.empty()) return;
  // Taken out first: a key can run the program's handlers, which make
  // platform calls of their own.
  std::vector<Input> due;
  due.swap(input_read_);
  for (const Input& in : due) machine.Deliver(in);
}

void Terminal::Wait(Machine& machine, std::uint64_t until) {
  std::uint64_t start = Now();
  std::uint64_t end = kForever;
  if (!pacer_.BeginWait(start, until, &end)) return;
  bool had_unread = unread_input_;
  bool watched = false;  // the last sleep watched for input and none came
  std::uint64_t now;
  for (;;) {
    if (term::Tty::Attention()) Attend(machine);
    if (too_small_) Pause(machine);
    now = Now();
    if (frames_.Due(now)) Draw(now);
    if (unread_input_ && !had_unread) break;  // input may be due
    if (end != kForever && now >= end) break;
    std::uint64_t wake = end;
    wake = std::min(wake, frames_.NextDue());
    watched = !unread_input_;
    if (tty_.Sleep(wake == kForever ? kForever : wake > now ? wake - now : 0, watched)) {
      unread_input_ = true;
      next_input_check_ = 0;
      watched = false;
    }
  }
  // Such a sleep was a look for input up to its end: the next is due a
  // kInputCheck later, not at once after every wake-up.
  if (watched) next_input_check_ = now + kInputCheck;
  pacer_.EndWait(start, now, until);
}

void Terminal::Bell() { tty_.Write("\a"); }

void Terminal::PowerOff(const Machine& machine) {
  if (shown_ && frames_.Last(machine)) Draw(Now());
  GiveBack();
}

}  // namespace

std::unique_ptr<FrontEnd> MakeTerminal(const TerminalConfig& config, std::string* error) {
  Device device;
  if (!device.Open(error)) return nullptr;
  auto terminal = std::make_unique<Terminal>(config, device);
  if (!terminal->Take(error)) return nullptr;
  return terminal;
}

}  // namespace pc
