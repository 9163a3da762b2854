#include "terminal/tty.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "core/end_signals.h"
#include "core/frontend.h"

namespace pc::term {

namespace {

// ---- what the signal handlers share with the Tty -------------------------------------

volatile std::sig_atomic_t g_attention = 0;  // any of the flags below
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_stop = 0;
volatile std::sig_atomic_t g_continued = 0;

// What gives the terminal back from a signal handler: prepared beforehand,
// written with write(2) and tcsetattr, both async-signal-safe.
volatile std::sig_atomic_t g_taken = 0;
int g_out = STDOUT_FILENO;
char g_give_back[512];
std::size_t g_give_back_size = 0;
termios g_shell_modes{};
termios g_program_modes{};

// The end signals are core/end_signals.h's; a second one hurries through
// GiveBackFromHandler.
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr int kOtherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction g_previous[NSIG];

void GiveBackFromHandler() {
  if (!g_taken) return;
  g_taken = 0;
  std::size_t done = 0;
  while (done < g_give_back_size) {
    ssize_t n = write(g_out, g_give_back + done, g_give_back_size - done);
    if (n <= 0 && errno != EINTR) break;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  tcsetattr(g_out, TCSANOW, &g_shell_modes);
}

void OnCrashSignal(int sig) {
  GiveBackFromHandler();
  // The action found at Take, but never this handler itself (found there
  // if the terminal was taken twice): the fault must end as it would.
  struct sigaction previous = g_previous[sig];
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == OnCrashSignal) {
    previous = {};
    previous.sa_handler = SIG_DFL;
  }
  sigaction(sig, &previous, nullptr);
  raise(sig);  // delivered, with that action, when this handler returns
}

// The crash handlers run on a stack of their own: a program that recursed
// without end has no stack left to give the terminal back on.
void UseAlternateStack() {
  static char stack[64 * 1024];
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;  // one is there
  stack_t ours{};
  ours.ss_sp = stack;
  ours.ss_size = sizeof stack;
  sigaltstack(&ours, nullptr);
}

void OnOtherSignal(int sig) {
  if (sig == SIGWINCH) g_resized = 1;
  if (sig == SIGTSTP) g_stop = 1;
  if (sig == SIGCONT) g_continued = 1;
  g_attention = 1;
  end_signals::Wake();
}

void Install(int sig, void (*handler)(int), bool keep_ignored, int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, nullptr, &g_previous[sig]);
  // A signal the caller ignores (nohup, a background job) stays ignored.
  if (keep_ignored && g_previous[sig].sa_handler == SIG_IGN) return;
  sigaction(sig, &action, nullptr);
}

void InstallHandlers() {
  UseAlternateStack();
  for (int sig : kCrashSignals) Install(sig, OnCrashSignal, false, SA_ONSTACK);
  for (int sig : kOtherSignals) Install(sig, OnOtherSignal, sig == SIGTSTP);
}

void RestoreHandlers() {
  for (int sig : kCrashSignals) sigaction(sig, &g_previous[sig], nullptr);
  for (int sig : kOtherSignals) sigaction(sig, &g_previous[sig], nullptr);
}

Tty* g_tty = nullptr;

// A program that calls exit() with the terminal taken still gives it back.
void GiveBackAtExit() {
  if (!g_tty || !g_tty->taken()) return;
  GiveBackFromHandler();
  g_tty->GiveBack();
}

}  // namespace

bool Tty::Take(std::string* error) {
  if (tcgetattr(out_, &g_shell_modes) != 0) {
    *error = "the terminal's modes cannot be read";
    return false;
  }
  if (!end_signals::Catch()) {
    *error = "no pipe for the terminal's signals";
    return false;
  }
  g_program_modes = g_shell_modes;
  g_out = out_;
  g_give_back_size = 0;
  InstallHandlers();
  // A second end signal gives the terminal back before it ends the process.
  end_signals::SetHurry(GiveBackFromHandler);
  taken_ = true;
  gone_ = false;
  g_taken = 1;
  g_tty = this;
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    std::atexit(GiveBackAtExit);
    at_exit_registered = true;
  }
  return true;
}

void Tty::SetGiveBack(const std::string& bytes) {
  std::size_t size = std::min(bytes.size(), sizeof g_give_back);
  std::memcpy(g_give_back, bytes.data(), size);
  g_give_back_size = size;
}

void Tty::KeepProgramModes() { tcgetattr(out_, &g_program_modes); }

void Tty::GiveBack() {
  if (!taken_) return;
  taken_ = false;
  g_taken = 0;
  // Whatever was done to them, the modes are the ones found at the start.
  tcsetattr(out_, TCSADRAIN, &g_shell_modes);
  RestoreHandlers();
  end_signals::SetHurry(nullptr);
  end_signals::Release();
  g_attention = g_resized = g_stop = g_continued = 0;
  if (g_tty == this) g_tty = nullptr;
}

void Tty::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && !gone_) {
    ssize_t n = write(out_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{out_, POLLOUT, 0};
      poll(&out, 1, 100);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      gone_ = true;
      g_attention = 1;
    }
  }
  bytes_written_ += done;
}

bool Tty::Size(int* rows, int* columns) const {
  winsize size{};
  if (ioctl(out_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
  *rows = size.ws_row;
  *columns = size.ws_col;
  return true;
}

bool Tty::Attention() { return g_attention != 0 || end_signals::Pending() != 0; }

Tty::Signals Tty::TakeSignals() {
  g_attention = 0;
  Signals s;
  s.resized = g_resized != 0;
  s.stopped = g_stop != 0;
  s.continued = g_continued != 0;
  g_resized = g_stop = g_continued = 0;
  return s;
}

void Tty::Suspend() {
  GiveBackFromHandler();
  raise(SIGSTOP);
  // Continued: the caller takes the terminal back now.
  g_continued = 0;
}

void Tty::Resume(const std::string& take_back) {
  tcsetattr(out_, TCSADRAIN, &g_program_modes);
  g_taken = 1;
  Write(take_back);
}

Tty::Input Tty::Peek() const {
  pollfd in{in_, POLLIN, 0};
  if (poll(&in, 1, 0) <= 0) return Input::none;
  if (in.revents & (POLLHUP | POLLERR | POLLNVAL)) return Input::hung_up;
  return Input::ready;
}

bool Tty::HungUp() const {
  // Readable with nothing to read is the end of input too.
  pollfd in{in_, POLLIN, 0};
  int waiting = 0;
  return poll(&in, 1, 0) > 0 && (in.revents & (POLLHUP | POLLERR | POLLNVAL) ||
                                 (ioctl(in_, FIONREAD, &waiting) == 0 && waiting == 0));
}

bool Tty::Sleep(std::uint64_t ns, bool watch_input) {
  pollfd fds[2] = {{watch_input ? in_ : -1, POLLIN, 0}, {end_signals::WakeFd(), POLLIN, 0}};
  timespec timeout{};
  timespec* limit = nullptr;
  if (ns != kForever) {
    timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    limit = &timeout;
  }
  if (ppoll(fds, 2, limit, nullptr) <= 0) return false;
  if (fds[1].revents & POLLIN) end_signals::Drain();
  return fds[0].revents != 0;
}

}  // namespace pc::term
