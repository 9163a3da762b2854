#include "logo.h"

#include <array>
#include <cstddef>

namespace demo {

namespace {

constexpr char kStroke = '\xDB';
constexpr char kShade = '\xB1';
constexpr char kUpperHalf = '\xDF';
constexpr char kLowerHalf = '\xDC';

// The logo covers rows 2-16 and columns 18-59 of the screen.
constexpr int kTop = 2, kLeft = 18, kRows = 15, kColumns = 42;

// Each letter on its grid of 8 columns by 9 rows; '#' is a stroke.
constexpr int kGridRows = 9, kGridColumns = 8, kGridTop = 4;
struct Letter {
  int column;  // screen column of the grid's left edge
  const char* rows[kGridRows];
};
// clang-format off
constexpr Letter kLetters[] = {
    {22, {"##    ##",
          "###  ###",
          "########",
          "## ## ##",
          "##    ##",
          "##    ##",
          "##    ##",
          "##    ##",
          "##    ##"}},
    {34, {" ###### ",
          "########",
          "##    ##",
          "##    ##",
          "##    ##",
          "##    ##",
          "##    ##",
          "########",
          " ###### "}},
    {46, {"##    ##",
          "###  ###",
          " ###### ",
          "  ####  ",
          "   ##   ",
          "  ####  ",
          " ###### ",
          "###  ###",
          "##    ##"}},
};
// clang-format on

using Cells = std::array<std::array<char, kColumns>, kRows>;

constexpr bool IsStroke(const Letter& letter, int row, int column) {
  int r = row - kGridTop, c = column - letter.column;
  return r >= 0 && r < kGridRows && c >= 0 && c < kGridColumns && letter.rows[r][c] == '#';
}

// The frame's area: rows 2-15, columns 18-58.
constexpr bool InFrameArea(int row, int column) {
  return row >= 2 && row <= 15 && column >= 18 && column <= 58;
}

constexpr bool IsFrame(int row, int column) {
  return InFrameArea(row, column) && (row == 2 || row == 15 || column == 18 || column == 58);
}

constexpr char FrameCell(int row, int column) {
  if (column == 18 || column == 58) return kStroke;
  return row == 2 ? kUpperHalf : kLowerHalf;
}

constexpr char Cell(int row, int column) {
  // Outside the frame: its shadow, the frame's shape moved one row down
  // and one column right.
  if (!InFrameArea(row, column)) return IsFrame(row - 1, column - 1) ? kShade : ' ';
  if (IsFrame(row, column)) return FrameCell(row, column);
  // Inside: each letter's shading is its strokes moved one row down and
  // one column right, where the letter has no stroke of its own.
  for (const Letter& letter : kLetters) {
    if (IsStroke(letter, row, column)) return kStroke;
    if (IsStroke(letter, row - 1, column - 1)) return kShade;
  }
  return ' ';
}

constexpr Cells Draw() {
  Cells cells{};
  for (int row = kTop; row < kTop + kRows; ++row)
    for (int column = kLeft; column < kLeft + kColumns; ++column)
      cells[static_cast<std::size_t>(row - kTop)][static_cast<std::size_t>(column - kLeft)] =
          Cell(row, column);
  return cells;
}

constexpr Cells kLogo = Draw();

// Rows [first, first + count) of the logo as one Text.
template <int kFirst, int kCount>
constexpr std::array<char, std::size_t{kCount} * (kColumns + 1)> Text() {
  std::array<char, std::size_t{kCount} * (kColumns + 1)> text{};
  std::size_t at = 0;
  for (int row = kFirst; row < kFirst + kCount; ++row) {
    if (row != kFirst) text[at++] = '\n';
    for (char c : kLogo[static_cast<std::size_t>(row - kTop)]) text[at++] = c;
  }
  text[at] = '\0';
  return text;
}

constexpr auto kLogoTop = Text<2, 7>();
constexpr auto kLogoBottom = Text<9, 8>();
static_assert(kLogoTop[kLogoTop.size() - 1] == '\0' && kLogoBottom[kLogoBottom.size() - 1] == '\0');

}  // namespace

const char* const LogoTop = kLogoTop.data();
const char* const LogoBottom = kLogoBottom.data();

}  // namespace demo
