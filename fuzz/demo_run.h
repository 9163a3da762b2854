// One run of the demonstration in this process, as a fresh program load
// would start it: the library's state as at load, then RunProgram.
#pragma once

#include <string>
#include <vector>

#include "../demo/demo.h"
#include "detail.h"
#include "fuzz.h"
#include "tazu.h"

namespace fuzz {

inline int RunDemo(std::vector<std::string> args) {
  std::vector<char*> argv = Argv(args);
  tazu::detail::ResetState();
  return tazu::RunProgram(static_cast<int>(args.size()), argv.data(), demo::DemoMain);
}

}  // namespace fuzz
