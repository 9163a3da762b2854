// The screen as the window draws it, saved as a PNG: --png at the end of a
// run, and the window's numbered pictures.
#pragma once

#include <cstdint>
#include <string>

#include "render/renderer.h"

namespace pc {

// --png: `screen` at machine time `ns` (which sets the blink phases), as
// the bytes of a PNG. False with a one-line error.
bool EncodePicture(const ScreenSnapshot& screen, const render::Font& font, std::uint64_t ns, std::string* png,
                   std::string* error);

// A picture already drawn, under the first free name PREFIXnnnn.png in the
// current folder (never over a file that is there); *path is the name.
bool WriteNumberedPicture(const std::string& prefix, const std::uint8_t* rgba, std::string* path,
                          std::string* error);

}  // namespace pc
