// mox run as a script meets it, beside dialog: from the command to the
// whole menu on a new 80x25 terminal (xterm-256color), the same three
// options in each (examples/shell/menu.bin, and dialog --menu of them).
// The screen is whole at the last byte sent before the program falls quiet
// (a tenth of a second with nothing sent), waiting for a key.
#include <benchmark/benchmark.h>

#if defined(MOX_PATH) && defined(TAZU_SOURCE_DIR)

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kDialog[] = "/usr/bin/dialog";

// Seconds from the fork to the screen's last byte, once `seen_word` has
// come; negative when it never did.
double ToWholeScreen(const std::vector<const char*>& command, const std::string& seen_word) {
  std::vector<const char*> argv = command;
  argv.push_back(nullptr);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const Clock::time_point start = Clock::now();
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("COLORTERM");
    unsetenv("NO_COLOR");
    execv(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  if (child < 0) return -1;
  std::string seen;
  Clock::time_point last = start;
  bool whole = false;
  while (Clock::now() - start < std::chrono::seconds(5)) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) {
      if ((whole = seen.find(seen_word) != std::string::npos)) break;
      continue;
    }
    char buffer[4096];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
    last = Clock::now();
  }
  kill(child, SIGTERM);
  for (;;) {  // read on until it has gone, so that it never blocks on a full terminal
    char buffer[4096];
    if (read(master, buffer, sizeof buffer) <= 0) break;
  }
  waitpid(child, nullptr, 0);
  close(master);
  return whole ? std::chrono::duration<double>(last - start).count() : -1;
}

void Measure(benchmark::State& state, const std::vector<const char*>& command, const std::string& seen_word) {
  for (auto _ : state) {
    double seconds = ToWholeScreen(command, seen_word);
    if (seconds < 0) return state.SkipWithError("the menu never came");
    state.SetIterationTime(seconds);
  }
}

const std::string kMenu = std::string(TAZU_SOURCE_DIR) + "/examples/shell/menu.bin";

// Arg 1: with --no-sound, where opening the sound device takes long (no
// device, as in a container).
void BM_MoxRunToMenu(benchmark::State& state) {
  std::vector<const char*> command = {MOX_PATH, "run"};
  if (state.range(0) == 1) command.push_back("--no-sound");
  command.push_back(kMenu.c_str());
  Measure(state, command, "Esc leaves.");
}
BENCHMARK(BM_MoxRunToMenu)->Arg(0)->Arg(1)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// dialog (Debian's package dialog) with the same options.
void BM_DialogToMenu(benchmark::State& state) {
  if (access(kDialog, X_OK) != 0) return state.SkipWithError("no dialog (apt-get install dialog)");
  Measure(state,
          {kDialog, "--menu", "Notes", "12", "40", "3", "N", "New note", "L", "Look at the notes", "Q", "Quit"},
          "Cancel");
}
BENCHMARK(BM_DialogToMenu)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
