// The one dialog routine: labelled fields edited in a window, and the list
// a dialog may offer under them, every key alike in every dialog and said
// on the hint line.
#include <algorithm>

#include "dialogs.h"
#include "tazu.h"

namespace mox::app {

namespace {

// The bottom row is kept for the hints, and the window is centred in the rows above it.
constexpr int kHintRow = kScreenRows - 1;
// A longer list scrolls within these rows.
constexpr int kMostPicksShown = 12;

// Space, apostrophe, hyphen and full stop count as letters, so names of several words can be
// typed. The byte must be unsigned, or the comparisons with 80h and above would fail.
bool Letter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0x9A) ||
         (c >= 0xA0 && c <= 0xA5) || c == 0xE1 || c == ' ' || c == '\'' || c == '-' || c == '.';
}

// What a field of a kind takes, as the library's Fields has it.
bool Takes(unsigned kind, unsigned char c) {
  // A kind that is neither letters nor digits takes 20h to FEh, which leaves out control
  // characters and FFh.
  switch (kind) {
    case tazu::FieldLetter:
      return Letter(c);
    case tazu::FieldNumber:
      return c >= '0' && c <= '9';
    default:
      return c >= 0x20 && c <= 0xFE;
  }
}

// Exactly `width` characters, cut or filled with spaces: "abc" in 5 is "abc" and two spaces. The
// filling wipes what a longer text left on the screen.
std::string Fitted(const std::string& text, std::size_t width) {
  std::string out = text.substr(0, std::min(text.size(), width));
  out.resize(width, ' ');
  return out;
}

// One dialog while it is open. The focus is either in a field (at_) or in the list (list_at_ of 0
// or more). Run draws, waits for one event and hands it to OnKey or OnMouse, whose result ends the
// loop or lets it go on. The caller's entries are edited in place.
class Form {
 public:
  Form(Input& input, const std::string& title, std::vector<Entry>& entries, Picks* picks)
      : input_(input), title_(title), entries_(entries), picks_(picks) {
    for (Entry& e : entries_) {
      // Values are cut to their field's length first, as typing relies on no value being longer
      // than that.
      if (e.value.size() > static_cast<std::size_t>(e.length))
        e.value.resize(static_cast<std::size_t>(e.length));
      label_ = std::max(label_, static_cast<int>(e.label.size()));
      field_ = std::max(field_, e.length);
      help_ = std::max(help_, static_cast<int>(e.help.size()));
    }
    // The widest of the label with its field, the help, the title and the list's items sets the
    // inner width. It is then held to the screen, less four columns for the frame and a space on
    // each side.
    int inner = std::max({label_ + 1 + field_, help_, static_cast<int>(title.size()) + 4});
    if (picks_)
      for (const std::string& item : picks_->items)
        inner = std::max(inner, static_cast<int>(item.size()) + 2);
    inner = std::min(inner, kColumns - 4);
    width_ = inner + 4;
    // An empty list still gets one row, where Draw says that there is none.
    list_rows_ = picks_ ? std::clamp(static_cast<int>(picks_->items.size()), 1, kMostPicksShown) : 0;
    const int below = 1 + (picks_ ? list_rows_ + 1 : 0);  // the help row, the list and its rule
    // What is left for fields after the frame's two rows, the hint line and the rows below. On 25
    // rows without a list that is 25 - 3 - 1 = 21; further entries scroll.
    shown_ = std::min(static_cast<int>(entries_.size()), kScreenRows - 3 - below);
    const int height = 2 + shown_ + below;
    left_ = (kColumns - width_) / 2;
    top_ = std::max(0, (kScreenRows - 1 - height) / 2);
    bottom_ = top_ + height - 1;
    cursor_ = entries_.empty() ? 0 : entries_[0].value.size();
  }

  bool Run() {
    // Without entries there is nothing to ask, so it counts as accepted and no window opens. The
    // code after this may therefore use the current entry freely.
    if (entries_.empty()) return true;
    Window(Colours().window, top_, left_, bottom_, left_ + width_ - 1, title_);
    for (;;) {
      Draw();
      const Event e = input_.Next();
      int result = -1;
      if (e.kind == Event::Kind::key)
        result = OnKey(e.key);
      else
        result = OnMouse(e);
      if (result >= 0) {
        tazu::CursorOff();
        return result == 1;
      }
    }
  }

 private:
  Entry& Current() { return entries_[at_]; }
  bool InList() const { return list_at_ >= 0; }
  bool Last() const { return at_ + 1 == entries_.size(); }
  // Past the frame, a space, the widest label and one more space, so the fields line up.
  int FieldColumn() const { return left_ + 3 + label_; }
  // A field's bar as wide as it is, or as the window leaves room for.
  int BarWidth(const Entry& e) const { return std::min(e.length, left_ + width_ - 2 - FieldColumn()); }
  // The first field is a row below the top, and the rule takes the row after the last one shown.
  int ListTop() const { return top_ + 2 + shown_; }

  // Leaves the list and goes to a field. The cursor is held to the value's length, so the default
  // puts it at the end. The view scrolls just far enough: with 5 shown from 0, field 5 makes the
  // first shown 5 + 1 - 5 = 1.
  void Go(std::size_t field, std::size_t cursor = std::string::npos) {
    at_ = field, list_at_ = -1;
    cursor_ = std::min(cursor, Current().value.size());
    if (at_ < first_) first_ = at_;
    if (at_ >= first_ + static_cast<std::size_t>(shown_)) first_ = at_ + 1 - static_cast<std::size_t>(shown_);
  }
  // Puts the bar on an item and copies its text, cut to fit, into the first entry, whose value is
  // what the caller gets. What was typed there is lost.
  void Pick(int item) {
    list_at_ = item;
    entries_[0].value =
        picks_->items[static_cast<std::size_t>(item)].substr(0, static_cast<std::size_t>(entries_[0].length));
    if (list_at_ < list_first_) list_first_ = list_at_;
    if (list_at_ >= list_first_ + list_rows_) list_first_ = list_at_ + 1 - list_rows_;
  }

  // 1: accepted, 0: given up, -1: go on.
  int OnKey(unsigned key) {
    // A message lasts until the next key.
    said_.clear();
    // These two come before the list's keys, so they mean the same in the fields and in the list.
    if (key == tazu::KeyF10) return 1;
    if (key == tazu::KeyEsc) return 0;
    if (InList()) return OnListKey(key);
    Entry& e = Current();
    const std::size_t length = e.value.size();
    switch (key) {
      case tazu::KeyEnter:
        if (Last()) return 1;
        Go(at_ + 1);
        return -1;
      case tazu::KeyTab:
        // In a field that can complete, Tab does not move on. A completion that changes nothing
        // beeps, and a longer one is cut to the field.
        if (e.complete) {
          const std::string completed = e.complete(e.value);
          if (completed == e.value) Beep();
          e.value = completed.substr(0, static_cast<std::size_t>(e.length));
          cursor_ = e.value.size();
          return -1;
        }
        Go((at_ + 1) % entries_.size());
        return -1;
      case tazu::KeyDown:
        // Down enters the list from the last field if it has items; otherwise it wraps round to
        // the first field.
        if (Last() && picks_ && !picks_->items.empty()) {
          Pick(0);
          return -1;
        }
        Go((at_ + 1) % entries_.size());
        return -1;
      case tazu::KeyShiftTab:
      case tazu::KeyUp:
        // The size is added before 1 is taken off because the index is unsigned: from field 0 of
        // 3, (0 + 3 - 1) % 3 is 2.
        Go((at_ + entries_.size() - 1) % entries_.size());
        return -1;
      case tazu::KeyPgUp:
        Go(0);
        return -1;
      case tazu::KeyPgDn:
        Go(entries_.size() - 1);
        return -1;
      case tazu::KeyLeft:
        if (cursor_ > 0) --cursor_;
        return -1;
      case tazu::KeyRight:
        if (cursor_ < length) ++cursor_;
        return -1;
      case tazu::KeyHome:
        cursor_ = 0;
        return -1;
      case tazu::KeyEnd:
        cursor_ = length;
        return -1;
      case tazu::KeyBackspace:
        if (cursor_ == 0) return -1;
        // Backspace is a step left and then Del, which erases the character now under the cursor.
        // At the start of the value it has already returned.
        --cursor_;
        [[fallthrough]];
      case tazu::KeyDel:
        if (cursor_ < length) e.value.erase(cursor_, 1);
        return -1;
      default:
        break;
    }
    const auto character = static_cast<unsigned char>(key & 0xFF);
    // Keys without a character have a low byte under 20h and end here too, as do characters of the
    // wrong kind and typing into a full field.
    if (character < 0x20 || !Takes(e.kind, character) || length >= static_cast<std::size_t>(e.length)) {
      Beep();
      return -1;
    }
    e.value.insert(cursor_++, 1, static_cast<char>(character));
    return -1;
  }

  // Runs just while an item is under the bar, so the list is not empty here. Up from the first
  // item leads back to the last field; Down stops at the last item.
  int OnListKey(unsigned key) {
    const int count = static_cast<int>(picks_->items.size());
    switch (key) {
      case tazu::KeyEnter:
        return 1;
      case tazu::KeyUp:
        if (list_at_ == 0) {
          Go(entries_.size() - 1);
        } else {
          Pick(list_at_ - 1);
        }
        return -1;
      case tazu::KeyDown:
        Pick(std::min(list_at_ + 1, count - 1));
        return -1;
      case tazu::KeyPgUp:
      case tazu::KeyHome:
        // A page is the number of rows shown, held at the list's ends. With 12 rows, PgUp from
        // item 5 goes to item 0.
        Pick(key == tazu::KeyHome ? 0 : std::max(0, list_at_ - list_rows_));
        return -1;
      case tazu::KeyPgDn:
      case tazu::KeyEnd:
        Pick(key == tazu::KeyEnd ? count - 1 : std::min(count - 1, list_at_ + list_rows_));
        return -1;
      case tazu::KeyDel:
        Remove();
        return -1;
      case tazu::KeyTab:
      case tazu::KeyShiftTab:
        Go(0);
        return -1;
      default:
        break;
    }
    // Typing goes to the field again, at the end of the name picked.
    Go(0);
    // Go has left the list, so OnKey treats the key as a field's and does not come back here.
    // Backspace thus takes the last letter off the picked name.
    return OnKey(key);
  }

  // The item under the bar removed once the user says Y on the hint line.
  void Remove() {
    // A copy, since the item is erased from the list below.
    const std::string item = picks_->items[static_cast<std::size_t>(list_at_)];
    Hint("Delete " + item + "? (Y/N)", Colours().error);
    if (AnswerYesNo(input_, true) != 'y') return;
    std::string error;
    // The caller's remove does the deleting, and the list drops the item just when it reports
    // success. Without such a function, or without an error text from it, the general message is
    // shown.
    if (!picks_->remove || !picks_->remove(item, &error)) {
      said_ = error.empty() ? "Cannot delete " + item : error;
      return;
    }
    said_ = "Deleted " + item;
    picks_->items.erase(picks_->items.begin() + list_at_);
    if (picks_->items.empty()) {
      entries_[0].value.clear();
      // The last item is gone, so the focus must leave the list before anything uses its index.
      return Go(0);
    }
    // The bar stays on the same row, now the next item, or moves up if the last one was deleted.
    // The line after pulls the view back so that no row is left empty: 13 items in 12 rows, cut to
    // 12, start at 0 again.
    Pick(std::min(list_at_, static_cast<int>(picks_->items.size()) - 1));
    list_first_ = std::min(list_first_, std::max(0, static_cast<int>(picks_->items.size()) - list_rows_));
  }

  // Returns the same codes as OnKey. The right button gives up anywhere, and events on the frame's
  // sides or beyond them do nothing.
  int OnMouse(const Event& e) {
    if (e.kind == Event::Kind::right_click) return 0;
    if (e.kind != Event::Kind::press && e.kind != Event::Kind::release) return -1;
    const int row = e.row, column = e.column;
    if (column <= left_ || column >= left_ + width_ - 1) return -1;
    const int field = row - (top_ + 1);
    if (field >= 0 && field < shown_ && e.kind == Event::Kind::release) {
      const std::size_t i = first_ + static_cast<std::size_t>(field);
      // Negative when the label was clicked, which puts the cursor at the end of the value; past
      // the end, Go holds it there too.
      const int at = column - FieldColumn();
      Go(i, at < 0 ? std::string::npos : static_cast<std::size_t>(at));
      return -1;
    }
    const int item = list_first_ + row - ListTop();
    if (picks_ && row >= ListTop() && row < ListTop() + list_rows_ &&
        item < static_cast<int>(picks_->items.size())) {
      // As in a menu: pressed picks it, released on it takes it.
      const bool again = list_at_ == item;
      // The press moves the bar here, so the release on the same item finds it picked and accepts.
      // A release on another item just picks that one.
      Pick(item);
      if (e.kind == Event::Kind::release && again) return 1;
    }
    return -1;
  }

  void Hint(const std::string& text, std::uint8_t attribute) {
    tazu::WriteScreen(attribute, kHintRow, 0, Fitted(" " + text, kColumns).c_str());
  }

  void Draw() {
    const std::uint8_t window = Colours().window, field = Colours().field;
    const int inner = width_ - 4;
    for (int i = 0; i < shown_; ++i) {
      const Entry& e = entries_[first_ + static_cast<std::size_t>(i)];
      const int row = top_ + 1 + i;
      tazu::WriteScreen(window, row, left_ + 2,
                        Fitted(e.label, static_cast<std::size_t>(label_ + 1)).c_str());
      tazu::WriteScreen(field, row, FieldColumn(),
                        Fitted(e.value, static_cast<std::size_t>(BarWidth(e))).c_str());
      // Bars differ in width, so the rest of the row is blanked; after scrolling, a wider bar may
      // have stood there.
      const int after = FieldColumn() + BarWidth(e);
      if (after < left_ + width_ - 2) tazu::WriteChar(window, row, after, left_ + width_ - 2 - after, ' ');
    }
    // Arrows on the right edge where fields lie above or below those shown.
    const int edge = left_ + width_ - 1;
    tazu::WriteChar(window, top_ + 1, edge, 1, first_ > 0 ? 0x18 : 0xBA);
    tazu::WriteChar(window, top_ + shown_, edge, 1,
                    first_ + static_cast<std::size_t>(shown_) < entries_.size() ? 0x19 : 0xBA);
    if (picks_) {
      // A rule across, joined to the window's double sides.
      tazu::WriteChar(window, ListTop() - 1, left_, 1, 0xC7);
      tazu::WriteChar(window, ListTop() - 1, left_ + 1, width_ - 2, 0xC4);
      tazu::WriteChar(window, ListTop() - 1, left_ + width_ - 1, 1, 0xB6);
      for (int i = 0; i < list_rows_; ++i) {
        const int item = list_first_ + i;
        const bool any = item < static_cast<int>(picks_->items.size());
        const std::string text = any      ? picks_->items[static_cast<std::size_t>(item)]
                                 : i == 0 ? "(none here)"
                                          : "";
        tazu::WriteScreen(item == list_at_ ? Colours().bar : window, ListTop() + i, left_ + 1,
                          Fitted(" " + text, static_cast<std::size_t>(width_ - 2)).c_str());
      }
    }
    // In the list its own help takes the field's place on the row above the bottom edge.
    const std::string& help = InList() ? picks_->help : Current().help;
    tazu::WriteScreen(Colours().key, bottom_ - 1, left_ + 2,
                      Fitted(help, static_cast<std::size_t>(inner)).c_str());
    // The hint line: what the keys do where the user is.
    std::string hint = InList() ? "Enter or a click: take it   Del: delete it"
                       : Last() ? "Enter or F10: accept"
                                : "Enter: next field   F10: accept";
    if (!InList() && Current().complete) hint += "   Tab: complete";
    if (!InList() && Last() && picks_ && !picks_->items.empty()) hint += "   Down: the list";
    hint += "   Esc: cancel";
    // The message stands before the keys, as the line is cut at the screen's width and its start
    // must be seen.
    if (!said_.empty()) hint = said_ + "   " + hint;
    Hint(hint, Colours().bar);
    if (InList()) {
      tazu::CursorOff();
    } else {
      const int row = top_ + 1 + static_cast<int>(at_ - first_);
      // The cursor is held to the column just after the bar, where it stands when a full field is
      // at its end.
      const int column = FieldColumn() + std::min(static_cast<int>(cursor_), BarWidth(Current()));
      tazu::SetCursor(static_cast<unsigned>(row), static_cast<unsigned>(column));
      tazu::CursorOn();
    }
  }

  Input& input_;
  const std::string& title_;
  std::vector<Entry>& entries_;
  Picks* picks_;
  int label_ = 0, field_ = 0, help_ = 0, width_ = 0, shown_ = 0, list_rows_ = 0;
  int top_ = 0, left_ = 0, bottom_ = 0;
  std::size_t at_ = 0, first_ = 0, cursor_ = 0;  // the field edited, the first shown, where typing goes
  int list_at_ = -1, list_first_ = 0;            // the item under the bar (-1: in the fields)
  std::string said_;                             // a word for the hint line, once
};

}  // namespace

// The entries hold what was typed even when this returns false, so a caller must not use them
// after the user gave up. A null picks means a dialog without a list.
bool Dialog(Input& input, const std::string& title, std::vector<Entry>& entries, Picks* picks) {
  Form form(input, title, entries, picks);
  const bool accepted = form.Run();
  input.Settle();
  return accepted;
}

}  // namespace mox::app
