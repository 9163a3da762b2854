#include "document.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>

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
}

void Document::MarkSaved() {
  saved_ = done_;
  info_changed_ = false;
}

// ---- steps ------------------------------------------------------------------------------

namespace {

template <typename T>
void Diff(const std::vector<T>& before, const std::vector<T>& after, std::uint32_t* prefix, std::uint32_t* suffix,
          std::vector<T>* removed, std::vector<T>* added) {
  std::size_t p = 0, q = 0;
  while (p < before.size() && p < after.size() && before[p] == after[p]) ++p;
  while (q < before.size() - p && q < after.size() - p && before[before.size() - 1 - q] == after[after.size() - 1 - q])
    ++q;
  *prefix = static_cast<std::uint32_t>(p), *suffix = static_cast<std::uint32_t>(q);
  removed->assign(before.begin() + static_cast<std::ptrdiff_t>(p), before.end() - static_cast<std::ptrdiff_t>(q));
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
    Diff(extras_before_.frames, extras_.frames, &change.frames.prefix, &change.frames.suffix, &change.frames.before,
         &change.frames.after);
    Diff(extras_before_.menus, extras_.menus, &change.menus.prefix, &change.menus.suffix, &change.menus.before,
         &change.menus.after);
    Diff(extras_before_.forms, extras_.forms, &change.forms.prefix, &change.forms.suffix, &change.forms.before,
         &change.forms.after);
    extras_before_ = {};
    bool changed = change.background_before != change.background_after || !change.frames.before.empty() ||
                   !change.frames.after.empty() || !change.menus.before.empty() || !change.menus.after.empty() ||
                   !change.forms.before.empty() || !change.forms.after.empty();
    if (changed) {
      extras = static_cast<std::int32_t>(extras_changes_.size());
      extras_changes_.push_back(std::move(change));
    }
  }
  if (runs_.size() == step_runs_ && step_rows_ == rows() && extras < 0) return false;
  steps_.push_back({static_cast<std::uint32_t>(runs_.size()), static_cast<std::uint32_t>(cells_.size()),
                    static_cast<std::uint16_t>(step_rows_), static_cast<std::uint16_t>(rows()), extras});
  ++done_;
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
      for (std::uint32_t i = 0; i < runs_[r].count; ++i) std::swap(canvas.cells[runs_[r].index + i], cells_[cell++]);
  } else {
    std::uint32_t cell = step.cells_end;
    for (std::uint32_t r = step.runs_end; r-- > runs_begin;)
      for (std::uint32_t i = runs_[r].count; i-- > 0;) std::swap(canvas.cells[runs_[r].index + i], cells_[--cell]);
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
  return true;
}

bool Document::Redo() {
  if (!CanRedo()) return false;
  Apply(done_++, true);
  return true;
}

std::size_t Document::HistoryBytes() const {
  std::size_t bytes = BytesOf(runs_) + BytesOf(cells_) + BytesOf(steps_) + BytesOf(extras_changes_);
  for (const ExtrasChange& c : extras_changes_)
    bytes += BytesOf(c.frames.before) + BytesOf(c.frames.after) + BytesOf(c.menus.before) + BytesOf(c.menus.after) +
             BytesOf(c.forms.before) + BytesOf(c.forms.after);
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
  if (extras_.background == extras_before_.background) extras_touched_ = false;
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
  // One record a block: boxing it again in another type replaces the last.
  std::vector<Frame>& frames = ChangeExtras().frames;
  frames.erase(std::remove_if(frames.begin(), frames.end(),
                              [&](const Frame& f) { return f.kind == Frame::Kind::box && f.rect == block; }),
               frames.end());
  frames.push_back({Frame::Kind::box, block, attribute, static_cast<std::uint8_t>(type)});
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
    Set(row, column, attribute == 0 ? MakeCell(CharacterOf(cell), Shaded(AttributeOf(cell)))
                                    : MakeCell(0x20, attribute));
  });
  std::vector<Frame>& frames = ChangeExtras().frames;
  frames.erase(std::remove_if(frames.begin(), frames.end(),
                              [&](const Frame& f) { return f.kind == Frame::Kind::shadow && f.rect == block; }),
               frames.end());
  frames.push_back({Frame::Kind::shadow, block, attribute});
  return Commit();
}

bool Document::Duplicate(const Rect& block, int row, int column, bool move) {
  if (!OnCanvas(block)) return false;
  const int dr = row - block.top, dc = column - block.left;
  auto shifted = [&](Rect r) { return Rect{r.top + dr, r.left + dc, r.bottom + dr, r.right + dc}; };
  // Nothing happens in place, nor where no cell would stay on the canvas.
  const Rect to = shifted(block);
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

  // What lies wholly inside goes with the block where it still fits.
  auto inside = [&](const Rect& r) { return block.Contains(r); };
  if (std::none_of(extras_.frames.begin(), extras_.frames.end(), [&](const Frame& f) { return inside(f.rect); }) &&
      std::none_of(extras_.menus.begin(), extras_.menus.end(), [&](const Menu& m) { return inside(m.block); }) &&
      std::none_of(extras_.forms.begin(), extras_.forms.end(), [&](const Form& f) { return inside(f.block); }))
    return Commit();
  Extras& extras = ChangeExtras();
  std::vector<Frame> frames;
  for (const Frame& f : extras.frames) {
    if (!inside(f.rect) || !move) frames.push_back(f);
    if (!inside(f.rect) || !OnCanvas(shifted(f.rect))) continue;
    frames.push_back(f);
    frames.back().rect = shifted(f.rect);
  }
  extras.frames = std::move(frames);
  std::vector<Menu> menus;
  for (const Menu& m : extras.menus) {
    if (!inside(m.block) || !move) menus.push_back(m);
    if (!inside(m.block) || !OnCanvas(shifted(m.block))) continue;
    Menu moved = m;
    moved.block = shifted(m.block);
    moved.bar_left += dc, moved.bar_right += dc;
    for (MenuOption& o : moved.options) o.row += dr, o.column += dc;
    if (Problem(moved, canvas()).empty()) menus.push_back(moved);
  }
  extras.menus = std::move(menus);
  std::vector<Form> forms;
  for (const Form& f : extras.forms) {
    if (!inside(f.block) || !move) forms.push_back(f);
    if (!inside(f.block) || !OnCanvas(shifted(f.block))) continue;
    Form moved = f;
    moved.block = shifted(f.block);
    for (FormField& field : moved.fields) {
      field.label_row += dr, field.label_column += dc;
      field.row += dr, field.column += dc;
    }
    forms.push_back(moved);
  }
  extras.forms = std::move(forms);
  return Commit();
}

bool Document::Move(const Rect& block, int row, int column) { return Duplicate(block, row, column, true); }

bool Document::Copy(const Rect& block, int row, int column) { return Duplicate(block, row, column, false); }

void Document::DropWhere(const std::function<bool(const Rect&)>& gone, bool frames_too) {
  bool any = (frames_too && std::any_of(extras_.frames.begin(), extras_.frames.end(),
                                        [&](const Frame& f) { return gone(f.rect); })) ||
             std::any_of(extras_.menus.begin(), extras_.menus.end(), [&](const Menu& m) { return gone(m.block); }) ||
             std::any_of(extras_.forms.begin(), extras_.forms.end(), [&](const Form& f) { return gone(f.block); });
  if (!any) return;
  Extras& extras = ChangeExtras();
  if (frames_too)
    extras.frames.erase(std::remove_if(extras.frames.begin(), extras.frames.end(),
                                       [&](const Frame& f) { return gone(f.rect); }),
                        extras.frames.end());
  extras.menus.erase(
      std::remove_if(extras.menus.begin(), extras.menus.end(), [&](const Menu& m) { return gone(m.block); }),
      extras.menus.end());
  extras.forms.erase(
      std::remove_if(extras.forms.begin(), extras.forms.end(), [&](const Form& f) { return gone(f.block); }),
      extras.forms.end());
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

bool Document::FlipLeftRight(const Rect& block) {
  if (!OnCanvas(block)) return false;
  Begin();
  for (int row = block.top; row <= block.bottom; ++row) {
    for (int column = block.left, other = block.right; column < other; ++column, --other) {
      Cell a = canvas().at(row, column), b = canvas().at(row, other);
      Set(row, column, MakeCell(MirrorLeftRight(CharacterOf(b)), AttributeOf(b)));
      Set(row, other, MakeCell(MirrorLeftRight(CharacterOf(a)), AttributeOf(a)));
    }
    if (block.width() % 2 == 1) {
      int middle = block.left + block.width() / 2;
      Cell m = canvas().at(row, middle);
      Set(row, middle, MakeCell(MirrorLeftRight(CharacterOf(m)), AttributeOf(m)));
    }
  }
  DropWhere([&](const Rect& r) { return block.Contains(r); }, false);
  bool any = std::any_of(extras_.frames.begin(), extras_.frames.end(),
                         [&](const Frame& f) { return block.Contains(f.rect); });
  if (any) {
    for (Frame& f : ChangeExtras().frames) {
      if (!block.Contains(f.rect)) continue;
      int left = block.left + block.right - f.rect.right, right = block.left + block.right - f.rect.left;
      f.rect.left = left, f.rect.right = right;
    }
  }
  return Commit();
}

bool Document::FlipUpDown(const Rect& block) {
  if (!OnCanvas(block)) return false;
  Begin();
  for (int column = block.left; column <= block.right; ++column) {
    for (int row = block.top, other = block.bottom; row < other; ++row, --other) {
      Cell a = canvas().at(row, column), b = canvas().at(other, column);
      Set(row, column, MakeCell(MirrorUpDown(CharacterOf(b)), AttributeOf(b)));
      Set(other, column, MakeCell(MirrorUpDown(CharacterOf(a)), AttributeOf(a)));
    }
    if (block.height() % 2 == 1) {
      int middle = block.top + block.height() / 2;
      Cell m = canvas().at(middle, column);
      Set(middle, column, MakeCell(MirrorUpDown(CharacterOf(m)), AttributeOf(m)));
    }
  }
  DropWhere([&](const Rect& r) { return block.Contains(r); }, false);
  bool any = std::any_of(extras_.frames.begin(), extras_.frames.end(),
                         [&](const Frame& f) { return block.Contains(f.rect); });
  if (any) {
    for (Frame& f : ChangeExtras().frames) {
      if (!block.Contains(f.rect)) continue;
      int top = block.top + block.bottom - f.rect.bottom, bottom = block.top + block.bottom - f.rect.top;
      f.rect.top = top, f.rect.bottom = bottom;
    }
  }
  return Commit();
}

bool Document::MakeWindow(const Rect& block, int type, std::uint8_t attribute, bool explode, bool sound,
                          bool shadow) {
  if (!OnCanvas(block) || block.top == block.bottom || block.left == block.right || type < 0 || type >= 12)
    return false;
  Begin();
  for (int row = block.top + 1; row < block.bottom; ++row)
    for (int column = block.left + 1; column < block.right; ++column) Set(row, column, MakeCell(0x20, attribute));
  BoxCells(type, block.top, block.left, block.bottom, block.right,
           [&](int row, int column, std::uint8_t c) { Set(row, column, MakeCell(c, attribute)); });
  if (shadow && block.right + 1 < kColumns && block.bottom + 1 < rows()) {
    ShadowCells(block.top, block.left, block.bottom, block.right, [&](int row, int column) {
      Cell cell = canvas().at(row, column);
      Set(row, column, MakeCell(CharacterOf(cell), Shaded(AttributeOf(cell))));
    });
  }
  // The window replaces a box or window recorded at the same block.
  std::vector<Frame>& frames = ChangeExtras().frames;
  frames.erase(std::remove_if(frames.begin(), frames.end(),
                              [&](const Frame& f) { return f.kind != Frame::Kind::shadow && f.rect == block; }),
               frames.end());
  frames.push_back(
      {Frame::Kind::window, block, attribute, static_cast<std::uint8_t>(type), explode, sound, shadow});
  return Commit();
}

// ---- menus and forms --------------------------------------------------------------------

bool Document::AddMenu(Menu menu) { return ReplaceMenu(extras_.menus.size(), std::move(menu)); }

bool Document::ReplaceMenu(std::size_t index, Menu menu) {
  if (index > extras_.menus.size() || !Problem(menu, canvas()).empty()) return false;
  Begin();
  std::vector<Menu>& menus = ChangeExtras().menus;
  if (index == menus.size())
    menus.push_back(std::move(menu));
  else
    menus[index] = std::move(menu);
  return Commit();
}

bool Document::RemoveMenu(std::size_t index) {
  if (index >= extras_.menus.size()) return false;
  Begin();
  std::vector<Menu>& menus = ChangeExtras().menus;
  menus.erase(menus.begin() + static_cast<std::ptrdiff_t>(index));
  return Commit();
}

bool Document::AddForm(Form form) { return ReplaceForm(extras_.forms.size(), std::move(form)); }

bool Document::ReplaceForm(std::size_t index, Form form) {
  if (index > extras_.forms.size() || !Problem(form, canvas()).empty()) return false;
  Begin();
  std::vector<Form>& forms = ChangeExtras().forms;
  if (index == forms.size())
    forms.push_back(std::move(form));
  else
    forms[index] = std::move(form);
  return Commit();
}

bool Document::RemoveForm(std::size_t index) {
  if (index >= extras_.forms.size()) return false;
  Begin();
  std::vector<Form>& forms = ChangeExtras().forms;
  forms.erase(forms.begin() + static_cast<std::ptrdiff_t>(index));
  return Commit();
}

}  // namespace mox
