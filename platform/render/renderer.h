// Cells to pixels, as a VGA draws its 80×25 text modes: 9×16 cells, the
// sixteen CGA colours (or the monochrome rules in mode 7), blink and the
// hardware cursor. Pure: the window, the PNG recorder and the web page all
// draw through it, so they show the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/types.h"
#include "render/font.h"
#include "screen/snapshot.h"

namespace pc::render {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = kGlyphHeight;
inline constexpr int kWidth = kColumns * kCellWidth;   // 720
inline constexpr int kHeight = kRows * kCellHeight;    // 400
// Pixels are 4 bytes, red, green, blue, then 255 (opaque): a canvas's
// ImageData as it is, SDL_PIXELFORMAT_RGBA32, and the PNG writer's input.
inline constexpr int kBytesPerPixel = 4;
inline constexpr std::size_t kPictureBytes =
    static_cast<std::size_t>(kWidth) * kHeight * kBytesPerPixel;

// The underline of mode 7 is on the cell's last row, where a VGA's
// underline location register (0Fh in mode 7) puts it, below the font's
// descenders.
inline constexpr int kUnderlineRow = 15;

// The two blink phases, true while shown. A VGA turns the blinking
// characters every 16 frames (on 16, off 16) and its cursor every 8 frames
// (on 8, off 8); frame 0 shows both.
struct Phases {
  bool text_on = true;
  bool cursor_on = true;
};
inline constexpr int kFramesPerSecond = 70;
Phases PhasesAtFrame(std::uint64_t frame);
// The frame shown at a time (nanoseconds from power-on).
std::uint64_t FrameAt(std::uint64_t nanoseconds);
// The first moment after `nanoseconds` at which a phase turns: a front end
// waiting on a screen that Blinks draws it again then.
std::uint64_t NextTurn(std::uint64_t nanoseconds);

// The rows of the 16-line cell a BIOS cursor shape covers, first to last.
struct CursorRows {
  bool shown = false;
  int first = 0, last = 0;
};
CursorRows CursorRowsOf(Word shape);

// Whether the phases change the picture: a cell blinks (bit 7 with blink
// on) or the cursor shows.
bool Blinks(const ScreenSnapshot& screen);

// Draws the whole screen into `rgba` (kPictureBytes, rows top to bottom).
// Mode 7 follows the monochrome rules; a cursor outside 80x25 is not drawn.
// With the snapshot's blink off bit 7 is a bright background (on mode 7,
// of a reverse cell) and nothing blinks.
void Render(const ScreenSnapshot& screen, const Font& font, Phases phases, std::uint8_t* rgba);

// The same pixels as colour numbers, a byte each (0-15, kCgaPalette's
// order), for pictures of a palette: the cell rows [first, first + count),
// drawn in cells `cell_width` pixels wide (kCellWidth; 8 leaves out the
// ninth column), 80 cells to a pixel row.
void RenderColours(const ScreenSnapshot& screen, const Font& font, Phases phases, int cell_width, int first,
                   int count, std::uint8_t* colours);

}  // namespace pc::render
