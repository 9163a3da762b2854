#include "cursor.h"

#include <algorithm>

namespace mox {

Cursor Moved(Cursor cursor, Motion motion, const Canvas& canvas, int page) {
  Cursor c = cursor;
  switch (motion) {
    case Motion::up:
      --c.row;
      break;
    case Motion::down:
      ++c.row;
      break;
    case Motion::left:
      --c.column;
      break;
    case Motion::right:
      ++c.column;
      break;
    case Motion::home:
      c.column = 0;
      break;
    case Motion::end: {
      c.column = 0;
      for (int column = kColumns - 1; column >= 0; --column) {
        std::uint8_t ch = CharacterOf(canvas.at(c.row, column));
        if (ch != 0x20 && ch != 0x00 && ch != 0xFF) {
          c.column = column + 1;
          break;
        }
      }
      break;
    }
    case Motion::page_up:
      c.row -= page;
      break;
    case Motion::page_down:
      c.row += page;
      break;
    case Motion::enter:
      c.column = 0;
      ++c.row;
      break;
  }
  c.row = std::clamp(c.row, 0, canvas.rows - 1);
  c.column = std::clamp(c.column, 0, kColumns - 1);
  return c;
}

Cursor Type(Document& document, Cursor cursor, std::uint8_t character, std::uint8_t attribute, bool insert) {
  document.Write(cursor.row, cursor.column, character, attribute, insert);
  return Moved(cursor, Motion::right, document.canvas());
}

Cursor Backspace(Document& document, Cursor cursor, bool insert) {
  if (cursor.column == 0) return cursor;
  --cursor.column;
  document.Delete(cursor.row, cursor.column, insert);
  return cursor;
}

}  // namespace mox
