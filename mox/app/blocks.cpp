// The block commands: a block marked with the keys or the mouse, the block
// menu's commands on it, a move or a copy placed, menus and forms made of
// blocks and tried out on the library.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "dialogs.h"
#include "editor.h"
#include "mox/editor/codegen.h"
#include "mox/editor/run_calls.h"
#include "tazu.h"

namespace mox::app {

namespace {

// The menu or form made of that block; the list's size when there is none.
template <typename T>
std::size_t IndexOf(const std::vector<T>& items, const Rect& block) {
  // The callers compare the result with the list's size before they index with it. A block counts
  // as the same only if it is equal as a whole, so one marked a row larger finds nothing and makes
  // a new item.
  std::size_t i = 0;
  while (i < items.size() && !(items[i].block == block)) ++i;
  return i;
}

// The entries a dialog holds on the screen, its frame and the help row
// aside.
constexpr std::size_t kDialogEntries = 21;

// The colour is offered as two digits with a leading zero, so 7 shows as "07". The field takes any
// character, since digits and letters mix in it, and ReadColour does the checking once the dialog
// is accepted.
Entry ColourEntry(const std::string& label, std::uint8_t attribute, const std::string& help) {
  // Room for two digits and the closing zero; a byte needs no more, FF being its largest value.
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", attribute);
  return {label, hex, 2, tazu::FieldAny, help};
}
// One or two hexadecimal digits typed; false, with the colour as it was,
// for anything else.
bool ReadColour(const Entry& entry, std::uint8_t* attribute) {
  const std::string& v = entry.value;
  // The digits are checked before std::stoul sees them, because it throws on text without a number
  // and would let a leading space or sign pass. "7" gives 7 and "1F" gives 31.
  if (v.empty() || v.size() > 2 || v.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
    return false;
  *attribute = static_cast<std::uint8_t>(std::stoul(v, nullptr, 16));
  return true;
}
// The label is cut at its " (", so "Bar colour (hex)" is named "Bar colour"; a label without one
// is used whole.
std::string NotAColour(const Entry& entry) {
  return "'" + entry.value + "' is not a colour: " + entry.label.substr(0, entry.label.find(" (")) +
         " takes two hexadecimal digits, 70 is black on grey";
}

}  // namespace

// ---- marking ------------------------------------------------------------------------------

void Editor::Mark() {
  // The anchor stays where marking began while the cursor moves as the other corner. Ended without
  // a move, both are the same cell.
  mode_ = Mode::mark;
  anchor_ = cursor_;
}

// Turns the key into a motion and lets MarkMoved work out where the corner lands. The anchor is
// not touched, so the block grows or shrinks on the cursor's side.
void Editor::MoveCorner(unsigned key) {
  MarkMotion m;
  switch (key) {
    case tazu::KeyHome:
      m = MarkMotion::row_start;
      break;
    case tazu::KeyEnd:
      m = MarkMotion::row_end;
      break;
    case tazu::KeyPgUp:
      m = MarkMotion::view_top;
      break;
    case tazu::KeyPgDn:
      m = MarkMotion::view_bottom;
      break;
    case tazu::KeyTab:
      m = MarkMotion::next_tab;
      break;
    case tazu::KeyShiftTab:
      m = MarkMotion::previous_tab;
      break;
    case kCtrlLeft:
      m = MarkMotion::edge_left;
      break;
    case kCtrlRight:
      m = MarkMotion::edge_right;
      break;
    case kCtrlUp:
      m = MarkMotion::edge_up;
      break;
    case kCtrlDown:
      m = MarkMotion::edge_down;
      break;
    default:
      // A key without a motion must leave here: m has no value until a case sets it.
      return;
  }
  cursor_ = MarkMoved(cursor_, m, doc_, first_row_);
}

// The mode goes back to editing before the menu runs, so that a command which sets a mode of its
// own, as StartPlacing does, is not overruled afterwards. The block must be set first too, since
// BlockMenu reads it to find its own place.
void Editor::EndMark() {
  mode_ = Mode::edit;
  block_ = Span(anchor_.row, anchor_.column, cursor_.row, cursor_.column);
  BlockMenu();
}

// Beside the block, not over it.
void Editor::BlockMenu() {
  // The block's middle column decides the side. A block from column 10 to 30 has its middle at 20,
  // in the left half, so the menu opens at column 56; one from 50 to 70 gets column 2.
  RunMenu(Mode::block_menu, "Block", 4, (block_.left + block_.right) / 2 < kColumns / 2 ? 56 : 2);
}

// ---- the block menu's commands ------------------------------------------------------------

void Editor::BoxBlock() {
  // Refused before the type is asked for. AskBoxType sets the type just when it returns true, and
  // it switches box_joins_ itself, so a change made with J stays for the next box even if this one
  // is given up.
  if (block_.width() < 2) return Message(input_, "A box needs two columns at least: the block has one", true);
  int type;
  if (AskBoxType("Box type", &type, &box_joins_)) Did(doc_.DrawBox(block_, type, colour_, box_joins_));
}

void Editor::ColourBlock() {
  // A copy goes to the picker, so giving up leaves the current colour alone. A colour that is
  // accepted becomes the current one, for later drawing as well as for this block.
  std::uint8_t colour = colour_;
  if (PickColour(input_, display_, &colour, blink_)) {
    colour_ = colour;
    Did(doc_.Recolour(block_, colour));
  }
}

void Editor::ShadowBlock() {
  // The answer counts from 1 in the options' order, and 0 means the menu was given up.
  int kind = Choose(input_, "Shadow", {{"Recoloured (what it falls on)", 'R'}, {"Solid, in the colour", 'S'}},
                    8, 24);
  // The attribute tells DrawShadow which kind is meant: 0 for the recoloured shadow, the current
  // colour for the solid one.
  if (kind != 0 && !doc_.DrawShadow(block_, kind == 1 ? 0 : colour_))
    Message(input_, "The shadow would leave the screen: it is not drawn", true);
}

// Nothing in the document changes yet: the move is carried out by Place, once the destination has
// been chosen.
void Editor::MoveBlock() { StartPlacing(true); }

void Editor::CopyBlock() { StartPlacing(false); }

// The character comes either straight from the key or, after F4, from the table. Giving up in
// either leaves the block unfilled.
void Editor::FillBlock() {
  const unsigned key = AskKey(input_, "Fill with which character? Type it, or F4 for the table");
  // A key's low byte is the character it types. Function keys have none there, so they fail the
  // test for 20h or more below.
  std::uint8_t character = static_cast<std::uint8_t>(key & 0xFF);
  bool chosen = key != tazu::KeyEsc && character >= 0x20;
  if (key == tazu::KeyF4) {
    Redraw();
    Draw();
    chosen = PickCharacter(input_, display_, colour_, &character_);
    // The table writes its choice to character_, so that stays the current character afterwards;
    // one typed at the prompt serves this fill alone.
    character = character_;
  }
  if (chosen) Did(doc_.Fill(block_, character, colour_));
}

void Editor::EraseBlock() { Did(doc_.Erase(block_)); }

void Editor::FlipBlockLeftRight() { Did(doc_.FlipLeftRight(block_)); }

void Editor::FlipBlockUpDown() { Did(doc_.FlipUpDown(block_)); }

void Editor::WindowOfBlock() {
  // Checked before the two questions, so that they are not answered in vain.
  if (block_.width() < 2 || block_.height() < 2)
    return Message(input_, "A window needs two rows and two columns at least", true);
  int type;
  if (!AskBoxType("Window's frame", &type)) return;
  Redraw();
  Draw();
  std::vector<Entry> flags = {{"Explode (Y/N)", "Y", 1, tazu::FieldLetter, "Grows from its centre"},
                              {"Sound (Y/N)", "N", 1, tazu::FieldLetter, "A rising tone as it grows"},
                              {"Shadow (Y/N)", "Y", 1, tazu::FieldLetter, "A recoloured shadow"}};
  if (!Dialog(input_, "Window", flags)) return;
  // Just a Y, large or small, means yes. Any other letter or an emptied field means no, even where
  // Y was offered.
  auto yes = [](const Entry& e) { return !e.value.empty() && (e.value[0] == 'Y' || e.value[0] == 'y'); };
  Did(doc_.MakeWindow(block_, type, colour_, yes(flags[0]), yes(flags[1]), yes(flags[2])));
}

// The address limits the run to what lies in the block; the null that TryOutAll passes stands for
// the whole design.
void Editor::TryOutBlock() { TryOut(&block_); }

void Editor::TryOutAll() { TryOut(nullptr); }

// Returns false when given up, with the type untouched; otherwise the type is 0 to 11, the index
// into tazu::BoxTypes. With a null join the menu has no J line.
bool Editor::AskBoxType(const std::string& title, int* type, bool* join) {
  // The names must stay in the order of tazu::BoxTypes, as one index picks the name, the sample
  // and the type handed back.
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
  // A box's menu ends in whether it joins the lines it meets, J turning
  // that on or off; off, the frame is drawn over them.
  for (;;) {
    std::vector<Option> options;
    for (int i = 0; i < 12; ++i) {
      // The key is the type as one hexadecimal digit: type 9 has the key 9, type 10 the key A and
      // type 11 the key B.
      const char key = "0123456789AB"[i];
      std::string text = std::string(1, key) + " " + kNames[i];
      // Padded to one length so that the samples stand in a column of their own to the right of
      // the names.
      text.resize(30, ' ');
      options.push_back({text, key});
    }
    if (join) options.push_back({*join ? "J Join the lines it meets: on" : "J Join the lines it meets: off", 'J'});
    // A sample of each beside its option (column 3 + 30 of the window).
    int choice = Choose(
        input_, title, options, 5, 20,
        [](int top, int left) {
          for (int i = 0; i < 12; ++i) {
            const std::uint8_t* b = tazu::BoxTypes[i];
            // The casts are needed because a list in braces does not allow a byte to be narrowed
            // to char silently; the 0 ends the string.
            const char sample[] = {static_cast<char>(b[0]), static_cast<char>(b[4]), static_cast<char>(b[4]),
                                   static_cast<char>(b[1]), 0};
            tazu::WriteScreen(Colours().window, top + 1 + i, left + 33, sample);
          }
        },
        5);
    if (choice == 0) return false;
    // Choices count from 1, so choice 1 is type 0 and choice 12 is type 11. What remains is 13,
    // the J line, which is there just when join is not null, so it is followed without a test.
    if (choice <= 12) {
      *type = choice - 1;
      return true;
    }
    *join = !*join;
    // The screen is drawn anew and the loop builds the options again, so the J line shows its new
    // state.
    Redraw();
    Draw();
  }
}

// ---- placing a move or a copy -------------------------------------------------------------

void Editor::StartPlacing(bool moves) {
  // The destination starts on the block's own top left corner and the arrows move it from there.
  // Whether it is a move or a copy is remembered for Place, which runs on a later key.
  mode_ = Mode::place;
  place_moves_ = moves;
  destination_ = {block_.top, block_.left};
}

// Moves the corner one cell a key and stops it at the design's edges. Just the top left corner is
// held inside; the block's size plays no part here.
void Editor::MoveDestination(unsigned key) {
  switch (key) {
    case tazu::KeyUp:
      destination_.row = std::max(0, destination_.row - 1);
      break;
    case tazu::KeyDown:
      // The limit is the design's last row, not the screen's, as a design can reach below the
      // view.
      destination_.row = std::min(doc_.rows() - 1, destination_.row + 1);
      break;
    case tazu::KeyLeft:
      destination_.column = std::max(0, destination_.column - 1);
      break;
    case tazu::KeyRight:
      destination_.column = std::min(kColumns - 1, destination_.column + 1);
      break;
    default:
      break;
  }
}

// block_ is still the source marked earlier and destination_ the new top left corner. The cursor
// follows to the destination, ready for editing there.
void Editor::Place() {
  mode_ = Mode::edit;
  Did(place_moves_ ? doc_.Move(block_, destination_.row, destination_.column)
                   : doc_.Copy(block_, destination_.row, destination_.column));
  cursor_ = destination_;
}

// ---- menus and forms ----------------------------------------------------------------------

void Editor::MakeMenu() {
  // Works on a copy of the menu: guessed from the block or taken from the document, changed by the
  // dialog, then checked. The document is touched at the end alone, so giving up or a refusal
  // changes nothing.
  Menu menu = MenuFromBlock(canvas(), block_);
  if (menu.options.empty()) return Message(input_, "The block holds no text to make options of", true);
  // A block made a menu before: what was set for it is offered again.
  if (IndexOf(doc_.extras().menus, block_) < doc_.extras().menus.size())
    menu = doc_.extras().menus[IndexOf(doc_.extras().menus, block_)];
  // The answers are read back by position: 0 and 1 are the bar's columns, 2 to 4 the colours, and
  // the keys follow from `fixed` on. An entry added or moved here needs the indexes below changed
  // with it.
  std::vector<Entry> entries = {
      {"Bar from column", std::to_string(menu.bar_left), 2, tazu::FieldNumber,
       "The bar's first column, 0-79"},
      {"Bar to column", std::to_string(menu.bar_right), 2, tazu::FieldNumber, "The bar's last column, 0-79"},
      ColourEntry("Bar colour (hex)", menu.bar_attribute, "Two hexadecimal digits, 70 is black on grey"),
      ColourEntry("Options' colour (hex)", menu.text_attribute, "The options' text off the bar"),
      ColourEntry("Key letters' colour (hex)", menu.key_attribute, "The letter that chooses each option")};
  const std::size_t fixed = entries.size();
  // With five fixed entries there is room for 21 - 5 = 16 keys. Options past those are not asked
  // about and keep the key they have.
  const std::size_t most = std::min(menu.options.size(), kDialogEntries - fixed);
  for (std::size_t i = 0; i < most; ++i) {
    const MenuOption& o = menu.options[i];
    std::string text = PieceText(canvas(), o.row, o.column, std::min(o.length, 20));
    entries.push_back(
        {"Key of " + text, std::string(1, o.key), 1, tazu::FieldAny, "The letter that chooses it"});
  }
  if (!Dialog(input_, "Menu", entries)) return;
  // The field takes two digits at most and no other characters, so the number is 0 to 99, and 0
  // when it was emptied; Problem sees it below, before it is stored.
  menu.bar_left = std::atoi(entries[0].value.c_str());
  menu.bar_right = std::atoi(entries[1].value.c_str());
  std::uint8_t* const colours[] = {&menu.bar_attribute, &menu.text_attribute, &menu.key_attribute};
  for (std::size_t i = 0; i < 3; ++i)
    if (!ReadColour(entries[2 + i], colours[i])) return Message(input_, NotAColour(entries[2 + i]), true);
  // An emptied key field leaves the option the letter it had.
  for (std::size_t i = 0; i < most; ++i)
    if (!entries[fixed + i].value.empty()) menu.options[i].key = entries[fixed + i].value[0];
  std::string problem = Problem(menu, canvas());
  if (problem.empty()) problem = UnwritableText(menu, canvas());
  if (!problem.empty()) return Message(input_, "Not a menu: " + problem, true);
  const std::string unseen = Unseen(menu);
  if (!unseen.empty()) return Message(input_, unseen, true);
  // Looked up once more to choose between replacing and adding, so making a menu of the same block
  // again does not leave two of them.
  const std::size_t at = IndexOf(doc_.extras().menus, block_);
  at < doc_.extras().menus.size() ? doc_.ReplaceMenu(at, menu) : doc_.AddMenu(menu);
  Caption("A menu of " + std::to_string(menu.options.size()) + " options");
}

void Editor::MakeForm() {
  Form form = FormFromBlock(canvas(), block_);
  if (IndexOf(doc_.extras().forms, block_) < doc_.extras().forms.size())
    form = doc_.extras().forms[IndexOf(doc_.extras().forms, block_)];
  if (form.fields.empty()) return Message(input_, "The block holds no labels and fields", true);
  // Function keys lie one apart in the code's high byte. F3 is two above F1 there, and 2 + 1 gives
  // "F3".
  auto exit_name = [](std::uint16_t key) {
    if (key == kKeyEnter) return std::string("Enter");
    if (key == kKeyEsc) return std::string("Esc");
    return "F" + std::to_string(((key >> 8) - (kKeyF1 >> 8)) + 1);
  };
  std::vector<Entry> entries = {
      {"Ends with", exit_name(form.exit_key), 5, tazu::FieldAny, "F1-F10, Enter or Esc"},
      ColourEntry("Fields' colour (hex)", form.field_attribute, "Two hexadecimal digits, the fields' bars")};
  const std::size_t fixed = entries.size();
  // Each field takes three entries, so (21 - 2) / 3 = 6 fields can be asked about; those after
  // them keep what they have.
  const std::size_t most = std::min(form.fields.size(), (kDialogEntries - fixed) / 3);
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
  // F10 becomes F1's code plus 9 in the high byte, the reverse of exit_name. An emptied field
  // reads as a zero character, matches no case and leaves the key as it was.
  const std::string& exit = entries[0].value;
  if (exit == "Enter" || exit == "enter")
    form.exit_key = kKeyEnter;
  else if (exit == "Esc" || exit == "esc")
    form.exit_key = kKeyEsc;
  else if ((exit[0] == 'F' || exit[0] == 'f') && std::atoi(exit.c_str() + 1) >= 1 &&
           std::atoi(exit.c_str() + 1) <= 10)
    form.exit_key = static_cast<std::uint16_t>(kKeyF1 + ((std::atoi(exit.c_str() + 1) - 1) << 8));
  if (!ReadColour(entries[1], &form.field_attribute)) return Message(input_, NotAColour(entries[1]), true);
  for (std::size_t i = 0; i < most; ++i) {
    FormField& f = form.fields[i];
    // The three entries of one field: kind, length and help. For the third field, i = 2, they
    // start at 2 + 3 * 2 = 8.
    const Entry* e = &entries[fixed + 3 * i];
    const char kind = e[0].value.empty() ? 'A' : e[0].value[0];
    f.kind = kind == 'L' || kind == 'l'   ? FieldKind::letter
             : kind == 'N' || kind == 'n' ? FieldKind::number
                                          : FieldKind::any;
    // An emptied length or a 0 becomes 1, so a field holds at least one character.
    f.length = std::max(1, std::atoi(e[1].value.c_str()));
    f.help = e[2].value;
  }
  std::string problem = Problem(form, canvas());
  if (problem.empty()) problem = UnwritableText(form, canvas());
  if (!problem.empty()) return Message(input_, "Not a form: " + problem, true);
  const std::string unseen = Unseen(form, canvas());
  if (!unseen.empty()) return Message(input_, unseen, true);
  const std::size_t at = IndexOf(doc_.extras().forms, block_);
  at < doc_.extras().forms.size() ? doc_.ReplaceForm(at, form) : doc_.AddForm(form);
  Caption("A form of " + std::to_string(form.fields.size()) + " fields");
}

// The menus and forms (those in the block, or all) run by the library on
// the design as the generated code shows it and runs them, the status box
// away.
void Editor::TryOut(const Rect* block) {
  // The calls are gathered and checked in full before the first one runs, so one that cannot be
  // seen stops the whole try-out at the start.
  std::vector<RunCall> run;
  for (const RunCall& call : PlanRun(canvas(), doc_.extras(), first_row_)) {
    Rect in_design = call.routine == RunCall::Routine::mouse_menu ? call.menu.block : call.form.block;
    // The plan counts rows from the top of the view, the marked block from the top of the design.
    // With the view starting at row 10, the plan's row 3 is the design's row 13.
    in_design.top += first_row_, in_design.bottom += first_row_;
    // A menu or form that lies just partly in the block is passed over.
    if (block && !block->Contains(in_design)) continue;
    // A bar or a field the user could not see is not tried out: it is named.
    const std::string unseen = Unseen(call, canvas(), first_row_);
    if (!unseen.empty()) return Message(input_, unseen, true);
    run.push_back(call);
  }
  int tried = 0;
  // Overwritten by each call, so after several the closing message tells of the last one.
  std::string said;
  for (const RunCall& call : run) {
    const bool menu = call.routine == RunCall::Routine::mouse_menu;
    display_.Forget();
    display_.Show(ViewOf(canvas(), first_row_));
    ++tried;
    if (menu) {
      tazu::CursorOff();
      const int choice = RunMenuCall(call);
      input_.Settle();
      // The choice counts from 1 and the texts from 0, hence the 1 taken off; a choice of 0 has no
      // text and is answered first.
      said = choice == 0 ? "The menu was given up (0)"
                         : "Option " + std::to_string(choice) +
                               " chosen: " + call.texts[static_cast<std::size_t>(choice - 1)];
      continue;
    }
    std::vector<std::string> values;
    const unsigned key = RunFormCall(call, &values);
    input_.Settle();
    said = std::string(key == tazu::KeyEsc ? "Given up" : "Ended") + ", the first field holds \"" +
           values[0] + "\"";
  }
  // The editor's own screen is put back before the message, over whatever the last menu or form
  // left.
  Redraw();
  Draw();
  if (tried == 0)
    return Message(input_,
                   block ? "The block holds no menu or form" : "The design has no menu or form in view");
  Message(input_, said);
}
}  // namespace mox::app
