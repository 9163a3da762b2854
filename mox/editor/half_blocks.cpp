/*
 * Turns a cell into two pixel colours and back, so that one half can be repainted or marked while
 * the other keeps its colour. HalvesOf reads the colours; Shown picks the glyph and attribute for
 * them, and CellOf lets the empty cell go before it.
 */
#include "half_blocks.h"

namespace mox {

namespace {

constexpr std::uint8_t kUpperHalf = 0xDF, kLowerHalf = 0xDC, kFull = 0xDB;

std::optional<Cell> Shown(Halves h, bool bright_backgrounds) {
  auto background = [&](std::uint8_t colour) { return bright_backgrounds || colour < 8; };
  if (h.upper == h.lower) return MakeCell(kFull, h.upper);
  // Upper 12 on lower 3 is an upper half in 3Ch; upper 3 on lower 12, where 12 cannot be a
  // background, is a lower half, also in 3Ch.
  if (background(h.lower)) return MakeCell(kUpperHalf, static_cast<std::uint8_t>(h.upper | h.lower << 4));
  if (background(h.upper)) return MakeCell(kLowerHalf, static_cast<std::uint8_t>(h.lower | h.upper << 4));
  return std::nullopt;
}

}  // namespace

Halves HalvesOf(Cell cell, bool bright_backgrounds) {
  const std::uint8_t attribute = AttributeOf(cell);
  const auto foreground = static_cast<std::uint8_t>(attribute & 0x0F);
  // Where bit 7 blinks it is no part of the colour: 9Eh has background 1, not 9.
  const auto background = static_cast<std::uint8_t>(attribute >> 4 & (bright_backgrounds ? 0x0F : 0x07));
  switch (CharacterOf(cell)) {
    case kUpperHalf: return {foreground, background};
    case kLowerHalf: return {background, foreground};
    case kFull: return {foreground, foreground};
    default: return {background, background};
  }
}

std::optional<Cell> CellOf(Halves halves, Cell empty, bool bright_backgrounds) {
  const Halves nothing = HalvesOf(empty, bright_backgrounds);
  // Colours are compared, not cells, so a cell painted back to the empty colour becomes the empty
  // cell and not a full block.
  if (halves == nothing) return empty;
  return Shown(halves, bright_backgrounds);
}

std::optional<Cell> Painted(Cell cell, bool lower, std::uint8_t colour, Cell empty, bool bright_backgrounds) {
  Halves h = HalvesOf(cell, bright_backgrounds);
  (lower ? h.lower : h.upper) = static_cast<std::uint8_t>(colour & 0x0F);
  return CellOf(h, empty, bright_backgrounds);
}

Cell WithHalfCursor(Cell cell, bool lower, bool bright_backgrounds) {
  const Halves h = HalvesOf(cell, bright_backgrounds);
  for (std::uint8_t marker : {15, 0, 7}) {
    // With 12 above, 3 below and dark backgrounds only, a cursor on the lower half cannot be 15
    // beside 12, so it becomes 0.
    if ((lower ? h.lower : h.upper) == marker) continue;
    Halves shown = h;
    (lower ? shown.lower : shown.upper) = marker;
    if (std::optional<Cell> c = Shown(shown, bright_backgrounds)) return *c;
  }
  return cell;  // not reached: grey or black is always a background
}

}  // namespace mox
