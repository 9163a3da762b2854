// Frames as the code generator sees them: those the cells show, and the
// cells their routines store.
#include "frames.h"
#include "planning.h"

namespace mox::planning {

bool FrameShown(const Screen& want, const Frame& f, const Drawn& hidden) {
  int cells = 0, shown = 0;
  bool corners = true;
  const Rect& r = f.rect;
  BoxCells(f.type, r.top, r.left, r.bottom, r.right, [&](int row, int column, std::uint8_t c) {
    if (hidden[At(row, column)]) return;
    bool right = want[At(row, column)] == MakeCell(c, f.attribute);
    ++cells;
    shown += right;
    if ((row == r.top || row == r.bottom) && (column == r.left || column == r.right))
      corners = corners && right;
  });
  return cells > 0 && corners && 4 * shown >= 3 * cells;
}

Drawn FrameCells(const Frame& f) {
  Drawn cells;
  EachCellOf(f, [&](int row, int column) {
    if (row < kRows && column < kColumns) cells.set(At(row, column));
  });
  return cells;
}

// Frames of the types whose corners tell them apart (0-4 and 6) found in
// the cells, with two rows and two columns inside at least: a top-left
// corner, the first top-right corner along its row, the first pair of
// bottom corners below them, and the frame shown as FrameShown has it.
std::vector<Frame> FindBoxes(const Screen& want) {
  enum { kTopLeft, kTopRight, kBottomRight, kBottomLeft };
  std::vector<Frame> found;
  for (int top = 0; top + 3 < kRows; ++top) {
    for (int left = 0; left + 3 < kColumns; ++left) {
      const Cell corner = want[At(top, left)];
      for (int type : {0, 1, 2, 3, 4, 6}) {
        const std::uint8_t* chars = tazu::BoxTypes[type];
        const std::uint8_t a = AttributeOf(corner);
        if (CharacterOf(corner) != chars[kTopLeft]) continue;
        auto is = [&](int row, int column, int part) {
          return want[At(row, column)] == MakeCell(chars[part], a);
        };
        int right = left + 3;
        while (right < kColumns && !is(top, right, kTopRight)) ++right;
        if (right == kColumns) continue;
        int bottom = top + 3;
        while (bottom < kRows && !(is(bottom, left, kBottomLeft) && is(bottom, right, kBottomRight)))
          ++bottom;
        if (bottom == kRows) continue;
        Frame f{Frame::Kind::box, {top, left, bottom, right}, a, static_cast<std::uint8_t>(type)};
        if (FrameShown(want, f)) found.push_back(f);
      }
    }
  }
  return found;
}

}  // namespace mox::planning
