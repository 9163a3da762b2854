// The demonstration run in this process, headless, each prompt answered a
// third of a second after it comes: the frames a terminal is shown.
#pragma once

#include <vector>

#include "machine/machine.h"
#include "screen/snapshot.h"

namespace bench {

// Every screen the program showed at a clock or keyboard read, with its
// cursor; a frame equal to the one before is left out.
std::vector<pc::ScreenSnapshot> DemoFrames(const pc::MachineConfig& config = {});

}  // namespace bench
