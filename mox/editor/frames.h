// The cells the library's frame routines store, in the order they store
// them, for the editor and the code generator to draw as Box, Shadow and
// DrawWindow do.
#pragma once

#include <cstdint>

#include "extras.h"
#include "tazu.h"

namespace mox {

// Box: the corners (top-left, bottom-left, top-right, bottom-right), the
// sides row by row, then the top and bottom edges. put(row, column, character).
template <typename Put>
void BoxCells(int type, int top, int left, int bottom, int right, Put&& put) {
  enum { kTopLeft, kTopRight, kBottomRight, kBottomLeft, kTopEdge, kBottomEdge, kRight, kLeft };
  const std::uint8_t* chars = tazu::BoxTypes[type];
  put(top, left, chars[kTopLeft]);
  put(bottom, left, chars[kBottomLeft]);
  put(top, right, chars[kTopRight]);
  put(bottom, right, chars[kBottomRight]);
  for (int row = top + 1; row < bottom; ++row) {
    put(row, left, chars[kLeft]);
    put(row, right, chars[kRight]);
  }
  for (int column = left + 1; column < right; ++column) put(top, column, chars[kTopEdge]);
  for (int column = left + 1; column < right; ++column) put(bottom, column, chars[kBottomEdge]);
}

// Shadow's cells: column right + 1 from row top + 1 to bottom + 1, then row
// bottom + 1 from column left + 2 to right. shade(row, column).
template <typename Shade>
void ShadowCells(int top, int left, int bottom, int right, Shade&& shade) {
  for (int row = top + 1; row <= bottom + 1; ++row) shade(row, right + 1);
  for (int column = left + 2; column <= right; ++column) shade(bottom + 1, column);
}

// The box-drawing glyphs of code page 437 (B3h-DAh): what typing in insert
// mode never pushes along the row.
inline bool IsFrameGlyph(std::uint8_t character) { return character >= 0xB3 && character <= 0xDA; }

// A recoloured shadow's attribute: blink and intensity off, the colours
// inverted.
inline std::uint8_t Shaded(std::uint8_t attribute) {
  return static_cast<std::uint8_t>((attribute & 0x77) ^ 0x77);
}

// The cells a frame recorded by a block command stores with its routine:
// a box's frame, a window's whole block, a shadow's cells, and a window's
// shadow when it has one. each(row, column), off the canvas or not.
template <typename Each>
void EachCellOf(const Frame& f, Each&& each) {
  const Rect& r = f.rect;
  if (f.kind == Frame::Kind::shadow || (f.kind == Frame::Kind::window && f.shadow))
    ShadowCells(r.top, r.left, r.bottom, r.right, each);
  if (f.kind == Frame::Kind::box)
    BoxCells(f.type, r.top, r.left, r.bottom, r.right,
             [&](int row, int column, std::uint8_t) { each(row, column); });
  if (f.kind == Frame::Kind::window)
    for (int row = r.top; row <= r.bottom; ++row)
      for (int column = r.left; column <= r.right; ++column) each(row, column);
}

}  // namespace mox
