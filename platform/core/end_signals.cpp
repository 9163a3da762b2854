#include "core/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace pc::end_signals {

volatile std::sig_atomic_t pending = 0;

namespace {

struct Named {
  int sig;
  const char* name;
};

// The ways to stop a program: taken unless the caller ignores them.
constexpr Named kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}, {SIGQUIT, "SIGQUIT"}};
// Signals whose default kills the process: taken only where nobody has
// claimed them, so that they finish the recordings instead of cutting them.
constexpr Named kUnclaimed[] = {{SIGUSR1, "SIGUSR1"},     {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"},
                                {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"}, {SIGXCPU, "SIGXCPU"}};
// Ignored for the run: the write they stand for fails with its reason, and
// the recording that made it says so.
constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ};

int g_catches = 0;
bool g_caught[NSIG] = {};
struct sigaction g_previous[NSIG];
volatile std::sig_atomic_t g_finishing = 0;
void (*volatile g_hurry)() = nullptr;
int g_wake[2] = {-1, -1};

void OnEndSignal(int sig) {
  if (pending != 0 && !g_finishing) {
    if (g_hurry) g_hurry();
    sigaction(sig, &g_previous[sig], nullptr);
    raise(sig);  // delivered, with the previous action, when this handler returns
    return;
  }
  if (pending == 0) pending = sig;
  Wake();
}

void Take(int sig, const struct sigaction& action, bool only_default) {
  sigaction(sig, nullptr, &g_previous[sig]);
  bool claimed = (g_previous[sig].sa_flags & SA_SIGINFO) || g_previous[sig].sa_handler != SIG_DFL;
  // A signal the caller ignores (nohup, a background job) stays ignored.
  bool ignored = !(g_previous[sig].sa_flags & SA_SIGINFO) && g_previous[sig].sa_handler == SIG_IGN;
  g_caught[sig] = only_default ? !claimed : !ignored;
  if (g_caught[sig]) sigaction(sig, &action, nullptr);
}

}  // namespace

bool Catch() {
#ifndef __EMSCRIPTEN__  // a page has neither pipes nor signals to wake a sleep
  if (g_wake[0] < 0) {
    if (pipe(g_wake) != 0) return false;
    for (int fd : g_wake) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
#endif
  if (g_catches++ > 0) return true;
  pending = 0;
  g_finishing = 0;
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  for (const Named& s : kSignals) Take(s.sig, action, false);
  for (const Named& s : kUnclaimed) Take(s.sig, action, true);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (int sig : kIgnored) {
    sigaction(sig, &ignore, &g_previous[sig]);
    g_caught[sig] = true;
  }
  return true;
}

void Release() {
  if (g_catches == 0 || --g_catches > 0) return;
  for (int sig = 1; sig < NSIG; ++sig)
    if (g_caught[sig]) {
      sigaction(sig, &g_previous[sig], nullptr);
      g_caught[sig] = false;
    }
  pending = 0;
  g_finishing = 0;
  Drain();
}

const char* Name(int sig) {
  for (const Named& s : kSignals)
    if (s.sig == sig) return s.name;
  for (const Named& s : kUnclaimed)
    if (s.sig == sig) return s.name;
  return "a signal";
}

void Finishing() { g_finishing = 1; }

void SetHurry(void (*hurry)()) { g_hurry = hurry; }

int WakeFd() { return g_wake[0]; }

void Wake() {
  int saved = errno;
  if (g_wake[1] >= 0) {
    char byte = 1;
    ssize_t ignored = write(g_wake[1], &byte, 1);
    (void)ignored;
  }
  errno = saved;
}

void Drain() {
  char drain[64];
  if (g_wake[0] >= 0)
    while (read(g_wake[0], drain, sizeof drain) > 0) {
    }
}

}  // namespace pc::end_signals
