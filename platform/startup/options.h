// The machine options: every argument that begins with "--" up to a lone
// "--" is the start-up's; the rest go to the program unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "headless/key_script.h"
#include "render/font.h"
#include "window/layout.h"

namespace pc {

enum class FrontEndKind { automatic, terminal, window, headless, web };

struct Options {
  FrontEndKind front_end = FrontEndKind::automatic;
  MachineConfig machine;
  bool clock_given = false;  // --clock: otherwise real-time front ends use the host's time
  std::vector<ScriptEvent> keys;
  std::uint64_t auto_key_ns = 5'000'000'000ull;
  std::uint64_t until_ns = kForever;
  std::string trace, wav, cast, png, font;
  bool print = false;
  bool no_sound = false;
  window::Scale scale = window::Scale::sharp;  // --scale
  bool gpu = false;                        // --gpu: the window's accelerated renderer
  bool help = false;
  bool version = false;
  std::vector<char*> program_args;  // argv[0] first
  // The font of --font (or the default), once the start-up has read it:
  // null where nothing draws pixels.
  const render::Font* loaded_font = nullptr;
};

// False with a one-line error (no program name, no newline).
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);

// For a program whose first argument ends the machine options (`mox run
// DESIGN ...`): the index of that argument, the first that is neither a
// machine option nor an option's value, or the one after a lone "--";
// argc when there is none.
int FirstProgramArgument(int argc, char** argv);

// The text of --help, for a program called `name`.
std::string Usage(const std::string& name);

}  // namespace pc
