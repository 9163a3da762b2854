// The terminal front end as a user meets it: tazudemo on a pseudo-terminal,
// with the terminal types people have.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/subprocess.h"

namespace {

using tazu::testing::ReadFile;
using tazu::testing::TempPath;

struct PtyRun {
  int status = -1;
  std::string sent;  // all the program sent to the terminal
  std::string err;
};

// Runs tazudemo on a pseudo-terminal of 80x25 with TERM set to `term` (null:
// not set). Once it has sent anything, so that the terminal is its own,
// `typed` is typed; then everything sent is read until it ends. With
// `out_path`, standard input is /dev/null and standard output that file:
// the pseudo-terminal is the controlling terminal alone.
PtyRun RunOnPty(const char* term, const std::string& typed, const std::string& out_path = {}) {
  PtyRun run;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return run;
  }
  std::string err_path = TempPath("pty-err");
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(out_path.empty() ? slave : open("/dev/null", O_RDONLY), 0);
    dup2(out_path.empty() ? slave : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    close(master);
    if (term) {
      setenv("TERM", term, 1);
    } else {
      unsetenv("TERM");
    }
    unsetenv("COLORTERM");
    unsetenv("NO_COLOR");
    execl(TAZUDEMO_PATH, TAZUDEMO_PATH, "--clock", "12:00:00.00", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(slave);
  bool typed_yet = false;
  char buffer[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 10'000) <= 0) {
      ADD_FAILURE() << "the program neither sent anything nor ended within 10 s";
      kill(pid, SIGKILL);
      break;
    }
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // every end of the terminal's slave side closed: the program ended
    run.sent.append(buffer, static_cast<std::size_t>(n));
    if (!typed_yet) {
      typed_yet = true;
      if (write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size()))
        ADD_FAILURE() << "could not type";
    }
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  close(master);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.err = ReadFile(err_path);
  return run;
}

TEST(TerminalRun, CtrlCThreeTimesPowersOffOnEveryTerminalType) {
  for (const char* term : {"xterm-256color", "screen", "screen-256color", "linux", "vt100"}) {
    SCOPED_TRACE(term);
    PtyRun run = RunOnPty(term, "\x03\x03\x03");
    EXPECT_EQ(run.status, 130);
    EXPECT_EQ(run.err, "") << "no signal ended it";
    // Terminfo's delays are waited for or left out, never sent as text.
    std::size_t delay = run.sent.find("$<");
    EXPECT_EQ(delay, std::string::npos) << run.sent.substr(delay < 20 ? 0 : delay - 20, 40);
  }
}

// Where standard input or output is not a terminal (`choice=$(program)`),
// the screen goes to the controlling terminal; only where there is none
// is the run refused.
TEST(TerminalRun, WithoutStandardInputAndOutputTheControllingTerminalShowsTheRun) {
  const std::string out = TempPath("pty-out");
  PtyRun run = RunOnPty("xterm-256color", "\x03\x03\x03", out);
  EXPECT_EQ(run.status, 130) << run.err;
  EXPECT_NE(run.sent.find("\x1b[?1049h"), std::string::npos) << "the terminal taken: its second screen";
  EXPECT_EQ(run.sent.find("Ctrl-F9"), std::string::npos) << "no way out left behind a script's tool";
  EXPECT_EQ(ReadFile(out), "") << "nothing on standard output";

  tazu::testing::Result none = tazu::testing::RunCommand({"/usr/bin/setsid", "-w", TAZUDEMO_PATH});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err,
            "tazudemo: standard input and output are not a terminal and there is no controlling terminal "
            "(or run with --headless)\n");
  EXPECT_EQ(none.out, "");
}

TEST(TerminalRun, ATerminalThatCannotPlaceTheCursorIsRefusedAndSentNothing) {
  struct Case {
    const char* term;
    const char* err;
  };
  const Case cases[] = {
      {"dumb", "tazudemo: the terminal type 'dumb' cannot place the cursor (or run with --headless)\n"},
      {"no-such-terminal", "tazudemo: the terminal type 'no-such-terminal' is not known (or run with --headless)\n"},
      {nullptr, "tazudemo: TERM is not set, so the terminal type is not known (or run with --headless)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "TERM not set");
    PtyRun run = RunOnPty(c.term, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.sent.size(), 0u) << run.sent.substr(0, 40);
  }
}

}  // namespace
