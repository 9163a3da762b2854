// Code page 437's lines: each of its forty box-drawing glyphs (B3h-DAh) as
// the four arms it has, single or double, and the glyph for a set of arms.
// A glyph's arms across share one weight, and its arms up and down
// another: a mix along one direction (single to the left, double to the
// right) is not in the code page.
#pragma once

#include <cstdint>

namespace mox {

enum class Arm : std::uint8_t { none, single, double_ };

struct Arms {
  Arm up = Arm::none, down = Arm::none, left = Arm::none, right = Arm::none;
  bool operator==(const Arms& a) const {
    return up == a.up && down == a.down && left == a.left && right == a.right;
  }
  bool empty() const { return *this == Arms{}; }
};

// The arms of a character: none for anything but a box-drawing glyph.
Arms ArmsOf(std::uint8_t character);

// The glyph with those arms. Where the code page has none, the nearest:
// a lone arm is a line straight through (╴ is ─), and arms up and down (or
// across) of two weights take `weight` (single or double). 0 for no arms.
std::uint8_t GlyphOf(Arms arms, Arm weight);

}  // namespace mox
