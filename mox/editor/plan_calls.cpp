// The drawing calls planned: what a design's rows in view need, from the
// background down to what is left cell by cell, drawn on a model of the
// routines as they are chosen.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "codegen.h"
#include "frames.h"

namespace mox {

namespace {

constexpr int kRows = kScreenRows;
constexpr std::size_t At(int row, int column) { return static_cast<std::size_t>(row * kColumns + column); }

// ---- recognising frames -----------------------------------------------------------------

// A frame the design still shows, where nothing drawn after it lies over
// it (`hidden`): its corners as Box leaves them, and three in four of its
// cells (a title on an edge, a text over a side, is written after it).
bool FrameShown(const Screen& want, const Frame& f, const Drawn& hidden = {}) {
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

// The cells a frame's routine stores, its shadow's included.
Drawn CellsOf(const Frame& f) {
  Drawn cells;
  const Rect& r = f.rect;
  auto mark = [&](int row, int column) {
    if (row < kRows && column < kColumns) cells.set(At(row, column));
  };
  if (f.kind != Frame::Kind::box)
    ShadowCells(r.top, r.left, r.bottom, r.right, [&](int row, int column) {
      if (f.kind == Frame::Kind::shadow || f.shadow) mark(row, column);
    });
  if (f.kind == Frame::Kind::shadow) return cells;
  BoxCells(f.type, r.top, r.left, r.bottom, r.right,
           [&](int row, int column, std::uint8_t) { mark(row, column); });
  if (f.kind == Frame::Kind::window)
    for (int row = r.top; row <= r.bottom; ++row)
      for (int column = r.left; column <= r.right; ++column) mark(row, column);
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

// ---- planning ---------------------------------------------------------------------------

class Planner {
 public:
  explicit Planner(const Screen& want) : want_(want) {}

  std::vector<Call> Plan(const std::vector<Frame>& recorded) {
    Background();
    Frames(recorded);
    Panels();
    Images();
    Texts();
    for (Call& shadow : deferred_) Emit(std::move(shadow));
    return std::move(calls_);
  }

 private:
  bool Right(std::size_t i) const { return drawn_[i] && model_[i] == want_[i]; }

  void Emit(Call call) {
    Draw(call, model_, &drawn_);
    calls_.push_back(std::move(call));
  }

  // The whole screen cleared in the commonest blank, when a row's worth of
  // the design is that blank.
  void Background() {
    std::array<int, 256> blanks{};
    for (Cell c : want_)
      if (CharacterOf(c) == 0x20) ++blanks[AttributeOf(c)];
    auto most = std::max_element(blanks.begin(), blanks.end());
    if (*most >= kColumns)
      Emit(Call::Cls(static_cast<unsigned>(most - blanks.begin()), 0, 0, kRows - 1, kColumns - 1));
  }

  // The boxes found in the cells, larger first so that what lies inside
  // one is drawn after it; then the frames the editor recorded, in the
  // order they were drawn, each where the design still shows it, what was
  // drawn over it later excused.
  void Frames(const std::vector<Frame>& recorded) {
    std::vector<Frame> found;
    for (const Frame& f : FindBoxes(want_)) {
      bool known = std::any_of(recorded.begin(), recorded.end(), [&](const Frame& r) {
        return r.kind == Frame::Kind::box && r.rect == f.rect && r.type == f.type;
      });
      if (!known) found.push_back(f);
    }
    std::stable_sort(found.begin(), found.end(), [](const Frame& a, const Frame& b) {
      return a.rect.height() * a.rect.width() > b.rect.height() * b.rect.width();
    });
    for (const Frame& f : found) DrawBox(f);

    std::vector<Drawn> hidden(recorded.size());
    for (std::size_t i = recorded.size(); i-- > 1;) hidden[i - 1] = hidden[i] | CellsOf(recorded[i]);
    for (std::size_t i = 0; i < recorded.size(); ++i) {
      const Frame& f = recorded[i];
      const Rect& r = f.rect;
      // Only what its routine can draw: a frame of two columns, a window of two rows.
      if (f.kind != Frame::Kind::shadow && (r.left == r.right || !FrameShown(want_, f, hidden[i]))) continue;
      if (f.kind == Frame::Kind::window && r.top == r.bottom) continue;
      switch (f.kind) {
        case Frame::Kind::window: {
          Call with = Call::DrawWindow(f.attribute, f.type, r.top, r.left, r.bottom, r.right, f.explode,
                                       f.sound, true);
          Call without = with;
          without.args[8] = 0;
          if (f.shadow && ShadowPays(with, r, hidden[i])) {
            Emit(with);
          } else {
            Emit(without);
            if (f.shadow) Defer(Call::Shadow(0, r.top, r.left, r.bottom, r.right), r, hidden[i]);
          }
          break;
        }
        case Frame::Kind::box:
          DrawBox(f);
          break;
        case Frame::Kind::shadow: {
          Call shadow = Call::Shadow(f.attribute, r.top, r.left, r.bottom, r.right);
          if (ShadowPays(shadow, r, hidden[i]))
            Emit(shadow);
          else if (f.attribute == 0)
            Defer(shadow, r, hidden[i]);
          break;
        }
      }
    }
  }

  void DrawBox(const Frame& f) {
    const Rect& r = f.rect;
    Panel(r);
    bool needed = false;
    BoxCells(f.type, r.top, r.left, r.bottom, r.right,
             [&](int row, int column, std::uint8_t) { needed = needed || !Right(At(row, column)); });
    if (needed) Emit(Call::Box(f.attribute, f.type, r.top, r.left, r.bottom, r.right));
  }

  // A shadow is drawn where the design shows it: every shadow cell that
  // nothing later lies over right once the call is made, and at least one
  // that was not.
  bool ShadowPays(const Call& call, const Rect& r, const Drawn& hidden) {
    if (r.right >= kColumns - 1 || r.bottom >= kRows - 1) return false;
    Screen model = model_;
    Drawn drawn = drawn_;
    Draw(call, model, &drawn);
    bool all = true, gain = false;
    ShadowCells(r.top, r.left, r.bottom, r.right, [&](int row, int column) {
      std::size_t i = At(row, column);
      if (hidden[i]) return;
      bool right = drawn[i] && model[i] == want_[i];
      all = all && right;
      gain = gain || (right && !Right(i));
    });
    return all && gain;
  }

  // A recoloured shadow over what is drawn after it (a fill, a text) is
  // drawn last: until then its cells are wanted as they were before it,
  // which its recolouring gives back. That needs every one of its cells
  // shaded as a shadow shades them, no other shadow put off over them and
  // nothing drawn over it later.
  void Defer(const Call& shadow, const Rect& r, const Drawn& hidden) {
    if (r.right >= kColumns - 1 || r.bottom >= kRows - 1) return;
    bool can = true;
    ShadowCells(r.top, r.left, r.bottom, r.right, [&](int row, int column) {
      std::size_t i = At(row, column);
      can = can && !hidden[i] && !deferred_cells_[i] && (AttributeOf(want_[i]) & 0x88) == 0;
    });
    if (!can) return;
    ShadowCells(r.top, r.left, r.bottom, r.right, [&](int row, int column) {
      std::size_t i = At(row, column);
      deferred_cells_.set(i);
      want_[i] = MakeCell(CharacterOf(want_[i]), static_cast<std::uint8_t>(AttributeOf(want_[i]) ^ 0x77));
    });
    deferred_.push_back(shadow);
  }

  // A box's inside cleared first, with the frame's cells (a panel with its
  // frame), in the blank that gains most: the cells it makes right, less
  // those right already it would spoil, eight at least.
  void Panel(const Rect& r) {
    if (r.height() < 3 || r.width() < 3) return;
    std::array<int, 256> missing{}, kept{};
    int right = 0;
    for (int row = r.top + 1; row < r.bottom; ++row) {
      for (int column = r.left + 1; column < r.right; ++column) {
        const std::size_t i = At(row, column);
        const bool blank = CharacterOf(want_[i]) == 0x20;
        if (Right(i)) {
          ++right;
          if (blank) ++kept[AttributeOf(want_[i])];
        } else if (blank) {
          ++missing[AttributeOf(want_[i])];
        }
      }
    }
    int best = 0, gain = 0;
    for (int a = 0; a < 256; ++a) {
      int g = missing[static_cast<std::size_t>(a)] - (right - kept[static_cast<std::size_t>(a)]);
      if (g > gain) best = a, gain = g;
    }
    if (gain >= 8) Emit(Call::Cls(static_cast<unsigned>(best), r.top, r.left, r.bottom, r.right));
  }

  // The largest rectangle of wanted blanks of one attribute not drawn yet,
  // as long as it is worth a Cls: two rows and 16 cells at least.
  struct Found {
    Rect rect;
    int area = 0;
  };
  Found LargestBlank(std::uint8_t attribute) const {
    const Cell blank = MakeCell(0x20, attribute);
    std::array<int, kColumns> height{};
    Found best;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        std::size_t i = At(row, column);
        height[static_cast<std::size_t>(column)] =
            want_[i] == blank && !Right(i) ? height[static_cast<std::size_t>(column)] + 1 : 0;
      }
      // The largest rectangle under the histogram of this row.
      std::array<int, kColumns + 1> stack{};
      int depth = 0;
      for (int column = 0; column <= kColumns; ++column) {
        int h = column == kColumns ? 0 : height[static_cast<std::size_t>(column)];
        while (depth > 0 &&
               height[static_cast<std::size_t>(stack[static_cast<std::size_t>(depth - 1)])] >= h) {
          int top_height = height[static_cast<std::size_t>(stack[static_cast<std::size_t>(--depth)])];
          int left = depth > 0 ? stack[static_cast<std::size_t>(depth - 1)] + 1 : 0;
          int area = top_height * (column - left);
          if (top_height >= 2 && area > best.area)
            best = {{row - top_height + 1, left, row, column - 1}, area};
        }
        stack[static_cast<std::size_t>(depth++)] = column;
      }
    }
    return best;
  }

  void Panels() {
    constexpr int kWorth = 16;
    std::array<bool, 256> wanted{};
    for (std::size_t i = 0; i < want_.size(); ++i)
      if (CharacterOf(want_[i]) == 0x20 && !Right(i)) wanted[AttributeOf(want_[i])] = true;
    std::array<Found, 256> best{};
    for (int a = 0; a < 256; ++a)
      if (wanted[static_cast<std::size_t>(a)])
        best[static_cast<std::size_t>(a)] = LargestBlank(static_cast<std::uint8_t>(a));
    for (;;) {
      auto it = std::max_element(best.begin(), best.end(),
                                 [](const Found& x, const Found& y) { return x.area < y.area; });
      if (it->area < kWorth) break;
      auto attribute = static_cast<std::uint8_t>(it - best.begin());
      const Rect& r = it->rect;
      Emit(Call::Cls(attribute, r.top, r.left, r.bottom, r.right));
      *it = LargestBlank(attribute);
    }
  }

  // Stretches of a row's cells still wrong, across gaps of at most three
  // right ones.
  struct Stretch {
    int row, first, last;
  };
  std::vector<Stretch> Stretches(int row) const {
    std::vector<Stretch> out;
    for (int column = 0; column < kColumns; ++column) {
      if (Right(At(row, column))) continue;
      if (!out.empty() && column - out.back().last <= 4)
        out.back().last = column;
      else
        out.push_back({row, column, column});
    }
    return out;
  }

  // Patchy stretches, whose colour changes every few cells (a chart, art),
  // become cell images; those on rows one below the other in nearly the
  // same columns, one image of the columns of them all.
  void Images() {
    struct Piece {
      int top, bottom, left, right;
    };
    std::vector<Piece> pieces;
    for (int row = 0; row < kRows; ++row) {
      for (const Stretch& s : Stretches(row)) {
        int runs = 1;
        for (int column = s.first + 1; column <= s.last; ++column)
          runs += AttributeOf(want_[At(row, column)]) != AttributeOf(want_[At(row, column - 1)]);
        if (runs >= 4 && s.last - s.first + 1 < 4 * runs) pieces.push_back({row, row, s.first, s.last});
      }
    }
    // Merged downwards: a piece joins the image ending on the row above
    // that it overlaps, when their columns differ by three at most.
    std::vector<Piece> images;
    for (const Piece& p : pieces) {
      auto joined = std::find_if(images.begin(), images.end(), [&](const Piece& image) {
        return image.bottom == p.top - 1 && std::abs(p.left - image.left) <= 3 &&
               std::abs(p.right - image.right) <= 3;
      });
      if (joined == images.end()) {
        images.push_back(p);
        continue;
      }
      joined->bottom = p.top;
      joined->left = std::min(joined->left, p.left);
      joined->right = std::max(joined->right, p.right);
    }
    for (const Piece& image : images) {
      std::string data;
      for (int row = image.top; row <= image.bottom; ++row) {
        if (row > image.top) data += '\n';
        for (int column = image.left; column <= image.right; ++column) {
          const Cell c = want_[At(row, column)];
          // A placeholder, and the character written after the image.
          data += static_cast<char>(Unwritable(CharacterOf(c)) ? 0x20 : CharacterOf(c));
          data += static_cast<char>(AttributeOf(c));
          if (Unwritable(CharacterOf(c))) Fix(row, column, c);
        }
      }
      Emit(Call::WriteImage(static_cast<unsigned>(image.top), static_cast<unsigned>(image.left),
                            std::move(data)));
    }
    for (Call& fix : fixes_) Emit(std::move(fix));
  }

  // A WriteChar of cells written after everything else, joined to the one
  // before when it carries on its run.
  void Fix(int row, int column, Cell c) {
    if (!fixes_.empty()) {
      Call& last = fixes_.back();
      if (last.args[0] == AttributeOf(c) && last.args[4] == CharacterOf(c) &&
          last.args[1] * kColumns + last.args[2] + last.args[3] == At(row, column)) {
        ++last.args[3];
        return;
      }
    }
    fixes_.push_back(Call::WriteChar(AttributeOf(c), static_cast<unsigned>(row),
                                     static_cast<unsigned>(column), 1, CharacterOf(c)));
  }

  // What is still wrong: runs of one attribute, across right cells of the
  // same attribute; in each, runs of eight or more of one character and the
  // characters a text cannot hold by WriteChar, the rest by WriteScreen;
  // texts at one column on rows one below the other joined by row breaks.
  void Texts() {
    std::vector<Call> texts;
    for (int row = 0; row < kRows; ++row) {
      int column = 0;
      while (column < kColumns) {
        if (Right(At(row, column))) {
          ++column;
          continue;
        }
        const std::uint8_t a = AttributeOf(want_[At(row, column)]);
        int last = column;
        for (int c = column + 1; c < kColumns && AttributeOf(want_[At(row, c)]) == a && c - last <= 4; ++c)
          if (!Right(At(row, c))) last = c;
        Run(row, column, last, a, &texts);
        column = last + 1;
      }
    }
    // Joined downwards.
    std::vector<Call> joined;
    std::vector<int> rows_in;  // the row of each joined text's last line
    for (Call& t : texts) {
      std::size_t i = 0;
      for (; i < joined.size(); ++i)
        if (joined[i].args[0] == t.args[0] && joined[i].args[2] == t.args[2] &&
            rows_in[i] + 1 == static_cast<int>(t.args[1]))
          break;
      if (i == joined.size()) {
        rows_in.push_back(static_cast<int>(t.args[1]));
        joined.push_back(std::move(t));
      } else {
        joined[i].data += '\n' + t.data;
        rows_in[i] = static_cast<int>(t.args[1]);
      }
    }
    for (Call& t : joined) Emit(std::move(t));
  }

  void Run(int row, int first, int last, std::uint8_t a, std::vector<Call>* texts) {
    std::string text;
    int text_column = first;
    auto flush = [&](int next) {
      if (!text.empty())
        texts->push_back(
            Call::WriteScreen(a, static_cast<unsigned>(row), static_cast<unsigned>(text_column), text));
      text.clear();
      text_column = next;
    };
    for (int column = first; column <= last;) {
      const std::uint8_t c = CharacterOf(want_[At(row, column)]);
      int end = column;
      while (end + 1 <= last && CharacterOf(want_[At(row, end + 1)]) == c) ++end;
      int length = end - column + 1;
      if (length >= 8 || Unwritable(c)) {
        flush(end + 1);
        Emit(Call::WriteChar(a, static_cast<unsigned>(row), static_cast<unsigned>(column),
                             static_cast<unsigned>(length), c));
      } else {
        text.append(static_cast<std::size_t>(length), static_cast<char>(c));
      }
      column = end + 1;
    }
    flush(last + 1);
  }

  Screen want_;  // the design; a shadow put off wants what lies under it
  Screen model_{};
  Drawn drawn_, deferred_cells_;
  std::vector<Call> calls_, fixes_, deferred_;
};

// The records that lie in view, moved to the view's rows.
std::vector<Frame> FramesInView(const Extras& extras, int first_row) {
  std::vector<Frame> out;
  for (Frame f : extras.frames) {
    if (f.rect.top < first_row || f.rect.bottom >= first_row + kRows) continue;
    f.rect.top -= first_row, f.rect.bottom -= first_row;
    out.push_back(f);
  }
  return out;
}

}  // namespace

Screen ViewOf(const Canvas& canvas, int first_row) {
  Screen view;
  view.fill(kBlank);
  for (int row = 0; row < kRows; ++row) {
    if (first_row + row < 0 || first_row + row >= canvas.rows) continue;
    for (int column = 0; column < kColumns; ++column)
      view[At(row, column)] = canvas.at(first_row + row, column);
  }
  return view;
}

std::vector<Call> PlanCalls(const Canvas& canvas, const Extras& extras, int first_row) {
  const Screen want = ViewOf(canvas, first_row);
  return Planner(want).Plan(FramesInView(extras, first_row));
}

}  // namespace mox
