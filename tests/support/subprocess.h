// Run a built program as a user would, and collect what it said.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tazu::testing {

struct Result {
  int status = -1;  // exit status, or 128 + signal; -1 when it had to be stopped
  std::string out, err;
};

// argv[0] is the program's path. Standard input is `input` (empty: /dev/null).
// A program still running after a minute is killed (status -1).
Result RunCommand(const std::vector<std::string>& argv, const std::string& input = {});

// A program started and not yet waited for, to be signalled meanwhile.
struct Started {
  pid_t pid = -1;
  std::string out_path, err_path;
};
Started StartCommand(const std::vector<std::string>& argv, const std::string& input = {});
Result WaitCommand(const Started& started);

// A fresh file name in a private temporary folder of this test process.
std::string TempPath(const std::string& name);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
// The names in a folder, hidden ones too (a temporary file is one), sorted.
std::vector<std::string> Names(const std::string& folder);

// The number of a process that has ended, not yet taken by another.
pid_t GonePid();

}  // namespace tazu::testing
