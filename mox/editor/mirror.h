// Glyphs of code page 437 as a flipped block shows them: ┌ flipped left to
// right is ┐, ▀ flipped upside down is ▄. A glyph without a mirror image
// in the code page is its own.
#pragma once

#include <cstdint>

namespace mox {

std::uint8_t MirrorLeftRight(std::uint8_t character);
std::uint8_t MirrorUpDown(std::uint8_t character);

}  // namespace mox
