#include "app.h"

#include <algorithm>

#include "dialogs.h"
#include "editor.h"
#include "mox/editor/autosave.h"
#include "mox/editor/half_blocks.h"
#include "page.h"
#include "tazu.h"

namespace mox::app {

namespace {

constexpr unsigned kMonochromeSegment = 0xB000;
// Hundredths of a second.
constexpr unsigned kCaptionTime = 300, kAutosaveDelay = 100;

// What a cell outside a canvas shorter than the screen shows.
constexpr Cell kOffCanvas = 0x08B0;

// A marked cell in reverse video (black on grey where that would hide it).
std::uint8_t Marked(std::uint8_t attribute) {
  const int foreground = attribute & 0x0F, background = (attribute >> 4) & 0x07;
  const int reversed = (foreground & 0x07) << 4 | (foreground & 0x08) | background;
  return static_cast<std::uint8_t>((reversed >> 4) == (reversed & 0x07) ? 0x70 : reversed);
}

}  // namespace

unsigned Editor::Now() const { return static_cast<unsigned>(tazu::Timer(1)); }

// ---- drawing ------------------------------------------------------------------------------

void Editor::KeepInView() {
  if (cursor_.row < first_row_) first_row_ = cursor_.row;
  if (cursor_.row >= first_row_ + kScreenRows) first_row_ = cursor_.row - kScreenRows + 1;
  first_row_ = std::clamp(first_row_, 0, std::max(0, doc_.rows() - kScreenRows));
  // The status box steps out of the cursor's way.
  const int row = cursor_.row - first_row_;
  if (mode_ != Mode::status_box && InStatusBox(row, cursor_.column))
    status_top_ = status_top_ >= kScreenRows / 2 ? 0 : kScreenRows - kStatusRows;
}

StatusView Editor::Status() const {
  StatusView v;
  v.cursor_row = cursor_.row;
  v.cursor_column = cursor_.column;
  v.mouse_row = first_row_ + input_.mouse_row();
  v.mouse_column = input_.mouse_column();
  v.colour = colour_;
  v.group = group_;
  v.monochrome = monochrome_;
  v.mode = mode_ == Mode::status_box ? "MOVE BOX"
           : mode_ == Mode::place      ? (place_moves_ ? "MOVE" : "COPY")
           : mode_ == Mode::mark       ? "MARK"
           : mode_ == Mode::line       ? (line_weight_ == Arm::single ? "LINE \xC4" : "LINE \xCD")
           : mode_ == Mode::half_block ? (lower_half_ ? "HALF \xDC" : "HALF \xDF")
           : mode_ == Mode::lettering  ? font_.name
           : insert_                   ? "INS"
                                       : "";
  return v;
}

// The message line: beside the status box (above it in the screen's lower
// half, below it in the upper), on the last row when the box is hidden;
// never on the cursor's row or under the box.
int Editor::MessageRow() const {
  const int cursor = cursor_.row - first_row_;
  const int above = status_top_ - 1, below = status_top_ + kStatusRows;
  const bool low = status_top_ + kStatusRows / 2 >= kScreenRows / 2;
  // Beside the box first while it is shown, then the last row and the first.
  const int rows[] = {low ? above : below, low ? below : above, kScreenRows - 1, 0};
  for (int i = status_shown_ ? 0 : 2; i < 4; ++i) {
    const int row = rows[i];
    if (row >= 0 && row < kScreenRows && row != cursor &&
        !(status_shown_ && row >= status_top_ && row < below))
      return row;
  }
  return 0;
}

// With the box hidden, what it would say that the screen does not show (the
// mode, a symbol group other than the letters), in the screen's corner
// nearest the box's place, or the other row's when the cursor is there.
Editor::Corner Editor::CornerTag() const {
  Corner tag;
  const StatusView v = Status();
  if (status_shown_) return tag;
  if (!v.mode.empty()) tag.text = " " + v.mode + " ";
  if (group_ != SymbolGroup::standard) tag.text += " " + std::string(GroupCaption(group_)) + " ";
  if (tag.text.empty()) return tag;
  const int width = static_cast<int>(tag.text.size());
  tag.row = status_top_ + kStatusRows / 2 >= kScreenRows / 2 ? kScreenRows - 1 : 0;
  tag.column = status_left_ + kStatusColumns / 2 >= kColumns / 2 ? kColumns - width : 0;
  const int row = cursor_.row - first_row_;
  if (row == tag.row && cursor_.column >= tag.column && cursor_.column < tag.column + width)
    tag.row = kScreenRows - 1 - tag.row;
  return tag;
}

void Editor::Compose(Screen& s) const {
  for (int row = 0; row < kScreenRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      At(s, row, column) =
          first_row_ + row < doc_.rows() ? canvas().at(first_row_ + row, column) : kOffCanvas;
  auto in_view = [&](int row, int column, Cell cell) {
    if (row >= first_row_ && row < first_row_ + kScreenRows && column >= 0 && column < kColumns)
      At(s, row - first_row_, column) = cell;
  };
  if (mode_ == Mode::place) {
    for (int row = block_.top; row <= block_.bottom; ++row)
      for (int column = block_.left; column <= block_.right; ++column)
        in_view(destination_.row + row - block_.top, destination_.column + column - block_.left,
                canvas().at(row, column));
  } else if (mode_ == Mode::lettering) {
    const Lettering l = Lettered();
    for (int row = 0; row < l.rows; ++row)
      for (int column = 0; column < l.columns; ++column)
        if (l.at(row, column) && cursor_.row + row < doc_.rows())
          in_view(cursor_.row + row, cursor_.column + column, *l.at(row, column));
  } else if (mode_ == Mode::half_block) {
    in_view(cursor_.row, cursor_.column,
            WithHalfCursor(canvas().at(cursor_.row, cursor_.column), lower_half_, BrightBackgrounds()));
  } else if (mode_ == Mode::mark) {
    const Rect block = Span(anchor_.row, anchor_.column, cursor_.row, cursor_.column);
    for (int row = block.top; row <= block.bottom; ++row)
      for (int column = block.left; column <= block.right; ++column) {
        const Cell cell = canvas().at(row, column);
        in_view(row, column, MakeCell(CharacterOf(cell), Marked(AttributeOf(cell))));
      }
  }
  if (status_shown_) DrawStatusBox(s, status_top_, status_left_, Status());
  const Corner tag = CornerTag();
  if (!caption_.empty()) {
    // The text beside the corner's tag when the two share the row.
    const int row = MessageRow();
    const bool shared = !tag.text.empty() && tag.row == row;
    const int from = shared && tag.column == 0 ? static_cast<int>(tag.text.size()) + 1 : 1;
    const int to = shared && tag.column > 0 ? tag.column - 1 : kColumns - 2;
    for (int column = 0; column < kColumns; ++column) Put(s, row, column, ' ', Colours().bar);
    Text(s, row, from, caption_.substr(0, static_cast<std::size_t>(std::max(0, to - from + 1))),
         Colours().bar);
  }
  if (!tag.text.empty()) Text(s, tag.row, tag.column, tag.text, Colours().field);
}

void Editor::Draw() {
  // What a window drew over is no longer what the display knows.
  if (WindowsDrawn()) display_.Forget();
  KeepInView();
  Screen s;
  Compose(s);
  display_.Show(s);
  const Cursor shown = mode_ == Mode::place ? destination_ : cursor_;
  tazu::SetCursor(static_cast<unsigned>(std::clamp(shown.row - first_row_, 0, kScreenRows - 1)),
                  static_cast<unsigned>(shown.column));
  // Half a cell high, the cursor is drawn in the cell.
  if (mode_ == Mode::half_block)
    tazu::CursorOff();
  else
    tazu::CursorOn();
}

void Editor::Caption(const std::string& text) {
  caption_ = text;
  caption_until_ = Now() + kCaptionTime;
}

// While MOX waits: the caption goes when its time is up, unsaved work is
// put aside once the user has paused, and a file the page hands over goes
// to the run loop.
bool Editor::Idle() {
  if (offered_.empty()) offered_ = TakeOffered();
  if (!offered_.empty()) return true;
  // Nothing else to wait for (a page's): no clock read, so the machine
  // sees a program that only looks at the keyboard.
  if (!autosave_due_ && caption_.empty()) return false;
  const unsigned now = Now();
  if (autosave_due_ && now - last_change_ >= kAutosaveDelay) Autosave(now);
  if (!autosave_failure_.empty()) return true;  // to be said
  const bool gone = !caption_.empty() && now >= caption_until_;
  if (gone) caption_.clear();
  // Drawn again when the caption has gone; and once there is nothing to
  // watch for, the wait goes on without Idle, so the machine rests.
  return gone || !Watching();
}

bool Editor::Watching() const {
#ifdef __EMSCRIPTEN__
  return true;  // the files the page hands over
#else
  return autosave_due_ || !caption_.empty();
#endif
}

// ---- the run loop -------------------------------------------------------------------------

void Editor::OnEvent(const Event& e) {
  switch (e.kind) {
    case Event::Kind::key:
      OnKey(e.key);
      break;
    case Event::Kind::press:
      OnPress(std::clamp(e.row, 0, kScreenRows - 1), std::clamp(e.column, 0, kColumns - 1), e.lower);
      break;
    case Event::Kind::move:
      OnMove(std::clamp(e.row, 0, kScreenRows - 1), std::clamp(e.column, 0, kColumns - 1), e.lower);
      break;
    case Event::Kind::release:
      OnRelease();
      break;
    case Event::Kind::right_click:
      mode_ = Mode::edit;
      drag_ = Drag::none;
      break;
    case Event::Kind::none:
      break;
  }
  if (doc_.Changes() != autosaved_changes_) {
    autosave_due_ = true;
    last_change_ = Now();
  }
}

int Editor::Run(int argc, char** argv) {
  tazu::SetTextMode();
  monochrome_ = tazu::VideoSegment() == kMonochromeSegment;
  UseMonochrome(monochrome_);
  tazu::Timer(0);
  input_.Start();
  autosave_ = AutosavePath("");
  const ServedToPage served(*this);
  if (argc > 1) {
    Open(argv[1], false);
  } else {
    OfferKept();
  }
  try {
    while (!done_) {
      if (autosave_waits_ && AutosaveInTurn()) Autosave(Now());
      Draw();
      OnEvent(Watching() ? input_.Next([this] { return Idle(); }) : input_.Next());
      if (!autosave_failure_.empty()) SayAutosaveFailure();
      if (!offered_.empty()) OpenOffered();
    }
  } catch (...) {
    // The run cut short (its end, a signal): an autosave that waits its
    // turn is written now. (In a page this catch never runs, and need not:
    // in real time no autosave waits.)
    if (autosave_waits_) Autosave(last_change_, true);
    throw;
  }
  tazu::Cls(0x07, 0, 0, kScreenRows - 1, kColumns - 1);
  tazu::SetCursor(0, 0);
  tazu::SetBlink(1);
  return status_;
}

int EditorMain(int argc, char** argv) {
  Editor editor;
  return editor.Run(argc, argv);
}

}  // namespace mox::app
