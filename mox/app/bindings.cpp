/*
 * Turns keys and menu choices into calls of Editor methods, by way of one constant table of
 * bindings. OnKey has Find pick the row for the current mode and key, then runs its command;
 * RunMenu makes the rows of a menu's mode into options and runs the chosen one the same way.
 * BindingsText writes the same rows out as text, which KeysMain prints. The table is never
 * changed, so pointers to its rows stay good however a command changes the editor.
 */
#include "bindings.h"

#include <cstdio>

#include "dialogs.h"
#include "editor.h"
#include "tazu.h"

namespace mox::app {

namespace {

using tazu::KeyBackspace, tazu::KeyDel, tazu::KeyDown, tazu::KeyEnd, tazu::KeyEnter, tazu::KeyEsc,
    tazu::KeyHome, tazu::KeyIns, tazu::KeyLeft, tazu::KeyPgDn, tazu::KeyPgUp, tazu::KeyRight, tazu::KeyShiftTab,
    tazu::KeyTab, tazu::KeyUp;

constexpr Codes kArrows = {KeyUp, KeyDown, KeyLeft, KeyRight};
// Keys a BIOS gives that tazu.h has no name for.
constexpr unsigned kAltB = 0x3000, kAltH = 0x2300, kAltI = 0x1700, kAltK = 0x2500, kAltL = 0x2600,
                   kAltM = 0x3200, kAltS = 0x1F00, kAltT = 0x1400;
// A code holds the scan code in its high byte and the character in its low byte: 39h and 20h here.
// Half-block mode binds this exact code, so Space paints there while other characters still reach
// editing.
constexpr unsigned kSpace = 0x3920;
// Their low bytes, 19h and 1Ah, lie below 20h, so Find never takes these for characters to write.
constexpr unsigned kCtrlY = 0x1519, kCtrlZ = 0x2C1A;
constexpr Codes kCtrlArrows = {kCtrlUp, kCtrlDown, kCtrlLeft, kCtrlRight};

// What the rows of a mode share. Rows are found by their mode and not by position, so their order
// is free, but a mode without a row has no name and no heading, and its unbound keys never fall
// back to editing.
constexpr struct {
  Mode mode;
  const char* name;
  // Null for plain editing, which needs no heading of its own; readers must test it before making
  // a string of it.
  const char* heading;
  bool keeps_editing;  // the keys it does not bind do what they do in editing
} kModes[] = {
    {Mode::edit, "edit", nullptr, false},
    {Mode::mark, "mark", "While marking:", false},
    {Mode::place, "place", "Placing a move or a copy:", false},
    {Mode::status_box, "status-box", "While it moves:", false},
    {Mode::line, "line", "Drawing lines (other keys edit):", true},
    {Mode::half_block, "half-block", "Painting halves (other keys edit):", true},
    {Mode::lettering, "lettering", "Typing big letters:", false},
    {Mode::menu, "menu", "The F2 menu:", false},
    {Mode::block_menu, "block-menu", "The block menu, once marked:", false},
};

// The help's headings.
constexpr char kWriting[] = "Writing", kColours[] = "Colours", kBlocks[] = "Blocks",
               kArt[] = "Lines, half blocks, big letters", kStatusBox[] = "Status box",
               kFiles[] = "Help, menu and files";

// A new binding is a row here: its mode, the heading the help shows it
// under, the key as the help names it and its codes, what it does, and the
// editor's method that does it. A new mode is a Mode, a row of kModes, and
// the rows of its keys; Find and the help take them from there.
// clang-format off
constexpr Binding kBindings[] = {
    {Mode::edit, kWriting, "characters", {kCharacterKeys}, "write at the cursor", &Editor::TypeKey},
    {Mode::edit, kWriting, "arrows", kArrows, "move the cursor", &Editor::MoveCursor},
    {Mode::edit, kWriting, "Home End", {KeyHome, KeyEnd}, "row start, after the text", &Editor::MoveCursor},
    {Mode::edit, kWriting, "PgUp PgDn", {KeyPgUp, KeyPgDn}, "a page up, a page down", &Editor::MoveCursor},
    {Mode::edit, kWriting, "Enter", {KeyEnter}, "the next row's start", &Editor::MoveCursor},
    {Mode::edit, kWriting, "Tab", {KeyTab}, "the next tab stop", &Editor::NextTabStop},
    {Mode::edit, kWriting, "Backspace", {KeyBackspace}, "delete before the cursor", &Editor::DeleteBefore},
    {Mode::edit, kWriting, "Del", {KeyDel}, "delete at the cursor", &Editor::Delete},
    {Mode::edit, kWriting, "Ins", {KeyIns}, "insert or overwrite", &Editor::InsertOrOverwrite},
    {Mode::edit, kWriting, "F3", {tazu::KeyF3}, "the next symbol group", &Editor::NextSymbolGroup},
    {Mode::edit, kWriting, "F4", {tazu::KeyF4}, "any code 00h-FFh", &Editor::CharacterTable},
    {Mode::edit, kWriting, "Ctrl-Z", {kCtrlZ}, "undo", &Editor::Undo},
    {Mode::edit, kWriting, "Ctrl-Y", {kCtrlY}, "redo", &Editor::Redo},

    {Mode::edit, kColours, "F5", {tazu::KeyF5}, "the colour chart", &Editor::ColourChart},
    {Mode::edit, kColours, "F6", {tazu::KeyF6}, "the colour under the cursor", &Editor::PickUpColour},
    {Mode::edit, kColours, "F7", {tazu::KeyF7}, "next foreground", &Editor::NextForeground},
    {Mode::edit, kColours, "F8", {tazu::KeyF8}, "next background", &Editor::NextBackground},
    {Mode::edit, kColours, "Alt-I", {kAltI}, "bright on or off", &Editor::BrightOnOff},
    {Mode::edit, kColours, "Alt-K", {kAltK}, "blink (bit 7) on or off", &Editor::BlinkOnOff},
    {Mode::edit, kColours, "Alt-B", {kAltB}, "blink or bright backgrounds", &Editor::BlinkOrBright},

    {Mode::edit, kBlocks, "F9", {tazu::KeyF9}, "mark a block", &Editor::Mark},
    {Mode::mark, kBlocks, "arrows", kArrows, "move its corner", &Editor::MoveCursor},
    {Mode::mark, kBlocks, "Home End", {KeyHome, KeyEnd}, "first, last column", &Editor::MoveCorner},
    {Mode::mark, kBlocks, "PgUp PgDn", {KeyPgUp, KeyPgDn}, "top, bottom row in view", &Editor::MoveCorner},
    {Mode::mark, kBlocks, "Tab Shift-Tab", {KeyTab, KeyShiftTab}, "eight columns on, back", &Editor::MoveCorner},
    {Mode::mark, kBlocks, "Ctrl-arrows", kCtrlArrows, "next frame or text edge", &Editor::MoveCorner},
    {Mode::mark, kBlocks, "F9 Enter", {tazu::KeyF9, KeyEnter}, "the block menu", &Editor::EndMark},
    {Mode::mark, kBlocks, "Esc", {KeyEsc}, "unmark", &Editor::BackToEditing},
    {Mode::block_menu, kBlocks, "B", {'B'}, "Box", &Editor::BoxBlock},
    {Mode::block_menu, kBlocks, "C", {'C'}, "Colour", &Editor::ColourBlock},
    {Mode::block_menu, kBlocks, "S", {'S'}, "Shadow", &Editor::ShadowBlock},
    {Mode::block_menu, kBlocks, "M", {'M'}, "Move", &Editor::MoveBlock},
    {Mode::block_menu, kBlocks, "O", {'O'}, "Copy", &Editor::CopyBlock},
    {Mode::block_menu, kBlocks, "F", {'F'}, "Fill", &Editor::FillBlock},
    {Mode::block_menu, kBlocks, "E", {'E'}, "Erase", &Editor::EraseBlock},
    {Mode::block_menu, kBlocks, "L", {'L'}, "Flip left-right", &Editor::FlipBlockLeftRight},
    {Mode::block_menu, kBlocks, "U", {'U'}, "Flip up-down", &Editor::FlipBlockUpDown},
    {Mode::block_menu, kBlocks, "W", {'W'}, "Window", &Editor::WindowOfBlock},
    {Mode::block_menu, kBlocks, "N", {'N'}, "Menu of its lines", &Editor::MakeMenu},
    {Mode::block_menu, kBlocks, "R", {'R'}, "Form of its lines", &Editor::MakeForm},
    {Mode::block_menu, kBlocks, "T", {'T'}, "Try out", &Editor::TryOutBlock},
    {Mode::place, kBlocks, "arrows", kArrows, "move it", &Editor::MoveDestination},
    {Mode::place, kBlocks, "Enter", {KeyEnter}, "put it there", &Editor::Place},
    {Mode::place, kBlocks, "Esc", {KeyEsc}, "give up", &Editor::BackToEditing},

    {Mode::edit, kArt, "Alt-L", {kAltL}, "draw lines", &Editor::LineMode},
    {Mode::edit, kArt, "Alt-H", {kAltH}, "paint half blocks", &Editor::HalfBlockMode},
    {Mode::edit, kArt, "Alt-T", {kAltT}, "big letters, TheDraw fonts", &Editor::BigLetters},
    {Mode::line, kArt, "arrows", kArrows, "draw, joining lines met", &Editor::DrawLine},
    {Mode::line, kArt, "Backspace", {KeyBackspace}, "a step back", &Editor::LineStepBack},
    {Mode::line, kArt, "Alt-L", {kAltL}, "double lines, then back", &Editor::LineMode},
    {Mode::line, kArt, "Esc", {KeyEsc}, "back to editing", &Editor::BackToEditing},
    {Mode::half_block, kArt, "arrows", kArrows, "move; up, down half a row", &Editor::MoveHalf},
    {Mode::half_block, kArt, "Space", {kSpace}, "paint the half", &Editor::PaintHalf},
    {Mode::half_block, kArt, "Del", {KeyDel}, "clear the half", &Editor::ClearHalf},
    {Mode::half_block, kArt, "Alt-H Esc", {kAltH, KeyEsc}, "back to editing", &Editor::BackToEditing},
    {Mode::lettering, kArt, "characters", {kCharacterKeys}, "the text, shown as typed", &Editor::TypeBigLetter},
    {Mode::lettering, kArt, "Backspace", {KeyBackspace}, "its last letter off", &Editor::BigLetterBack},
    {Mode::lettering, kArt, "arrows", kArrows, "move it", &Editor::MoveCursor},
    {Mode::lettering, kArt, "Enter", {KeyEnter}, "put it there, marked", &Editor::PlaceBigLetters},
    {Mode::lettering, kArt, "Esc", {KeyEsc}, "give up", &Editor::BackToEditing},

    {Mode::edit, kStatusBox, "F10", {tazu::KeyF10}, "off or on", &Editor::StatusBoxOnOff},
    {Mode::edit, kStatusBox, "Alt-M", {kAltM}, "move it", &Editor::MoveStatusBox},
    {Mode::status_box, kStatusBox, "arrows", kArrows, "move it", &Editor::NudgeStatusBox},
    {Mode::status_box, kStatusBox, "Enter Esc Alt-M", {KeyEnter, KeyEsc, kAltM}, "leave it there", &Editor::BackToEditing},

    {Mode::edit, kFiles, "F1", {tazu::KeyF1}, "this help", &Editor::ShowHelp},
    {Mode::edit, kFiles, "F2", {tazu::KeyF2}, "the menu", &Editor::MainMenu},
    {Mode::edit, kFiles, "Alt-S", {kAltS}, "save", &Editor::SaveDesign},
    {Mode::edit, kFiles, "Esc", {KeyEsc}, "quit, asking to save changes", &Editor::Exit},
    {Mode::menu, kFiles, "L", {'L'}, "Load...", &Editor::Load},
    {Mode::menu, kFiles, "S", {'S'}, "Save", &Editor::SaveDesign},
    {Mode::menu, kFiles, "A", {'A'}, "Save as...", &Editor::SaveDesignAs},
    {Mode::menu, kFiles, "G", {'G'}, "Generate code", &Editor::GenerateCode},
    {Mode::menu, kFiles, "N", {'N'}, "New", &Editor::New},
    {Mode::menu, kFiles, "B", {'B'}, "Background colour", &Editor::BackgroundColour},
    {Mode::menu, kFiles, "T", {'T'}, "Status box on/off", &Editor::StatusBoxOnOff},
    {Mode::menu, kFiles, "K", {'K'}, "Blink or bright backgrounds", &Editor::BlinkOrBright},
    {Mode::menu, kFiles, "R", {'R'}, "Rows...", &Editor::SetRows},
    {Mode::menu, kFiles, "Y", {'Y'}, "Try out menus and forms", &Editor::TryOutAll},
    {Mode::menu, kFiles, "H", {'H'}, "Help", &Editor::ShowHelp},
    {Mode::menu, kFiles, "X", {'X'}, "Exit", &Editor::Exit},
};
// clang-format on

}  // namespace

// A mode without a row gives an empty string and not null, because BindingsText makes a
// std::string of the result untested.
const char* NameOf(Mode mode) {
  for (const auto& m : kModes)
    if (m.mode == mode) return m.name;
  return "";
}

// Null both for a mode whose row has no heading and for a mode without a row; callers cannot tell
// the two apart.
const char* HeadingOf(Mode mode) {
  for (const auto& m : kModes)
    if (m.mode == mode) return m.heading;
  return nullptr;
}

// A command holds one of two kinds of method, with or without the key. The one without is tried
// first, so a command with neither set must not be called: the second branch does not test its
// pointer.
void Command::operator()(Editor& editor, unsigned key) const {
  if (run)
    (editor.*run)();
  else
    (editor.*run_with_key)(key);
}

// The count is taken from the array itself, so a row added to kBindings is seen by Find, the menus
// and the text with nothing else to change.
Table Bindings() { return {kBindings, sizeof kBindings / sizeof kBindings[0]}; }

// Looks in three places in turn: a row of the mode with this very code, the mode's row for
// characters, then the rows of editing if the mode lets keys through. In line mode the key 1E61h
// ("a") matches no row, so it goes on to editing, whose characters row has TypeKey write it. Null
// means the key does nothing in this mode.
const Binding* Find(Mode mode, unsigned key) {
  const Binding* characters = nullptr;
  for (const Binding& b : Bindings()) {
    if (b.mode != mode) continue;
    for (unsigned code : b.codes) {
      if (code == key) return &b;
      // Only remembered, not returned: a later row may bind the exact code, and that one must win
      // wherever it stands in the table.
      if (code == kCharacterKeys) characters = &b;
    }
  }
  // A low byte of 20h or more is a character. Alt-L (2600h) has 0 there and Ctrl-Z (2C1Ah) has
  // 1Ah, so while big letters are typed neither becomes text, and both come out unbound.
  if (characters && (key & 0xFF) >= 0x20) return characters;
  // The call goes one level deep because the row of Mode::edit does not keep editing itself. Were
  // that flag set there, a key bound nowhere would recurse without end.
  for (const auto& m : kModes)
    if (m.mode == mode && m.keeps_editing) return Find(Mode::edit, key);
  return nullptr;
}

// The rows keep the table's order, which is thus the order of a menu's options; RunMenu counts on
// it to get from a choice back to its binding.
std::vector<const Binding*> BindingsOf(Mode mode) {
  std::vector<const Binding*> out;
  for (const Binding& b : Bindings())
    if (b.mode == mode) out.push_back(&b);
  return out;
}

// One line a binding, with five fields parted by tabs: mode, key, words, group and the mode's
// heading, which is empty for editing. No text in the tables may hold a tab or a line break, or
// the fields would shift.
std::string BindingsText() {
  std::string text;
  for (const Binding& b : Bindings())
    text += std::string(NameOf(b.mode)) + "\t" + b.key + "\t" + b.words + "\t" + b.group + "\t" +
            (HeadingOf(b.mode) ? HeadingOf(b.mode) : "") + "\n";
  return text;
}

int KeysMain(int, char**) {
  const std::string text = BindingsText();
  // fwrite may only have filled the buffer, so a full disk or a closed output can first show at
  // the flush. Both must succeed for a result of 0.
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
  std::fputs("mox __keys: cannot write the table to standard output\n", stderr);
  return 1;
}

// ---- the editor's keys and menus --------------------------------------------------------

void Editor::OnKey(unsigned key) {
  // The mode is read once, before the command runs, so a command that changes it affects the next
  // key and not this one.
  const Binding* binding = Find(mode_, key);
  if (!binding) return Beep();
  binding->command(*this, key);
}

// `menu` only selects rows of the table; mode_ is not set to it here, so the commands run in
// whatever mode the editor was in.
void Editor::RunMenu(Mode menu, const std::string& title, int top, int left) {
  const std::vector<const Binding*> bindings = BindingsOf(menu);
  std::vector<Option> options;
  // Menu rows are bound to plain letters, so the first code fits a char. A row with a scan code in
  // it would lose its high byte here.
  for (const Binding* b : bindings) options.push_back({b->words, static_cast<char>(b->codes.front())});
  const int choice = Choose(input_, title, options, top, left);
  // The design is drawn again before the command runs, so a dialog the command opens stands over
  // the design and not over the menu.
  Redraw();
  Draw();
  if (choice > 0) {
    // Choices count from 1 and 0 is none: choice 3 of the F2 menu is bindings[2], "Save as...".
    const Binding& chosen = *bindings[static_cast<std::size_t>(choice - 1)];
    // The row's own letter stands in for the key pressed, so a menu row runs just as it would from
    // OnKey.
    chosen.command(*this, chosen.codes.front());
  }
  // The command may have left windows of its own on the screen. No Draw is needed here, as the run
  // loop draws before it waits for the next event.
  Redraw();
}

void Editor::MainMenu() { RunMenu(Mode::menu, "MOX", 2, 24); }

}  // namespace mox::app
