#include "app.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs.h"
#include "mox/editor/autosave.h"
#include "mox/editor/codegen.h"
#include "mox/editor/cursor.h"
#include "mox/editor/sidefile.h"
#include "mox/editor/status_box.h"
#include "mox/formats/files.h"
#include "screen.h"
#include "tazu.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// In a page a file written is also handed to the page, which offers it
// as a download.
EM_JS(void, mox_offer_download, (const char* path), {
  var name = UTF8ToString(path);
  if (Module['onDownload']) Module['onDownload'](name.split('/').pop(), FS.readFile(name));
});
#endif

namespace mox::app {

namespace {

// Keys a BIOS gives that tazu.h has no name for.
constexpr unsigned kAltB = 0x3000, kAltI = 0x1700, kAltK = 0x2500, kAltM = 0x3200, kAltS = 0x1F00;
constexpr unsigned kCtrlY = 0x1519, kCtrlZ = 0x2C1A;
constexpr unsigned kMonochromeSegment = 0xB000;
// Hundredths of a second.
constexpr unsigned kCaptionTime = 200, kAutosaveDelay = 100;

// What a cell outside a canvas shorter than the screen shows.
constexpr Cell kOffCanvas = 0x08B0;

// The menu or form made of that block; the list's size when there is none.
template <typename T>
std::size_t IndexOf(const std::vector<T>& items, const Rect& block) {
  std::size_t i = 0;
  while (i < items.size() && !(items[i].block == block)) ++i;
  return i;
}

// A marked cell in reverse video (black on grey where that would hide it).
std::uint8_t Marked(std::uint8_t attribute) {
  const int foreground = attribute & 0x0F, background = (attribute >> 4) & 0x07;
  const int reversed = (foreground & 0x07) << 4 | (foreground & 0x08) | background;
  return static_cast<std::uint8_t>((reversed >> 4) == (reversed & 0x07) ? 0x70 : reversed);
}

void OfferDownload(const std::string& path) {
#ifdef __EMSCRIPTEN__
  mox_offer_download(path.c_str());
#else
  (void)path;
#endif
}

std::string BaseName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with its ending replaced: "art/menu.bin" and ".c" give "art/menu.c".
std::string WithEnding(const std::string& path, const std::string& ending) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find('.', start);
  return (dot == std::string::npos ? path : path.substr(0, dot)) + ending;
}

class Editor {
 public:
  int Run(int argc, char** argv);

 private:
  // ---- drawing ----
  void Draw();
  void Compose(Screen& s) const;
  void KeepInView();
  StatusView Status() const;
  void Caption(const std::string& text);
  bool Idle();
  void Redraw() { display_.Forget(); }

  // ---- input ----
  void OnEvent(const Event& e);
  void OnKey(unsigned key);
  bool Motion(unsigned key, Cursor* cursor) const;
  void OnPress(int row, int column);
  void OnMove(int row, int column);
  void OnRelease();
  bool InStatusBox(int row, int column) const;
  void OnStatusBoxClick(int row, int column);
  void TypeCharacter(std::uint8_t character);

  // ---- blocks ----
  void StartMark(Cursor at);
  void EndMark();
  void BlockMenu(const Rect& block);
  void Placing(unsigned key);
  void Place();
  bool AskBoxType(const std::string& title, int* type);
  void MakeMenu(const Rect& block);
  void MakeForm(const Rect& block);
  void TryOut(const Rect* block);

  // ---- files ----
  void MainMenu();
  bool Save(const std::string& path);
  bool SaveAs();
  bool SaveOrAsk();  // true when it is fine to drop the design
  void Load();
  void Open(const std::string& path, bool told);
  void OfferKept();
  void New();
  void GenerateCode();
  void Autosave();
  void SetRows();
  bool Quit();

  void Did(bool changed) {
    if (!changed) Beep();
  }
  std::string ShownName() const { return path_.empty() ? "untitled" : BaseName(path_); }
  unsigned Now() const { return static_cast<unsigned>(tazu::Timer(1)); }
  const Canvas& canvas() const { return doc_.canvas(); }

  Document doc_;
  std::string path_, autosave_;
  std::size_t autosaved_changes_ = 0;
  unsigned last_change_ = 0;
  bool autosave_due_ = false;

  Cursor cursor_;
  int first_row_ = 0;
  bool insert_ = false, blink_ = true, monochrome_ = false;
  std::uint8_t colour_ = 0x07, character_ = 0xDB;
  SymbolGroup group_ = SymbolGroup::standard;

  bool status_shown_ = true;
  int status_top_ = kScreenRows - kStatusRows, status_left_ = 0;
  bool moving_box_ = false;
  std::string caption_;
  unsigned caption_until_ = 0;

  // The block being marked (from anchor_ to the cursor), then placed.
  bool marking_ = false;
  Cursor anchor_;
  bool placing_ = false, place_moves_ = false;
  Rect source_;
  Cursor destination_;

  // What the left button is dragging.
  enum class Drag { none, mark, box } drag_ = Drag::none;
  Cursor pressed_at_;
  int grab_row_ = 0, grab_column_ = 0;

  Display display_;
  Input input_;
  bool done_ = false;
};

// ---- drawing ------------------------------------------------------------------------------

void Editor::KeepInView() {
  if (cursor_.row < first_row_) first_row_ = cursor_.row;
  if (cursor_.row >= first_row_ + kScreenRows) first_row_ = cursor_.row - kScreenRows + 1;
  first_row_ = std::clamp(first_row_, 0, std::max(0, doc_.rows() - kScreenRows));
  // The status box steps out of the cursor's way.
  const int row = cursor_.row - first_row_;
  if (status_shown_ && !moving_box_ && row >= status_top_ && row < status_top_ + kStatusRows &&
      cursor_.column >= status_left_ && cursor_.column < status_left_ + kStatusColumns)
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
  v.mode = moving_box_ ? "MOVE BOX"
           : placing_  ? (place_moves_ ? "MOVE" : "COPY")
           : marking_  ? "MARK"
           : insert_   ? "INS"
                       : "";
  v.caption = caption_;
  return v;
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
  if (placing_) {
    for (int row = source_.top; row <= source_.bottom; ++row)
      for (int column = source_.left; column <= source_.right; ++column)
        in_view(destination_.row + row - source_.top, destination_.column + column - source_.left,
                canvas().at(row, column));
  } else if (marking_) {
    const Rect block = Span(anchor_.row, anchor_.column, cursor_.row, cursor_.column);
    for (int row = block.top; row <= block.bottom; ++row)
      for (int column = block.left; column <= block.right; ++column) {
        const Cell cell = canvas().at(row, column);
        in_view(row, column, MakeCell(CharacterOf(cell), Marked(AttributeOf(cell))));
      }
  }
  if (status_shown_) DrawStatusBox(s, status_top_, status_left_, Status());
}

void Editor::Draw() {
  KeepInView();
  Screen s;
  Compose(s);
  display_.Show(s);
  const Cursor shown = placing_ ? destination_ : cursor_;
  tazu::SetCursor(static_cast<unsigned>(std::clamp(shown.row - first_row_, 0, kScreenRows - 1)),
                  static_cast<unsigned>(shown.column));
  tazu::CursorOn();
}

void Editor::Caption(const std::string& text) {
  caption_ = text;
  caption_until_ = Now() + kCaptionTime;
}

// While MOX waits: the caption goes when its time is up, and unsaved work
// is put aside once the user has paused.
bool Editor::Idle() {
  // Nothing to wait for: no clock read, so the machine sees a program that
  // only looks at the keyboard and lets the processor rest.
  if (!autosave_due_ && caption_.empty()) return false;
  const unsigned now = Now();
  if (autosave_due_ && now - last_change_ >= kAutosaveDelay) Autosave();
  if (!caption_.empty() && now >= caption_until_) {
    caption_.clear();
    return true;
  }
  return false;
}

void Editor::Autosave() {
  autosave_due_ = false;
  autosaved_changes_ = doc_.Changes();
  if (autosave_.empty()) return;
  if (!doc_.Modified()) {
    RemoveAutosave(autosave_);
    return;
  }
  std::string error;
  // A failure here is not the user's to answer: the next pause tries again.
  if (!WriteAutosave(autosave_, doc_, &error)) autosave_due_ = true, last_change_ = Now();
}

// ---- input --------------------------------------------------------------------------------

void Editor::OnEvent(const Event& e) {
  switch (e.kind) {
    case Event::Kind::key:
      OnKey(e.key);
      break;
    case Event::Kind::press:
      OnPress(std::clamp(e.row, 0, kScreenRows - 1), std::clamp(e.column, 0, kColumns - 1));
      break;
    case Event::Kind::move:
      OnMove(std::clamp(e.row, 0, kScreenRows - 1), std::clamp(e.column, 0, kColumns - 1));
      break;
    case Event::Kind::release:
      OnRelease();
      break;
    case Event::Kind::right_click:
      marking_ = placing_ = moving_box_ = false;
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

bool Editor::Motion(unsigned key, Cursor* cursor) const {
  mox::Motion m;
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
    default:
      return false;
  }
  *cursor = Moved(*cursor, m, canvas());
  return true;
}

void Editor::TypeCharacter(std::uint8_t character) {
  cursor_ = Type(doc_, cursor_, character, colour_, insert_);
}

void Editor::OnKey(unsigned key) {
  if (placing_) return Placing(key);
  if (moving_box_) {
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
      case tazu::KeyEnter:
      case tazu::KeyEsc:
      case kAltM:
        moving_box_ = false;
        break;
      default:
        Beep();
    }
    return;
  }
  if (marking_) {
    if (Motion(key, &cursor_)) return;
    if (key == tazu::KeyF9 || key == tazu::KeyEnter) return EndMark();
    if (key == tazu::KeyEsc) {
      marking_ = false;
      return;
    }
    return Beep();
  }
  if (Motion(key, &cursor_)) return;
  const unsigned low = key & 0xFF;
  switch (key) {
    case tazu::KeyF1:
      Help(input_, display_);
      Redraw();
      return;
    case tazu::KeyF2:
      MainMenu();
      return;
    case tazu::KeyF3:
      group_ = NextGroup(group_);
      Caption(GroupCaption(group_));
      return;
    case tazu::KeyF4:
      if (PickCharacter(input_, display_, colour_, &character_)) TypeCharacter(character_);
      Redraw();
      return;
    case tazu::KeyF5:
      PickColour(input_, display_, &colour_, blink_);
      Redraw();
      return;
    case tazu::KeyF6:
      colour_ = AttributeOf(canvas().at(cursor_.row, cursor_.column));
      return;
    case tazu::KeyF7:
      colour_ = WithForeground(colour_, (colour_ + 1) & 15);
      return;
    case tazu::KeyF8:
      colour_ = WithBackground(colour_, ((colour_ >> 4) + 1) & 15);
      return;
    case tazu::KeyF9:
      return StartMark(cursor_);
    case tazu::KeyF10:
      status_shown_ = !status_shown_;
      return;
    case kAltI:
      colour_ = ToggleBright(colour_);
      return;
    case kAltK:
      colour_ = ToggleBlink(colour_);
      return;
    case kAltB: {
      blink_ = !blink_;
      tazu::SetBlink(blink_);
      Info info = doc_.design().info;
      info.ice = !blink_;
      doc_.SetInfo(info);
      Caption(blink_ ? "Bit 7 blinks" : "Bright backgrounds");
      return;
    }
    case kAltM:
      moving_box_ = status_shown_;
      return;
    case kAltS:
      path_.empty() ? SaveAs() : Save(path_);
      return;
    case kCtrlZ:
      Did(doc_.Undo());
      return;
    case kCtrlY:
      Did(doc_.Redo());
      return;
    case tazu::KeyEsc:
      done_ = Quit();
      return;
    case tazu::KeyIns:
      insert_ = !insert_;
      return;
    case tazu::KeyDel:
      doc_.Delete(cursor_.row, cursor_.column, insert_);
      return;
    case tazu::KeyBackspace:
      cursor_ = Backspace(doc_, cursor_, insert_);
      return;
    case tazu::KeyEnter:
      cursor_ = Moved(cursor_, Motion::enter, canvas());
      return;
    case tazu::KeyTab:
      cursor_.column = std::min(kColumns - 1, (cursor_.column / 8 + 1) * 8);
      return;
    default:
      break;
  }
  // Printable keys write, in symbol mode the symbol under the letter.
  if (low >= 0x20) return TypeCharacter(SymbolFor(group_, static_cast<std::uint8_t>(low)));
  Beep();
}

bool Editor::InStatusBox(int row, int column) const {
  return status_shown_ && row >= status_top_ && row < status_top_ + kStatusRows && column >= status_left_ &&
         column < status_left_ + kStatusColumns;
}

void Editor::OnStatusBoxClick(int row, int column) {
  const int r = row - status_top_, c = column - status_left_;
  if ((r == 2 || r == 3) && c >= kStatusLetters && c < kStatusLetters + 52) {
    const char* from = r == 2 ? kLetters : SymbolsOf(group_);
    return TypeCharacter(static_cast<std::uint8_t>(from[c - kStatusLetters]));
  }
  if (r == 3 && c == kStatusGroupIcon) return OnKey(tazu::KeyF3);
  if ((r == 2 || r == 3) && c == kStatusMarkIcon) return StartMark(cursor_);
  if (r == 1 && c >= kStatusHelpKey && c < kStatusHelpKey + 7) return OnKey(tazu::KeyF1);
  if (r == 1 && c >= kStatusMenuKey && c < kStatusMenuKey + 7) return OnKey(tazu::KeyF2);
  if (r == 1 && c >= kStatusQuitKey && c < kStatusQuitKey + 8) return OnKey(tazu::KeyEsc);
  // Anywhere else the box is taken hold of, to be dragged.
  drag_ = Drag::box;
  grab_row_ = r, grab_column_ = c;
}

void Editor::OnPress(int row, int column) {
  if (moving_box_) moving_box_ = false;
  if (InStatusBox(row, column)) return OnStatusBoxClick(row, column);
  const Cursor at{std::min(first_row_ + row, doc_.rows() - 1), column};
  if (placing_) {
    destination_ = at;
    return Place();
  }
  marking_ = false;
  cursor_ = at;
  pressed_at_ = at;
  drag_ = Drag::mark;
}

void Editor::OnMove(int row, int column) {
  if (drag_ == Drag::box) {
    status_top_ = std::clamp(row - grab_row_, 0, kScreenRows - kStatusRows);
    status_left_ = std::clamp(column - grab_column_, 0, kColumns - kStatusColumns);
    return;
  }
  const Cursor at{std::min(first_row_ + row, doc_.rows() - 1), column};
  if (placing_) {
    destination_ = at;
    return;
  }
  if (drag_ == Drag::mark && input_.left_down()) {
    if (!marking_ && at == pressed_at_) return;
    marking_ = true;
    anchor_ = pressed_at_;
    cursor_ = at;
  }
}

void Editor::OnRelease() {
  const Drag drag = drag_;
  drag_ = Drag::none;
  if (drag == Drag::mark && marking_) EndMark();
}

// ---- blocks -------------------------------------------------------------------------------

void Editor::StartMark(Cursor at) {
  marking_ = true;
  anchor_ = at;
  cursor_ = at;
}

void Editor::EndMark() {
  marking_ = false;
  BlockMenu(Span(anchor_.row, anchor_.column, cursor_.row, cursor_.column));
}

bool Editor::AskBoxType(const std::string& title, int* type) {
  static const char* const kNames[12] = {"Double line",
                                         "Single line",
                                         "Single across, double down",
                                         "Double across, single down",
                                         "Double top edge only",
                                         "Blank",
                                         "Full and half blocks",
                                         "Light shade",
                                         "Medium shade",
                                         "Dark shade",
                                         "Full block",
                                         "Asterisks"};
  std::vector<Option> options;
  for (int i = 0; i < 12; ++i) {
    const char key = "0123456789AB"[i];
    std::string text = std::string(1, key) + " " + kNames[i];
    text.resize(30, ' ');
    options.push_back({text, key});
  }
  int choice = Choose(input_, title, options, 5, 20, [](int top, int left) {
    for (int i = 0; i < 12; ++i) {
      const std::uint8_t* b = tazu::BoxTypes[i];
      const char sample[] = {static_cast<char>(b[0]), static_cast<char>(b[4]), static_cast<char>(b[4]),
                             static_cast<char>(b[1]), 0};
      tazu::WriteScreen(Colours().window, top + 1 + i, left + 33, sample);
    }
  });
  if (choice == 0) return false;
  *type = choice - 1;
  return true;
}

void Editor::BlockMenu(const Rect& block) {
  static const std::vector<Option> kOptions = {{"Box", 'B'},
                                               {"Colour", 'C'},
                                               {"Shadow", 'S'},
                                               {"Move", 'M'},
                                               {"Copy", 'O'},
                                               {"Fill", 'F'},
                                               {"Erase", 'E'},
                                               {"Flip left-right", 'L'},
                                               {"Flip up-down", 'U'},
                                               {"Window", 'W'},
                                               {"Menu of its lines", 'N'},
                                               {"Form of its lines", 'R'},
                                               {"Try out", 'T'}};
  // Beside the block, not over it.
  const int left = (block.left + block.right) / 2 < kColumns / 2 ? 56 : 2;
  int choice = Choose(input_, "Block", kOptions, 4, left);
  Redraw();
  Draw();
  switch (choice) {
    case 1: {
      int type;
      if (AskBoxType("Box type", &type)) Did(doc_.DrawBox(block, type, colour_));
      break;
    }
    case 2: {
      std::uint8_t colour = colour_;
      if (PickColour(input_, display_, &colour, blink_)) {
        colour_ = colour;
        Did(doc_.Recolour(block, colour));
      }
      break;
    }
    case 3: {
      int kind = Choose(input_, "Shadow",
                        {{"Recoloured (what it falls on)", 'R'}, {"Solid, in the colour", 'S'}}, 8, 24);
      if (kind != 0 && !doc_.DrawShadow(block, kind == 1 ? 0 : colour_))
        Message(input_, "The shadow would leave the screen: it is not drawn", true);
      break;
    }
    case 4:
    case 5:
      placing_ = true;
      place_moves_ = choice == 4;
      source_ = block;
      destination_ = {block.top, block.left};
      break;
    case 6: {
      const char* question = "Fill with which character? Type it, or F4 for the table";
      const int width = 62, left_at = (kColumns - width) / 2;
      tazu::CursorOff();
      tazu::DrawWindow(Colours().window, 0, 10, left_at, 12, left_at + width - 1, 0, 0, 1);
      tazu::WriteScreen(Colours().window, 11, left_at + 2, question);
      const unsigned key = tazu::GetKey();
      std::uint8_t character = static_cast<std::uint8_t>(key & 0xFF);
      bool chosen = key != tazu::KeyEsc && character >= 0x20;
      if (key == tazu::KeyF4) {
        Redraw();
        Draw();
        chosen = PickCharacter(input_, display_, colour_, &character_);
        character = character_;
      }
      if (chosen) Did(doc_.Fill(block, character, colour_));
      break;
    }
    case 7:
      Did(doc_.Erase(block));
      break;
    case 8:
      Did(doc_.FlipLeftRight(block));
      break;
    case 9:
      Did(doc_.FlipUpDown(block));
      break;
    case 10: {
      int type;
      if (!AskBoxType("Window's frame", &type)) break;
      Redraw();
      Draw();
      std::vector<Entry> flags = {{"Explode (Y/N)", "Y", 1, tazu::FieldLetter, "Grows from its centre"},
                                  {"Sound (Y/N)", "N", 1, tazu::FieldLetter, "A rising tone as it grows"},
                                  {"Shadow (Y/N)", "Y", 1, tazu::FieldLetter, "A recoloured shadow"}};
      if (!Dialog(input_, "Window", flags)) break;
      auto yes = [](const Entry& e) { return !e.value.empty() && (e.value[0] == 'Y' || e.value[0] == 'y'); };
      if (!doc_.MakeWindow(block, type, colour_, yes(flags[0]), yes(flags[1]), yes(flags[2])))
        Message(input_, "A window needs two rows and two columns at least", true);
      break;
    }
    case 11:
      MakeMenu(block);
      break;
    case 12:
      MakeForm(block);
      break;
    case 13:
      TryOut(&block);
      break;
    default:
      break;
  }
  Redraw();
}

void Editor::Placing(unsigned key) {
  Cursor d = destination_;
  switch (key) {
    case tazu::KeyUp:
      d.row = std::max(0, d.row - 1);
      break;
    case tazu::KeyDown:
      d.row = std::min(doc_.rows() - 1, d.row + 1);
      break;
    case tazu::KeyLeft:
      d.column = std::max(0, d.column - 1);
      break;
    case tazu::KeyRight:
      d.column = std::min(kColumns - 1, d.column + 1);
      break;
    case tazu::KeyEnter:
      return Place();
    case tazu::KeyEsc:
      placing_ = false;
      return;
    default:
      return Beep();
  }
  destination_ = d;
}

void Editor::Place() {
  placing_ = false;
  Did(place_moves_ ? doc_.Move(source_, destination_.row, destination_.column)
                   : doc_.Copy(source_, destination_.row, destination_.column));
  cursor_ = destination_;
}

void Editor::MakeMenu(const Rect& block) {
  Menu menu = MenuFromBlock(canvas(), block);
  if (menu.options.empty()) return Message(input_, "The block holds no text to make options of", true);
  // A block made a menu before: what was set for it is offered again.
  if (IndexOf(doc_.extras().menus, block) < doc_.extras().menus.size())
    menu = doc_.extras().menus[IndexOf(doc_.extras().menus, block)];
  char bar[3];
  std::snprintf(bar, sizeof bar, "%02X", menu.bar_attribute);
  std::vector<Entry> entries = {
      {"Bar from column", std::to_string(menu.bar_left), 2, tazu::FieldNumber,
       "The bar's first column, 0-79"},
      {"Bar to column", std::to_string(menu.bar_right), 2, tazu::FieldNumber, "The bar's last column, 0-79"},
      {"Bar colour (hex)", bar, 2, tazu::FieldAny, "Two hexadecimal digits, 70 is black on grey"}};
  const std::size_t most = std::min<std::size_t>(menu.options.size(), 18);
  for (std::size_t i = 0; i < most; ++i) {
    const MenuOption& o = menu.options[i];
    std::string text = PieceText(canvas(), o.row, o.column, std::min(o.length, 20));
    entries.push_back(
        {"Key of " + text, std::string(1, o.key), 1, tazu::FieldAny, "The letter that chooses it"});
  }
  if (!Dialog(input_, "Menu", entries)) return;
  menu.bar_left = std::atoi(entries[0].value.c_str());
  menu.bar_right = std::atoi(entries[1].value.c_str());
  unsigned attribute = 0;
  if (std::sscanf(entries[2].value.c_str(), "%2x", &attribute) == 1)
    menu.bar_attribute = static_cast<std::uint8_t>(attribute);
  for (std::size_t i = 0; i < most; ++i)
    if (!entries[3 + i].value.empty()) menu.options[i].key = entries[3 + i].value[0];
  const std::string problem = Problem(menu, canvas());
  if (!problem.empty()) return Message(input_, "Not a menu: " + problem, true);
  const std::size_t at = IndexOf(doc_.extras().menus, block);
  at < doc_.extras().menus.size() ? doc_.ReplaceMenu(at, menu) : doc_.AddMenu(menu);
  Caption("A menu of " + std::to_string(menu.options.size()) + " options");
}

void Editor::MakeForm(const Rect& block) {
  Form form = FormFromBlock(canvas(), block);
  if (IndexOf(doc_.extras().forms, block) < doc_.extras().forms.size())
    form = doc_.extras().forms[IndexOf(doc_.extras().forms, block)];
  if (form.fields.empty()) return Message(input_, "The block holds no labels and fields", true);
  auto exit_name = [](std::uint16_t key) {
    if (key == kKeyEnter) return std::string("Enter");
    if (key == kKeyEsc) return std::string("Esc");
    return "F" + std::to_string(((key >> 8) - (kKeyF1 >> 8)) + 1);
  };
  std::vector<Entry> entries = {
      {"Ends with", exit_name(form.exit_key), 5, tazu::FieldAny, "F1-F10, Enter or Esc"}};
  const std::size_t most = std::min<std::size_t>(form.fields.size(), 7);
  for (std::size_t i = 0; i < most; ++i) {
    const FormField& f = form.fields[i];
    const std::string label = PieceText(canvas(), f.label_row, f.label_column, std::min(f.label_length, 16));
    const char kind = f.kind == FieldKind::letter ? 'L' : f.kind == FieldKind::number ? 'N' : 'A';
    entries.push_back(
        {label + " kind", std::string(1, kind), 1, tazu::FieldLetter, "A: any, L: letters, N: digits"});
    entries.push_back(
        {label + " length", std::to_string(f.length), 3, tazu::FieldNumber, "Characters it holds"});
    entries.push_back({label + " help", f.help, 40, tazu::FieldAny, "A line shown while it is edited"});
  }
  if (!Dialog(input_, "Form", entries)) return;
  const std::string& exit = entries[0].value;
  if (exit == "Enter" || exit == "enter")
    form.exit_key = kKeyEnter;
  else if (exit == "Esc" || exit == "esc")
    form.exit_key = kKeyEsc;
  else if ((exit[0] == 'F' || exit[0] == 'f') && std::atoi(exit.c_str() + 1) >= 1 &&
           std::atoi(exit.c_str() + 1) <= 10)
    form.exit_key = static_cast<std::uint16_t>(kKeyF1 + ((std::atoi(exit.c_str() + 1) - 1) << 8));
  for (std::size_t i = 0; i < most; ++i) {
    FormField& f = form.fields[i];
    const char kind = entries[1 + 3 * i].value.empty() ? 'A' : entries[1 + 3 * i].value[0];
    f.kind = kind == 'L' || kind == 'l'   ? FieldKind::letter
             : kind == 'N' || kind == 'n' ? FieldKind::number
                                          : FieldKind::any;
    f.length = std::max(1, std::atoi(entries[2 + 3 * i].value.c_str()));
    f.help = entries[3 + 3 * i].value;
  }
  const std::string problem = Problem(form, canvas());
  if (!problem.empty()) return Message(input_, "Not a form: " + problem, true);
  const std::size_t at = IndexOf(doc_.extras().forms, block);
  at < doc_.extras().forms.size() ? doc_.ReplaceForm(at, form) : doc_.AddForm(form);
  Caption("A form of " + std::to_string(form.fields.size()) + " fields");
}

// The menus and forms (those in the block, or all) run by the library on
// the design as the generated code shows it, the status box away.
void Editor::TryOut(const Rect* block) {
  const Extras& extras = doc_.extras();
  int tried = 0;
  std::string said;
  auto view = [&] {
    Screen s = ViewOf(canvas(), first_row_);
    display_.Forget();
    display_.Show(s);
  };
  for (const Menu& m : extras.menus) {
    if (block && !block->Contains(m.block)) continue;
    if (m.block.top < first_row_ || m.block.bottom >= first_row_ + kScreenRows) continue;
    view();
    std::vector<std::string> texts;
    for (const MenuOption& o : m.options) texts.push_back(PieceText(canvas(), o.row, o.column, o.length));
    std::vector<tazu::MenuOpt> options;
    for (std::size_t i = 0; i < m.options.size(); ++i)
      options.push_back({static_cast<unsigned char>(m.options[i].row - first_row_),
                         static_cast<unsigned char>(m.options[i].column), texts[i].c_str(),
                         m.options[i].key});
    const Look look = LookOf(m, canvas());
    tazu::CursorOff();
    const int choice = tazu::MouseMenu(look.colour, m.bar_attribute, look.other,
                                       static_cast<unsigned>(options.size()), options.data(), m.bar_left,
                                       m.bar_right, m.block.top - first_row_, m.block.bottom - first_row_);
    input_.Settle();
    ++tried;
    said = choice == 0 ? "The menu was given up (0)"
                       : "Option " + std::to_string(choice) +
                             " chosen: " + texts[static_cast<std::size_t>(choice - 1)];
  }
  for (const Form& f : extras.forms) {
    if (block && !block->Contains(f.block)) continue;
    if (f.block.top < first_row_ || f.block.bottom >= first_row_ + kScreenRows) continue;
    view();
    std::vector<std::string> labels;
    std::vector<std::vector<char>> buffers;
    for (const FormField& field : f.fields) {
      labels.push_back(PieceText(canvas(), field.label_row, field.label_column, field.label_length));
      buffers.emplace_back(static_cast<std::size_t>(field.length) + 1, '\0');
    }
    std::vector<tazu::InputFields> fields;
    for (std::size_t i = 0; i < f.fields.size(); ++i) {
      const FormField& field = f.fields[i];
      fields.push_back({static_cast<unsigned char>(field.label_row - first_row_),
                        static_cast<unsigned char>(field.label_column), labels[i].c_str(),
                        static_cast<unsigned char>(field.row - first_row_),
                        static_cast<unsigned char>(field.column), buffers[i].data(),
                        static_cast<unsigned char>(field.length), static_cast<unsigned char>(field.kind),
                        field.help.empty() ? nullptr : field.help.c_str(), nullptr});
    }
    const Look look = LookOf(f, canvas());
    const unsigned key = tazu::Fields(look.colour, look.other, static_cast<unsigned>(fields.size()),
                                      fields.data(), f.exit_key, 0);
    input_.Settle();
    ++tried;
    said = std::string(key == tazu::KeyEsc ? "Given up" : "Ended") + ", the first field holds \"" +
           buffers[0].data() + "\"";
  }
  Redraw();
  Draw();
  if (tried == 0)
    return Message(input_,
                   block ? "The block holds no menu or form" : "The design has no menu or form in view");
  Message(input_, said);
}

// ---- files --------------------------------------------------------------------------------

void Editor::MainMenu() {
  static const std::vector<Option> kOptions = {{"Load...", 'L'},
                                               {"Save", 'S'},
                                               {"Save as...", 'A'},
                                               {"Generate code", 'G'},
                                               {"New", 'N'},
                                               {"Background colour", 'B'},
                                               {"Status box on/off", 'T'},
                                               {"Blink or bright backgrounds", 'K'},
                                               {"Rows...", 'R'},
                                               {"Try out menus and forms", 'Y'},
                                               {"Help", 'H'},
                                               {"Exit", 'X'}};
  const int choice = Choose(input_, "MOX", kOptions, 2, 24);
  Redraw();
  Draw();
  switch (choice) {
    case 1:
      Load();
      break;
    case 2:
      path_.empty() ? SaveAs() : Save(path_);
      break;
    case 3:
      SaveAs();
      break;
    case 4:
      GenerateCode();
      break;
    case 5:
      New();
      break;
    case 6: {
      int colour;
      if (PickBackground(input_, &colour)) {
        doc_.SetBackground(colour);
        colour_ = WithBackground(colour_, colour);
      }
      break;
    }
    case 7:
      status_shown_ = !status_shown_;
      break;
    case 8:
      OnKey(kAltB);
      break;
    case 9:
      SetRows();
      break;
    case 10:
      TryOut(nullptr);
      break;
    case 11:
      Help(input_, display_);
      break;
    case 12:
      done_ = Quit();
      break;
    default:
      break;
  }
  Redraw();
}

bool Editor::Save(const std::string& path) {
  Format format;
  std::string error;
  if (!FormatOfName(path, &format) || format == Format::png || format == Format::c) {
    Message(input_, "cannot write '" + path + "': MOX saves .bin, .ans, .utf8.ans, .xb and .txt", true);
    return false;
  }
  std::string bytes;
  int replaced = 0;
  EncodeDesign(doc_.design(), format, AnsProfile::safe, &bytes, &replaced);
  const std::string side = SideFilePath(path);
  if (!WriteWholeFile(path, bytes, &error) || !SaveSideFile(side, doc_.extras(), &error)) {
    Message(input_, error, true);
    return false;
  }
  doc_.MarkSaved();
  if (path != path_) RemoveAutosave(autosave_);
  path_ = path;
  autosave_ = AutosavePath(path_);
  RemoveAutosave(autosave_);
  autosaved_changes_ = doc_.Changes();
  OfferDownload(path);
  if (!doc_.extras().menus.empty() || !doc_.extras().forms.empty() || doc_.extras().background != 0x07 ||
      !doc_.extras().frames.empty())
    OfferDownload(side);
  if (replaced > 0)
    Message(input_,
            std::to_string(replaced) + " cells held characters no .ans carries: written as look-alikes");
  else
    Caption("Saved " + BaseName(path));
  return true;
}

bool Editor::SaveAs() {
  const Info& info = doc_.design().info;
  std::vector<Entry> entries = {{"File", path_.empty() ? "untitled.bin" : path_, 60, tazu::FieldAny,
                                 ".bin (with FILE.mox), .ans, .utf8.ans, .xb or .txt"},
                                {"Title", info.title, 35, tazu::FieldAny, "SAUCE's title"},
                                {"Author", info.author, 20, tazu::FieldAny, "SAUCE's author"},
                                {"Group", info.group, 20, tazu::FieldAny, "SAUCE's group"}};
  Redraw();
  Draw();
  if (!Dialog(input_, "Save as", entries) || entries[0].value.empty()) return false;
  Info changed = info;
  changed.title = entries[1].value, changed.author = entries[2].value, changed.group = entries[3].value;
  if (changed.title != info.title || changed.author != info.author || changed.group != info.group)
    doc_.SetInfo(changed);
  Redraw();
  Draw();
  return Save(entries[0].value);
}

bool Editor::SaveOrAsk() {
  if (!doc_.Modified()) return true;
  Redraw();
  Draw();
  const char answer = Ask(input_, "Save " + ShownName() + "? (Y/N/Esc)", true);
  if (answer == 0) return false;
  if (answer == 'n') return true;
  return path_.empty() ? SaveAs() : Save(path_);
}

void Editor::Load() {
  if (!SaveOrAsk()) return;
  std::vector<Entry> entries = {{"File", path_, 60, tazu::FieldAny, ".bin, .ans, .xb or .txt"}};
  Redraw();
  Draw();
  if (!Dialog(input_, "Load", entries) || entries[0].value.empty()) return;
  Open(entries[0].value, true);
}

// A design from its file. A new name is a new design; a file that cannot
// be read is said, and what was being edited stays.
void Editor::Open(const std::string& path, bool told) {
  Design design;
  Extras extras;
  std::string error;
  struct stat info {};
  const bool there = stat(path.c_str(), &info) == 0 || errno != ENOENT;
  if (there) {
    if (!ReadDesign(path, {}, &design, &error) ||
        !LoadSideFile(SideFilePath(path), design.canvas, &extras, &error)) {
      Redraw();
      Draw();
      Message(input_, error, true);
      return;
    }
  } else {
    Format format;
    if (!FormatOfName(path, &format) || format == Format::png || format == Format::c ||
        format == Format::utf8_ans) {
      Redraw();
      Draw();
      Message(input_, "cannot read '" + path + "': not a name MOX knows (.bin, .ans, .xb, .txt)", true);
      return;
    }
  }
  RemoveAutosave(autosave_);
  doc_ = Document(std::move(design), std::move(extras));
  path_ = path;
  autosave_ = AutosavePath(path_);
  autosaved_changes_ = doc_.Changes();
  cursor_ = {};
  first_row_ = 0;
  marking_ = placing_ = false;
  blink_ = !doc_.design().info.ice;
  tazu::SetBlink(blink_);
  OfferKept();
  if (!there && told) Caption("A new design");
  Redraw();
}

// Unsaved work on the design kept aside by a run that did not end as it
// should: taken back, it is a change to what was saved; refused, it goes.
void Editor::OfferKept() {
  if (!AutosaveExists(autosave_)) return;
  Redraw();
  Draw();
  const char answer = Ask(input_, "Unsaved work on " + ShownName() + " was kept: take it back? (Y/N)", false);
  Document kept;
  std::string error;
  if (answer == 'y' && ReadAutosave(autosave_, &kept, &error)) {
    doc_ = std::move(kept);
    doc_.SetInfo(doc_.design().info);
    blink_ = !doc_.design().info.ice;
    tazu::SetBlink(blink_);
  } else if (answer == 'y') {
    Message(input_, error, true);
  }
  if (answer == 'n') RemoveAutosave(autosave_);
  Redraw();
}

void Editor::New() {
  if (!SaveOrAsk()) return;
  RemoveAutosave(autosave_);
  doc_ = Document();
  path_.clear();
  autosave_ = AutosavePath(path_);
  autosaved_changes_ = doc_.Changes();
  cursor_ = {};
  first_row_ = 0;
  blink_ = true;
  tazu::SetBlink(1);
}

void Editor::SetRows() {
  std::vector<Entry> entries = {
      {"Rows", std::to_string(doc_.rows()), 4, tazu::FieldNumber, "1 to 1000; the view scrolls"}};
  if (!Dialog(input_, "Canvas", entries)) return;
  const int rows = std::atoi(entries[0].value.c_str());
  if (rows < 1 || rows > kMostRows) return Message(input_, "A design has 1 to 1000 rows", true);
  doc_.Resize(rows);
  cursor_.row = std::min(cursor_.row, rows - 1);
}

// FILE.c beside the design, written only once the calls have drawn exactly
// the design on the library, in a headless run of their own.
void Editor::GenerateCode() {
  const std::string out = WithEnding(path_.empty() ? "untitled.bin" : path_, ".c");
  Generated generated;
  std::string error;
  const std::string name = NameFromPath(out);
  bool ok = Generate(canvas(), doc_.extras(), first_row_, name, &generated, &error);
#ifndef __EMSCRIPTEN__
  // A page cannot start a process: there the drawing on the library's
  // model that Generate makes is the check.
  ok = ok && CheckCalls(generated.calls, ViewOf(canvas(), first_row_), &error);
#endif
  ok = ok && WriteWholeFile(out, generated.code, &error);
  if (!ok) return Message(input_, error, true);
  OfferDownload(out);
  Message(input_,
          "Wrote " + out + ": Draw" + name + "()" +
              (doc_.extras().menus.empty() && doc_.extras().forms.empty() ? "" : " and Run" + name + "()"));
}

bool Editor::Quit() {
  if (!SaveOrAsk()) return false;
  RemoveAutosave(autosave_);
  return true;
}

int Editor::Run(int argc, char** argv) {
  tazu::SetTextMode();
  monochrome_ = tazu::VideoSegment() == kMonochromeSegment;
  UseMonochrome(monochrome_);
  tazu::Timer(0);
  input_.Start();
  autosave_ = AutosavePath("");
  if (argc > 1) {
    Open(argv[1], false);
  } else {
    OfferKept();
  }
  while (!done_) {
    Draw();
    OnEvent(input_.Next([this] { return Idle(); }));
  }
  tazu::Cls(0x07, 0, 0, kScreenRows - 1, kColumns - 1);
  tazu::SetCursor(0, 0);
  tazu::SetBlink(1);
  return 0;
}

}  // namespace

int EditorMain(int argc, char** argv) {
  Editor editor;
  return editor.Run(argc, argv);
}

}  // namespace mox::app
