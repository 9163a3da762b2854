// The attribute chart: a full-screen cell image of the attributes 00h-7Fh,
// each in a double-line box labelled with its own value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace demo {

namespace chart {

constexpr std::size_t kBytes = 25 * 80 * 2 + 24 + 1;  // Cells, row breaks, end byte
static_assert(kBytes == 4025);

// The boxes whose foreground equals their background would be unreadable:
// most are blanks in a neighbouring attribute instead.
struct Exception {
  std::uint8_t value;
  bool blank;
  std::uint8_t attribute;  // of the blanks
};
constexpr Exception kExceptions[] = {
    {0x00, true, 0x00}, {0x11, true, 0x12}, {0x22, true, 0x24}, {0x33, false, 0x33},
    {0x44, true, 0x45}, {0x55, true, 0x56}, {0x66, true, 0x65}, {0x77, true, 0x7F},
};

// The Cell (character, attribute) at a screen position.
struct Cell {
  std::uint8_t character, attribute;
};

constexpr char HexDigit(unsigned v) { return static_cast<char>(v < 10 ? '0' + v : 'A' + v - 10); }

constexpr Cell At(int row, int column) {
  constexpr Cell kGap{0x20, 0x07};
  if (row >= 24) return kGap;
  int pair = column / 10, in_pair = column % 10;
  if (in_pair >= 8) return kGap;
  int half = in_pair / 4, x = in_pair % 4, y = row % 3;
  auto value = static_cast<std::uint8_t>(16 * pair + 8 * half + row / 3);
  for (const Exception& e : kExceptions)
    if (e.value == value && e.blank) return {0x20, e.attribute};
  constexpr std::uint8_t kFrame[3][4] = {
      {0xC9, 0xCD, 0xCD, 0xBB}, {0xBA, 0, 0, 0xBA}, {0xC8, 0xCD, 0xCD, 0xBC}};
  std::uint8_t c = kFrame[y][x];
  if (y == 1 && x == 1) c = static_cast<std::uint8_t>(HexDigit(value >> 4u));
  if (y == 1 && x == 2) c = static_cast<std::uint8_t>(HexDigit(value & 15u));
  return {c, value};
}

constexpr std::array<char, kBytes> Make() {
  std::array<char, kBytes> image{};
  std::size_t at = 0;
  for (int row = 0; row < 25; ++row) {
    if (row != 0) image[at++] = '\n';
    for (int column = 0; column < 80; ++column) {
      Cell cell = At(row, column);
      image[at++] = static_cast<char>(cell.character);
      image[at++] = static_cast<char>(cell.attribute);
    }
  }
  image[at++] = '\0';
  return image;
}

}  // namespace chart

inline constexpr std::array<char, chart::kBytes> AttributeChart = chart::Make();
static_assert(AttributeChart[chart::kBytes - 1] == '\0');

}  // namespace demo
