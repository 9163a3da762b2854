// The terminal front end: the screen in any terminal through ncurses, in
// real time.
#pragma once

#include <memory>
#include <string>

#include "core/frontend.h"

namespace pc {

struct TerminalConfig {
  bool mouse = false;  // mouse reports for the machine's mouse driver
};

// Null with a one-line error when the terminal cannot be taken over.
std::unique_ptr<FrontEnd> MakeTerminal(const TerminalConfig& config, std::string* error);

}  // namespace pc
