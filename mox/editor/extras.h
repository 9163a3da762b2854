// What a design keeps beside its cells, in its FILE.mox: the empty screen's
// colour, the frames drawn with block commands, its menus and forms; and
// menus and forms made of a block's lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mox/formats/canvas.h"

namespace mox {

// What shows as nothing: a blank, 00h or FFh.
inline bool IsBlank(std::uint8_t character) { return character == 0x20 || character == 0x00 || character == 0xFF; }

// A block of the canvas, its corners included.
struct Rect {
  int top = 0, left = 0, bottom = 0, right = 0;

  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
  bool Contains(const Rect& r) const {
    return r.top >= top && r.bottom <= bottom && r.left >= left && r.right <= right;
  }
  bool operator==(const Rect& r) const {
    return top == r.top && left == r.left && bottom == r.bottom && right == r.right;
  }
};

// The block between two corners given in any order.
Rect Span(int row1, int column1, int row2, int column2);

// A frame drawn by a block command, kept so that the generated code can
// draw it with the routine that made it: Box, DrawWindow or Shadow. The
// code generator holds it against the cells and uses it only where they
// still show it.
struct Frame {
  enum class Kind : std::uint8_t { box, window, shadow };
  Kind kind = Kind::box;
  Rect rect;
  std::uint8_t attribute = 0;                           // a shadow's 0 recolours what it falls on
  std::uint8_t type = 0;                                // box type, for a box or a window
  bool explode = false, sound = false, shadow = false;  // a window's flags

  bool operator==(const Frame& f) const {
    return kind == f.kind && rect == f.rect && attribute == f.attribute && type == f.type &&
           explode == f.explode && sound == f.sound && shadow == f.shadow;
  }
};

// A menu made of a block: each option is a piece of a row of the design,
// chosen by its key letter; the bar covers columns bar_left-bar_right on
// the selected option's row; the block's rows answer the mouse. Its
// colours are its own: MouseMenu draws the options, their key letters and
// the bar in them.
struct MenuOption {
  int row = 0, column = 0, length = 0;
  char key = 0;

  bool operator==(const MenuOption& o) const {
    return row == o.row && column == o.column && length == o.length && key == o.key;
  }
};
struct Menu {
  Rect block;
  int bar_left = 0, bar_right = 0;
  std::uint8_t bar_attribute = 0x70;
  std::vector<MenuOption> options;
  std::uint8_t text_attribute = 0x07, key_attribute = 0x0F;  // the options', their key letters'

  bool operator==(const Menu& m) const {
    return block == m.block && bar_left == m.bar_left && bar_right == m.bar_right &&
           bar_attribute == m.bar_attribute && text_attribute == m.text_attribute &&
           key_attribute == m.key_attribute && options == m.options;
  }
};

// A form made of a block: labels and the fields beside them. The labels'
// colour is the design's, read from the first label; the fields' is the
// form's own.
enum class FieldKind : std::uint8_t { any, letter, number };
struct FormField {
  int label_row = 0, label_column = 0, label_length = 0;
  int row = 0, column = 0, length = 1;
  FieldKind kind = FieldKind::any;
  std::string help;  // a line shown while the field is edited; empty: none

  bool operator==(const FormField& f) const {
    return label_row == f.label_row && label_column == f.label_column && label_length == f.label_length &&
           row == f.row && column == f.column && length == f.length && kind == f.kind && help == f.help;
  }
};
// The keys that may end a form, as BIOS key codes.
inline constexpr std::uint16_t kKeyEnter = 0x1C0D, kKeyEsc = 0x011B, kKeyF1 = 0x3B00, kKeyF10 = 0x4400;
struct Form {
  Rect block;
  std::uint16_t exit_key = kKeyF10;
  std::vector<FormField> fields;
  std::uint8_t field_attribute = 0x70;

  bool operator==(const Form& f) const {
    return block == f.block && exit_key == f.exit_key && field_attribute == f.field_attribute &&
           fields == f.fields;
  }
};

// What a design keeps beside its cells, in its FILE.mox.
struct Extras {
  std::uint8_t background = 0x07;  // the attribute of the empty screen's blanks
  std::vector<Frame> frames;       // in the order drawn
  std::vector<Menu> menus;
  std::vector<Form> forms;
};

// A block on the canvas: its corners in order, its cells on the canvas's rows.
bool OnCanvas(const Rect& block, const Canvas& canvas);

// What is wrong with a menu or a form on a canvas; empty when nothing is.
std::string Problem(const Menu& menu, const Canvas& canvas);
std::string Problem(const Form& form, const Canvas& canvas);

// A block's lines made a menu: each row holding text is an option, from its
// first to its last non-blank cell, its key the first letter or digit no
// earlier option has; the bar spans the block. Its colours are the
// design's (TakeColours), its bar 70h (0Fh on a grey background).
Menu MenuFromBlock(const Canvas& canvas, const Rect& block);
// A block's lines made a form: on each row holding text, a label (the cells
// of its first colour, or up to a colon) and the field after it (a run of
// a colour not the panel's, which the user drew there, or else the rest of
// the block after a blank). The panel is what the labels lie on: the
// blanks just before them, else the block's rows without text, else the
// labels' colour. Its fields' colour is that of the first field's cells
// where it shows beside it (Beside), else the labels' reversed, else what
// is beside reversed.
Form FormFromBlock(const Canvas& canvas, const Rect& block);

// A menu's options' and key letters' colours taken from the design: its
// first option's text and key letter (a menu of a side file that does not
// give them). The menu must have no Problem.
void TakeColours(const Canvas& canvas, Menu* menu);
// The colour Fields draws a form's labels in: its first label's.
std::uint8_t LabelColour(const Form& form, const Canvas& canvas);

// Two attributes that show the same: the same foreground and background
// (bit 7 aside, which blinks or brightens the background).
inline bool Indistinct(std::uint8_t a, std::uint8_t b) { return ((a ^ b) & 0x7F) == 0; }
// The colour that stands to `to` as `colour` stood to `from`: the colours
// they share, and their bright twins, changed with them, the others kept;
// Indistinct from `to` only where `colour` was from `from`.
std::uint8_t Following(std::uint8_t colour, std::uint8_t from, std::uint8_t to);
// What Fields shows beside a form's field: the labels' colour where its
// label ends against it, else the design's cell before it (after it, at
// column 0).
std::uint8_t Beside(const Form& form, const FormField& field, const Canvas& canvas);
// What hides a menu's bar (the colours of its options) or a form's fields
// (the background beside one, on which an empty field is not seen): one
// line naming it, empty when nothing does.
std::string Unseen(const Menu& menu);
std::string Unseen(const Form& form, const Canvas& canvas);

}  // namespace mox
