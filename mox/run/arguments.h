// `mox run`'s command line: the machine options up to the design, which
// ends them, and mox run's own options after it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mox {

struct RunOptions {
  std::vector<char*> machine;  // argv[0], then the machine options as given
  std::string design;
  std::vector<char*> rest;  // the design and what follows it, as given

  struct Step {
    bool menu = true;  // a menu, or a form
    int number = 1;    // from 1, in the side file's order
  };
  std::vector<Step> steps;  // in the order given; none: the design's first
  enum class MenuAnswer { key, index, text } menu_answer = MenuAnswer::key;
  bool shell = false;
  struct Value {
    int field = 1;     // from 1
    std::string text;  // as given, in the locale's encoding
  };
  std::vector<Value> values;
  struct Put {
    int row = 0, column = 0;  // from 0, as the library counts them
    std::string text;
  };
  std::vector<Put> puts;
  std::uint64_t timeout_ns = 0;  // 0: none
  bool help = false;             // --help, -h
};

// argv[0] is "run". False with a one-line error.
bool ParseRunOptions(int argc, char** argv, RunOptions* options, std::string* error);

// What `mox run --help` prints.
extern const char kRunUsage[];

}  // namespace mox
