// A document's history: every command one step, its cells and extras on
// the other side of it kept, undone and redone without a limit.
#include <algorithm>
#include <limits>

#include "document.h"

namespace mox {

namespace {

// A value for saved_ that no count of done steps reaches: the saved state is no longer in the
// history.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

template <typename T>
void Diff(const std::vector<T>& before, const std::vector<T>& after, std::uint32_t* prefix,
          std::uint32_t* suffix, std::vector<T>* removed, std::vector<T>* added) {
  // The common start is measured first, and the common end only in what remains. From [a, a] to
  // [a, a, a] the prefix is 2 and the suffix 0, with one a added; without the "- p" bounds the
  // same elements would count for both ends.
  std::size_t p = 0, q = 0;
  while (p < before.size() && p < after.size() && before[p] == after[p]) ++p;
  while (q < before.size() - p && q < after.size() - p &&
         before[before.size() - 1 - q] == after[after.size() - 1 - q])
    ++q;
  *prefix = static_cast<std::uint32_t>(p), *suffix = static_cast<std::uint32_t>(q);
  removed->assign(before.begin() + static_cast<std::ptrdiff_t>(p),
                  before.end() - static_cast<std::ptrdiff_t>(q));
  added->assign(after.begin() + static_cast<std::ptrdiff_t>(p), after.end() - static_cast<std::ptrdiff_t>(q));
}

// The list as it is on one side of its change, from the other side.
template <typename T>
void Restore(std::vector<T>& list, std::uint32_t prefix, std::uint32_t suffix, const std::vector<T>& middle) {
  // The list must be in the state of the other side, as prefix and suffix count its elements. With
  // both 1, [A, X, C] and the middle [B, D] give [A, B, D, C].
  std::vector<T> out(list.begin(), list.begin() + prefix);
  out.insert(out.end(), middle.begin(), middle.end());
  out.insert(out.end(), list.end() - suffix, list.end());
  list = std::move(out);
}

// Counts reserved capacity, not just the elements in use; memory that the elements themselves own
// is not included.
template <typename T>
std::size_t BytesOf(const std::vector<T>& list) {
  return list.capacity() * sizeof(T);
}

}  // namespace

// Opens a step; the edits that follow belong to it until Commit. The marks taken at the end are
// what Commit and Set compare with, so edits must not come before it.
void Document::Begin() {
  // A new step drops the steps that could be redone.
  if (done_ < steps_.size()) {
    // The last step kept records where its runs and cells end, so the shared lists are cut back to
    // there.
    runs_.resize(done_ == 0 ? 0 : steps_[done_ - 1].runs_end);
    cells_.resize(done_ == 0 ? 0 : steps_[done_ - 1].cells_end);
    // Indices into extras_changes_ grow with the steps, so the first dropped step that has one
    // marks where the dropped changes begin.
    for (std::size_t i = done_; i < steps_.size(); ++i) {
      if (steps_[i].extras >= 0) {
        extras_changes_.resize(static_cast<std::size_t>(steps_[i].extras));
        break;
      }
    }
    steps_.resize(done_);
    // The saved state lay among the dropped steps, and no undo or redo can lead back to it.
    if (saved_ > done_) saved_ = kNone;
  }
  step_runs_ = runs_.size();
  step_rows_ = rows();
  extras_touched_ = false;
}

// Closes the step opened by Begin. When nothing was recorded it adds no step and returns false.
bool Document::Commit() {
  std::int32_t extras = -1;
  if (extras_touched_) {
    ExtrasChange change;
    change.background_before = extras_before_.background;
    change.background_after = extras_.background;
    Diff(extras_before_.frames, extras_.frames, &change.frames.prefix, &change.frames.suffix,
         &change.frames.before, &change.frames.after);
    Diff(extras_before_.menus, extras_.menus, &change.menus.prefix, &change.menus.suffix,
         &change.menus.before, &change.menus.after);
    Diff(extras_before_.forms, extras_.forms, &change.forms.prefix, &change.forms.suffix,
         &change.forms.before, &change.forms.after);
    extras_before_ = {};
    // Diff leaves both middles empty for equal lists, so extras that were opened for change but
    // end up the same make no record.
    bool changed = change.background_before != change.background_after || !change.frames.before.empty() ||
                   !change.frames.after.empty() || !change.menus.before.empty() ||
                   !change.menus.after.empty() || !change.forms.before.empty() || !change.forms.after.empty();
    if (changed) {
      extras = static_cast<std::int32_t>(extras_changes_.size());
      extras_changes_.push_back(std::move(change));
    }
  }
  if (runs_.size() == step_runs_ && step_rows_ == rows() && extras < 0) return false;
  // A step stores just the ends of its runs and cells; they begin where the previous step's end.
  steps_.push_back({static_cast<std::uint32_t>(runs_.size()), static_cast<std::uint32_t>(cells_.size()),
                    static_cast<std::uint16_t>(step_rows_), static_cast<std::uint16_t>(rows()), extras});
  ++done_;
  ++changes_;
  return true;
}

// Keeps the old value before writing the new one. A cell set to the value it already has leaves no
// trace.
void Document::Set(int row, int column, Cell cell) {
  Cell& at = design_.canvas.at(row, column);
  if (at == cell) return;
  const auto index = static_cast<std::uint32_t>(row * kColumns + column);
  // Neighbouring cells share a run: setting cells 10, 11 and 12 in order makes one run {10, 3}
  // with three old values. The first test keeps a run of the previous step from being extended.
  if (runs_.size() > step_runs_ && runs_.back().index + runs_.back().count == index)
    ++runs_.back().count;
  else
    runs_.push_back({index, 1});
  cells_.push_back(at);
  at = cell;
}

Extras& Document::ChangeExtras() {
  if (!extras_touched_) {
    // The copy is taken on the first call of a step; a later call must not replace it with a
    // half-changed state.
    extras_before_ = extras_;
    extras_touched_ = true;
  }
  return extras_;
}

// A step undone (its runs backwards) or redone (forwards): each cell
// swapped with the value kept for it, which is then the other side's.
void Document::Apply(std::size_t index, bool forward) {
  const Step& step = steps_[index];
  const std::uint32_t runs_begin = index == 0 ? 0 : steps_[index - 1].runs_end;
  const std::uint32_t cells_begin = index == 0 ? 0 : steps_[index - 1].cells_end;
  Canvas& canvas = design_.canvas;
  // The taller of the two heights, so that cells in rows found on just one side can be reached
  // while swapping.
  canvas.Resize(std::max(step.rows_before, step.rows_after));
  if (forward) {
    std::uint32_t cell = cells_begin;
    for (std::uint32_t r = runs_begin; r < step.runs_end; ++r)
      for (std::uint32_t i = 0; i < runs_[r].count; ++i)
        std::swap(canvas.cells[runs_[r].index + i], cells_[cell++]);
  } else {
    // Backwards, since a cell may be set twice in a step. For A to B to C the kept values are A,
    // B: undo swaps C with B, then B with A, leaving A on the canvas and B, C kept. Redo runs
    // forwards and gets C back.
    std::uint32_t cell = step.cells_end;
    for (std::uint32_t r = step.runs_end; r-- > runs_begin;)
      for (std::uint32_t i = runs_[r].count; i-- > 0;)
        std::swap(canvas.cells[runs_[r].index + i], cells_[--cell]);
  }
  canvas.Resize(forward ? step.rows_after : step.rows_before);
  if (step.extras >= 0) {
    const ExtrasChange& c = extras_changes_[static_cast<std::size_t>(step.extras)];
    extras_.background = forward ? c.background_after : c.background_before;
    Restore(extras_.frames, c.frames.prefix, c.frames.suffix, forward ? c.frames.after : c.frames.before);
    Restore(extras_.menus, c.menus.prefix, c.menus.suffix, forward ? c.menus.after : c.menus.before);
    Restore(extras_.forms, c.forms.prefix, c.forms.suffix, forward ? c.forms.after : c.forms.before);
  }
}

bool Document::Undo() {
  if (!CanUndo()) return false;
  // done_ is the number of steps in effect, so the step to undo is at done_ - 1 and the one to
  // redo at done_.
  Apply(--done_, false);
  ++changes_;
  return true;
}

bool Document::Redo() {
  if (!CanRedo()) return false;
  Apply(done_++, true);
  ++changes_;
  return true;
}

// The change records hold lists of their own, which are added to the four shared ones.
std::size_t Document::HistoryBytes() const {
  std::size_t bytes = BytesOf(runs_) + BytesOf(cells_) + BytesOf(steps_) + BytesOf(extras_changes_);
  for (const ExtrasChange& c : extras_changes_)
    bytes += BytesOf(c.frames.before) + BytesOf(c.frames.after) + BytesOf(c.menus.before) +
             BytesOf(c.menus.after) + BytesOf(c.forms.before) + BytesOf(c.forms.after);
  return bytes;
}
}  // namespace mox
