/*
 * Finds the CGA colour nearest to a 24-bit one, turns a 256-colour index into red, green and blue,
 * and looks up a design's colour in its own palette or the CGA's. Nothing is kept between calls.
 */
#include "colours.h"

namespace mox {

std::uint8_t NearestColour(int red, int green, int blue, int colours) {
  std::uint8_t best = 0;
  long best_distance = -1;
  for (int i = 0; i < colours; ++i) {
    const pc::Rgb& c = pc::kCgaPalette[i];
    long dr = red - c.r, dg = green - c.g, db = blue - c.b;
    long distance = dr * dr + dg * dg + db * db;
    // Strictly less, so of two equally near colours the lower index wins.
    if (best_distance < 0 || distance < best_distance) {
      best = static_cast<std::uint8_t>(i);
      best_distance = distance;
    }
  }
  return best;
}

void Colour256(int index, int* red, int* green, int* blue) {
  if (index < 16) {
    // The sixteen of the terminal, in ANSI's order.
    const pc::Rgb& c = pc::kCgaPalette[kAnsiOrder[index & 7] | (index & 8)];
    *red = c.r, *green = c.g, *blue = c.b;
  } else if (index < 232) {
    static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
    // Index 208 becomes 192: 192 / 36 is 5, 32 % 6 is 2 and 192 % 6 is 0, which gives 255, 135, 0.
    index -= 16;
    *red = kLevels[index / 36], *green = kLevels[index / 6 % 6], *blue = kLevels[index % 6];
  } else {
    *red = *green = *blue = 8 + 10 * (index - 232);
  }
}

pc::Rgb ColourOf(const Design& design, int index) {
  // A palette of any other size, an empty one included, counts as none.
  if (design.palette.size() != kPaletteBytes) return pc::kCgaPalette[index];
  auto widen = [&](int component) {
    int v = design.palette[3 * index + component] & 0x3F;
    return static_cast<std::uint8_t>(v << 2 | v >> 4);  // 2Ah is AAh, 15h is 55h, 3Fh is FFh
  };
  return pc::Rgb{widen(0), widen(1), widen(2)};
}

}  // namespace mox
