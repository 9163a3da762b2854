// Whether the host may have a sound device at all, asked before SDL2 is
// loaded: Debian's SDL2 links the PulseAudio client, which can never be
// unloaded, so loading SDL2 only to find no device keeps several megabytes
// resident for the rest of the run.
#pragma once

#include <functional>
#include <string>

namespace pc::sound {

// The host as the probe sees it: its environment, and its files under
// `root` (the real host: "").
struct Host {
  std::function<const char*(const char*)> env;
  std::string root;
};

// False only where none of SDL's audio drivers (PipeWire, PulseAudio,
// ALSA, sndio, OSS) can find a device: no driver asked for by name, no
// sound server's socket or way of starting one, no ALSA card or ALSA or
// PulseAudio configuration that may send the sound elsewhere, no display
// whose properties may name a sound server.
bool DeviceMayBeThere(const Host& host);

}  // namespace pc::sound
