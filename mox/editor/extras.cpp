// Menus and forms made of a block's lines, and what makes one wrong.
#include "extras.h"

#include <algorithm>
#include <cctype>

namespace mox {

namespace {

bool IsKeyLetter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// A piece of a row: inside the block, on the canvas.
bool PieceIn(int row, int column, int length, const Rect& block) {
  return row >= block.top && row <= block.bottom && length >= 1 && column >= block.left &&
         column + length - 1 <= block.right;
}

}  // namespace

bool OnCanvas(const Rect& r, const Canvas& canvas) {
  return r.top >= 0 && r.left >= 0 && r.top <= r.bottom && r.left <= r.right && r.bottom < canvas.rows &&
         r.right < kColumns;
}

Rect Span(int row1, int column1, int row2, int column2) {
  return {std::min(row1, row2), std::min(column1, column2), std::max(row1, row2), std::max(column1, column2)};
}

std::string Problem(const Menu& menu, const Canvas& canvas) {
  if (!OnCanvas(menu.block, canvas)) return "the menu's block is not on the screen";
  if (menu.options.empty()) return "the menu has no options";
  if (menu.bar_left < 0 || menu.bar_left > menu.bar_right || menu.bar_right >= kColumns)
    return "the menu's bar is not on the screen";
  for (const MenuOption& o : menu.options) {
    if (!PieceIn(o.row, o.column, o.length, menu.block)) return "a menu option lies outside the menu's block";
    if (o.key == 0) return "a menu option has no key letter";
  }
  return {};
}

std::string Problem(const Form& form, const Canvas& canvas) {
  if (!OnCanvas(form.block, canvas)) return "the form's block is not on the screen";
  if (form.fields.empty()) return "the form has no fields";
  for (const FormField& f : form.fields) {
    if (!PieceIn(f.label_row, f.label_column, f.label_length, form.block))
      return "a form label lies outside the form's block";
    if (!PieceIn(f.row, f.column, f.length, form.block)) return "a form field lies outside the form's block";
    if (f.length > 254) return "a form field is longer than 254 characters";
  }
  return {};
}

Menu MenuFromBlock(const Canvas& canvas, const Rect& block) {
  Menu menu;
  menu.block = block;
  menu.bar_left = block.left;
  menu.bar_right = block.right;
  if (!OnCanvas(block, canvas)) return menu;
  std::string keys;  // upper case
  for (int row = block.top; row <= block.bottom; ++row) {
    int first = -1, last = -1;
    for (int column = block.left; column <= block.right; ++column) {
      if (IsBlank(CharacterOf(canvas.at(row, column)))) continue;
      if (first < 0) first = column;
      last = column;
    }
    if (first < 0) continue;
    MenuOption option{row, first, last - first + 1, 0};
    for (int column = first; column <= last && option.key == 0; ++column) {
      char c = static_cast<char>(CharacterOf(canvas.at(row, column)));
      char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (IsKeyLetter(c) && keys.find(upper) == std::string::npos) option.key = c, keys += upper;
    }
    if (option.key == 0) option.key = static_cast<char>(CharacterOf(canvas.at(row, first)));
    menu.options.push_back(option);
  }
  if (!menu.options.empty()) {
    const MenuOption& o = menu.options.front();
    std::uint8_t text = AttributeOf(canvas.at(o.row, o.column));
    menu.bar_attribute = (text & 0x70) == 0x70 ? 0x0F : 0x70;
  }
  return menu;
}

Form FormFromBlock(const Canvas& canvas, const Rect& block) {
  Form form;
  form.block = block;
  if (!OnCanvas(block, canvas)) return form;
  for (int row = block.top; row <= block.bottom; ++row) {
    int first = block.left;
    while (first <= block.right && IsBlank(CharacterOf(canvas.at(row, first)))) ++first;
    if (first > block.right) continue;
    std::uint8_t label_colour = AttributeOf(canvas.at(row, first));
    // The label: its colour's cells, up to a colon if the row keeps to it.
    int last = first, column = first;
    for (; column <= block.right && AttributeOf(canvas.at(row, column)) == label_colour; ++column) {
      if (!IsBlank(CharacterOf(canvas.at(row, column)))) last = column;
    }
    FormField field;
    field.label_row = field.row = row;
    field.label_column = first;
    if (column <= block.right) {
      // The field: the run of the next colour.
      std::uint8_t field_colour = AttributeOf(canvas.at(row, column));
      int end = column;
      while (end + 1 <= block.right && AttributeOf(canvas.at(row, end + 1)) == field_colour) ++end;
      field.column = column;
      field.length = end - column + 1;
    } else {
      for (int c = first; c <= block.right; ++c) {
        if (CharacterOf(canvas.at(row, c)) == ':') {
          last = c;
          break;
        }
      }
      field.column = std::min(last + 2, block.right);
      field.length = block.right - field.column + 1;
    }
    field.label_length = last - first + 1;
    if (field.column <= last) continue;  // no room for a field after the label
    form.fields.push_back(field);
  }
  return form;
}
}  // namespace mox
