// The signals that end a run: SIGTERM, SIGHUP, SIGINT and SIGQUIT, and
// SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF and SIGXCPU where they are
// left at their default, which would kill the run unfinished. The first
// one is only noted (the machine powers off at its next platform
// call, whatever the interrupt flag, and the recordings are finished); a
// second one takes its usual course at once, for a program that is not
// coming back to the platform, unless the run is already finishing.
//
// The start-up catches them for the whole run; a front end that takes the
// terminal catches them too, so the catches nest and the actions found at
// the first are put back at the last release.
#pragma once

#include <csignal>

namespace pc::end_signals {

// Installs the handlers (a signal ignored stays ignored, one handled stays
// handled), and ignores SIGPIPE and SIGXFSZ: a recording into a pipe whose
// reader has gone, or past the file-size limit, fails with a message
// instead of ending the process unfinished. False when the wake pipe
// cannot be made.
bool Catch();
void Release();

// The first end signal since the outermost Catch, 0 for none. Read at
// every platform call, so inline.
extern volatile std::sig_atomic_t pending;
inline int Pending() { return pending; }
// "SIGTERM", ...
const char* Name(int sig);

// The program has returned: from now on a signal only waits its turn.
void Finishing();

// Called from the handler before a second signal takes its course: gives
// back whatever the process took over (async-signal-safe; null for none).
void SetHurry(void (*hurry)());

// Readable once a signal has come, so that a sleep can watch it; Wake is
// for the handlers of other signals (async-signal-safe), Drain empties it.
int WakeFd();
void Wake();
void Drain();

}  // namespace pc::end_signals
