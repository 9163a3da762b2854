// mox convert IN OUT: a design from one of MOX's files into another,
// without the editor and before any machine starts; and the writing of a
// design to any of MOX's outputs, which `mox text` shares.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/ansi.h"
#include "formats/canvas.h"
#include "formats/files.h"

namespace mox {

// MOX's code generator, which `.c` output calls: writes `out`, the C
// source that draws `design` (read from `in`, whose side file it may read;
// none for none) from its row `first_row`, and the header it includes
// beside it. False with a one-line error.
using CodeGenerator = bool (*)(const Design& design, const std::string& in, const std::string& out,
                               int first_row, std::string* error);

// The whole command, argv[0] being "convert": 0, or 2 with a one-line error
// on standard error. `mox convert --help` says how. Without a generator
// (null), `.c` output answers that it is not built.
int Convert(int argc, char** argv, CodeGenerator generate_code);

// Whether the arguments ask for --help (before any "--").
bool AskedForHelp(int argc, char** argv);

// A command's arguments: options as "--name VALUE" or "--name=VALUE", each
// at most once (those in `flags` take no value), and the rest in order;
// after "--", names that begin with "--".
struct Arguments {
  std::vector<std::string> rest;
  std::vector<std::pair<std::string, std::optional<std::string>>> options;
};
bool SplitArguments(int argc, char** argv, const std::vector<std::string>& flags, Arguments* a,
                    std::string* error);
// A whole number from low to high, and nothing else.
bool NumberIn(const std::string& text, long low, long high, int* number);

// How a design is written: a .ans's profile, the 8x16 font a .xb carries
// and a .png is drawn in, how many times over a .png draws each pixel, the
// first of the rows a .c draws.
struct Output {
  AnsProfile profile = AnsProfile::safe;
  std::string font;
  int png_scale = 1;
  int first_row = 0;
};
// Whether `out` names an output this build writes, and its format.
bool CanWrite(const std::string& out, CodeGenerator generate_code, Format* format, std::string* error);
// The design written whole to `out` in the format its name says, or for
// "-" as UTF-8 ANSI (what cat of a .utf8.ans shows) on standard output.
// `replaced` counts the cells a .ans cannot carry. False with a one-line
// error.
bool WriteOutput(const Design& design, const std::string& out, const Output& how, CodeGenerator generate_code,
                 const std::string& in, int* replaced, std::string* error);
// What a command says of those cells, once written.
std::string ReplacedNote(const std::string& out, int replaced);

}  // namespace mox
