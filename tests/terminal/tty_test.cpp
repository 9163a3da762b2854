// The tty part on its own, against a pseudo-terminal.
#include "terminal/tty.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "core/end_signals.h"
#include "core/frontend.h"

namespace pc::term {
namespace {

// Each test gets a fresh pseudo-terminal of 30 rows by 100 columns. The Tty under test works on
// the slave end, while the test plays the terminal at the master end, typing into it and reading
// what was sent. Each Tty is local to its test body, so it is gone before TearDown closes the
// slave.
class TtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 100;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
  }
  void TearDown() override {
    // The hang-up test closes the master itself and leaves -1 here, so that the descriptor is not
    // closed twice.
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  // What the terminal has been sent so far.
  std::string Sent() {
    std::string got;
    char buffer[256];
    pollfd p{master_, POLLIN, 0};
    // Output counts as complete once 50 ms pass with nothing new, so even an empty result costs
    // that wait.
    while (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
      ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }

  termios Modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

  int master_ = -1, slave_ = -1;
};

TEST_F(TtyTest, GivesBackTheModesItFound) {
  termios before = Modes();
  Tty tty(slave_, slave_);
  std::string error;
  ASSERT_TRUE(tty.Take(&error)) << error;
  termios raw = before;
  cfmakeraw(&raw);
  tcsetattr(slave_, TCSANOW, &raw);
  tty.KeepProgramModes();
  // Shows that the raw modes took hold; otherwise the comparisons after GiveBack would pass
  // without anything being restored.
  ASSERT_EQ(Modes().c_lflag & ICANON, 0u);
  tty.GiveBack();
  termios after = Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_FALSE(tty.taken());
}

TEST_F(TtyTest, WritesAndCountsAndKnowsItsSize) {
  Tty tty(slave_, slave_);
  std::string error;
  ASSERT_TRUE(tty.Take(&error)) << error;
  tty.Write("\x1b[Hhello");
  EXPECT_EQ(Sent(), "\x1b[Hhello");
  // ESC [ H is three bytes and "hello" five.
  EXPECT_EQ(tty.bytes_written(), 8u);
  int rows = 0, columns = 0;
  ASSERT_TRUE(tty.Size(&rows, &columns));
  EXPECT_EQ(rows, 30);
  EXPECT_EQ(columns, 100);
}

TEST_F(TtyTest, InputWakesASleepAndAHangupIsSeen) {
  Tty tty(slave_, slave_);
  std::string error;
  ASSERT_TRUE(tty.Take(&error)) << error;
  termios raw = Modes();
  // In canonical mode a lone "x" would not be readable until a newline came.
  cfmakeraw(&raw);
  tcsetattr(slave_, TCSANOW, &raw);
  EXPECT_EQ(tty.Peek(), Tty::Input::none);
  EXPECT_FALSE(tty.Sleep(1'000'000, true));  // nothing comes within a millisecond
  ASSERT_EQ(write(master_, "x", 1), 1);
  EXPECT_TRUE(tty.Sleep(kForever, true));
  EXPECT_EQ(tty.Peek(), Tty::Input::ready);
  EXPECT_FALSE(tty.HungUp());
  char c;
  // The byte is taken out first, so that the hang-up is all that is left for Peek to report.
  ASSERT_EQ(read(slave_, &c, 1), 1);
  close(master_);
  master_ = -1;
  EXPECT_EQ(tty.Peek(), Tty::Input::hung_up);
  EXPECT_TRUE(tty.HungUp());
}

TEST_F(TtyTest, SignalsAreCaughtAndWakeASleepUntilGivenBack) {
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  {
    // The inner block ends the Tty's life, so the checks after it see what its destructor
    // restored, with no call to GiveBack.
    Tty tty(slave_, slave_);
    std::string error;
    ASSERT_TRUE(tty.Take(&error)) << error;
    EXPECT_FALSE(Tty::Attention());
    raise(SIGWINCH);
    raise(SIGTERM);  // caught: the run ends at the next platform call, not here
    EXPECT_TRUE(Tty::Attention());
    // False although it ended early: a signal is not input. Without the wake this would never
    // return.
    EXPECT_FALSE(tty.Sleep(kForever, false));  // the wake pipe ends it at once
    Tty::Signals s = tty.TakeSignals();
    EXPECT_EQ(end_signals::Pending(), SIGTERM);
    EXPECT_TRUE(s.resized);
    EXPECT_FALSE(s.stopped);
    // The end signal stands until the run is over.
    EXPECT_TRUE(Tty::Attention());
    // Taking the signals clears the resize, so one SIGWINCH is reported once.
    EXPECT_FALSE(tty.TakeSignals().resized);
  }
  EXPECT_EQ(end_signals::Pending(), 0);
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(TtyTest, ASignalIgnoredBeforeStaysIgnored) {
  // Signal dispositions belong to the whole process, so the one found is saved and put back for
  // later tests.
  struct sigaction ignore {}, saved {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &saved);
  {
    Tty tty(slave_, slave_);
    std::string error;
    ASSERT_TRUE(tty.Take(&error)) << error;
    struct sigaction now {};
    sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
  }
  sigaction(SIGHUP, &saved, nullptr);
}

TEST_F(TtyTest, NotATerminalIsAnError) {
  // A pipe has descriptors that are valid but no terminal modes, so Take fails at reading them.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  Tty tty(fds[0], fds[1]);
  std::string error;
  EXPECT_FALSE(tty.Take(&error));
  EXPECT_EQ(error, "the terminal's modes cannot be read");
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace pc::term
