// Where typing goes, and the keys that move it or type at it, as a screen
// editor's: the cursor stays on the canvas and never wraps.
#pragma once

#include <cstdint>
#include <string>

#include "document.h"

namespace mox {

struct Cursor {
  int row = 0, column = 0;
  bool operator==(const Cursor& c) const { return row == c.row && column == c.column; }
};

// Home: column 0; End: the column after the row's last character that is
// not a blank (the last column at most); PgUp and PgDn: a page of rows up or
// down, the column kept; Enter: column 0 of the next row.
enum class Motion : std::uint8_t { up, down, left, right, home, end, page_up, page_down, enter };
Cursor Moved(Cursor cursor, Motion motion, const Canvas& canvas, int page = kScreenRows);

// While a block is marked: Home and End the row's first and last column;
// PgUp and PgDn the top and bottom row in view (from there a page on); Tab
// and Shift-Tab the next and the previous tab stop (every eight columns);
// the Ctrl-arrows the next edge of a text or a frame that way, a cell
// holding something with a blank, the canvas's edge or something of the
// other kind (a frame's character, text) beside it along that line, else
// the last cell that way.
enum class MarkMotion : std::uint8_t {
  row_start,
  row_end,
  view_top,
  view_bottom,
  next_tab,
  previous_tab,
  edge_left,
  edge_right,
  edge_up,
  edge_down
};
Cursor MarkMoved(Cursor cursor, MarkMotion motion, const Document& document, int first_row,
                 int page = kScreenRows);

// A character typed: written at the cursor in the colour (in insert mode
// the text up to the next frame moves right, as Document::Write has it),
// the cursor one column on, staying at the last column. A blank typed in
// the empty screen's background is the empty screen's cell, so that a
// change of background takes it. An insert refused leaves the cursor.
Cursor Type(Document& document, Cursor cursor, std::uint8_t character, std::uint8_t attribute, bool insert);
// Why a character cannot be inserted at the cursor, in words; empty when
// it can.
std::string InsertRefusal(const Document& document, Cursor cursor);
// Backspace: the cursor one column back and the cell there deleted as Del
// deletes it; nothing at column 0.
Cursor Backspace(Document& document, Cursor cursor, bool insert);

}  // namespace mox
