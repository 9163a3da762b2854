// The front ends this build has, and the one the options ask for. A new
// front end adds its part and one line to the table in front_ends.cpp.
#pragma once

#include <memory>
#include <string>

#include "core/frontend.h"
#include "startup/options.h"

namespace pc {

// Makes the front end the options choose (the terminal when none is
// named). Real-time front ends take the host's time of day unless the
// options set the clock. Null with a one-line error when it is not built
// in or cannot start.
std::unique_ptr<FrontEnd> MakeFrontEnd(Options* options, std::string* error);

// Whether this build has the front end.
bool FrontEndBuiltIn(FrontEndKind kind);

}  // namespace pc
