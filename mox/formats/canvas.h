// A design as MOX holds it: 80 columns of Cells, 1 to 1,000 rows, row 0
// first, and what its SAUCE record says of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mox {

inline constexpr int kColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kMostRows = 1000;

// A Cell as video memory holds it: character (code page 437) low, attribute high.
using Cell = std::uint16_t;
inline constexpr Cell kBlank = 0x0720;
inline Cell MakeCell(std::uint8_t character, std::uint8_t attribute) {
  return static_cast<Cell>(character | attribute << 8);
}
inline std::uint8_t CharacterOf(Cell cell) { return static_cast<std::uint8_t>(cell); }
inline std::uint8_t AttributeOf(Cell cell) { return static_cast<std::uint8_t>(cell >> 8); }

struct Canvas {
  int rows = kScreenRows;
  std::vector<Cell> cells = std::vector<Cell>(static_cast<std::size_t>(kColumns) * kScreenRows, kBlank);

  Cell& at(int row, int column) { return cells[static_cast<std::size_t>(row) * kColumns + column]; }
  Cell at(int row, int column) const { return cells[static_cast<std::size_t>(row) * kColumns + column]; }
  // Taller or shorter, new rows blank in `fill`.
  void Resize(int new_rows, Cell fill = kBlank) {
    rows = new_rows;
    cells.resize(static_cast<std::size_t>(kColumns) * new_rows, fill);
  }
};

// What a SAUCE record carries that MOX keeps: text fields in code page 437.
struct Info {
  std::string title, author, group;  // at most 35, 20 and 20 characters
  std::string date;                  // CCYYMMDD; empty: the day it is written
  std::vector<std::string> comments;  // at most 255 lines of 64 characters
  // Attribute bit 7 is a bright background (iCE colours), not blink.
  bool ice = false;
  // The width of a character's cell in pixels: 9, as a VGA shows text, or 8
  // (SAUCE's letter spacing).
  int cell_width = 9;
};

inline constexpr std::size_t kFontBytes = 256 * 16;
inline constexpr std::size_t kPaletteBytes = 16 * 3;

struct Design {
  Canvas canvas;
  Info info;
  // What an XBin carries beside the cells; empty: the console's own.
  std::vector<std::uint8_t> font;     // 256 glyphs of 16 rows, top row first, bit 7 leftmost
  std::vector<std::uint8_t> palette;  // 16 colours of red, green, blue, 0 to 63 each
};

}  // namespace mox
