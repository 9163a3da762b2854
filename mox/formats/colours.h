// The sixteen colours as the ANSI files name them.
#pragma once

#include <cstdint>

#include "canvas.h"
#include "screen/palette.h"

namespace mox {

// SGR 30-37 and 40-47 name colours in ANSI's order (red second); attributes
// hold them in the CGA's (blue second). The same swap goes both ways.
inline constexpr std::uint8_t kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The nearest of the first `colours` CGA colours (8 or 16) to a 24-bit one.
std::uint8_t NearestColour(int red, int green, int blue, int colours);

// Colour `index` of the 256 that ESC[38;5;Nm names, as red, green, blue.
void Colour256(int index, int* red, int* green, int* blue);

// Colour `index` (0-15) as the design shows it: its own palette (6 bits a
// component) where it has one, else the CGA's.
pc::Rgb ColourOf(const Design& design, int index);

}  // namespace mox
