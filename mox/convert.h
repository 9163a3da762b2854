// mox convert IN OUT: a design from one of MOX's files into another,
// without the editor and before any machine starts.
#pragma once

#include <string>

#include "formats/canvas.h"

namespace mox {

// MOX's code generator, which `.c` output calls: writes `out`, the C
// source that draws `design` (read from `in`, whose side file it may read)
// from its row `first_row`, and the header it includes beside it. False
// with a one-line error.
using CodeGenerator = bool (*)(const Design& design, const std::string& in, const std::string& out,
                               int first_row, std::string* error);

// The whole command, argv[0] being "convert": 0, or 2 with a one-line error
// on standard error. `mox convert --help` says how. Without a generator
// (null), `.c` output answers that it is not built.
int Convert(int argc, char** argv, CodeGenerator generate_code);

}  // namespace mox
