// The editing mode's commands: writing, moving the cursor, colours, the
// status box; and the mouse, in every mode.
#include <algorithm>
#include <cstdlib>

#include "dialogs.h"
#include "editor.h"
#include "help.h"
#include "tazu.h"

namespace mox::app {

// ---- writing ------------------------------------------------------------------------------

void Editor::TypeCharacter(std::uint8_t character) {
  // Overwriting needs no such test. The refusal is looked for before Type, so a refused character
  // leaves design and cursor as they were.
  if (insert_) {
    const std::string refusal = InsertRefusal(doc_, cursor_);
    if (!refusal.empty()) {
      Beep();
      return Caption(refusal);
    }
  }
  cursor_ = Type(doc_, cursor_, character, colour_, insert_);
}

// Printable keys write, in symbol mode the symbol under the letter.
void Editor::TypeKey(unsigned key) {
  TypeCharacter(SymbolFor(group_, static_cast<std::uint8_t>(key & 0xFF)));
}

void Editor::MoveCursor(unsigned key) {
  Motion m;
  switch (key) {
    case tazu::KeyUp:
      m = Motion::up;
      break;
    case tazu::KeyDown:
      m = Motion::down;
      break;
    case tazu::KeyLeft:
      m = Motion::left;
      break;
    case tazu::KeyRight:
      m = Motion::right;
      break;
    case tazu::KeyHome:
      m = Motion::home;
      break;
    case tazu::KeyEnd:
      m = Motion::end;
      break;
    case tazu::KeyPgUp:
      m = Motion::page_up;
      break;
    case tazu::KeyPgDn:
      m = Motion::page_down;
      break;
    case tazu::KeyEnter:
      m = Motion::enter;
      break;
    // Any other key leaves the cursor where it is.
    default:
      return;
  }
  cursor_ = Moved(cursor_, m, canvas());
}

// Stops are eight columns apart, and a cursor on a stop goes on to the next: 5 goes to 8, 8 to 16.
// From 77 the sum is 80, held at the last column.
void Editor::NextTabStop() { cursor_.column = std::min(kColumns - 1, (cursor_.column / 8 + 1) * 8); }

void Editor::Delete() { doc_.Delete(cursor_.row, cursor_.column, insert_); }

void Editor::DeleteBefore() { cursor_ = Backspace(doc_, cursor_, insert_); }

void Editor::InsertOrOverwrite() { insert_ = !insert_; }

void Editor::NextSymbolGroup() {
  group_ = NextGroup(group_);
  Caption(GroupCaption(group_));
}

void Editor::CharacterTable() {
  // The last character picked is kept in character_, where the table opens the next time. Redraw
  // follows a cancelled pick too, as the table is still on the screen.
  if (PickCharacter(input_, display_, colour_, &character_)) TypeCharacter(character_);
  Redraw();
}

void Editor::Undo() { Did(doc_.Undo()); }

void Editor::Redo() { Did(doc_.Redo()); }

// ---- colours ------------------------------------------------------------------------------

void Editor::ColourChart() {
  // The result can be ignored: the chart changes colour_ only when a choice is accepted.
  PickColour(input_, display_, &colour_, blink_);
  Redraw();
}

void Editor::PickUpColour() { colour_ = AttributeOf(canvas().at(cursor_.row, cursor_.column)); }

// The mask wraps the foreground from 15 to 0, so 1Fh becomes 10h.
void Editor::NextForeground() { colour_ = WithForeground(colour_, (colour_ + 1) & 15); }

// Goes through all sixteen values, so the step from 7 to 8 sets bit 7, which shows as blinking or
// as a bright background depending on blink_.
void Editor::NextBackground() { colour_ = WithBackground(colour_, ((colour_ >> 4) + 1) & 15); }

void Editor::BrightOnOff() { colour_ = ToggleBright(colour_); }

void Editor::BlinkOnOff() { colour_ = ToggleBlink(colour_); }

void Editor::BlinkOrBright() {
  blink_ = !blink_;
  tazu::SetBlink(blink_);
  Info info = doc_.design().info;
  // The design stores the opposite of blink_. The member, the adapter's setting and the design's
  // info are changed together here so that they agree.
  info.ice = !blink_;
  doc_.SetInfo(info);
  Caption(blink_ ? "Bit 7 blinks" : "Bright backgrounds");
}

void Editor::BackgroundColour() {
  int colour;
  // `colour` has no value when the user gives up, so it must not be read before this return.
  if (!PickBackground(input_, &colour)) return;
  // The current colour follows when it was on the empty screen's background, as the cells do.
  if ((colour_ & 0xF0) == (doc_.extras().background & 0xF0)) colour_ = WithBackground(colour_, colour);
  // Comes last because the test above needs the old background.
  doc_.SetBackground(colour);
}

// ---- the status box, the canvas, help -----------------------------------------------------

void Editor::StatusBoxOnOff() { status_shown_ = !status_shown_; }

void Editor::MoveStatusBox() {
  // A hidden box can't be moved, so the mode stays as it is.
  if (status_shown_) mode_ = Mode::status_box;
}

// Each step is held so that the whole box stays on the screen.
void Editor::NudgeStatusBox(unsigned key) {
  switch (key) {
    case tazu::KeyUp:
      status_top_ = std::max(0, status_top_ - 1);
      break;
    case tazu::KeyDown:
      status_top_ = std::min(kScreenRows - kStatusRows, status_top_ + 1);
      break;
    case tazu::KeyLeft:
      status_left_ = std::max(0, status_left_ - 1);
      break;
    case tazu::KeyRight:
      status_left_ = std::min(kColumns - kStatusColumns, status_left_ + 1);
      break;
    default:
      break;
  }
}

void Editor::BackToEditing() { mode_ = Mode::edit; }

void Editor::SetRows() {
  std::vector<Entry> entries = {
      {"Rows", std::to_string(doc_.rows()), 4, tazu::FieldNumber, "1 to 1000; the view scrolls"}};
  if (!Dialog(input_, "Canvas", entries)) return;
  const int rows = std::atoi(entries[0].value.c_str());
  // The field takes four digits, so 0 and 9999 can be typed; an empty one reads as 0 and is
  // refused here as well.
  if (rows < 1 || rows > kMostRows) return Message(input_, "A design has 1 to 1000 rows", true);
  doc_.Resize(rows);
  // A shorter canvas may end above the cursor: on row 99, a cut to 50 rows moves it to row 49.
  cursor_.row = std::min(cursor_.row, rows - 1);
}

void Editor::ShowHelp() {
  Help(input_, display_);
  Redraw();
}

// ---- the mouse ----------------------------------------------------------------------------

bool Editor::InStatusBox(int row, int column) const {
  return status_shown_ && row >= status_top_ && row < status_top_ + kStatusRows && column >= status_left_ &&
         column < status_left_ + kStatusColumns;
}

void Editor::OnStatusBoxClick(int row, int column) {
  // From here on positions are relative to the box, so the tests hold wherever it has been moved.
  const int r = row - status_top_, c = column - status_left_;
  // Row 2 holds the 52 letters and row 3 the current group's symbols below them, so one index
  // serves both and a click writes what it points at.
  if ((r == 2 || r == 3) && c >= kStatusLetters && c < kStatusLetters + 52) {
    const char* from = r == 2 ? kLetters : SymbolsOf(group_);
    return TypeCharacter(static_cast<std::uint8_t>(from[c - kStatusLetters]));
  }
  // Icons and key names go through OnKey, so a click does just what the key does.
  if (r == 3 && c == kStatusGroupIcon) return OnKey(tazu::KeyF3);
  if ((r == 2 || r == 3) && c == kStatusMarkIcon) return Mark();
  if (r == 1 && c >= kStatusHelpKey && c < kStatusHelpKey + 7) return OnKey(tazu::KeyF1);
  if (r == 1 && c >= kStatusMenuKey && c < kStatusMenuKey + 7) return OnKey(tazu::KeyF2);
  if (r == 1 && c >= kStatusQuitKey && c < kStatusQuitKey + 8) return OnKey(tazu::KeyEsc);
  // Anywhere else the box is taken hold of, to be dragged.
  drag_ = Drag::box;
  // Where in the box it was gripped. OnMove subtracts this from the pointer, so the box doesn't
  // jump: gripped at its row 1 and dragged to screen row 11, its top goes to 10.
  grab_row_ = r, grab_column_ = c;
}

void Editor::OnPress(int row, int column, bool lower) {
  if (mode_ == Mode::status_box) mode_ = Mode::edit;
  // The box lies over the canvas, so it is tried before the position is taken as a cell of the
  // design.
  if (InStatusBox(row, column)) return OnStatusBoxClick(row, column);
  // Screen rows become design rows by adding the first row in view: row 5 with first_row_ 30 is
  // row 35. A press below the design counts as its last row.
  const Cursor at{std::min(first_row_ + row, doc_.rows() - 1), column};
  if (mode_ == Mode::place) {
    destination_ = at;
    return Place();
  }
  // Painting half blocks: the half under the pointer, then each the drag passes.
  if (mode_ == Mode::half_block) {
    cursor_ = at;
    lower_half_ = lower;
    drag_ = Drag::paint;
    return PaintHalf();
  }
  mode_ = Mode::edit;
  cursor_ = at;
  // The press only places the cursor; the cell is remembered as the anchor in case a drag turns it
  // into a mark.
  pressed_at_ = at;
  drag_ = Drag::mark;
}

void Editor::OnMove(int row, int column, bool lower) {
  if (drag_ == Drag::paint && mode_ == Mode::half_block && input_.left_down()) {
    cursor_ = {std::min(first_row_ + row, doc_.rows() - 1), column};
    lower_half_ = lower;
    return PaintHalf();
  }
  if (drag_ == Drag::box) {
    status_top_ = std::clamp(row - grab_row_, 0, kScreenRows - kStatusRows);
    status_left_ = std::clamp(column - grab_column_, 0, kColumns - kStatusColumns);
    return;
  }
  const Cursor at{std::min(first_row_ + row, doc_.rows() - 1), column};
  // The block's destination follows the pointer with no button held; the next press places it.
  if (mode_ == Mode::place) {
    destination_ = at;
    return;
  }
  if (drag_ == Drag::mark && input_.left_down()) {
    // Movement inside the pressed cell doesn't start a mark, so a plain click stays a click. Once
    // marking, going back to that cell does count and shrinks the mark to it.
    if (mode_ != Mode::mark && at == pressed_at_) return;
    mode_ = Mode::mark;
    anchor_ = pressed_at_;
    cursor_ = at;
  }
}

void Editor::OnRelease() {
  const Drag drag = drag_;
  drag_ = Drag::none;
  // The mode is mark only if the pointer left the pressed cell, so releasing after a plain click
  // leaves the editing mode on.
  if (drag == Drag::mark && mode_ == Mode::mark) EndMark();
}

}  // namespace mox::app
