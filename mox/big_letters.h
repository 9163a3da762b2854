// mox text FONT.tdf TEXT OUT: the text in big letters of a TheDraw font,
// written as a design in any of MOX's outputs, without the editor and
// before any machine starts.
#pragma once

#include "convert.h"

namespace mox {

// The whole command, argv[0] being "text": 0, or 2 with a one-line error
// on standard error (a font refused names its file). `mox text --help`
// says how.
int BigLetters(int argc, char** argv, CodeGenerator generate_code);

}  // namespace mox
