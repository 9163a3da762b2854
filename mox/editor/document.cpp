#include "document.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <type_traits>

#include "frames.h"
#include "mirror.h"

namespace mox {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

bool IsBlank(std::uint8_t character) { return character == 0x20 || character == 0x00 || character == 0xFF; }

bool IsKeyLetter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

bool OnRows(const Rect& r, const Canvas& canvas) {
  return r.top >= 0 && r.left >= 0 && r.top <= r.bottom && r.left <= r.right && r.bottom < canvas.rows &&
         r.right < kColumns;
}

// A piece of a row: inside the block, on the canvas.
bool PieceIn(int row, int column, int length, const Rect& block) {
  return row >= block.top && row <= block.bottom && length >= 1 && column >= block.left &&
         column + length - 1 <= block.right;
}

// The block a record lies in, and the record moved by rows and columns.
const Rect& BlockOf(const Frame& f) { return f.rect; }
const Rect& BlockOf(const Menu& m) { return m.block; }
const Rect& BlockOf(const Form& f) { return f.block; }

Rect Shifted(Rect r, int dr, int dc) { return {r.top + dr, r.left + dc, r.bottom + dr, r.right + dc}; }
Frame Shifted(Frame f, int dr, int dc) {
  f.rect = Shifted(f.rect, dr, dc);
  return f;
}
Menu Shifted(Menu m, int dr, int dc) {
  m.block = Shifted(m.block, dr, dc);
  m.bar_left += dc, m.bar_right += dc;
  for (MenuOption& o : m.options) o.row += dr, o.column += dc;
  return m;
}
Form Shifted(Form f, int dr, int dc) {
  f.block = Shifted(f.block, dr, dc);
  for (FormField& field : f.fields)
    field.label_row += dr, field.label_column += dc, field.row += dr, field.column += dc;
  return f;
}

template <typename T, typename Gone>
void EraseIf(std::vector<T>& items, Gone&& gone) {
  items.erase(std::remove_if(items.begin(), items.end(), [&](const T& item) { return gone(BlockOf(item)); }),
              items.end());
}

// A frame recorded in place of what it replaces at its block: a box or a
// shadow the last of its kind there, a window a box or a window.
void Record(std::vector<Frame>& frames, const Frame& frame) {
  frames.erase(std::remove_if(frames.begin(), frames.end(),
                              [&](const Frame& f) {
                                return f.rect == frame.rect &&
                                       (frame.kind == Frame::Kind::window ? f.kind != Frame::Kind::shadow
                                                                          : f.kind == frame.kind);
                              }),
               frames.end());
  frames.push_back(frame);
}

}  // namespace

Rect Span(int row1, int column1, int row2, int column2) {
  return {std::min(row1, row2), std::min(column1, column2), std::max(row1, row2), std::max(column1, column2)};
}

std::string Problem(const Menu& menu, const Canvas& canvas) {
  if (!OnRows(menu.block, canvas)) return "the menu's block is not on the screen";
  if (menu.options.empty()) return "the menu has no options";
  if (menu.bar_left < 0 || menu.bar_left > menu.bar_right || menu.bar_right >= kColumns)
    return "the menu's bar is not on the screen";
  for (const MenuOption& o : menu.options) {
    if (!PieceIn(o.row, o.column, o.length, menu.block)) return "a menu option lies outside the menu's block";
    if (o.key == 0) return "a menu option has no key letter";
  }
  return {};
}

std::string Problem(const Form& form, const Canvas& canvas) {
  if (!OnRows(form.block, canvas)) return "the form's block is not on the screen";
  if (form.fields.empty()) return "the form has no fields";
  for (const FormField& f : form.fields) {
    if (!PieceIn(f.label_row, f.label_column, f.label_length, form.block))
      return "a form label lies outside the form's block";
    if (!PieceIn(f.row, f.column, f.length, form.block)) return "a form field lies outside the form's block";
    if (f.length > 254) return "a form field is longer than 254 characters";
  }
  return {};
}

Menu MenuFromBlock(const Canvas& canvas, const Rect& block) {
  Menu menu;
  menu.block = block;
  menu.bar_left = block.left;
  menu.bar_right = block.right;
  if (!OnRows(block, canvas)) return menu;
  std::string keys;  // upper case
  for (int row = block.top; row <= block.bottom; ++row) {
    int first = -1, last = -1;
    for (int column = block.left; column <= block.right; ++column) {
      if (IsBlank(CharacterOf(canvas.at(row, column)))) continue;
      if (first < 0) first = column;
      last = column;
    }
    if (first < 0) continue;
    MenuOption option{row, first, last - first + 1, 0};
    for (int column = first; column <= last && option.key == 0; ++column) {
      char c = static_cast<char>(CharacterOf(canvas.at(row, column)));
      char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (IsKeyLetter(c) && keys.find(upper) == std::string::npos) option.key = c, keys += upper;
    }
    if (option.key == 0) option.key = static_cast<char>(CharacterOf(canvas.at(row, first)));
    menu.options.push_back(option);
  }
  if (!menu.options.empty()) {
    const MenuOption& o = menu.options.front();
    std::uint8_t text = AttributeOf(canvas.at(o.row, o.column));
    menu.bar_attribute = (text & 0x70) == 0x70 ? 0x0F : 0x70;
  }
  return menu;
}

Form FormFromBlock(const Canvas& canvas, const Rect& block) {
  Form form;
  form.block = block;
  if (!OnRows(block, canvas)) return form;
  for (int row = block.top; row <= block.bottom; ++row) {
    int first = block.left;
    while (first <= block.right && IsBlank(CharacterOf(canvas.at(row, first)))) ++first;
    if (first > block.right) continue;
    std::uint8_t label_colour = AttributeOf(canvas.at(row, first));
    // The label: its colour's cells, up to a colon if the row keeps to it.
    int last = first, column = first;
    for (; column <= block.right && AttributeOf(canvas.at(row, column)) == label_colour; ++column) {
      if (!IsBlank(CharacterOf(canvas.at(row, column)))) last = column;
    }
    FormField field;
    field.label_row = field.row = row;
    field.label_column = first;
    if (column <= block.right) {
      // The field: the run of the next colour.
      std::uint8_t field_colour = AttributeOf(canvas.at(row, column));
      int end = column;
      while (end + 1 <= block.right && AttributeOf(canvas.at(row, end + 1)) == field_colour) ++end;
      field.column = column;
      field.length = end - column + 1;
    } else {
      for (int c = first; c <= block.right; ++c) {
        if (CharacterOf(canvas.at(row, c)) == ':') {
          last = c;
          break;
        }
      }
      field.column = std::min(last + 2, block.right);
      field.length = block.right - field.column + 1;
    }
    field.label_length = last - first + 1;
    if (field.column <= last) continue;  // no room for a field after the label
    form.fields.push_back(field);
  }
  return form;
}

Document::Document(Design design, Extras extras) : design_(std::move(design)), extras_(std::move(extras)) {}

void Document::SetInfo(Info info) {
  design_.info = std::move(info);
  info_changed_ = true;
  ++changes_;
}

void Document::MarkSaved() {
  saved_ = done_;
  info_changed_ = false;
}

// ---- steps ------------------------------------------------------------------------------

namespace {

template <typename T>
void Diff(const std::vector<T>& before, const std::vector<T>& after, std::uint32_t* prefix,
          std::uint32_t* suffix, std::vector<T>* removed, std::vector<T>* added) {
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
  std::vector<T> out(list.begin(), list.begin() + prefix);
  out.insert(out.end(), middle.begin(), middle.end());
  out.insert(out.end(), list.end() - suffix, list.end());
  list = std::move(out);
}

template <typename T>
std::size_t BytesOf(const std::vector<T>& list) {
  return list.capacity() * sizeof(T);
}

}  // namespace

void Document::Begin() {
  // A new step drops the steps that could be redone.
  if (done_ < steps_.size()) {
    runs_.resize(done_ == 0 ? 0 : steps_[done_ - 1].runs_end);
    cells_.resize(done_ == 0 ? 0 : steps_[done_ - 1].cells_end);
    for (std::size_t i = done_; i < steps_.size(); ++i) {
      if (steps_[i].extras >= 0) {
        extras_changes_.resize(static_cast<std::size_t>(steps_[i].extras));
        break;
      }
    }
    steps_.resize(done_);
    if (saved_ > done_) saved_ = kNone;
  }
  step_runs_ = runs_.size();
  step_rows_ = rows();
  extras_touched_ = false;
}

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
    bool changed = change.background_before != change.background_after || !change.frames.before.empty() ||
                   !change.frames.after.empty() || !change.menus.before.empty() ||
                   !change.menus.after.empty() || !change.forms.before.empty() || !change.forms.after.empty();
    if (changed) {
      extras = static_cast<std::int32_t>(extras_changes_.size());
      extras_changes_.push_back(std::move(change));
    }
  }
  if (runs_.size() == step_runs_ && step_rows_ == rows() && extras < 0) return false;
  steps_.push_back({static_cast<std::uint32_t>(runs_.size()), static_cast<std::uint32_t>(cells_.size()),
                    static_cast<std::uint16_t>(step_rows_), static_cast<std::uint16_t>(rows()), extras});
  ++done_;
  ++changes_;
  return true;
}

void Document::Set(int row, int column, Cell cell) {
  Cell& at = design_.canvas.at(row, column);
  if (at == cell) return;
  const auto index = static_cast<std::uint32_t>(row * kColumns + column);
  if (runs_.size() > step_runs_ && runs_.back().index + runs_.back().count == index)
    ++runs_.back().count;
  else
    runs_.push_back({index, 1});
  cells_.push_back(at);
  at = cell;
}

Extras& Document::ChangeExtras() {
  if (!extras_touched_) {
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
  canvas.Resize(std::max(step.rows_before, step.rows_after));
  if (forward) {
    std::uint32_t cell = cells_begin;
    for (std::uint32_t r = runs_begin; r < step.runs_end; ++r)
      for (std::uint32_t i = 0; i < runs_[r].count; ++i)
        std::swap(canvas.cells[runs_[r].index + i], cells_[cell++]);
  } else {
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

std::size_t Document::HistoryBytes() const {
  std::size_t bytes = BytesOf(runs_) + BytesOf(cells_) + BytesOf(steps_) + BytesOf(extras_changes_);
  for (const ExtrasChange& c : extras_changes_)
    bytes += BytesOf(c.frames.before) + BytesOf(c.frames.after) + BytesOf(c.menus.before) +
             BytesOf(c.menus.after) + BytesOf(c.forms.before) + BytesOf(c.forms.after);
  return bytes;
}

// ---- writing ----------------------------------------------------------------------------

bool Document::OnCanvas(const Rect& block) const { return OnRows(block, canvas()); }

bool Document::Write(int row, int column, std::uint8_t character, std::uint8_t attribute, bool insert) {
  if (!OnCanvas({row, column, row, column})) return false;
  Begin();
  if (insert) {
    for (int c = kColumns - 1; c > column; --c) Set(row, c, canvas().at(row, c - 1));
  }
  Set(row, column, MakeCell(character, attribute));
  return Commit();
}

bool Document::Delete(int row, int column, bool insert) {
  if (!OnCanvas({row, column, row, column})) return false;
  Begin();
  if (insert) {
    for (int c = column; c < kColumns - 1; ++c) Set(row, c, canvas().at(row, c + 1));
    Set(row, kColumns - 1, Empty());
  } else {
    Set(row, column, Empty());
  }
  return Commit();
}

bool Document::SetBackground(int colour) {
  if (colour < 0 || colour > 15) return false;
  Begin();
  const Cell old_empty = Empty();
  ChangeExtras().background = WithBackground(extras_.background, colour);
  const Cell empty = Empty();
  for (int row = 0; row < rows(); ++row)
    for (int column = 0; column < kColumns; ++column)
      if (canvas().at(row, column) == old_empty) Set(row, column, empty);
  return Commit();
}

bool Document::Resize(int new_rows) {
  if (new_rows < 1 || new_rows > kMostRows) return false;
  Begin();
  const int old_rows = rows();
  // The rows dropped are kept as changes to blanks, so that an undo finds
  // them; the rows added start blank and are then emptied.
  for (int row = new_rows; row < old_rows; ++row)
    for (int column = 0; column < kColumns; ++column) Set(row, column, kBlank);
  design_.canvas.Resize(new_rows, kBlank);
  for (int row = old_rows; row < new_rows; ++row)
    for (int column = 0; column < kColumns; ++column) Set(row, column, Empty());
  // What no longer lies on the canvas goes with the rows.
  if (new_rows < old_rows) DropWhere([&](const Rect& r) { return r.bottom >= new_rows; }, true);
  return Commit();
}

// ---- blocks -----------------------------------------------------------------------------

bool Document::DrawBox(const Rect& block, int type, std::uint8_t attribute) {
  if (!OnCanvas(block) || block.left == block.right || type < 0 || type >= 12) return false;
  Begin();
  BoxCells(type, block.top, block.left, block.bottom, block.right,
           [&](int row, int column, std::uint8_t c) { Set(row, column, MakeCell(c, attribute)); });
  Record(ChangeExtras().frames, {Frame::Kind::box, block, attribute, static_cast<std::uint8_t>(type)});
  return Commit();
}

bool Document::Recolour(const Rect& block, std::uint8_t attribute) {
  if (!OnCanvas(block)) return false;
  Begin();
  for (int row = block.top; row <= block.bottom; ++row)
    for (int column = block.left; column <= block.right; ++column)
      Set(row, column, MakeCell(CharacterOf(canvas().at(row, column)), attribute));
  return Commit();
}

bool Document::DrawShadow(const Rect& block, std::uint8_t attribute) {
  if (!OnCanvas(block) || block.right + 1 >= kColumns || block.bottom + 1 >= rows()) return false;
  Begin();
  ShadowCells(block.top, block.left, block.bottom, block.right, [&](int row, int column) {
    Cell cell = canvas().at(row, column);
    Set(row, column,
        attribute == 0 ? MakeCell(CharacterOf(cell), Shaded(AttributeOf(cell))) : MakeCell(0x20, attribute));
  });
  Record(ChangeExtras().frames, {Frame::Kind::shadow, block, attribute});
  return Commit();
}

bool Document::Duplicate(const Rect& block, int row, int column, bool move) {
  if (!OnCanvas(block)) return false;
  const int dr = row - block.top, dc = column - block.left;
  // Nothing happens in place, nor where no cell would stay on the canvas.
  const Rect to = Shifted(block, dr, dc);
  if ((dr == 0 && dc == 0) || to.bottom < 0 || to.top >= rows() || to.right < 0 || to.left >= kColumns)
    return false;
  std::vector<Cell> cells;
  for (int r = block.top; r <= block.bottom; ++r)
    for (int c = block.left; c <= block.right; ++c) cells.push_back(canvas().at(r, c));
  Begin();
  if (move) {
    for (int r = block.top; r <= block.bottom; ++r)
      for (int c = block.left; c <= block.right; ++c) Set(r, c, Empty());
  }
  auto cell = cells.begin();
  for (int r = to.top; r <= to.bottom; ++r)
    for (int c = to.left; c <= to.right; ++c, ++cell)
      if (OnCanvas({r, c, r, c})) Set(r, c, *cell);

  // What lies wholly inside goes with the block, in its place in the
  // order, where it still fits.
  auto carried = [&](const auto& items, auto&& fits) {
    std::remove_const_t<std::remove_reference_t<decltype(items)>> out;
    for (const auto& item : items) {
      const bool inside = block.Contains(BlockOf(item));
      if (!inside || !move) out.push_back(item);
      if (inside && fits(Shifted(item, dr, dc))) out.push_back(Shifted(item, dr, dc));
    }
    return out;
  };
  Extras& extras = ChangeExtras();
  extras.frames = carried(extras.frames, [&](const Frame& f) { return OnCanvas(f.rect); });
  extras.menus = carried(extras.menus, [&](const Menu& m) { return Problem(m, canvas()).empty(); });
  extras.forms = carried(extras.forms, [&](const Form& f) { return Problem(f, canvas()).empty(); });
  return Commit();
}

bool Document::Move(const Rect& block, int row, int column) { return Duplicate(block, row, column, true); }

bool Document::Copy(const Rect& block, int row, int column) { return Duplicate(block, row, column, false); }

void Document::DropWhere(const std::function<bool(const Rect&)>& gone, bool frames_too) {
  Extras& extras = ChangeExtras();
  if (frames_too) EraseIf(extras.frames, gone);
  EraseIf(extras.menus, gone);
  EraseIf(extras.forms, gone);
}

bool Document::Fill(const Rect& block, std::uint8_t character, std::uint8_t attribute) {
  if (!OnCanvas(block)) return false;
  Begin();
  for (int row = block.top; row <= block.bottom; ++row)
    for (int column = block.left; column <= block.right; ++column)
      Set(row, column, MakeCell(character, attribute));
  DropWhere([&](const Rect& r) { return block.Contains(r); }, true);
  return Commit();
}

bool Document::Erase(const Rect& block) { return Fill(block, 0x20, extras_.background); }

bool Document::FlipLeftRight(const Rect& block) { return Flip(block, true); }

bool Document::FlipUpDown(const Rect& block) { return Flip(block, false); }

bool Document::Flip(const Rect& block, bool left_right) {
  if (!OnCanvas(block)) return false;
  auto mirrored = [&](Cell c) {
    std::uint8_t character = CharacterOf(c);
    return MakeCell(left_right ? MirrorLeftRight(character) : MirrorUpDown(character), AttributeOf(c));
  };
  Begin();
  // Each cell and its mirror image swapped once; a middle cell mirrored in place.
  for (int row = block.top; row <= block.bottom; ++row) {
    for (int column = block.left; column <= block.right; ++column) {
      const int other_row = left_right ? row : block.top + block.bottom - row;
      const int other_column = left_right ? block.left + block.right - column : column;
      if (other_row * kColumns + other_column < row * kColumns + column) continue;
      const Cell a = canvas().at(row, column), b = canvas().at(other_row, other_column);
      Set(row, column, mirrored(b));
      if (other_row != row || other_column != column) Set(other_row, other_column, mirrored(a));
    }
  }
  DropWhere([&](const Rect& r) { return block.Contains(r); }, false);
  for (Frame& f : ChangeExtras().frames) {
    if (!block.Contains(f.rect)) continue;
    const Rect r = f.rect;
    if (left_right)
      f.rect.left = block.left + block.right - r.right, f.rect.right = block.left + block.right - r.left;
    else
      f.rect.top = block.top + block.bottom - r.bottom, f.rect.bottom = block.top + block.bottom - r.top;
  }
  return Commit();
}

bool Document::MakeWindow(const Rect& block, int type, std::uint8_t attribute, bool explode, bool sound,
                          bool shadow) {
  if (!OnCanvas(block) || block.top == block.bottom || block.left == block.right || type < 0 || type >= 12)
    return false;
  Begin();
  for (int row = block.top + 1; row < block.bottom; ++row)
    for (int column = block.left + 1; column < block.right; ++column)
      Set(row, column, MakeCell(0x20, attribute));
  BoxCells(type, block.top, block.left, block.bottom, block.right,
           [&](int row, int column, std::uint8_t c) { Set(row, column, MakeCell(c, attribute)); });
  if (shadow && block.right + 1 < kColumns && block.bottom + 1 < rows()) {
    ShadowCells(block.top, block.left, block.bottom, block.right, [&](int row, int column) {
      Cell cell = canvas().at(row, column);
      Set(row, column, MakeCell(CharacterOf(cell), Shaded(AttributeOf(cell))));
    });
  }
  Record(ChangeExtras().frames,
         {Frame::Kind::window, block, attribute, static_cast<std::uint8_t>(type), explode, sound, shadow});
  return Commit();
}

// ---- menus and forms --------------------------------------------------------------------

template <typename T>
bool Document::Replace(std::vector<T> Extras::*list, std::size_t index, T item) {
  if (index > (extras_.*list).size() || !Problem(item, canvas()).empty()) return false;
  Begin();
  std::vector<T>& items = ChangeExtras().*list;
  if (index == items.size())
    items.push_back(std::move(item));
  else
    items[index] = std::move(item);
  return Commit();
}

template <typename T>
bool Document::Remove(std::vector<T> Extras::*list, std::size_t index) {
  if (index >= (extras_.*list).size()) return false;
  Begin();
  std::vector<T>& items = ChangeExtras().*list;
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
  return Commit();
}

bool Document::AddMenu(Menu menu) { return Replace(&Extras::menus, extras_.menus.size(), std::move(menu)); }
bool Document::ReplaceMenu(std::size_t index, Menu menu) {
  return Replace(&Extras::menus, index, std::move(menu));
}
bool Document::RemoveMenu(std::size_t index) { return Remove(&Extras::menus, index); }
bool Document::AddForm(Form form) { return Replace(&Extras::forms, extras_.forms.size(), std::move(form)); }
bool Document::ReplaceForm(std::size_t index, Form form) {
  return Replace(&Extras::forms, index, std::move(form));
}
bool Document::RemoveForm(std::size_t index) { return Remove(&Extras::forms, index); }

}  // namespace mox
