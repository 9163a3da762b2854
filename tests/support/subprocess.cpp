/*
 * Runs a child program with its standard streams redirected and gathers its exit status and
 * output. StartCommand spawns the child, and WaitCommand polls until it ends, reads the two output
 * files back and deletes them, so a Started can be waited for only once. The files get their names
 * from a running counter and live in one temporary folder that TempDir makes on first use.
 */
#include "subprocess.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tazu::testing {

namespace {

// The folder is made once, when the static is first initialised. mkdtemp overwrites the X's in
// place, so it needs the string's own writable buffer. An empty TMPDIR counts as unset.
std::string TempDir() {
  static const std::string dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tazu-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
  }();
  return dir;
}

}  // namespace

Started StartCommand(const std::vector<std::string>& argv, const std::string& input) {
  // Output goes to files, not pipes, so a large trace or text never blocks.
  static int counter = 0;
  Started started;
  std::string n = std::to_string(counter++);
  started.out_path = TempPath("out" + n);
  started.err_path = TempPath("err" + n);
  std::string in_path = "/dev/null";
  if (!input.empty()) {
    in_path = TempPath("in" + n);
    WriteFile(in_path, input);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, started.out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, started.err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> args;
  // These pointers borrow from argv, which has to stay alive until posix_spawn returns. The cast
  // only satisfies the signature.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // posix_spawn does no PATH search. A failure is kept as pid -1, which WaitCommand turns into an
  // error text.
  if (posix_spawn(&started.pid, args[0], &actions, nullptr, args.data(), environ) != 0) started.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

Result WaitCommand(const Started& started) {
  Result result;
  if (started.pid < 0) {
    result.err = "cannot start the program";
    return result;
  }
  int wstatus = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  bool stopped = false;
  // WNOHANG returns 0 while the child still runs. After the kill the loop keeps going, so that the
  // child is reaped as well.
  while (waitpid(started.pid, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline && !stopped) {
      kill(started.pid, SIGKILL);
      stopped = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A child ended by signal 15 gives 143.
  result.status = stopped ? -1 : WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  result.out = ReadFile(started.out_path);
  result.err = ReadFile(started.err_path);
  unlink(started.out_path.c_str());
  unlink(started.err_path.c_str());
  return result;
}

Result RunCommand(const std::vector<std::string>& argv, const std::string& input) {
  return WaitCommand(StartCommand(argv, input));
}

std::string TempPath(const std::string& name) { return TempDir() + "/" + name; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

pid_t GonePid() {
  // The child leaves by _exit so that it does not flush buffers or run exit handlers copied from
  // the parent. Reaping it is what frees its number.
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

}  // namespace tazu::testing
