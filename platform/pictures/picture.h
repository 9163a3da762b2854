// The screen as the window draws it, saved as a PNG: --png at the end of a
// run, and the window's numbered pictures.
#pragma once

#include <cstdint>
#include <string>

#include "pictures/png_writer.h"
#include "render/renderer.h"

namespace pc {

// `screen` in `phases` as the renderer draws it, a picture of the sixteen
// CGA colours drawn a cell row at a time. It reads `screen` and `font` as
// it is drawn: they must outlive it.
IndexedPicture ScreenPicture(const ScreenSnapshot& screen, const render::Font& font, render::Phases phases);

// --png: `screen` at machine time `ns` (which sets the blink phases), as
// the bytes of a PNG. False with a one-line error.
bool EncodePicture(const ScreenSnapshot& screen, const render::Font& font, std::uint64_t ns, std::string* png,
                   std::string* error);

// A picture under the first free name PREFIXnnnn.png in the current folder
// (never over a file that is there); *path is the name.
bool WriteNumberedPicture(const std::string& prefix, const IndexedPicture& picture, std::string* path,
                          std::string* error);

}  // namespace pc
