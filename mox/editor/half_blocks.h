// Half blocks: a cell as two pixels, upper and lower, each one of the
// sixteen colours, shown by ▀, ▄, █ or a blank in the colours that show
// them. Where attribute bit 7 blinks, a background is one of the eight
// dark colours: two bright halves of two colours fit no cell then.
#pragma once

#include <cstdint>
#include <optional>

#include "mox/formats/canvas.h"

namespace mox {

struct Halves {
  std::uint8_t upper = 0, lower = 0;
  bool operator==(const Halves& h) const { return upper == h.upper && lower == h.lower; }
};

// What a cell shows: ▀ ▄ █ by their halves, a blank (20h, 00h, FFh) and
// any other character by its background.
Halves HalvesOf(Cell cell, bool bright_backgrounds);

// The cell that shows them: halves of one colour a █ (the empty screen's
// own cell where it is the empty screen's colour), of two colours ▀ on the
// lower's colour or, where that cannot be a background, ▄ on the upper's.
// None for two bright colours where backgrounds cannot be bright.
std::optional<Cell> CellOf(Halves halves, Cell empty, bool bright_backgrounds);

// A cell with its upper or lower half in a colour, the other kept.
std::optional<Cell> Painted(Cell cell, bool lower, std::uint8_t colour, Cell empty, bool bright_backgrounds);

// The cell under a half-cell cursor as the editor shows it: the cursor's
// half white, black or grey, whichever of them the half is not and the
// cell can show.
Cell WithHalfCursor(Cell cell, bool lower, bool bright_backgrounds);

}  // namespace mox
