#include "mirror.h"

#include <array>
#include <cstddef>
#include <utility>

namespace mox {

namespace {

// The arms of each line-drawing glyph B3h-DAh: up, right, down, left;
// 0 none, 1 single, 2 double. A mirror swaps two arms.
struct Arms {
  std::uint8_t up, right, down, left;
};
constexpr std::uint8_t kFirstLine = 0xB3;
constexpr Arms kArms[] = {
    {1, 0, 1, 0}, {1, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 2, 1}, {0, 0, 2, 1},  // │ ┤ ╡ ╢ ╖
    {0, 0, 1, 2}, {2, 0, 2, 2}, {2, 0, 2, 0}, {0, 0, 2, 2}, {2, 0, 0, 2},  // ╕ ╣ ║ ╗ ╝
    {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 1},  // ╜ ╛ ┐ └ ┴
    {0, 1, 1, 1}, {1, 1, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 2, 1, 0},  // ┬ ├ ─ ┼ ╞
    {2, 1, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 2, 0, 2}, {0, 2, 2, 2},  // ╟ ╚ ╔ ╩ ╦
    {2, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 2}, {1, 2, 0, 2}, {2, 1, 0, 1},  // ╠ ═ ╬ ╧ ╨
    {0, 2, 1, 2}, {0, 1, 2, 1}, {2, 1, 0, 0}, {1, 2, 0, 0}, {0, 2, 1, 0},  // ╤ ╥ ╙ ╘ ╒
    {0, 1, 2, 0}, {2, 1, 2, 1}, {1, 2, 1, 2}, {1, 0, 0, 1}, {0, 1, 1, 0},  // ╓ ╫ ╪ ┘ ┌
};

using Table = std::array<std::uint8_t, 256>;
using Pair = std::pair<std::uint8_t, std::uint8_t>;

// Every glyph its own mirror, then the line-drawing glyphs by their arms,
// then the pairs given.
template <std::size_t N>
constexpr Table MakeMirror(bool left_right, const Pair (&pairs)[N]) {
  Table table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<std::uint8_t>(c);
  for (std::size_t i = 0; i < std::size(kArms); ++i) {
    Arms want = kArms[i];
    if (left_right) {
      want.left = kArms[i].right, want.right = kArms[i].left;
    } else {
      want.up = kArms[i].down, want.down = kArms[i].up;
    }
    for (std::size_t j = 0; j < std::size(kArms); ++j) {
      const Arms& a = kArms[j];
      if (a.up == want.up && a.right == want.right && a.down == want.down && a.left == want.left)
        table[kFirstLine + i] = static_cast<std::uint8_t>(kFirstLine + j);
    }
  }
  for (const Pair& p : pairs) table[p.first] = p.second, table[p.second] = p.first;
  return table;
}

// ▌▐, ►◄, →←, brackets, slashes, «», ⌐¬ and ≥≤.
constexpr Pair kLeftRightPairs[] = {{0xDD, 0xDE}, {0x10, 0x11}, {0x1A, 0x1B}, {'(', ')'},
                                    {'[', ']'},   {'{', '}'},   {'<', '>'},   {'/', '\\'},
                                    {0xAE, 0xAF}, {0xA9, 0xAA}, {0xF2, 0xF3}};
// ▄▀, ↑↓, ▲▼, slashes and !¡.
constexpr Pair kUpDownPairs[] = {{0xDC, 0xDF}, {0x18, 0x19}, {0x1E, 0x1F}, {'/', '\\'}, {'!', 0xAD}};

constexpr Table kLeftRight = MakeMirror(true, kLeftRightPairs);
constexpr Table kUpDown = MakeMirror(false, kUpDownPairs);

}  // namespace

std::uint8_t MirrorLeftRight(std::uint8_t character) { return kLeftRight[character]; }
std::uint8_t MirrorUpDown(std::uint8_t character) { return kUpDown[character]; }

}  // namespace mox
