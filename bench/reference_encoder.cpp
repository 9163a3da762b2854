/*
 * Turns a page of character and attribute bytes into the escape sequences that bring a terminal
 * from the last page to this one. Encode walks the cells in row order and, before each glyph or
 * erase, has the cursor and the rendition brought into place. Both steps compare with what is
 * remembered of the terminal and write only the difference. That memory holds only if all output
 * reaches one terminal, in order, with nothing else written between.
 */
#include "reference_encoder.h"

#include <cstring>

namespace bench {

using pc::ansi::Colour;
using pc::ansi::Style;

// The values go by position: erase_paints, ech, el, hpa, rep.
Capabilities XtermCapabilities() { return Capabilities{true, true, true, true, true}; }
Capabilities TmuxCapabilities() { return Capabilities{false, false, true, true, false}; }
Capabilities InTmuxCapabilities() {
  Capabilities c = TmuxCapabilities();
  c.erase_paints = c.ech = true;
  return c;
}

namespace {

constexpr int kRows = pc::ansi::kRows, kColumns = pc::ansi::kColumns;

std::string Number(int n) { return std::to_string(n); }

std::string ColourParameters(const Colour& c, bool foreground) {
  switch (c.kind) {
    case Colour::normal:
      return foreground ? "39" : "49";
    case Colour::indexed:
      if (c.index < 8) return Number((foreground ? 30 : 40) + c.index);
      // Bright colours have their own range: index 9 gives 91 as foreground, 101 as background.
      if (c.index < 16) return Number((foreground ? 90 : 100) + c.index - 8);
      return (foreground ? "38;5;" : "48;5;") + Number(c.index);
    case Colour::rgb:
      return (foreground ? "38;2;" : "48;2;") + Number(c.value.r) + ";" + Number(c.value.g) + ";" +
             Number(c.value.b);
  }
  return "";
}

}  // namespace

ReferenceEncoder::ReferenceEncoder(pc::ansi::ColourDepth depth, Capabilities terminal, std::string hide_cursor,
                                   std::string show_cursor)
    : depth_(depth), terminal_(terminal), hide_(std::move(hide_cursor)), show_(std::move(show_cursor)) {}

void ReferenceEncoder::MoveTo(int row, int column, std::string* out) {
  if (row == row_ && column == column_) return;
  // CUP counts from 1 and a missing column means 1, so row 4, column 0 is ESC[5H.
  std::string best = "\x1b[" + Number(row + 1) + (column > 0 ? ";" + Number(column + 1) : "") + "H";
  // Relative moves need a known column. From row 4, column 10 to column 12, CUF takes 4 bytes
  // (ESC[2C), HPA 5 and CUP 7, so CUF is sent; a tie keeps the earlier candidate.
  if (row == row_ && column_ >= 0) {
    if (column > column_) {
      int n = column - column_;
      std::string cuf = "\x1b[" + (n > 1 ? Number(n) : "") + "C";
      if (cuf.size() < best.size()) best = cuf;
    }
    if (terminal_.hpa) {
      std::string hpa = "\x1b[" + (column > 0 ? Number(column + 1) : "") + "G";
      if (hpa.size() < best.size()) best = hpa;
    }
  }
  *out += best;
  row_ = row;
  column_ = column;
}

// Only the parameters that change; a reset where a rendition goes off.
void ReferenceEncoder::SetStyle(const Style& want, bool only_background, std::string* out) {
  Style target = want;
  // Foreground, bold and blink do not show on a blank, so those in force stay and cost no bytes.
  if (only_background && style_known_) {
    target.fg = style_.fg;
    target.bold = style_.bold;
    target.blink = style_.blink;
  }
  if (style_known_ && style_ == target) return;
  // Renditions go off only through SGR 0, which also drops the colours; they are then compared
  // with the defaults and sent again. Bold 1 on 4 turning plain gives 0;31;44.
  bool reset = !style_known_ || (style_.bold && !target.bold) || (style_.underline && !target.underline) ||
               (style_.blink && !target.blink) || (style_.reverse && !target.reverse);
  if (reset && only_background) {
    // From a reset the terminal's own colours show: the background alone will do.
    target.fg = Colour{};
    target.bold = target.blink = false;
  }
  Style from = reset ? Style{} : style_;
  std::string params = reset ? "0" : "";
  auto add = [&](const std::string& p) { params += (params.empty() ? "" : ";") + p; };
  if (target.bold && !from.bold) add("1");
  if (target.underline && !from.underline) add("4");
  if (target.blink && !from.blink) add("5");
  if (target.reverse && !from.reverse) add("7");
  if (target.fg != from.fg) add(ColourParameters(target.fg, true));
  if (target.bg != from.bg) add(ColourParameters(target.bg, false));
  *out += "\x1b[" + params + "m";
  style_ = target;
  style_known_ = true;
}

void ReferenceEncoder::Encode(const pc::Byte* page, bool mda, bool cursor_visible, int cursor_row,
                              int cursor_column, std::string* out) {
  // A switch of mda changes how the same attribute byte looks, so every cell is sent again.
  bool all = !known_ || mda != shown_mda_;
  auto changed = [&](int i) { return all || std::memcmp(page + 2 * i, shown_ + 2 * i, 2) != 0; };
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      int i = row * kColumns + column;
      if (!changed(i)) continue;
      pc::ansi::Look look = pc::ansi::LookOf(page[2 * i + 1], depth_, mda);
      pc::Byte code = look.blank ? pc::Byte{0x20} : page[2 * i];
      bool blank = glyphs_.text[code] == " " && !look.style.underline && !look.style.reverse;
      // Without erase_paints an erase leaves the default background, so it serves only blanks of
      // that background.
      bool erase_paints = terminal_.erase_paints || look.style.bg.kind == Colour::normal;
      if (blank && erase_paints && (terminal_.ech || terminal_.el)) {
        // The changed blanks that follow, of the same background.
        int n = 1;
        while (column + n < kColumns && changed(i + n)) {
          pc::ansi::Look next = pc::ansi::LookOf(page[2 * (i + n) + 1], depth_, mda);
          pc::Byte next_code = next.blank ? pc::Byte{0x20} : page[2 * (i + n)];
          if (glyphs_.text[next_code] != " " || next.style.underline || next.style.reverse ||
              next.style.bg != look.style.bg)
            break;
          ++n;
        }
        bool to_end = column + n == kColumns && terminal_.el;
        // Worth it where the erase and the move after it cost less than the blanks.
        if (to_end ? n > 3 : terminal_.ech && n > 8) {
          MoveTo(row, column, out);
          Style erase = look.style;
          erase.underline = erase.reverse = false;
          SetStyle(erase, true, out);
          *out += to_end ? "\x1b[K" : "\x1b[" + Number(n) + "X";
          // An erase leaves the cursor at the start of the run, so the tracked column stays; the
          // loop's own step adds the last one.
          column += n - 1;
          continue;
        }
      }
      MoveTo(row, column, out);
      SetStyle(look.style, blank, out);
      *out += glyphs_.text[code];
      // Past the last column the cursor waits to wrap: its place is not known.
      column_ = column + 1 < kColumns ? column_ + 1 : -1;
    }
  }
  std::memcpy(shown_, page, sizeof shown_);
  known_ = true;
  shown_mda_ = mda;
  // A cursor placed outside the screen counts as hidden.
  bool visible = cursor_visible && cursor_row >= 0 && cursor_row < kRows && cursor_column >= 0 &&
                 cursor_column < kColumns;
  if (visible) {
    MoveTo(cursor_row, cursor_column, out);
    // cursor_ starts at -1, matching neither state, so the first call always sends show or hide.
    if (cursor_ != 1) *out += show_;
    cursor_ = 1;
  } else {
    if (cursor_ != 0) *out += hide_;
    cursor_ = 0;
  }
}

}  // namespace bench
