// Menus and forms made of a block's lines, and what makes one wrong.
#include "extras.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

namespace mox {

namespace {

bool IsKeyLetter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

std::string Hex(std::uint8_t value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02Xh", value);
  return text;
}

std::string Where(const char* what, const Rect& block) {
  return std::string("the ") + what + " at row " + std::to_string(block.top) + ", column " +
         std::to_string(block.left);
}

// An empty field, a bar of blanks, shows on what has another background.
bool ShowsOn(std::uint8_t field, std::uint8_t beside) { return ((field ^ beside) & 0x70) != 0; }

// A colour that shows on `a`: `a` reversed (its foreground's hue behind,
// its background in front), or black on grey, or white on black.
std::uint8_t Contrasting(std::uint8_t a) {
  auto reversed = static_cast<std::uint8_t>((a & 0x07) << 4 | (a >> 4 & 0x07));
  if (ShowsOn(reversed, a)) return reversed;
  return (a & 0x70) == 0x70 ? 0x0F : 0x70;
}

// A piece of a row: inside the block, on the canvas.
bool PieceIn(int row, int column, int length, const Rect& block) {
  return row >= block.top && row <= block.bottom && length >= 1 && column >= block.left &&
         column + length - 1 <= block.right;
}

// Where each row of the block begins to hold text (its label); past the
// block where it holds none.
std::vector<int> LabelStarts(const Canvas& canvas, const Rect& block) {
  std::vector<int> starts;
  for (int row = block.top; row <= block.bottom; ++row) {
    int first = block.left;
    while (first <= block.right && IsBlank(CharacterOf(canvas.at(row, first)))) ++first;
    starts.push_back(first);
  }
  return starts;
}

// The panel the labels lie on: the commonest colour of the blanks just
// before them, else of the block's rows without text, else the first
// label's. Bars drawn after the labels are never counted, however many.
std::uint8_t Panel(const Canvas& canvas, const Rect& block, const std::vector<int>& starts) {
  std::array<int, 256> before{}, empty_rows{};
  int first_label = -1;
  for (int row = block.top; row <= block.bottom; ++row) {
    const int first = starts[static_cast<std::size_t>(row - block.top)];
    if (first > block.right) {
      for (int column = block.left; column <= block.right; ++column)
        ++empty_rows[AttributeOf(canvas.at(row, column))];
      continue;
    }
    if (first_label < 0) first_label = AttributeOf(canvas.at(row, first));
    if (first > 0 && IsBlank(CharacterOf(canvas.at(row, first - 1))))
      ++before[AttributeOf(canvas.at(row, first - 1))];
  }
  for (const std::array<int, 256>* counts : {&before, &empty_rows}) {
    const auto most = std::max_element(counts->begin(), counts->end());
    if (*most > 0) return static_cast<std::uint8_t>(most - counts->begin());
  }
  return static_cast<std::uint8_t>(first_label);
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
    TakeColours(canvas, &menu);
    menu.bar_attribute = (menu.text_attribute & 0x70) == 0x70 ? 0x0F : 0x70;
  }
  return menu;
}

void TakeColours(const Canvas& canvas, Menu* menu) {
  const MenuOption& first = menu->options.front();
  int key_at = -1;
  for (int c = first.column; c < first.column + first.length && key_at < 0; ++c)
    if (static_cast<char>(CharacterOf(canvas.at(first.row, c))) == first.key) key_at = c;
  const int text_at = key_at == first.column && first.length > 1 ? first.column + 1 : first.column;
  menu->text_attribute = AttributeOf(canvas.at(first.row, text_at));
  menu->key_attribute = key_at < 0 ? menu->text_attribute : AttributeOf(canvas.at(first.row, key_at));
}

std::uint8_t LabelColour(const Form& form, const Canvas& canvas) {
  const FormField& first = form.fields.front();
  return AttributeOf(canvas.at(first.label_row, first.label_column));
}

std::uint8_t Following(std::uint8_t colour, std::uint8_t from, std::uint8_t to) {
  const int fg = colour & 0x0F, bg = colour >> 4;
  const int from_fg = from & 0x0F, from_bg = from >> 4, to_fg = to & 0x0F, to_bg = to >> 4;
  int f = fg, b = bg;
  if (fg == from_fg || fg == (from_fg ^ 8))
    f = to_fg ^ (fg ^ from_fg);
  else if ((fg & 7) == (from_bg & 7))
    f = (to_bg & 7) | (fg & 8);  // the background's hue in front, bright as it was
  if (bg == from_bg || bg == (from_bg ^ 8))
    b = to_bg ^ (bg ^ from_bg);
  else if ((bg & 7) == (from_fg & 7))
    b = (to_fg & 7) | (bg & 8);  // the foreground's hue behind, blinking only as it did
  auto followed = static_cast<std::uint8_t>(b << 4 | f);
  // Where the colours kept meet the new ones, the same difference of bits.
  if (Indistinct(followed, to) && !Indistinct(colour, from))
    followed = static_cast<std::uint8_t>(to ^ colour ^ from);
  return followed;
}

std::string Unseen(const Menu& menu) {
  if (!Indistinct(menu.bar_attribute, menu.text_attribute)) return {};
  return Where("menu", menu.block) + ": its bar (" + Hex(menu.bar_attribute) +
         ") cannot be told from its options (" + Hex(menu.text_attribute) + ")";
}

std::uint8_t Beside(const Form& form, const FormField& field, const Canvas& canvas) {
  if (field.label_row == field.row && field.label_column + field.label_length == field.column)
    return LabelColour(form, canvas);
  if (field.column > 0) return AttributeOf(canvas.at(field.row, field.column - 1));
  if (field.column + field.length < kColumns)
    return AttributeOf(canvas.at(field.row, field.column + field.length));
  return LabelColour(form, canvas);
}

std::string Unseen(const Form& form, const Canvas& canvas) {
  for (const FormField& f : form.fields) {
    const std::uint8_t beside = Beside(form, f, canvas);
    if (ShowsOn(form.field_attribute, beside)) continue;
    return Where("form", form.block) + ": its fields (" + Hex(form.field_attribute) +
           ") cannot be seen on what lies beside them (" + Hex(beside) + " at row " + std::to_string(f.row) +
           ", column " + std::to_string(f.column) + ")";
  }
  return {};
}

Form FormFromBlock(const Canvas& canvas, const Rect& block) {
  Form form;
  form.block = block;
  if (!OnCanvas(block, canvas)) return form;
  const std::vector<int> starts = LabelStarts(canvas, block);
  const std::uint8_t panel = Panel(canvas, block, starts);
  for (int row = block.top; row <= block.bottom; ++row) {
    const int first = starts[static_cast<std::size_t>(row - block.top)];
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
    // A field drawn there: the run of the next colour, against the label or,
    // past the panel's blanks after it, a bar of blanks.
    auto panel_blank = [&](int c) {
      return AttributeOf(canvas.at(row, c)) == panel && IsBlank(CharacterOf(canvas.at(row, c)));
    };
    int bar = column;
    while (bar <= block.right && panel_blank(bar)) ++bar;
    if (bar <= block.right && AttributeOf(canvas.at(row, bar)) != panel &&
        (bar == column || IsBlank(CharacterOf(canvas.at(row, bar))))) {
      const std::uint8_t field_colour = AttributeOf(canvas.at(row, bar));
      int end = bar;
      while (end + 1 <= block.right && AttributeOf(canvas.at(row, end + 1)) == field_colour) ++end;
      field.column = bar;
      field.length = end - bar + 1;
    } else {
      // One blank after the label, which ends at its colon.
      for (int c = first; c < column; ++c) {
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
  if (!form.fields.empty()) {
    const FormField& f = form.fields.front();
    const std::uint8_t beside = Beside(form, f, canvas), under = AttributeOf(canvas.at(f.row, f.column)),
                       reversed = Contrasting(LabelColour(form, canvas));
    form.field_attribute = ShowsOn(under, beside)      ? under
                           : ShowsOn(reversed, beside) ? reversed
                                                       : Contrasting(beside);
  }
  return form;
}
}  // namespace mox
