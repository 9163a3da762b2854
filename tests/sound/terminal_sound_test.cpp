// The speaker on a real-time front end: the demonstration in a terminal (a
// pseudo-terminal) with SDL's disk audio driver, which writes what the sound
// device is given to a file, in real time. Its blips are measured from those
// samples and held against the run's own trace.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/beeps.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"

namespace {

using namespace tazu::testing;

constexpr int kDeviceRate = 48000;

TEST(TerminalSound, TheFourBlipsReachTheSoundDeviceAt800HzForATenthOfASecond) {
  const std::string raw = TempPath("terminal-sound.raw"), trace_path = TempPath("terminal-sound.jsonl");
  std::vector<std::string> env = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw, "TERM=xterm-256color",
                                  "LC_ALL=C.UTF-8"};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {TAZUDEMO_PATH, "--clock", "12:00:00.00", "--trace", trace_path};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int master = -1;
  winsize size{25, 80, 0, 0};
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  // Enter answers every prompt, from the moment the introduction has
  // sounded its blip (it does so only when no key came during its wait);
  // the screen is read and thrown away. Once the device has had the fourth
  // blip and a little quiet after it, the run is stopped from outside.
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now(), last_key = start, last_look = start;
  std::vector<Beep> beeps;
  while (Clock::now() - start < std::chrono::seconds(90)) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 50) > 0) {
      char buffer[4096];
      if (read(master, buffer, sizeof buffer) <= 0) break;
    }
    auto now = Clock::now();
    if (now - start > std::chrono::seconds(8) && now - last_key > std::chrono::milliseconds(400)) {
      ASSERT_EQ(write(master, "\r", 1), 1);
      last_key = now;
    }
    if (now - last_look > std::chrono::milliseconds(250)) {
      last_look = now;
      std::vector<std::int16_t> samples = ReadRawSamples(raw);
      beeps = FindBeeps(samples, kDeviceRate);
      if (beeps.size() >= 4 && samples.size() > (beeps[3].start + beeps[3].length + 0.3) * kDeviceRate) break;
    }
  }
  kill(pid, SIGTERM);
  int wstatus = 0;
  ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
  close(master);
  EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 128 + SIGTERM) << "status " << wstatus;

  Trace trace;
  std::string error;
  ASSERT_TRUE(ParseTrace(ReadFile(trace_path), &trace, &error)) << error;
  std::vector<TraceTone> tones = trace.Tones();
  ASSERT_EQ(tones.size(), 4u);
  beeps = FindBeeps(ReadRawSamples(raw), kDeviceRate);
  ASSERT_EQ(beeps.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "blip " << i);
    EXPECT_EQ(tones[i].divisor, 1491);
    EXPECT_NEAR(beeps[i].hz, 800, 2);
    EXPECT_NEAR(beeps[i].length, 0.10, 0.01);
    // The DOS clock ticks in hundredths, so a blip lasts 0.09 to 0.10 s of
    // machine time: the device plays what the machine gave.
    EXPECT_NEAR(beeps[i].length, (tones[i].off - tones[i].on) / 1e6, 0.003);
  }
  // The disk driver's clock is its own (it sleeps a block's time between
  // blocks), so the blips are held against the trace through the line that
  // joins the first and the last: the two between fall on it.
  double device_first = beeps[0].start, device_span = beeps[3].start - beeps[0].start;
  double machine_first = tones[0].on / 1e6, machine_span = (tones[3].on - tones[0].on) / 1e6;
  ASSERT_GT(machine_span, 1.0);
  EXPECT_NEAR(device_span / machine_span, 1.0, 0.05) << "the device's clock runs with the host's";
  for (std::size_t i = 1; i < 3; ++i) {
    double expected = device_first + (tones[i].on / 1e6 - machine_first) * device_span / machine_span;
    EXPECT_NEAR(beeps[i].start, expected, 0.03) << "blip " << i;
  }
  for (const Beep& b : beeps)
    std::printf("measured: a blip at %.3f s of the device's samples, %.2f Hz, %.4f s\n", b.start, b.hz, b.length);
}

}  // namespace
