// Where typing goes, and the keys that move it or type at it, as a screen
// editor's: the cursor stays on the canvas and never wraps.
#pragma once

#include <cstdint>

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

// A character typed: written at the cursor in the colour (in insert mode
// the rest of the row moves right), the cursor one column on, staying at
// the last column.
Cursor Type(Document& document, Cursor cursor, std::uint8_t character, std::uint8_t attribute, bool insert);
// Backspace: the cursor one column back and the cell there deleted as Del
// deletes it; nothing at column 0.
Cursor Backspace(Document& document, Cursor cursor, bool insert);

}  // namespace mox
