// The terminal front end. ncurses knows the terminal (its description, key
// sequences, mouse reports) and decodes the input; the cells go out through
// a damage-based writer of our own, so that colours are exact in 24 bits and
// only what changed is sent.
#include "terminal/terminal.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/machine.h"
#include "terminal/keys.h"
#include "terminal/screen_writer.h"

namespace pc {

namespace {

constexpr std::uint64_t kMillisecond = 1'000'000;
constexpr std::uint64_t kFramePeriod = 1'000'000'000 / 70;
// Input is looked for at most this often by Poll; Wait watches it all along.
constexpr std::uint64_t kInputCheck = 1 * kMillisecond;
// Waits shorter than this sleep this long and the rest counts toward the
// waits that follow, so a loop of 50 us peeks sleeps once a millisecond
// and still lasts 50 us a peek on average.
constexpr std::uint64_t kShortSleep = 1 * kMillisecond;
constexpr std::uint64_t kBellGap = 250 * kMillisecond;

std::uint64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

std::string Capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};  // absent, or not a string
  return value;
}

// ---- what the signal handlers share with the front end ---------------------------

volatile std::sig_atomic_t g_attention = 0;  // any of the flags below
volatile std::sig_atomic_t g_end_signal = 0;
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_continued = 0;
int g_wake[2] = {-1, -1};  // written by the handlers so that a sleeping Wait wakes

// What gives the terminal back from a signal handler: prepared beforehand,
// written with write(2) and tcsetattr, both async-signal-safe.
volatile std::sig_atomic_t g_taken = 0;
char g_give_back[512];
std::size_t g_give_back_size = 0;
termios g_shell_modes{};

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kOtherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction g_previous[NSIG];

void Wake() {
  int saved = errno;
  if (g_wake[1] >= 0) {
    char byte = 1;
    ssize_t ignored = write(g_wake[1], &byte, 1);
    (void)ignored;
  }
  errno = saved;
}

void GiveBackFromHandler() {
  if (!g_taken) return;
  g_taken = 0;
  std::size_t done = 0;
  while (done < g_give_back_size) {
    ssize_t n = write(STDOUT_FILENO, g_give_back + done, g_give_back_size - done);
    if (n <= 0 && errno != EINTR) break;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  tcsetattr(STDOUT_FILENO, TCSANOW, &g_shell_modes);
}

void OnEndSignal(int sig) {
  if (g_end_signal != 0) {
    // A second one: the program is not coming back to the platform, so the
    // signal takes its usual course now.
    GiveBackFromHandler();
    sigaction(sig, &g_previous[sig], nullptr);
    raise(sig);
    return;
  }
  g_end_signal = sig;
  g_attention = 1;
  Wake();
}

void OnCrashSignal(int sig) {
  GiveBackFromHandler();
  sigaction(sig, &g_previous[sig], nullptr);
  raise(sig);  // delivered, with the previous action, when this handler returns
}

void OnOtherSignal(int sig) {
  if (sig == SIGWINCH) g_resized = 1;
  if (sig == SIGTSTP) g_stop = 1;
  if (sig == SIGCONT) g_continued = 1;
  g_attention = 1;
  Wake();
}

void Install(int sig, void (*handler)(int), bool keep_ignored) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(sig, nullptr, &g_previous[sig]);
  // A signal the caller ignores (nohup, a background job) stays ignored.
  if (keep_ignored && g_previous[sig].sa_handler == SIG_IGN) return;
  sigaction(sig, &action, nullptr);
}

void InstallHandlers() {
  for (int sig : kEndSignals) Install(sig, OnEndSignal, true);
  for (int sig : kCrashSignals) Install(sig, OnCrashSignal, false);
  for (int sig : kOtherSignals) Install(sig, OnOtherSignal, sig == SIGTSTP);
}

void RestoreHandlers() {
  for (int sig : kEndSignals) sigaction(sig, &g_previous[sig], nullptr);
  for (int sig : kCrashSignals) sigaction(sig, &g_previous[sig], nullptr);
  for (int sig : kOtherSignals) sigaction(sig, &g_previous[sig], nullptr);
}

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

class Terminal;
Terminal* g_terminal = nullptr;
void GiveBackAtExit();

class Terminal final : public FrontEnd {
 public:
  explicit Terminal(const Options& options) : mouse_(options.machine.mouse) {}
  ~Terminal() override;

  bool Take(std::string* error);

  bool RealTime() const override { return true; }
  std::uint64_t Now() override { return MonotonicNs() - epoch_; }
  void PowerOn(Machine& machine) override;
  void Poll(Machine& machine) override;
  void Wait(Machine& machine, std::uint64_t until) override;
  void Present(const Machine& machine) override;
  void Bell() override;
  void PowerOff(const Machine& machine) override;

  void GiveBack();

 private:
  void Attend(Machine& machine);
  void ReadInput(Machine& machine);
  // Sleeps until `wake` (kForever: until something happens), watching the
  // input unless it is known to wait unread.
  void Sleep(std::uint64_t now, std::uint64_t wake);
  void Snapshot(const Machine& machine);
  void Draw(std::uint64_t now);
  void Measure();
  void Suspend();
  void TakeBack(const Machine& machine);
  void Write(const std::string& bytes);
  [[noreturn]] void Gone(Machine& machine);

  bool mouse_;
  bool taken_ = false;
  SCREEN* screen_ = nullptr;
  WINDOW* input_ = nullptr;
  termios program_modes_{};
  std::string take_back_;  // after a stop: the terminal as the run wants it
  std::string clear_, civis_, cnorm_, rmacs_;
  std::string mouse_on_, mouse_off_;
  std::unique_ptr<term::ScreenWriter> writer_;
  bool no_colour_ = false;
  std::uint64_t epoch_ = MonotonicNs();

  int rows_ = 25, columns_ = 80;
  int top_ = 0, left_ = 0;
  bool too_small_ = false;
  bool redraw_all_ = true;

  // The screen as the program last showed it at a clock or keyboard read.
  Byte page_[term::kRows * term::kColumns * 2] = {};
  bool page_mda_ = false;
  std::uint64_t page_version_ = ~std::uint64_t{0};
  Word page_cursor_shape_ = 0;
  Byte page_cursor_row_ = 0, page_cursor_column_ = 0;
  bool pending_ = false;  // page_ is not on the terminal yet
  std::uint64_t last_frame_ = 0;
  bool drawn_once_ = false;

  std::uint64_t next_input_check_ = 0;
  bool unread_input_ = false;  // Wait saw input that Poll has not read yet
  bool gone_ = false;          // the terminal went away
  std::uint64_t credit_ = 0;   // slept beyond the short waits so far
  std::uint64_t last_wait_end_ = 0;
  std::uint64_t last_bell_ = 0;
  bool bell_rung_ = false;
  Word mouse_x_ = 0xFFFF, mouse_y_ = 0xFFFF;

  std::vector<term::InputEvent> events_;
  std::string out_;
  term::Stats stats_;
};

Terminal::~Terminal() { GiveBack(); }

bool Terminal::Take(std::string* error) {
  if (tcgetattr(STDOUT_FILENO, &g_shell_modes) != 0) {
    *error = "the terminal's modes cannot be read";
    return false;
  }
  std::setlocale(LC_CTYPE, "");
  bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const char* colour_off = std::getenv("NO_COLOR");
  no_colour_ = colour_off && *colour_off;

  if (g_wake[0] < 0) {
    if (pipe(g_wake) != 0) {
      *error = "no pipe for the terminal's signals";
      return false;
    }
    for (int fd : g_wake) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  // Ours first: ncurses keeps handlers it finds in place.
  InstallHandlers();
  std::fflush(stdout);
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    RestoreHandlers();
    const char* type = std::getenv("TERM");
    *error =
        std::string("the terminal type '") + (type ? type : "") + "' is not known (or run with --headless)";
    return false;
  }
  set_term(screen_);
  raw();
  noecho();
  nonl();
  set_escdelay(25);
  // Keys are read from a window that is never drawn, so reading never
  // makes ncurses refresh the screen behind our back.
  input_ = newwin(1, 1, 0, 0);
  keypad(input_, TRUE);
  nodelay(input_, TRUE);
  untouchwin(input_);
  if (mouse_) {
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    mouseinterval(0);
    std::string xm = Capability("XM");
    if (!xm.empty()) {
      mouse_on_ = tiparm(xm.c_str(), 1);
      mouse_off_ = tiparm(xm.c_str(), 0);
    } else {
      mouse_on_ = "\x1b[?1000h";
      mouse_off_ = "\x1b[?1000l";
    }
    // Movement with no button held is reported only in this mode.
    mouse_on_ += "\x1b[?1003h";
    mouse_off_ = "\x1b[?1003l" + mouse_off_;
  }
  tcgetattr(STDOUT_FILENO, &program_modes_);

  std::string sgr0 = Capability("sgr0");
  if (sgr0.empty()) sgr0 = "\x1b[0m";
  civis_ = Capability("civis");
  cnorm_ = Capability("cnorm");
  std::string smcup = Capability("smcup"), rmcup = Capability("rmcup");
  std::string smkx = Capability("smkx"), rmkx = Capability("rmkx");
  clear_ = Capability("clear");
  if (clear_.empty()) clear_ = "\x1b[H\x1b[2J";
  clear_ = sgr0 + clear_;

  int colors = tigetnum("colors");
  term::ColourDepth depth = term::PickColourDepth(std::getenv("COLORTERM"), colors);
  if (no_colour_) depth = term::ColourDepth::none;
  term::Glyphs glyphs = utf8 ? term::Utf8Glyphs()
                             : term::PlainGlyphs(Capability("acsc").c_str(), Capability("smacs").c_str(),
                                                 Capability("rmacs").c_str());
  rmacs_ = glyphs.exit_alternate;
  writer_ = std::make_unique<term::ScreenWriter>(std::move(glyphs), depth,
                                                 term::ScreenWriter::Controls{civis_, cnorm_});

  // CAN first: a sequence cut short by a signal must not swallow the rest.
  std::string give_back = "\x18" + sgr0 + rmacs_ + cnorm_ + mouse_off_ + rmkx + rmcup;
  take_back_ = smcup + smkx + mouse_on_ + civis_;
  std::size_t size = std::min(give_back.size(), sizeof g_give_back);
  std::memcpy(g_give_back, give_back.data(), size);
  g_give_back_size = size;

  if (!mouse_on_.empty()) Write("\x1b[?1003h");
  taken_ = true;
  g_taken = 1;
  g_terminal = this;
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    std::atexit(GiveBackAtExit);
    at_exit_registered = true;
  }
  Measure();
  return true;
}

void Terminal::GiveBack() {
  if (!taken_) return;
  taken_ = false;
  g_taken = 0;
  Write("\x1b[0m" + rmacs_ + cnorm_ + (mouse_on_.empty() ? "" : "\x1b[?1003l"));
  if (mouse_) mousemask(0, nullptr);
  endwin();  // keypad, the main screen, the modes as they were
  if (input_) delwin(input_);
  input_ = nullptr;
  delscreen(screen_);
  screen_ = nullptr;
  // Whatever ncurses did, the modes are the ones found at the start.
  tcsetattr(STDOUT_FILENO, TCSADRAIN, &g_shell_modes);
  RestoreHandlers();
  g_attention = g_end_signal = g_resized = g_stop = g_continued = 0;
  if (g_terminal == this) g_terminal = nullptr;
  if (const char* stats = std::getenv("TAZU_STATS"); stats && *stats)
    std::fprintf(stderr, "terminal: %llu frames, %llu cells, %llu bytes, %llu full redraws\n",
                 static_cast<unsigned long long>(stats_.frames),
                 static_cast<unsigned long long>(stats_.cells), static_cast<unsigned long long>(stats_.bytes),
                 static_cast<unsigned long long>(stats_.full_redraws));
}

void GiveBackAtExit() {
  if (g_terminal) g_terminal->GiveBack();
}

void Terminal::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && !gone_) {
    ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, 100);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      gone_ = true;
      g_attention = 1;
    }
  }
  stats_.bytes += done;
}

void Terminal::Measure() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
  too_small_ = rows_ < term::kRows || columns_ < term::kColumns;
  top_ = too_small_ ? 0 : (rows_ - term::kRows) / 2;
  left_ = too_small_ ? 0 : (columns_ - term::kColumns) / 2;
  redraw_all_ = true;
  if (too_small_ && writer_) {
    Write(term::SmallTerminalNotice(rows_, columns_) + civis_);
    writer_->Invalidate();
  }
}

void Terminal::PowerOn(Machine& machine) {
  epoch_ = MonotonicNs();
  last_frame_ = 0;
  credit_ = 0;
  last_wait_end_ = 0;
  next_input_check_ = 0;
  Snapshot(machine);
  Draw(Now());
}

void Terminal::Snapshot(const Machine& machine) {
  std::memcpy(page_, machine.ShownPage(), sizeof page_);
  page_mda_ = machine.VideoMode() == 7 || no_colour_;
  page_version_ = machine.ScreenVersion();
  page_cursor_shape_ = machine.CursorShape();
  page_cursor_row_ = machine.CursorRow();
  page_cursor_column_ = machine.CursorColumn();
  pending_ = true;
}

void Terminal::Draw(std::uint64_t now) {
  pending_ = false;
  last_frame_ = now;
  drawn_once_ = true;
  if (too_small_ || !taken_) return;
  out_.clear();
  if (redraw_all_) {
    out_ += clear_;
    writer_->Invalidate();
    redraw_all_ = false;
    ++stats_.full_redraws;
  }
  bool cursor_visible = (page_cursor_shape_ & 0x2000) == 0;
  int cells = writer_->Render(page_, page_mda_, top_, left_, cursor_visible, page_cursor_row_,
                              page_cursor_column_, &out_);
  if (out_.empty()) return;
  Write(out_);
  ++stats_.frames;
  stats_.cells += static_cast<std::uint64_t>(cells);
}

void Terminal::Present(const Machine& machine) {
  if (!taken_) return;
  if (machine.ScreenVersion() == page_version_ && machine.CursorShape() == page_cursor_shape_ &&
      machine.CursorRow() == page_cursor_row_ && machine.CursorColumn() == page_cursor_column_)
    return;
  Snapshot(machine);
  std::uint64_t now = Now();
  if (!drawn_once_ || now >= last_frame_ + kFramePeriod) Draw(now);
}

void Terminal::Attend(Machine& machine) {
  g_attention = 0;
  if (gone_) Gone(machine);
  if (g_stop) {
    g_stop = 0;
    Suspend();
    g_continued = 0;
    TakeBack(machine);
  }
  if (g_continued) {
    g_continued = 0;
    TakeBack(machine);
  }
  if (g_resized) {
    g_resized = 0;
    Measure();
    Snapshot(machine);
    Draw(Now());
  }
  if (int sig = g_end_signal) {
    g_end_signal = 0;
    machine.PowerOff(128 + sig, std::string("stopped by ") + SignalName(sig));
  }
}

void Terminal::Gone(Machine& machine) {
  gone_ = true;
  machine.PowerOff(1, "the terminal has gone away (end of input)");
}

void Terminal::Suspend() {
  GiveBackFromHandler();
  taken_ = false;
  raise(SIGSTOP);
}

void Terminal::TakeBack(const Machine& machine) {
  tcsetattr(STDOUT_FILENO, TCSADRAIN, &program_modes_);
  taken_ = true;
  g_taken = 1;
  Write(take_back_);
  writer_->Invalidate();
  Measure();
  Snapshot(machine);
  Draw(Now());
}

void Terminal::Poll(Machine& machine) {
  if (g_attention) Attend(machine);
  std::uint64_t now = Now();
  if (pending_ && now >= last_frame_ + kFramePeriod) Draw(now);
  if (now < next_input_check_) return;
  next_input_check_ = now + kInputCheck;
  if (!unread_input_) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 0) <= 0) return;
    if (in.revents & (POLLHUP | POLLERR | POLLNVAL)) Gone(machine);
  }
  ReadInput(machine);
}

void Terminal::ReadInput(Machine& machine) {
  unread_input_ = false;
  events_.clear();
  wint_t c = 0;
  int kind;
  while ((kind = wget_wch(input_, &c)) != ERR) {
    if (kind != KEY_CODE_YES) {
      events_.push_back(term::InputEvent::Character(static_cast<char32_t>(c)));
    } else if (c == KEY_MOUSE) {
      MEVENT event{};
      if (getmouse(&event) != OK) continue;
      Word condition = 0, x = 0, y = 0;
      if (event.bstate & BUTTON1_PRESSED) condition |= 0x02;
      if (event.bstate & BUTTON1_RELEASED) condition |= 0x04;
      if (event.bstate & BUTTON3_PRESSED) condition |= 0x08;
      if (event.bstate & BUTTON3_RELEASED) condition |= 0x10;
      term::MousePixels(event.x, event.y, left_, top_, &x, &y);
      if (x != mouse_x_ || y != mouse_y_) condition |= 0x01;
      mouse_x_ = x;
      mouse_y_ = y;
      if (condition) events_.push_back(term::InputEvent::Mouse(condition, x, y));
    } else if (c != KEY_RESIZE) {
      if (const char* name = keyname(static_cast<int>(c))) events_.push_back(term::InputEvent::Key(name));
    }
  }
  if (events_.empty()) {
    // Readable with nothing to read: the terminal has hung up.
    int waiting = 0;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, 0) > 0 && (in.revents & (POLLHUP | POLLERR | POLLNVAL) ||
                                (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0)))
      Gone(machine);
    return;
  }
  for (const term::KeyAction& a : term::DecodeInput(events_)) {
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

void Terminal::Sleep(std::uint64_t now, std::uint64_t wake) {
  pollfd fds[2] = {{unread_input_ ? -1 : STDIN_FILENO, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
  timespec timeout{};
  timespec* limit = nullptr;
  if (wake != kForever) {
    std::uint64_t ns = wake > now ? wake - now : 0;
    timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    limit = &timeout;
  }
  if (ppoll(fds, 2, limit, nullptr) <= 0) return;
  if (fds[1].revents & POLLIN) {
    char drain[64];
    while (read(g_wake[0], drain, sizeof drain) > 0) {
    }
  }
  if (fds[0].revents) {
    unread_input_ = true;
    next_input_check_ = 0;
  }
}

void Terminal::Wait(Machine& machine, std::uint64_t until) {
  std::uint64_t start = Now();
  std::uint64_t end = until;
  if (until != kForever) {
    if (until <= start) return;
    std::uint64_t asked = until - start;
    if (start > last_wait_end_ + kShortSleep) credit_ = 0;  // not one run of waits
    if (credit_ >= asked) {
      credit_ -= asked;
      last_wait_end_ = start;
      return;
    }
    end = start + std::max(asked - credit_, asked < kShortSleep ? kShortSleep : std::uint64_t{0});
  }
  bool had_unread = unread_input_;
  std::uint64_t now;
  for (;;) {
    if (g_attention) Attend(machine);
    now = Now();
    if (pending_ && now >= last_frame_ + kFramePeriod) Draw(now);
    if (unread_input_ && !had_unread) break;  // input may be due
    if (end != kForever && now >= end) break;
    std::uint64_t wake = end;
    if (pending_) wake = std::min(wake, last_frame_ + kFramePeriod);
    Sleep(now, wake);
  }
  if (until != kForever) {
    std::uint64_t total = credit_ + (now - start), asked = until - start;
    credit_ = total > asked ? std::min(total - asked, 2 * kShortSleep) : 0;
  }
  last_wait_end_ = now;
}

void Terminal::Bell() {
  std::uint64_t now = Now();
  if (bell_rung_ && now < last_bell_ + kBellGap) return;
  bell_rung_ = true;
  last_bell_ = now;
  Write("\a");
}

void Terminal::PowerOff(const Machine& machine) {
  if (taken_ && (pending_ || machine.ScreenVersion() != page_version_)) {
    Snapshot(machine);
    Draw(Now());
  }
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
