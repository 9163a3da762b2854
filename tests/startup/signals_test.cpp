// A headless run ended by a signal, as a user meets it: the recordings
// finished, one line on standard error, status 128 + the signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/subprocess.h"
#include "support/trace_reader.h"
#include "support/wav_reader.h"

namespace {

using namespace tazu::testing;

struct Ending {
  int sig;
  const char* name;
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class EndSignal : public ::testing::TestWithParam<Ending> {};

// The program sends itself the signal after a second of drawing and sounding.
TEST_P(EndSignal, FinishesTheRecordings) {
  const Ending& e = GetParam();
  std::string trace_path = TempPath(std::string("raised-") + e.name + ".jsonl");
  std::string wav_path = TempPath(std::string("raised-") + e.name + ".wav");
  Result r = RunCommand({PROBE_PATH, "--headless", "--until", "90000", "--trace", trace_path, "--wav", wav_path, "--",
                         "raise", std::to_string(e.sig)});
  EXPECT_EQ(r.status, 128 + e.sig);
  EXPECT_EQ(r.err, std::string("tazu_probe: stopped by ") + e.name + "\n");
  Trace trace;
  std::string error;
  ASSERT_TRUE(ParseTrace(ReadFile(trace_path), &trace, &error)) << error;
  ASSERT_TRUE(trace.ended);
  EXPECT_EQ(trace.status, 128 + e.sig);
  EXPECT_GT(trace.end_t, 900'000u);
  WavFile wav = ReadWav(ReadFile(wav_path));
  EXPECT_EQ(wav.problem, "");
  EXPECT_NEAR(double(wav.samples.size()), trace.end_t * 22050e-6, 2.0);
  EXPECT_TRUE(wav.Loud());
}

// The ways to stop a program, and the signals whose default would kill
// the run unfinished (the test runs the program with them at the default).
INSTANTIATE_TEST_SUITE_P(Signals, EndSignal,
                         ::testing::Values(Ending{SIGINT, "SIGINT"}, Ending{SIGTERM, "SIGTERM"},
                                           Ending{SIGHUP, "SIGHUP"}, Ending{SIGQUIT, "SIGQUIT"},
                                           Ending{SIGUSR1, "SIGUSR1"}, Ending{SIGUSR2, "SIGUSR2"},
                                           Ending{SIGALRM, "SIGALRM"}, Ending{SIGVTALRM, "SIGVTALRM"},
                                           Ending{SIGPROF, "SIGPROF"}, Ending{SIGXCPU, "SIGXCPU"}),
                         [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// A signal the caller ignores stays ignored: the run goes on to its end.
TEST(AnIgnoredSignal, StaysIgnored) {
  Result r = RunCommand({"/bin/sh", "-c", "trap '' USR1; exec \"$0\" --headless --until 3 -- raise " +
                                              std::to_string(SIGUSR1),
                         PROBE_PATH});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// Past the file-size limit the recordings fail with their reason, as on a
// full disk, instead of the run dying of SIGXFSZ; what they hold is whole.
TEST(TheFileSizeLimit, FailsTheRecordingsWithTheirReason) {
  std::string trace_path = TempPath("limited.jsonl"), wav_path = TempPath("limited.wav");
  Result r = RunCommand({"/bin/sh", "-c", "ulimit -f 200; exec \"$0\" \"$@\"", PROBE_PATH, "--headless", "--until",
                         "20", "--trace", trace_path, "--wav", wav_path, "--", "busy"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tazu_probe: --trace: writing '" + trace_path + "' failed: " + std::strerror(EFBIG) +
                       "\ntazu_probe: --wav: writing '" + wav_path + "' failed: " + std::strerror(EFBIG) + "\n");
  std::string text = ReadFile(trace_path);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n') << "the trace ends with a whole line";
  WavFile wav = ReadWav(ReadFile(wav_path));
  EXPECT_EQ(wav.problem, "");
  EXPECT_TRUE(wav.Loud());
}

// A reader of a FIFO that the program writes a recording into.
class Fifo {
 public:
  explicit Fifo(const std::string& path) : path_(path) { mkfifo(path.c_str(), 0600); }
  ~Fifo() {
    if (fd_ >= 0) close(fd_);
    unlink(path_.c_str());
  }
  // Waits for the writer, then makes the pipe as small as it goes, so the
  // writer blocks soon.
  bool Open() {
    fd_ = open(path_.c_str(), O_RDONLY);
    if (fd_ < 0) return false;
    fcntl(fd_, F_SETPIPE_SZ, 4096);
    return true;
  }
  // Whether bytes wait within the time given.
  bool Readable(int ms) {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
  }
  std::string Read(std::size_t most) {
    std::string got(most, '\0');
    ssize_t n = read(fd_, got.data(), most);
    got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return got;
  }
  void Close() {
    close(fd_);
    fd_ = -1;
  }
  std::string ReadToEnd() {
    std::string all, part;
    while (!(part = Read(1 << 16)).empty()) all += part;
    return all;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// Sent from outside while the trace is being written: the trace, read as
// it comes, ends with its end line.
TEST(EndSignalFromOutside, EndsTheTraceWithItsEndLine) {
  std::string fifo_path = TempPath("outside.fifo"), wav_path = TempPath("outside.wav");
  Fifo fifo(fifo_path);
  Started run =
      StartCommand({PROBE_PATH, "--headless", "--until", "90000", "--trace", fifo_path, "--wav", wav_path, "--", "busy"});
  ASSERT_TRUE(fifo.Open());
  std::string text = fifo.Read(1 << 16);
  ASSERT_FALSE(text.empty());
  kill(run.pid, SIGTERM);
  text += fifo.ReadToEnd();
  Result r = WaitCommand(run);
  EXPECT_EQ(r.status, 128 + SIGTERM);
  EXPECT_EQ(r.err, "tazu_probe: stopped by SIGTERM\n");
  Trace trace;
  std::string error;
  ASSERT_TRUE(ParseTrace(text, &trace, &error)) << error;
  EXPECT_TRUE(trace.ended);
  EXPECT_EQ(trace.status, 128 + SIGTERM);
  WavFile wav = ReadWav(ReadFile(wav_path));
  EXPECT_EQ(wav.problem, "");
  EXPECT_NEAR(double(wav.samples.size()), trace.end_t * 22050e-6, 2.0);
}

// A second signal that comes while the recordings are being finished (the
// shell's SIGHUP after the terminal's) waits its turn: the WAV, written
// into a FIFO that the test drains slowly, is whole.
TEST(EndSignalWhileFinishing, WaitsForTheRecordings) {
  std::string fifo_path = TempPath("finishing.fifo");
  Fifo fifo(fifo_path);
  Started run = StartCommand({PROBE_PATH, "--headless", "--wav", fifo_path, "--", "raise", std::to_string(SIGHUP)});
  ASSERT_TRUE(fifo.Open());
  std::string wav = fifo.Read(44);  // the header, written at the start
  ASSERT_EQ(wav.size(), 44u);
  // The samples come once the run has ended, and fill the pipe.
  ASSERT_TRUE(fifo.Readable(30'000));
  kill(run.pid, SIGHUP);
  wav += fifo.ReadToEnd();
  Result r = WaitCommand(run);
  EXPECT_EQ(r.status, 128 + SIGHUP);
  EXPECT_EQ(r.err, "tazu_probe: stopped by SIGHUP\n");
  WavFile read = ReadWav(wav, true);
  EXPECT_EQ(read.problem, "");
  EXPECT_GT(read.samples.size(), 22050u * 9 / 10);  // a second of sound
  EXPECT_TRUE(read.Loud());
}

// The reader of a recording's pipe goes away: the recording fails with a
// message, and the run goes on to its end rather than dying of SIGPIPE.
TEST(ARecordingIntoAPipe, WhoseReaderWentFailsWithAMessage) {
  std::string fifo_path = TempPath("gone.fifo");
  Fifo fifo(fifo_path);
  Started run = StartCommand({PROBE_PATH, "--headless", "--until", "5", "--trace", fifo_path, "--", "busy"});
  ASSERT_TRUE(fifo.Open());
  ASSERT_FALSE(fifo.Read(100).empty());
  fifo.Close();
  Result r = WaitCommand(run);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tazu_probe: --trace: writing '" + fifo_path + "' failed: Broken pipe\n");
}

}  // namespace
