/*
 * Answers each mirror lookup from one of two 256-entry tables, one for each direction. MakeMirror
 * fills them in layers, a later one writing over an earlier. This happens during static
 * initialisation, so static initialisers in other files cannot count on the tables.
 */
#include "mirror.h"

#include <array>
#include <cstddef>
#include <utility>

#include "mox/formats/line_glyphs.h"

namespace mox {

namespace {

using Table = std::array<std::uint8_t, 256>;
using Pair = std::pair<std::uint8_t, std::uint8_t>;

// Every glyph its own mirror, then the line-drawing glyphs by their arms
// (a mirror swaps two of them), then the pairs given.
template <std::size_t N>
Table MakeMirror(bool left_right, const Pair (&pairs)[N]) {
  Table table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<std::uint8_t>(c);
  for (int c = 0; c < 256; ++c) {
    const Arms arms = ArmsOf(static_cast<std::uint8_t>(c));
    // Without this, a glyph with no arms would match every other such glyph and take the last of
    // them.
    if (arms.empty()) continue;
    Arms want = arms;
    if (left_right) {
      // The other two arms stay: right and down become left and down, so ┌ finds ┐.
      want.left = arms.right, want.right = arms.left;
    } else {
      want.up = arms.down, want.down = arms.up;
    }
    for (int m = 0; m < 256; ++m)
      if (ArmsOf(static_cast<std::uint8_t>(m)) == want) table[c] = static_cast<std::uint8_t>(m);
  }
  // Each pair is set both ways, so it is listed once.
  for (const Pair& p : pairs) table[p.first] = p.second, table[p.second] = p.first;
  return table;
}

// ▌▐, ►◄, →←, brackets, slashes, «», ⌐¬ and ≥≤.
constexpr Pair kLeftRightPairs[] = {{0xDD, 0xDE}, {0x10, 0x11}, {0x1A, 0x1B}, {'(', ')'},
                                    {'[', ']'},   {'{', '}'},   {'<', '>'},   {'/', '\\'},
                                    {0xAE, 0xAF}, {0xA9, 0xAA}, {0xF2, 0xF3}};
// ▄▀, ↑↓, ▲▼, slashes and !¡.
constexpr Pair kUpDownPairs[] = {{0xDC, 0xDF}, {0x18, 0x19}, {0x1E, 0x1F}, {'/', '\\'}, {'!', 0xAD}};

const Table kLeftRight = MakeMirror(true, kLeftRightPairs);
const Table kUpDown = MakeMirror(false, kUpDownPairs);

}  // namespace

std::uint8_t MirrorLeftRight(std::uint8_t character) { return kLeftRight[character]; }
std::uint8_t MirrorUpDown(std::uint8_t character) { return kUpDown[character]; }

}  // namespace mox
