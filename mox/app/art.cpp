// What ANSI artists draw with: lines that join what they meet, half blocks
// painted a pixel at a time, and big letters in TheDraw's fonts, typed
// where they go and placed as a block.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "dialogs.h"
#include "editor.h"
#include "mox/editor/half_blocks.h"
#include "shipped_fonts.h"
#include "tazu.h"

namespace mox::app {

namespace {

Heading HeadingFor(unsigned key) {
  switch (key) {
    case tazu::KeyUp: return Heading::up;
    case tazu::KeyDown: return Heading::down;
    case tazu::KeyLeft: return Heading::left;
    default: return Heading::right;
  }
}

// A font offered in the menu, and where it comes from.
struct Offered {
  TdfFont font;
  std::string from;
};

const char* TypeName(TdfType type) {
  return type == TdfType::outline ? "outline" : type == TdfType::block ? "block" : "colour";
}

// MOX's own fonts, then those of the .tdf files in the folder, by name; the
// first error of those that are no fonts.
std::vector<Offered> FontsOffered(const std::string& folder, std::string* error, int* unread) {
  std::vector<Offered> offered;
  std::vector<TdfFont> fonts;
  std::string why;
  for (const ShippedFont& shipped : ShippedFonts())
    if (DecodeTdf(shipped.bytes, &fonts, &why))
      for (TdfFont& f : fonts) offered.push_back({std::move(f), "MOX"});
  if (folder.empty()) return offered;
  std::error_code failed;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    std::string name = entry.path().filename().string(), lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".tdf") == 0) files.push_back(name);
  }
  if (failed) *error = "cannot read the folder '" + folder + "': " + failed.message();
  std::sort(files.begin(), files.end());
  for (const std::string& name : files) {
    if (!ReadTdfFile(folder + "/" + name, &fonts, &why)) {
      if (++*unread == 1) *error = why;
      continue;
    }
    for (TdfFont& f : fonts) offered.push_back({std::move(f), name});
  }
  return offered;
}

}  // namespace

// ---- lines --------------------------------------------------------------------------------

void Editor::LineMode() {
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

void Editor::PaintHalf() { PaintAt(cursor_.row, cursor_.column, lower_half_, colour_ & 0x0F); }

void Editor::ClearHalf() {
  PaintAt(cursor_.row, cursor_.column, lower_half_, HalvesOf(doc_.Empty(), BrightBackgrounds()).upper);
}

// A half painted again in its colour is no change, and no error.
void Editor::PaintAt(int row, int column, bool lower, std::uint8_t colour) {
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
  if (!ChooseFont()) return;
  mode_ = Mode::lettering;
  lettering_.clear();
  Caption("Type the text, Enter puts it");
}

bool Editor::ChooseFont() {
  for (;;) {
    std::string error;
    int unread = 0;
    const std::vector<Offered> offered = FontsOffered(fonts_folder_, &error, &unread);
    if (!error.empty()) {
      Message(input_, unread > 1 ? error + " (and " + std::to_string(unread - 1) + " more)" : error, true);
      Redraw();
      Draw();
    }
    // As many as the screen shows, the folder's own choice last.
    static constexpr char kKeys[] = "123456789ABCDEGHIJKLMNOPQRS";
    std::vector<Option> options;
    for (std::size_t i = 0; i < offered.size() && i < sizeof kKeys - 1; ++i) {
      const Offered& o = offered[i];
      options.push_back({std::string(1, kKeys[i]) + "  " + o.font.name + " (" + TypeName(o.font.type) + ", " +
                             o.from + ")",
                         kKeys[i]});
    }
    options.push_back({"F  Fonts of a folder...", 'F'});
    const int choice = Choose(input_, "Font", options, 1, 20);
    Redraw();
    Draw();
    if (choice == 0) return false;
    if (static_cast<std::size_t>(choice) == options.size()) {
      std::vector<Entry> entries = {
          {"Folder", fonts_folder_, 50, tazu::FieldAny, "Its .tdf files are offered with MOX's own fonts"}};
      if (Dialog(input_, "Fonts", entries)) fonts_folder_ = entries[0].value;
      Redraw();
      Draw();
      continue;
    }
    font_ = offered[static_cast<std::size_t>(choice - 1)].font;
    if (font_.type != TdfType::outline) return true;
    std::vector<Entry> style = {{"Outline style", std::to_string(outline_style_), 2, tazu::FieldNumber,
                                 "0-15 lines single to double, 16-18 blocks"}};
    if (!Dialog(input_, "Outline", style)) return false;
    outline_style_ = std::clamp(std::atoi(style[0].value.c_str()), 0, kOutlineStyles - 1);
    return true;
  }
}

Lettering Editor::Lettered() const { return Letter(font_, lettering_, {outline_style_, std::nullopt, colour_}); }

void Editor::TypeBigLetter(unsigned key) { lettering_ += static_cast<char>(key & 0xFF); }

void Editor::BigLetterBack() {
  if (lettering_.empty()) return Beep();
  lettering_.pop_back();
}

void Editor::MoveBigLetters(unsigned key) { MoveCursor(key); }

// The letters put down as one step, and then the block marked, for the
// block menu to move, colour or box like any other.
void Editor::PlaceBigLetters() {
  const Lettering l = Lettered();
  mode_ = Mode::edit;
  if (l.columns == 0) return;
  std::vector<PutCell> cells;
  for (int row = 0; row < l.rows; ++row)
    for (int column = 0; column < l.columns; ++column)
      if (l.at(row, column)) cells.push_back({cursor_.row + row, cursor_.column + column, *l.at(row, column)});
  Did(doc_.Put(cells));
  block_ = {cursor_.row, cursor_.column, std::min(cursor_.row + std::max(l.rows, 1) - 1, doc_.rows() - 1),
            std::min(cursor_.column + l.columns - 1, kColumns - 1)};
  if (!l.missing.empty()) Caption(font_.name + " has no " + l.missing);
  BlockMenu();
}

}  // namespace mox::app
