// The status box as the demonstration's StatusBox draws it, but live: the
// cursor's and the mouse's row and column, the letters and the current
// symbol group under them in the current colour, and what the editor
// wants said on its bottom edge. It is drawn over the design, never into it.
#pragma once

#include <cstdint>
#include <string>

#include "calls.h"
#include "symbols.h"

namespace mox {

inline constexpr int kStatusRows = 5, kStatusColumns = 60;

// Where its parts are, from its top row and left column.
inline constexpr int kStatusGroupIcon = 2;  // the symbol selection icon, on row +3
inline constexpr int kStatusLetters = 4;    // the letters (+2) and symbols (+3), 52 columns
inline constexpr int kStatusMarkIcon = 57;  // the mark block icon, rows +2 and +3
inline constexpr int kStatusHelpKey = 32;   // "F1 Help", row +1
inline constexpr int kStatusMenuKey = 41;   // "F2 Menu"
inline constexpr int kStatusQuitKey = 50;   // "Esc Quit"

struct StatusView {
  int cursor_row = 0, cursor_column = 0;
  int mouse_row = 0, mouse_column = 0;
  std::uint8_t colour = 0x07;  // the letters and symbols are shown in it
  SymbolGroup group = SymbolGroup::one;
  bool monochrome = false;  // the demonstration's monochrome colours
  // Said over the bottom edge: on the left (the mode) and in the middle (a
  // caption such as the group just chosen); empty for none.
  std::string mode, caption;
};

// The box with its top-left corner at (top, left); it must lie on the screen.
void DrawStatusBox(Screen& screen, int top, int left, const StatusView& view);

// The name of a group as its caption says it: "Symbol Group I", ...
const char* GroupCaption(SymbolGroup group);

}  // namespace mox
