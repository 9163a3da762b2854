// What ANSI artists draw with: lines that join what they meet, half blocks
// painted a pixel at a time, and big letters in TheDraw's fonts, typed
// where they go and placed as a block.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "dialogs.h"
#include "editor.h"
#include "mox/editor/half_blocks.h"
#include "shipped_fonts.h"
#include "tazu.h"

namespace mox::app {

namespace {

// Any key but up, down and left counts as right, so callers must pass arrow keys only. Line mode's
// binding of the arrows sees to that.
Heading HeadingFor(unsigned key) {
  switch (key) {
    case tazu::KeyUp: return Heading::up;
    case tazu::KeyDown: return Heading::down;
    case tazu::KeyLeft: return Heading::left;
    default: return Heading::right;
  }
}

const char* TypeName(TdfType type) {
  return type == TdfType::outline ? "outline" : type == TdfType::block ? "block" : "colour";
}

// The font menu: a folder's fonts first, then as many fonts as the screen
// shows, each its name, type and file; its title says how many are shown.
std::vector<Option> FontMenu(const std::vector<FontInFolder>& offered, std::string* title) {
  // F is left out because the folder row has it. The 21 keys here also set how many fonts the menu
  // can list.
  static constexpr char kKeys[] = "123456789ABCDEGHIJKLM";
  std::vector<Option> options = {{"F  Fonts of a folder...", 'F'}};
  char text[64];
  // sizeof counts the closing zero of kKeys, which is no key, hence the one taken off.
  for (std::size_t i = 0; i < offered.size() && i < sizeof kKeys - 1; ++i) {
    const FontInFolder& o = offered[i];
    std::snprintf(text, sizeof text, "%c  %s (%s, %.24s)", kKeys[i], o.font.name.c_str(), TypeName(o.font.type),
                  o.file.c_str());
    options.push_back({text, kKeys[i]});
  }
  // The folder row is no font, so it is not counted: with 30 fonts offered the menu has 22 rows
  // and the title reads "Font (21 of 30)".
  std::snprintf(text, sizeof text, "Font (%zu of %zu)", options.size() - 1, offered.size());
  *title = options.size() - 1 < offered.size() ? text : "Font";
  return options;
}

// MOX's own fonts, then those of the folder named.
std::vector<FontInFolder> FontsOffered(const std::string& folder, std::string* error, int* unread) {
  std::vector<FontInFolder> offered;
  std::vector<TdfFont> fonts;
  std::string why;
  // A shipped font that does not decode is passed over silently; `error` and `unread` tell only of
  // the folder.
  for (const ShippedFont& shipped : ShippedFonts())
    if (DecodeTdf(shipped.bytes, &fonts, &why))
      for (TdfFont& f : fonts) offered.push_back({std::move(f), "MOX"});
  if (folder.empty()) return offered;
  std::vector<FontInFolder> found = ReadFontsIn(folder, error, unread);
  offered.insert(offered.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  return offered;
}

}  // namespace

// ---- lines --------------------------------------------------------------------------------

void Editor::LineMode() {
  // Each call goes one step round: from another mode to single lines, then double lines, then
  // editing. The pen is reset only on the way in, so the change to double lines leaves it as it
  // was.
  if (mode_ != Mode::line) {
    mode_ = Mode::line;
    line_weight_ = Arm::single;
    pen_ = {};
  } else if (line_weight_ == Arm::single) {
    line_weight_ = Arm::double_;
  } else {
    return BackToEditing();
  }
  Caption(line_weight_ == Arm::single ? "Single lines" : "Double lines");
}

void Editor::DrawLine(unsigned key) { Did(pen_.Step(doc_, &cursor_, HeadingFor(key), line_weight_, colour_)); }

void Editor::LineStepBack() { Did(pen_.Back(doc_, &cursor_)); }

// ---- half blocks --------------------------------------------------------------------------

void Editor::HalfBlockMode() {
  mode_ = Mode::half_block;
  lower_half_ = false;
  Caption("Half blocks");
}

// Two half steps make a row: from the upper half of row 4, Down goes to its lower half, then to
// the upper half of row 5. At the canvas's first and last half the key does nothing.
void Editor::MoveHalf(unsigned key) {
  switch (key) {
    case tazu::KeyUp:
      if (lower_half_)
        lower_half_ = false;
      else if (cursor_.row > 0)
        --cursor_.row, lower_half_ = true;
      break;
    case tazu::KeyDown:
      if (!lower_half_)
        lower_half_ = true;
      else if (cursor_.row + 1 < doc_.rows())
        ++cursor_.row, lower_half_ = false;
      break;
    default:
      MoveCursor(key);
      break;
  }
}

// Only the foreground counts: with colour 1Eh the half is painted 0Eh.
void Editor::PaintHalf() { PaintAt(cursor_.row, cursor_.column, lower_half_, colour_ & 0x0F); }

void Editor::ClearHalf() {
  // Clearing is painting in the empty cell's own colour, taken from its upper half whichever half
  // is cleared.
  PaintAt(cursor_.row, cursor_.column, lower_half_, HalvesOf(doc_.Empty(), BrightBackgrounds()).upper);
}

// A half painted again in its colour is no change, and no error.
void Editor::PaintAt(int row, int column, bool lower, std::uint8_t colour) {
  // No cell comes back when the colour cannot be shown in that half under the present backgrounds
  // setting; the canvas is then left alone.
  const std::optional<Cell> cell =
      Painted(canvas().at(row, column), lower, colour, doc_.Empty(), BrightBackgrounds());
  if (!cell) {
    Beep();
    return Caption("Needs bright backgrounds: Alt-B");
  }
  doc_.Put({{row, column, *cell}});
}

// ---- big letters --------------------------------------------------------------------------

void Editor::BigLetters() {
  // The mode changes only once a font is chosen, so giving up leaves the editor in the mode it was
  // in.
  if (!ChooseFont()) return;
  mode_ = Mode::lettering;
  lettering_.clear();
  Caption("Type the text, Enter puts it");
}

bool Editor::ChooseFont() {
  // Every pass gathers the fonts anew, so a folder named in the dialog shows in the next menu. An
  // error from the folder is told, and the menu still opens.
  for (;;) {
    std::string error;
    int unread = 0;
    const std::vector<FontInFolder> offered = FontsOffered(fonts_folder_, &error, &unread);
    if (!error.empty()) {
      // The error stands for one file and the rest are counted: with 3 unread it ends "(and 2
      // more)".
      Message(input_, unread > 1 ? error + " (and " + std::to_string(unread - 1) + " more)" : error, true);
      Redraw();
      Draw();
    }
    std::string title;
    const std::vector<Option> options = FontMenu(offered, &title);
    const int choice = Choose(input_, title, options, 1, 20);
    Redraw();
    Draw();
    if (choice == 0) return false;
    if (choice == 1) {
      std::vector<Entry> entries = {
          {"Folder", fonts_folder_, 50, tazu::FieldAny, "Its .tdf files are offered with MOX's own fonts"}};
      if (Dialog(input_, "Fonts", entries)) fonts_folder_ = entries[0].value;
      Redraw();
      Draw();
      continue;
    }
    // Choices count from 1 and the first is the folder row, so choice 2 is offered[0]. This holds
    // because FontMenu lists the fonts in the order offered.
    font_ = offered[static_cast<std::size_t>(choice - 2)].font;
    if (font_.type != TdfType::outline) return true;
    std::vector<Entry> style = {{"Outline style", std::to_string(outline_style_), 2, tazu::FieldNumber,
                                 "0-15 lines single to double, 16-18 blocks"}};
    if (!Dialog(input_, "Outline", style)) return false;
    // Text that is no number reads as 0, and the clamp keeps the style within those the fonts
    // have.
    outline_style_ = std::clamp(std::atoi(style[0].value.c_str()), 0, kOutlineStyles - 1);
    return true;
  }
}

// Made afresh at each call, so what Compose shows while typing and what PlaceBigLetters puts down
// come from the same font, text, style and colour.
Lettering Editor::Lettered() const { return Letter(font_, lettering_, {outline_style_, std::nullopt, colour_}); }

void Editor::TypeBigLetter(unsigned key) { lettering_ += static_cast<char>(key & 0xFF); }

void Editor::BigLetterBack() {
  if (lettering_.empty()) return Beep();
  lettering_.pop_back();
}

// The letters put down as one step, and then the block marked, for the
// block menu to move, colour or box like any other.
void Editor::PlaceBigLetters() {
  const Lettering l = Lettered();
  mode_ = Mode::edit;
  // With no text there is nothing to put or mark: the editor is back in editing and no menu opens.
  if (l.columns == 0) return;
  std::vector<PutCell> cells;
  for (int row = 0; row < l.rows; ++row)
    for (int column = 0; column < l.columns; ++column)
      if (l.at(row, column)) cells.push_back({cursor_.row + row, cursor_.column + column, *l.at(row, column)});
  Did(doc_.Put(cells));
  // The marked block is cut to the canvas: 6 rows from row 20 would end at row 25, but on 25 rows
  // the last is 24. Counting at least one row keeps the bottom from lying above the top.
  block_ = {cursor_.row, cursor_.column, std::min(cursor_.row + std::max(l.rows, 1) - 1, doc_.rows() - 1),
            std::min(cursor_.column + l.columns - 1, kColumns - 1)};
  if (!l.missing.empty()) Caption(font_.name + " has no " + l.missing);
  BlockMenu();
}

}  // namespace mox::app
