// The terminal front end: the screen in any terminal through ncurses, in
// real time.
#pragma once

#include <memory>
#include <string>

#include "core/frontend.h"
#include "startup/options.h"

namespace pc {

// Null with a one-line error when the terminal cannot be taken over.
std::unique_ptr<FrontEnd> MakeTerminal(const Options& options, std::string* error);

}  // namespace pc
