// The document's commands: writing, the empty screen, the canvas's rows,
// the block commands and the menus and forms kept beside the cells.
#include "document.h"

#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>

#include "frames.h"
#include "lines.h"
#include "mirror.h"

namespace mox {

namespace {

// The block a record lies in, and the record moved by rows and columns.
const Rect& BlockOf(const Frame& f) { return f.rect; }
const Rect& BlockOf(const Menu& m) { return m.block; }
const Rect& BlockOf(const Form& f) { return f.block; }

Rect Shifted(Rect r, int dr, int dc) { return {r.top + dr, r.left + dc, r.bottom + dr, r.right + dc}; }
Frame Shifted(Frame f, int dr, int dc) {
  f.rect = Shifted(f.rect, dr, dc);
  return f;
}
// Every position in the record counts from the canvas's corner, not the block's, so each has to
// move; the bar's ends are columns and take dc alone.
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
  // remove_if keeps the order of the items that stay, and menus and forms are addressed by their
  // index in that order.
  items.erase(std::remove_if(items.begin(), items.end(), [&](const T& item) { return gone(BlockOf(item)); }),
              items.end());
}

// A frame recorded in place of what it replaces at its block: a box or a
// shadow the last of its kind there, a window a box or a window.
void Record(std::vector<Frame>& frames, const Frame& frame) {
  frames.erase(std::remove_if(frames.begin(), frames.end(),
                              [&](const Frame& f) {
                                // The rule is not symmetric: a window recorded over a box of the
                                // same block removes the box, but a box recorded over a window
                                // removes only an earlier box. Another block, even one overlapping
                                // this one, is left alone.
                                return f.rect == frame.rect &&
                                       (frame.kind == Frame::Kind::window ? f.kind != Frame::Kind::shadow
                                                                          : f.kind == frame.kind);
                              }),
               frames.end());
  frames.push_back(frame);
}

}  // namespace

Document::Document(Design design, Extras extras) : design_(std::move(design)), extras_(std::move(extras)) {}

void Document::SetInfo(Info info) {
  design_.info = std::move(info);
  // Kept apart from the step count, so undoing back to the saved step does not hide a change of
  // these texts; MarkSaved clears it.
  info_changed_ = true;
  ++changes_;
}

void Document::MarkSaved() {
  saved_ = done_;
  info_changed_ = false;
}

// ---- writing ----------------------------------------------------------------------------

bool Document::OnCanvas(const Rect& block) const { return mox::OnCanvas(block, canvas()); }

bool Document::FrameAt(int row, int column) const {
  // The canvas is read straight away, so callers must have checked that the cell is on it. Of a
  // recorded box or window only the left and right columns count here, whatever character they
  // hold; its top and bottom lines count through their glyphs.
  if (IsFrameGlyph(CharacterOf(canvas().at(row, column)))) return true;
  return std::any_of(extras_.frames.begin(), extras_.frames.end(), [&](const Frame& f) {
    return f.kind != Frame::Kind::shadow && row >= f.rect.top && row <= f.rect.bottom &&
           (column == f.rect.left || column == f.rect.right);
  });
}

int Document::StretchEnd(int row, int column) const {
  // The search starts after the cell, which is itself not tested. From column 5 with a frame at 9
  // the result is 8; with a frame at 6 it is 5, the cell itself.
  for (int c = column + 1; c < kColumns; ++c)
    if (FrameAt(row, c)) return c - 1;
  return kColumns - 1;
}

bool Document::Write(int row, int column, std::uint8_t character, std::uint8_t attribute, bool insert) {
  // Refusals come before Begin, here and in the other commands, so a command that returns false
  // early has not started a step.
  if (!OnCanvas({row, column, row, column})) return false;
  if (insert) {
    const int end = StretchEnd(row, column);
    if (FrameAt(row, column) || !IsBlank(CharacterOf(canvas().at(row, end)))) return false;
    Begin();
    // Going from the right end back, each cell is read before it is overwritten. With text in
    // columns 5 to 7 and a blank at 8, an insert at 5 copies 7 to 8, 6 to 7 and 5 to 6; going the
    // other way would spread the first character over the whole stretch.
    for (int c = end; c > column; --c) Set(row, c, canvas().at(row, c - 1));
  } else {
    Begin();
  }
  Set(row, column, MakeCell(character, attribute));
  return Commit();
}

bool Document::Delete(int row, int column, bool insert) {
  if (!OnCanvas({row, column, row, column})) return false;
  Begin();
  if (insert) {
    const int end = StretchEnd(row, column);
    // Left to right here, the reverse of the insert, again so that each cell is read before it is
    // replaced. When end is the cell itself nothing moves and the cell is just emptied.
    for (int c = column; c < end; ++c) Set(row, c, canvas().at(row, c + 1));
    Set(row, end, Empty());
  } else {
    Set(row, column, Empty());
  }
  return Commit();
}

bool Document::SetBackground(int colour) {
  if (colour < 0 || colour > 15) return false;
  Begin();
  // Taken before the new colour is stored, since the cells and frames below are compared with the
  // old one.
  const std::uint8_t old_background = extras_.background & 0xF0;
  Extras& extras = ChangeExtras();
  extras.background = WithBackground(extras_.background, colour);
  // The whole upper half is compared, bit 7 included. Going from background 0 to 1, 0x0E becomes
  // 0x1E, while 0x4E stays as it is.
  const auto moved = [&](std::uint8_t attribute) {
    return (attribute & 0xF0) == old_background ? WithBackground(attribute, colour) : attribute;
  };
  for (int row = 0; row < rows(); ++row)
    for (int column = 0; column < kColumns; ++column) {
      const Cell cell = canvas().at(row, column);
      Set(row, column, MakeCell(CharacterOf(cell), moved(AttributeOf(cell))));
    }
  // A shadow's 0 is no colour: it recolours what it falls on.
  for (Frame& f : extras.frames)
    if (f.kind != Frame::Kind::shadow || f.attribute != 0) f.attribute = moved(f.attribute);
  return Commit();
}

bool Document::Resize(int new_rows) {
  if (new_rows < 1 || new_rows > kMostRows) return false;
  Begin();
  // Kept because rows() gives the new height once the canvas is resized, and both loops need the
  // old one.
  const int old_rows = rows();
  // The rows dropped are kept as changes to blanks, so that an undo finds
  // them; the rows added start blank and are then emptied.
  for (int row = new_rows; row < old_rows; ++row)
    for (int column = 0; column < kColumns; ++column) Set(row, column, kBlank);
  // The resize stands between the two loops because Set needs its row to exist: dropped rows are
  // blanked while still there, added ones emptied once there. Going from 30 rows to 25, rows 25 to
  // 29 are blanked first, and a record whose bottom row is 25 or more is dropped.
  design_.canvas.Resize(new_rows, kBlank);
  for (int row = old_rows; row < new_rows; ++row)
    for (int column = 0; column < kColumns; ++column) Set(row, column, Empty());
  // What no longer lies on the canvas goes with the rows.
  if (new_rows < old_rows) DropWhere([&](const Rect& r) { return r.bottom >= new_rows; }, true);
  return Commit();
}

// ---- blocks -----------------------------------------------------------------------------

bool Document::Put(const std::vector<PutCell>& cells) {
  Begin();
  // Cells are put in the order given, so where a place occurs twice the later one stays.
  for (const PutCell& c : cells)
    if (OnCanvas({c.row, c.column, c.row, c.column})) Set(c.row, c.column, c.cell);
  return Commit();
}

bool Document::DrawBox(const Rect& block, int type, std::uint8_t attribute, bool join) {
  // A box one row high is allowed; one a single column wide is not.
  if (!OnCanvas(block) || block.left == block.right || type < 0 || type >= 12) return false;
  // The joins are worked out against the canvas as it was before the box, so that the box's own
  // fresh cells are not taken for lines it meets. Without join the copy is not needed and stays
  // empty.
  const Canvas before = join ? canvas() : Canvas{};
  Begin();
  BoxCells(type, block.top, block.left, block.bottom, block.right, [&](int row, int column, std::uint8_t c) {
    Set(row, column, MakeCell(join ? Joined(before, row, column, c) : c, attribute));
  });
  Record(ChangeExtras().frames, {Frame::Kind::box, block, attribute, static_cast<std::uint8_t>(type)});
  return Commit();
}

bool Document::Recolour(const Rect& block, std::uint8_t attribute) {
  if (!OnCanvas(block)) return false;
  Begin();
  // What is wholly inside takes the colour: a frame's cells, a menu's
  // options (its bar and key letters keeping their contrast with them), a
  // form's labels and fields (its fields keeping theirs with the labels).
  auto inside = [&](int row, int column, int length) {
    // A run of length cells ends at column + length - 1: 5 cells from column 10 reach column 14.
    return block.Contains({row, column, row, column + length - 1});
  };
  Extras& extras = ChangeExtras();
  for (Frame& f : extras.frames)
    if (f.kind != Frame::Kind::shadow && block.Contains(f.rect)) f.attribute = attribute;
  for (Menu& m : extras.menus) {
    if (!std::all_of(m.options.begin(), m.options.end(),
                     [&](const MenuOption& o) { return inside(o.row, o.column, o.length); }))
      continue;
    // The bar and the key letters are worked out from the old text colour, so text_attribute must
    // be replaced last.
    m.bar_attribute = Following(m.bar_attribute, m.text_attribute, attribute);
    m.key_attribute = Following(m.key_attribute, m.text_attribute, attribute);
    m.text_attribute = attribute;
  }
  for (Form& f : extras.forms) {
    if (!std::all_of(f.fields.begin(), f.fields.end(), [&](const FormField& field) {
          return inside(field.label_row, field.label_column, field.label_length) &&
                 inside(field.row, field.column, field.length);
        }))
      continue;
    // LabelColour is given the canvas, so the forms have to be handled before the loop below
    // recolours the cells.
    f.field_attribute = Following(f.field_attribute, LabelColour(f, canvas()), attribute);
  }
  for (int row = block.top; row <= block.bottom; ++row)
    for (int column = block.left; column <= block.right; ++column)
      Set(row, column, MakeCell(CharacterOf(canvas().at(row, column)), attribute));
  return Commit();
}

bool Document::DrawShadow(const Rect& block, std::uint8_t attribute) {
  // The shadow reaches one column right of the block and one row below it, so a block touching
  // either of those edges is refused.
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
  // The distance to move: a block whose corner is at row 2, column 3, sent to row 5, column 1,
  // gets dr 3 and dc -2.
  const int dr = row - block.top, dc = column - block.left;
  // Nothing happens in place, nor where no cell would stay on the canvas.
  const Rect to = Shifted(block, dr, dc);
  if ((dr == 0 && dc == 0) || to.bottom < 0 || to.top >= rows() || to.right < 0 || to.left >= kColumns)
    return false;
  // All the cells are read before any is written, because the target may overlap the source.
  std::vector<Cell> cells;
  for (int r = block.top; r <= block.bottom; ++r)
    for (int c = block.left; c <= block.right; ++c) cells.push_back(canvas().at(r, c));
  Begin();
  // The source is emptied before the block is laid down; the other way round, an overlapping move
  // would wipe part of what it had just placed.
  if (move) {
    for (int r = block.top; r <= block.bottom; ++r)
      for (int c = block.left; c <= block.right; ++c) Set(r, c, Empty());
  }
  // The iterator advances for cells off the canvas too. Skipping it there would shift the rest of
  // the block out of place.
  auto cell = cells.begin();
  for (int r = to.top; r <= to.bottom; ++r)
    for (int c = to.left; c <= to.right; ++c, ++cell)
      if (OnCanvas({r, c, r, c})) Set(r, c, *cell);

  // What lies wholly inside goes with the block, in its place in the
  // order, where it still fits.
  auto carried = [&](const auto& items, auto&& fits) {
    // The list's own vector type, without the const and the reference that decltype brings along.
    std::remove_const_t<std::remove_reference_t<decltype(items)>> out;
    for (const auto& item : items) {
      const bool inside = block.Contains(BlockOf(item));
      // A copy keeps the original and puts the shifted one right after it; a move keeps only the
      // shifted one, so a record that no longer fits at its new place is lost. Records partly
      // outside the block stay where they are.
      if (!inside || !move) out.push_back(item);
      if (inside && fits(Shifted(item, dr, dc))) out.push_back(Shifted(item, dr, dc));
    }
    return out;
  };
  Extras& extras = ChangeExtras();
  extras.frames = carried(extras.frames, [&](const Frame& f) { return OnCanvas(f.rect); });
  // Problem is given the canvas with the block already at its new place, so this has to follow the
  // cell writes above.
  extras.menus = carried(extras.menus, [&](const Menu& m) { return Problem(m, canvas()).empty(); });
  extras.forms = carried(extras.forms, [&](const Form& f) { return Problem(f, canvas()).empty(); });
  return Commit();
}

bool Document::Move(const Rect& block, int row, int column) { return Duplicate(block, row, column, true); }

bool Document::Copy(const Rect& block, int row, int column) { return Duplicate(block, row, column, false); }

void Document::DropWhere(const std::function<bool(const Rect&)>& gone, bool frames_too) {
  // Callers must be between Begin and Commit, so that the records dropped belong to the same step
  // as the cells changed.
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
  // A record only partly covered is kept, though some of its cells have been overwritten.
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
    // Only the character is mirrored; the colours travel with the cell unchanged.
    return MakeCell(left_right ? MirrorLeftRight(character) : MirrorUpDown(character), AttributeOf(c));
  };
  Begin();
  // Each cell and its mirror image swapped once; a middle cell mirrored in place.
  for (int row = block.top; row <= block.bottom; ++row) {
    for (int column = block.left; column <= block.right; ++column) {
      // The mirror of a column is left + right - column: in columns 10 to 14, 10 pairs with 14, 11
      // with 13, and 12 with itself.
      const int other_row = left_right ? row : block.top + block.bottom - row;
      const int other_column = left_right ? block.left + block.right - column : column;
      // Places are compared in reading order. A partner that comes earlier was swapped when the
      // loop stood on it, and a second swap would undo the first.
      if (other_row * kColumns + other_column < row * kColumns + column) continue;
      // Both cells are read before either is set, as the first Set overwrites a.
      const Cell a = canvas().at(row, column), b = canvas().at(other_row, other_column);
      Set(row, column, mirrored(b));
      if (other_row != row || other_column != column) Set(other_row, other_column, mirrored(a));
    }
  }
  // Frames are spared here because the loop below mirrors their blocks instead.
  DropWhere([&](const Rect& r) { return block.Contains(r); }, false);
  for (Frame& f : ChangeExtras().frames) {
    if (!block.Contains(f.rect)) continue;
    // A copy, since the new left comes from the old right and the new right from the old left. In
    // a block of columns 10 to 20, a frame at 12 to 15 ends up at 15 to 18.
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
  // In a block two rows high or two columns wide the bounds cross, and the loops over the inside
  // do nothing.
  const Rect inside{block.top + 1, block.left + 1, block.bottom - 1, block.right - 1};
  const std::vector<bool> behind = FramesBehind(inside);
  // The place of a cell in behind, which FramesBehind fills row by row over the same rectangle;
  // the two formulas must agree.
  auto at = [&](int row, int column) {
    return static_cast<std::size_t>((row - inside.top) * inside.width() + column - inside.left);
  };
  // What the inside holds is laid on the window's panel: what lay on its
  // commonest background takes the panel's, its blanks of the commonest
  // colour becoming the window's, the rest keeping its foreground (or
  // taking the window's where that would hide it); what lay on another
  // background keeps its colours, and frames behind the window are hidden.
  std::array<int, 16> backgrounds{};
  std::array<int, 256> blanks{};
  for (int row = inside.top; row <= inside.bottom; ++row)
    for (int column = inside.left; column <= inside.right; ++column) {
      const Cell cell = canvas().at(row, column);
      // Cells of frames that will be hidden are not counted, so they cannot sway which colours are
      // the commonest.
      if (behind[at(row, column)]) continue;
      ++backgrounds[AttributeOf(cell) >> 4];
      if (IsBlank(CharacterOf(cell))) ++blanks[AttributeOf(cell)];
    }
  // On a tie max_element takes the first, so the lowest number wins. With no blanks counted, empty
  // comes out as 0, which then matches no blank outside the frames behind.
  const auto background = std::max_element(backgrounds.begin(), backgrounds.end()) - backgrounds.begin();
  const auto empty =
      static_cast<std::uint8_t>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
  for (int row = inside.top; row <= inside.bottom; ++row)
    for (int column = inside.left; column <= inside.right; ++column) {
      const Cell cell = canvas().at(row, column);
      const std::uint8_t a = AttributeOf(cell), c = CharacterOf(cell);
      // The window's background with the cell's own foreground.
      const auto laid = static_cast<std::uint8_t>((attribute & 0xF0) | (a & 0x0F));
      if (behind[at(row, column)] || (IsBlank(c) && a == empty))
        Set(row, column, MakeCell(0x20, attribute));
      else if (a >> 4 == background)
        Set(row, column, MakeCell(c, (laid & 0x0F) == (laid >> 4 & 0x07) ? attribute : laid));
    }
  BoxCells(type, block.top, block.left, block.bottom, block.right,
           [&](int row, int column, std::uint8_t c) { Set(row, column, MakeCell(c, attribute)); });
  // Without room for the shadow the window is still made, where DrawShadow would refuse the whole
  // command.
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

// The cells of a block that frames reaching into it from outside store:
// row by row, true where one does.
std::vector<bool> Document::FramesBehind(const Rect& block) const {
  std::vector<bool> cells(static_cast<std::size_t>(block.height() * block.width()));
  // EachCellOf may reach cells outside the block, so only those inside it are marked.
  auto cover = [&](int row, int column) {
    if (block.Contains({row, column, row, column}))
      cells[static_cast<std::size_t>((row - block.top) * block.width() + column - block.left)] = true;
  };
  // For a window's inside this is the window's whole block again. A frame within it, an earlier
  // box on the very same block included, is content to keep; one that reaches beyond it is behind.
  const Rect outer{block.top - 1, block.left - 1, block.bottom + 1, block.right + 1};
  for (const Frame& f : extras_.frames)
    if (!outer.Contains(f.rect)) EachCellOf(f, cover);
  return cells;
}

// ---- menus and forms --------------------------------------------------------------------

template <typename T>
bool Document::Replace(std::vector<T> Extras::*list, std::size_t index, T item) {
  // An index equal to the size is allowed and means append, which is how AddMenu and AddForm use
  // it; a larger one is refused.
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
  // Here the size itself is refused too, as there is no item to take out.
  if (index >= (extras_.*list).size()) return false;
  Begin();
  std::vector<T>& items = ChangeExtras().*list;
  // The items after it move down by one, so an index a caller holds for a later one is out of
  // date.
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
