// The terminal's description as terminfo has it, for the terminal in use
// once TerminalInput has opened it: its strings as they are sent (padding
// done as terminfo says), numbers and flags, and the facts the screen
// writer's description is made from.
#pragma once

#include <string>

#include "ansi/description.h"

namespace pc::term {

// Whether tigetstr found a string (not absent, not another kind of entry).
bool Present(const char* value);
// A string capability, empty where the terminal has none.
std::string Capability(const char* name);
// A parameterised capability with one argument, empty where absent.
std::string Capability(const char* name, int argument);
// A number, -1 where the terminal has none.
int Number(const char* name);
bool Flag(const char* name);

// The environment and the entries that matter to the writer; `utf8`: the
// locale's character set.
ansi::TerminalFacts ReadFacts(bool utf8);

}  // namespace pc::term
