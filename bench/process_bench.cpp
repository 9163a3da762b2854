// Whole runs of tazudemo as a person starts it: the time from exec to the
// title on a terminal, and the CPU of a whole headless run.
#include <benchmark/benchmark.h>

#ifdef TAZUDEMO_PATH

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_frames.h"

namespace {

using Clock = std::chrono::steady_clock;

// The CPU time (user and system) of `program` run with `args`, its output
// thrown away; a negative time if it failed.
double ChildCpu(const char* program, std::vector<const char*> args) {
  args.push_back(nullptr);
  pid_t child = fork();
  if (child == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(program, const_cast<char* const*>(args.data()));
    _exit(127);
  }
  if (child < 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// On a new 80x25 terminal (xterm-256color): from the fork to the moment
// the title's last word has reached the terminal. Arg 1: with --no-sound,
// where opening the sound device takes long (no device, as in a container).
void BM_ExecToTitle(benchmark::State& state) {
  bool quiet = state.range(0) == 1;
  for (auto _ : state) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    Clock::time_point start = Clock::now();
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
      setenv("TERM", "xterm-256color", 1);
      unsetenv("COLORTERM");
      unsetenv("NO_COLOR");
      execl(TAZUDEMO_PATH, "tazudemo", "--clock", "12:00:00.00", quiet ? "--no-sound" : nullptr,
            static_cast<char*>(nullptr));
      _exit(127);
    }
    if (child < 0) return state.SkipWithError("forkpty failed");
    std::string seen;
    bool found = false;
    while (!found && Clock::now() - start < std::chrono::seconds(5)) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, static_cast<std::size_t>(n));
      found = seen.find("Demo") != std::string::npos;
    }
    Clock::time_point shown = Clock::now();
    kill(child, SIGTERM);
    // Read on until it has gone, so that it never blocks on a full terminal.
    for (;;) {
      char buffer[4096];
      if (read(master, buffer, sizeof buffer) <= 0) break;
    }
    waitpid(child, nullptr, 0);
    close(master);
    if (!found) return state.SkipWithError("the title never came");
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
  }
}
BENCHMARK(BM_ExecToTitle)->Arg(0)->Arg(1)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// The process alone: loading the program and its libraries, and --help.
void BM_HelpCpu(benchmark::State& state) {
  for (auto _ : state) {
    double cpu = ChildCpu(TAZUDEMO_PATH, {"tazudemo", "--help"});
    if (cpu < 0) return state.SkipWithError("the run failed");
    state.SetIterationTime(cpu);
  }
}
BENCHMARK(BM_HelpCpu)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// The whole demonstration headless, each prompt answered after a third of
// a second: the child's CPU time (user and system).
void BM_HeadlessDemoCpu(benchmark::State& state) {
  for (auto _ : state) {
    double cpu = ChildCpu(TAZUDEMO_PATH, {"tazudemo", "--headless", "--auto-key", "0.333"});
    if (cpu < 0) return state.SkipWithError("the run failed");
    state.SetIterationTime(cpu);
  }
}
BENCHMARK(BM_HeadlessDemoCpu)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// The run as it comes with no option: each prompt answered after five
// seconds by the auto-key. Arg 1: with a trace written as well.
void BM_DefaultHeadlessCpu(benchmark::State& state) {
  std::string trace = "/tmp/tazu-bench-" + std::to_string(getpid()) + ".jsonl";
  for (auto _ : state) {
    double cpu = state.range(0)
                     ? ChildCpu(TAZUDEMO_PATH, {"tazudemo", "--headless", "--trace", trace.c_str()})
                     : ChildCpu(TAZUDEMO_PATH, {"tazudemo", "--headless"});
    if (cpu < 0) return state.SkipWithError("the run failed");
    state.SetIterationTime(cpu);
  }
  unlink(trace.c_str());
}
BENCHMARK(BM_DefaultHeadlessCpu)->Arg(0)->Arg(1)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// An hour at a WaitKey prompt: the introduction's GetKey answered after
// 3,500 s, then the empty screen's WaitKey as long, then the run ends.
void BM_HourAtAPromptCpu(benchmark::State& state) {
  for (auto _ : state) {
    double cpu = ChildCpu(TAZUDEMO_PATH, {"tazudemo", "--headless", "--auto-key", "3500", "--until", "7010"});
    if (cpu < 0) return state.SkipWithError("the run failed");
    state.SetIterationTime(cpu);
  }
}
BENCHMARK(BM_HourAtAPromptCpu)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

#ifdef MOX_PATH
// MOX headless, driven by a script of 600 keys (letters, a line end every
// 40): Arg 0, a twentieth of a second apart; Arg 1, 5 s apart, 3,001 s of
// machine time; Arg 2, no script, each wait answered by the auto-key after
// its default 5 s, until 3,000 s. Its autosaves in a folder of the run's.
// TAZU_BENCH_MOX names another build's mox, to hold against this one.
void BM_MoxHeadlessKeysCpu(benchmark::State& state) {
  const char* other = std::getenv("TAZU_BENCH_MOX");
  const char* mox = other && *other ? other : MOX_PATH;
  const double gap = state.range(0) == 0 ? 0.05 : 5;
  std::string script;
  for (int i = 0; i < 600; ++i) {
    std::string key = i % 40 == 39 ? "Enter" : std::string(1, static_cast<char>('a' + i % 26));
    script += (i ? "," : "") + std::to_string(1 + gap * i) + "=" + key;
  }
  const std::string until = std::to_string(state.range(0) == 2 ? 3000 : static_cast<int>(1 + gap * 600));
  const std::string state_home = "/tmp/tazu-bench-mox-" + std::to_string(getpid());
  setenv("XDG_STATE_HOME", state_home.c_str(), 1);
  for (auto _ : state) {
    double cpu = state.range(0) == 2
                     ? ChildCpu(mox, {"mox", "--headless", "--no-sound", "--until", until.c_str()})
                     : ChildCpu(mox, {"mox", "--headless", "--no-sound", "--auto-key", "0", "--keys",
                                      script.c_str(), "--until", until.c_str()});
    if (cpu < 0) return state.SkipWithError("the run failed");
    state.SetIterationTime(cpu);
  }
  unsetenv("XDG_STATE_HOME");
  std::error_code ignored;
  std::filesystem::remove_all(state_home, ignored);
}
BENCHMARK(BM_MoxHeadlessKeysCpu)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
#endif

// The same run in this process, with every frame taken as well: the run
// without the process's start.
void BM_HeadlessDemoInProcess(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(bench::DemoFrames().size());
}
BENCHMARK(BM_HeadlessDemoInProcess)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
