// Manners for calling into a host library (SDL and what it loads), which
// was not written to live inside a program with a front end like ours.
#pragma once

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <mutex>

namespace pc {

// Threads that a host library starts (SDL's audio thread, its event
// threads) must leave the process's signals to the program's own thread,
// where the front end's handlers expect them. While one of these is alive,
// threads started by this thread begin with the asynchronous signals
// blocked; faults (SIGSEGV and the like) stay with the thread that has them.
class NewThreadsIgnoreSignals {
 public:
  NewThreadsIgnoreSignals() {
    sigset_t all;
    sigfillset(&all);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT}) sigdelset(&all, fault);
    pthread_sigmask(SIG_BLOCK, &all, &saved_);
  }
  ~NewThreadsIgnoreSignals() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  NewThreadsIgnoreSignals(const NewThreadsIgnoreSignals&) = delete;
  NewThreadsIgnoreSignals& operator=(const NewThreadsIgnoreSignals&) = delete;

 private:
  sigset_t saved_;
};

// The libraries under SDL tell standard error about every driver they try
// and cannot use; the front end says in one line what it could not do. While
// one of these is alive, standard error goes nowhere. The sound device opens
// on a thread of its own, so one thread at a time silences it, and the
// program's own messages wait (Wait) until it speaks again.
class StandardErrorSilenced {
 public:
  static void Wait() { std::lock_guard<std::mutex> gate(Gate()); }

  StandardErrorSilenced() : gate_(Gate()), saved_(dup(STDERR_FILENO)) {
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~StandardErrorSilenced() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StandardErrorSilenced(const StandardErrorSilenced&) = delete;
  StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

 private:
  static std::mutex& Gate() {
    static std::mutex gate;
    return gate;
  }

  std::lock_guard<std::mutex> gate_;
  int saved_;
};

}  // namespace pc
