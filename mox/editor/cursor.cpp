/*
 * Works out where a key sends the cursor and carries out typing and Backspace on the document.
 * Moved and MarkMoved change a copy of the cursor freely and clamp it once at the end, so a case
 * may overshoot the canvas. Type asks InsertRefusal first, writes through Document::Write and then
 * steps right through Moved.
 */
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
    // The row is read before the clamp below, so the cursor must come in on the canvas. A row of
    // blanks gives column 0.
    case Motion::end: {
      c.column = 0;
      for (int column = kColumns - 1; column >= 0; --column) {
        if (!IsBlank(CharacterOf(canvas.at(c.row, column)))) {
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

namespace {

// What a cell holds, for the edges the Ctrl-arrows find.
enum class Kind { blank, frame, text };
Kind KindAt(const Document& document, int row, int column) {
  // Blank is tested first, so a blank cell on a recorded frame's edge is blank, not frame.
  if (IsBlank(CharacterOf(document.canvas().at(row, column)))) return Kind::blank;
  return document.FrameAt(row, column) ? Kind::frame : Kind::text;
}

// The next edge from `from` by `step` cells (a row's columns or a column's
// rows, `count` of them), `at` giving the kind at a place on that line.
template <typename At>
int NextEdge(int from, int step, int count, At&& at) {
  // Starting one step on lets a cursor already on an edge leave it. With text in columns 3 to 6 of
  // a blank row, going right from 0 stops at 3, then 6, then the last column.
  for (int i = from + step; i >= 0 && i < count; i += step) {
    const Kind kind = at(i);
    if (kind == Kind::blank) continue;
    // The end tests come first, which keeps at(i - 1) and at(i + 1) on the line.
    if (i == 0 || i == count - 1 || at(i - 1) != kind || at(i + 1) != kind) return i;
  }
  return step > 0 ? count - 1 : 0;
}

}  // namespace

Cursor MarkMoved(Cursor cursor, MarkMotion motion, const Document& document, int first_row, int page) {
  Cursor c = cursor;
  const int rows = document.rows();
  const int bottom = std::min(first_row + page - 1, rows - 1);
  auto across = [&](int column) { return KindAt(document, c.row, column); };
  auto down = [&](int row) { return KindAt(document, row, c.column); };
  switch (motion) {
    case MarkMotion::row_start:
      c.column = 0;
      break;
    case MarkMotion::row_end:
      c.column = kColumns - 1;
      break;
    case MarkMotion::view_top:
      c.row = c.row == first_row ? c.row - page : first_row;
      break;
    case MarkMotion::view_bottom:
      c.row = c.row == bottom ? c.row + page : bottom;
      break;
    case MarkMotion::next_tab:
      // Column 10 goes to 16; a stop past the row is clamped to the last column.
      c.column = (c.column / 8 + 1) * 8;
      break;
    case MarkMotion::previous_tab:
      c.column = c.column == 0 ? 0 : (c.column - 1) / 8 * 8;
      break;
    case MarkMotion::edge_left:
      c.column = NextEdge(c.column, -1, kColumns, across);
      break;
    case MarkMotion::edge_right:
      c.column = NextEdge(c.column, 1, kColumns, across);
      break;
    case MarkMotion::edge_up:
      c.row = NextEdge(c.row, -1, rows, down);
      break;
    case MarkMotion::edge_down:
      c.row = NextEdge(c.row, 1, rows, down);
      break;
  }
  c.row = std::clamp(c.row, 0, rows - 1);
  c.column = std::clamp(c.column, 0, kColumns - 1);
  return c;
}

std::string InsertRefusal(const Document& document, Cursor cursor) {
  if (!OnCanvas({cursor.row, cursor.column, cursor.row, cursor.column}, document.canvas()))
    return "Off the canvas";
  if (document.FrameAt(cursor.row, cursor.column)) return "No room to insert on a frame (Ins: overwrite)";
  const int end = document.StretchEnd(cursor.row, cursor.column);
  if (IsBlank(CharacterOf(document.canvas().at(cursor.row, end)))) return {};
  // StretchEnd falls short of the last column only when a frame stopped it, so end alone picks the
  // message.
  return end < kColumns - 1 ? "No room to insert: no blank is left before the frame"
                            : "No room to insert: no blank is left at the row's end";
}

Cursor Type(Document& document, Cursor cursor, std::uint8_t character, std::uint8_t attribute, bool insert) {
  const std::uint8_t empty = document.extras().background;
  // Only the background half is compared: with the empty screen at 0x17, a blank typed in 0x1E is
  // stored as 0x17.
  if (character == 0x20 && (attribute & 0xF0) == (empty & 0xF0)) attribute = empty;
  // The cursor moves on whatever Write returns, so a refused insert has to be caught here.
  if (insert && !InsertRefusal(document, cursor).empty()) return cursor;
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
