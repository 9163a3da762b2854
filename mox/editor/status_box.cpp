/*
 * Paints the status box into a screen of cells, from the values in a StatusView and nothing else.
 * DrawStatusBox goes from back to front: blank panel, frame, then texts and icons, later cells
 * replacing earlier ones. Text and the frame both go through Put, which does the clipping and the
 * cell arithmetic. No state is kept between calls, so the box is drawn whole each time.
 */
#include "status_box.h"

#include <cstdio>

#include "frames.h"

namespace mox {

namespace {

// The panel colour fills the box and its frame, highlight shows the readings, keys, icons and
// mode, bar the title, and text the caption.
struct Colours {
  std::uint8_t panel, highlight, bar, text;
};
constexpr Colours kColour{0x02, 0x0A, 0x30, 0x0E}, kMonochrome{0x07, 0x0F, 0x70, 0x07};

// Cells off the screen are dropped, so a long caption is cut at the right edge and doesn't run on
// into the next row.
void Put(Screen& screen, int row, int column, std::uint8_t character, std::uint8_t attribute) {
  if (row < 0 || row >= kScreenRows || column < 0 || column >= kColumns) return;
  screen[static_cast<std::size_t>(row * kColumns + column)] = MakeCell(character, attribute);
}

void Text(Screen& screen, int row, int column, const std::string& text, std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i)
    Put(screen, row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attribute);
}

// A row and a column as the box shows them: "0  0" at the start, "12 45".
std::string Position(const char* label, int row, int column) {
  char text[32];
  // The row is padded to two places so that the column number stays put: row 5, column 12 gives
  // "CURSOR 5  12".
  std::snprintf(text, sizeof text, "%s %-2d %d", label, row, column);
  return text;
}

}  // namespace

const char* GroupCaption(SymbolGroup group) {
  switch (group) {
    case SymbolGroup::one:
      return "Symbol Group I";
    case SymbolGroup::two:
      return "Symbol Group II";
    case SymbolGroup::three:
      return "Symbol Group III";
    case SymbolGroup::standard:
      break;
  }
  return "Standard Characters";
}

void DrawStatusBox(Screen& screen, int top, int left, const StatusView& view) {
  const Colours& c = view.monochrome ? kMonochrome : kColour;
  const int bottom = top + kStatusRows - 1, right = left + kStatusColumns - 1;
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) Put(screen, row, column, 0x20, c.panel);
  BoxCells(0, top, left, bottom, right, [&](int row, int column, std::uint8_t character) {
    Put(screen, row, column, character, c.panel);
  });
  Text(screen, top + 1, left + 2, Position("CURSOR", view.cursor_row, view.cursor_column), c.highlight);
  Text(screen, top + 1, left + 16, Position("MOUSE", view.mouse_row, view.mouse_column), c.highlight);
  // The spacing matches the header's columns: "F2 Menu" begins 9 characters in, at 32 + 9 = 41,
  // and "Esc Quit" 18 in, at 50.
  Text(screen, top + 1, left + kStatusHelpKey, "F1 Help  F2 Menu  Esc Quit", c.highlight);
  // Letters and symbols start in the same column, which puts the symbol for a letter directly
  // below it.
  Text(screen, top + 2, left + kStatusLetters, kLetters, view.colour);
  Text(screen, top + 3, left + kStatusLetters, SymbolsOf(view.group), view.colour);
  // Written after the frame, whose top edge it interrupts.
  Text(screen, top, left + 24, " STATUS BOX ", c.bar);
  Put(screen, top + 1, left + 29, 0x1A, c.highlight);
  Put(screen, top + 3, left + kStatusGroupIcon, 0x12, c.highlight);
  Put(screen, top + 2, left + kStatusMarkIcon, 0xB1, c.highlight);
  Put(screen, top + 3, left + kStatusMarkIcon, 0xB1, c.highlight);
  if (!view.mode.empty()) Text(screen, bottom, left + 3, " " + view.mode + " ", c.highlight);
  if (!view.caption.empty()) Text(screen, bottom, left + 23, view.caption, c.text);
}

}  // namespace mox
