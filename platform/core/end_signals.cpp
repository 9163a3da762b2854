#include "core/end_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace pc::end_signals {

volatile std::sig_atomic_t pending = 0;

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

int g_catches = 0;
struct sigaction g_previous[NSIG];
struct sigaction g_previous_pipe;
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
  for (int sig : kSignals) {
    sigaction(sig, nullptr, &g_previous[sig]);
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (g_previous[sig].sa_handler != SIG_IGN) sigaction(sig, &action, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &g_previous_pipe);
  return true;
}

void Release() {
  if (g_catches == 0 || --g_catches > 0) return;
  for (int sig : kSignals) sigaction(sig, &g_previous[sig], nullptr);
  sigaction(SIGPIPE, &g_previous_pipe, nullptr);
  pending = 0;
  g_finishing = 0;
  Drain();
}

const char* Name(int sig) {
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
