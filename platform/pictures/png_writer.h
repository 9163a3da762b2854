// A picture as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// `rgba`: width × height pixels of 4 bytes (red, green, blue, then a fourth
// byte that is not written), rows top to bottom, as the renderer draws
// them. The PNG's bytes into *png; false with a one-line error.
bool EncodePng(const std::uint8_t* rgba, int width, int height, std::string* png, std::string* error);

// The same written whole to `path` (recorders/whole_file.h). False with a
// one-line error naming the path and the reason.
bool WritePng(const std::string& path, const std::uint8_t* rgba, int width, int height,
              std::string* error);

}  // namespace pc
