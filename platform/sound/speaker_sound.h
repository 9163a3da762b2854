// The speaker through the host's sound device (SDL2 audio, no window): a
// recorder of the speaker's ports that hands every tone change to the
// device's thread through a queue without locks, so the program never
// waits for sound.
#pragma once

#include <memory>

#include "core/recorder.h"

namespace pc {

class SpeakerSound : public Recorder {
 public:
  // The program sounded the speaker and the host had no sound device to
  // hear it on (once the device's opening is over: it waits for that).
  virtual bool Unheard() = 0;
};

// The device opens meanwhile; where the host has none (or no SDL2) the run
// is silent, and that is no error: the start-up says so once, at the end.
std::unique_ptr<SpeakerSound> OpenSpeakerSound();

}  // namespace pc
