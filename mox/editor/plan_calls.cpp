// The drawing calls planned: what a design's rows in view need, from the
// background down to what is left cell by cell, drawn on a model of the
// routines as they are chosen.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "codegen.h"
#include "frames.h"
#include "planning.h"

namespace mox {

namespace {

using namespace planning;

// ---- planning ---------------------------------------------------------------------------

class Planner {
 public:
  explicit Planner(const Screen& want) : want_(want) {}

  // background: the attribute of the whole screen's Cls, or -1 for none.
  std::vector<Call> Plan(const std::vector<Frame>& recorded, int background) {
    if (background >= 0) Emit(Call::Cls(static_cast<unsigned>(background), 0, 0, kRows - 1, kColumns - 1));
    Frames(recorded);
    Panels();
    Images();
    Texts();
    for (Call& shadow : deferred_) Emit(std::move(shadow));
    // What later calls draw over whole is left out.
    std::vector<std::size_t> gone = Overwritten(calls_);
    for (std::size_t i = gone.size(); i-- > 0;)
      calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(gone[i]));
    return std::move(calls_);
  }

 private:
  bool Right(std::size_t i) const { return drawn_[i] && model_[i] == want_[i]; }

  void Emit(Call call) {
    Draw(call, model_, &drawn_);
    calls_.push_back(std::move(call));
  }

  // The boxes found in the cells, larger first so that what lies inside
  // one is drawn after it, and the frames the editor recorded, in the
  // order they were drawn, each where the design still shows it, what was
  // drawn over it later excused; a box found inside a recorded frame comes
  // after it, so that a window is drawn once, on what lies behind it.
  void Frames(const std::vector<Frame>& recorded) {
    std::vector<Frame> found;
    for (const Frame& f : FindBoxes(want_)) {
      bool known = std::any_of(recorded.begin(), recorded.end(), [&](const Frame& r) {
        return r.kind != Frame::Kind::shadow && r.rect == f.rect && r.type == f.type &&
               r.attribute == f.attribute;
      });
      if (!known) found.push_back(f);
    }
    std::stable_sort(found.begin(), found.end(), [](const Frame& a, const Frame& b) {
      return a.rect.height() * a.rect.width() > b.rect.height() * b.rect.width();
    });
    // after[i]: the boxes found inside recorded frame i - 1 and no later one.
    std::vector<std::vector<Frame>> after(recorded.size() + 1);
    for (const Frame& f : found) {
      std::size_t last = 0;
      for (std::size_t i = 0; i < recorded.size(); ++i)
        if (recorded[i].kind != Frame::Kind::shadow && recorded[i].rect.Contains(f.rect)) last = i + 1;
      after[last].push_back(f);
    }
    for (const Frame& f : after[0]) DrawBox(f);

    std::vector<Drawn> hidden(recorded.size());
    for (std::size_t i = recorded.size(); i-- > 1;) hidden[i - 1] = hidden[i] | FrameCells(recorded[i]);
    for (std::size_t i = 0; i < recorded.size(); ++i) {
      Recorded(recorded[i], hidden[i]);
      for (const Frame& f : after[i + 1]) DrawBox(f);
    }
  }

  void Recorded(const Frame& f, const Drawn& hidden) {
    const Rect& r = f.rect;
    // Only what its routine can draw: a frame of two columns, a window of two rows.
    if (f.kind != Frame::Kind::shadow && (r.left == r.right || !FrameShown(want_, f, hidden))) return;
    if (f.kind == Frame::Kind::window && r.top == r.bottom) return;
    switch (f.kind) {
      case Frame::Kind::window: {
        Call with =
            Call::DrawWindow(f.attribute, f.type, r.top, r.left, r.bottom, r.right, f.explode, f.sound, true);
        Call without = with;
        without.args[8] = 0;
        if (f.shadow && ShadowPays(with, r, hidden)) {
          Emit(with);
        } else {
          Emit(without);
          if (f.shadow) Defer(Call::Shadow(0, r.top, r.left, r.bottom, r.right), r, hidden);
        }
        break;
      }
      case Frame::Kind::box:
        DrawBox(f);
        break;
      case Frame::Kind::shadow: {
        Call shadow = Call::Shadow(f.attribute, r.top, r.left, r.bottom, r.right);
        if (ShadowPays(shadow, r, hidden))
          Emit(shadow);
        else if (f.attribute == 0)
          Defer(shadow, r, hidden);
        break;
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

  // The Cls in `attribute` that makes most of its blanks right: a block of
  // two rows at least whose cells are none of them right yet (what else it
  // covers is written later in any case), the smallest of those that gain
  // as much.
  struct Found {
    Rect rect;
    int gain = 0, area = 0;
  };
  Found BestPanel(std::uint8_t attribute) const {
    const Cell blank = MakeCell(0x20, attribute);
    // wanted[row + 1][column]: the blanks it would make right in the column down to row;
    // open[row][column]: the cells not right in the column ending at row.
    std::array<std::array<int, kColumns>, kRows + 1> wanted{};
    std::array<std::array<int, kColumns>, kRows> open{};
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const std::size_t i = At(row, column), c = static_cast<std::size_t>(column);
        const auto r = static_cast<std::size_t>(row);
        wanted[r + 1][c] = wanted[r][c] + (want_[i] == blank && !Right(i));
        open[r][c] = Right(i) ? 0 : (row > 0 ? open[r - 1][c] : 0) + 1;
      }
    }
    Found best;
    for (int bottom = 1; bottom < kRows; ++bottom) {
      for (int top = bottom - 1; top >= 0; --top) {
        const int height = bottom - top + 1;
        int gain = 0, first = -1, last = -1;
        for (int column = 0; column <= kColumns; ++column) {
          const auto c = static_cast<std::size_t>(column);
          if (column < kColumns && open[static_cast<std::size_t>(bottom)][c] >= height) {
            const int w =
                wanted[static_cast<std::size_t>(bottom) + 1][c] - wanted[static_cast<std::size_t>(top)][c];
            if (w > 0) {
              if (first < 0) first = column;
              last = column, gain += w;
            }
            continue;
          }
          const int area = height * (last - first + 1);
          if (first >= 0 && (gain > best.gain || (gain == best.gain && area < best.area)))
            best = {{top, first, bottom, last}, gain, area};
          gain = 0, first = last = -1;
        }
      }
    }
    return best;
  }

  // The panels: Cls of blanks wanted while one gains 16 cells at least.
  void Panels() {
    constexpr int kWorth = 16;
    for (;;) {
      std::array<int, 256> blanks{};
      for (std::size_t i = 0; i < want_.size(); ++i)
        if (CharacterOf(want_[i]) == 0x20 && !Right(i)) ++blanks[AttributeOf(want_[i])];
      Found best;
      int attribute = -1;
      for (int a = 0; a < 256; ++a) {
        if (blanks[static_cast<std::size_t>(a)] < kWorth) continue;
        Found f = BestPanel(static_cast<std::uint8_t>(a));
        if (f.gain > best.gain || (f.gain == best.gain && f.area < best.area)) best = f, attribute = a;
      }
      if (attribute < 0 || best.gain < kWorth) return;
      const Rect& r = best.rect;
      Emit(Call::Cls(static_cast<unsigned>(attribute), r.top, r.left, r.bottom, r.right));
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
  // characters a text cannot hold by WriteChar, the rest by WriteScreen.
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
    auto rewritable = [this](int row, int from, int to, unsigned attribute) {
      return Rewritable(row, from, to, attribute);
    };
    for (Call& t : JoinTexts(texts, want_, rewritable)) Emit(std::move(t));
  }

  // Cells of a row that a text may write again as they are: blanks of its
  // attribute, right already.
  bool Rewritable(int row, int from, int to, unsigned attribute) const {
    for (int column = from; column < to; ++column) {
      const std::size_t i = At(row, column);
      if (!Right(i) || want_[i] != MakeCell(0x20, static_cast<std::uint8_t>(attribute))) return false;
    }
    return true;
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
  const std::vector<Frame> recorded = FramesInView(extras, first_row);
  // The plan that takes fewest calls, then stores fewest cells: with no
  // Cls of the whole screen, or one in either of the two commonest blanks
  // (of a row's worth at least), so that a panel's colour may come first.
  std::array<int, 256> blanks{};
  for (Cell c : want)
    if (CharacterOf(c) == 0x20) ++blanks[AttributeOf(c)];
  std::vector<int> backgrounds = {-1};
  for (int i = 0; i < 2; ++i) {
    auto most = std::max_element(blanks.begin(), blanks.end());
    if (*most < kColumns) break;
    backgrounds.insert(backgrounds.begin() + i, static_cast<int>(most - blanks.begin()));
    *most = 0;
  }
  auto cost = [](const std::vector<Call>& calls) {
    std::size_t cells = 0;
    Drawn stored, recoloured;
    for (const Call& call : calls) {
      CellsOf(call, &stored, &recoloured);
      cells += stored.count() + recoloured.count();
    }
    return std::pair(calls.size(), cells);
  };
  std::vector<Call> best;
  for (int background : backgrounds) {
    std::vector<Call> calls = Planner(want).Plan(recorded, background);
    if (best.empty() || cost(calls) < cost(best)) best = std::move(calls);
  }
  return best;
}

}  // namespace mox
