// The speaker through the host's sound device (SDL2 audio, no window): a
// recorder of the speaker's ports that hands every tone change to the
// device's thread through a queue without locks, so the program never
// waits for sound.
#pragma once

#include <memory>

#include "core/recorder.h"

namespace pc {

// The device opens meanwhile; where the host has none (or no SDL2) the run
// is silent, and that is no error.
std::unique_ptr<Recorder> OpenSpeakerSound();

}  // namespace pc
