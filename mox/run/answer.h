// What `mox run` prints and takes: texts in the locale's encoding (UTF-8
// where the locale is, else code page 437's own bytes), and the shell's
// NAME='VALUE' lines of --shell.
#pragma once

#include <string>
#include <string_view>

namespace mox {

// Code page 437 bytes as the locale shows them.
std::string ForLocale(std::string_view cp437, bool utf8);
// A text given on the command line as code page 437 bytes. False with a
// one-line error for a control character or, in UTF-8, a character code
// page 437 does not have.
bool FromLocale(std::string_view given, bool utf8, std::string* cp437, std::string* error);

// A field's label as a shell variable's name: its letters (A-Z, a-z),
// digits and underscores as they are, everything else dropped, and an
// underscore before a leading digit ("Name:" gives "Name"). Empty when
// nothing is left.
std::string ShellName(std::string_view label);
// The value in single quotes, each quote in it written '\'', so that the
// shell reads it back byte for byte whatever it holds.
std::string ShellQuoted(std::string_view value);

}  // namespace mox
