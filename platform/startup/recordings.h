// The recordings a run makes, each from its option: opened before the
// machine starts (so a file that cannot be written is told before the
// program runs), started at power-on, finished once the program is done.
// A new recording is one row of the table in recordings.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "startup/options.h"

namespace pc {

// What a recording may note of the run it keeps.
struct RunInfo {
  std::string name;  // the program's name, without its folder
  const std::vector<char*>* args = nullptr;
  bool real_time = false;
};

class Recording {
 public:
  virtual ~Recording() = default;
  // What the machine tells of the run; null for a recording made only at the end.
  virtual Recorder* recorder() { return nullptr; }
  virtual void Start(const Machine&, const RunInfo&) {}
  // False with the one-line error (already told) when it was not written whole.
  virtual bool Finish(const Machine& machine, int status, std::string* error) = 0;
};

using Recordings = std::vector<std::unique_ptr<Recording>>;

// Those the options ask for; false with a one-line error.
bool OpenRecordings(const Options& options, Recordings* recordings, std::string* error);

}  // namespace pc
