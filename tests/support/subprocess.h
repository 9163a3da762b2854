// Run a built program as a user would, and collect what it said.
#pragma once

#include <string>
#include <vector>

namespace tazu::testing {

struct Result {
  int status = -1;  // exit status, or 128 + signal
  std::string out, err;
};

// argv[0] is the program's path. Standard input is /dev/null.
Result RunCommand(const std::vector<std::string>& argv);

// A fresh file name in a private temporary folder of this test process.
std::string TempPath(const std::string& name);

std::string ReadFile(const std::string& path);

}  // namespace tazu::testing
