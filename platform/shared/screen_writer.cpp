#include "shared/screen_writer.h"

#include <strings.h>

#include <cstring>

#include "shared/attributes.h"
#include "shared/cp437.h"

namespace pc::term {

ColourDepth PickColourDepth(const char* colorterm, int colors) {
  if (colorterm && (strcasecmp(colorterm, "truecolor") == 0 || strcasecmp(colorterm, "24bit") == 0))
    return ColourDepth::direct;
  if (colors >= 256) return ColourDepth::c256;
  if (colors >= 16) return ColourDepth::c16;
  if (colors >= 8) return ColourDepth::c8;
  return ColourDepth::none;
}

bool operator==(const Colour& a, const Colour& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Colour::normal:
      return true;
    case Colour::indexed:
      return a.index == b.index;
    case Colour::rgb:
      return a.value.r == b.value.r && a.value.g == b.value.g && a.value.b == b.value.b;
  }
  return false;
}

bool operator==(const Style& a, const Style& b) {
  return a.fg == b.fg && a.bg == b.bg && a.bold == b.bold && a.underline == b.underline &&
         a.blink == b.blink && a.reverse == b.reverse;
}

namespace {

constexpr std::size_t kRowBytes = std::size_t{kColumns} * 2;

constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

Rgb Colour256(int index) {
  if (index >= 232) {
    auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {v, v, v};
  }
  int i = index - 16;
  return {static_cast<std::uint8_t>(kCubeLevels[i / 36]), static_cast<std::uint8_t>(kCubeLevels[i / 6 % 6]),
          static_cast<std::uint8_t>(kCubeLevels[i % 6])};
}

// Brightness as the eye weighs the three guns (ITU-R BT.601 luma, times 1000).
int Luma(Rgb c) { return 299 * c.r + 587 * c.g + 114 * c.b; }

Colour Indexed(int index) {
  Colour c;
  c.kind = Colour::indexed;
  c.index = static_cast<std::uint8_t>(index);
  return c;
}

Colour Direct(Rgb value) {
  Colour c;
  c.kind = Colour::rgb;
  c.value = value;
  return c;
}

void AppendNumber(int n, std::string* out) {
  char digits[12];
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) *out += digits[--len];
}

void AppendColour(const Colour& c, bool foreground, std::string* out) {
  switch (c.kind) {
    case Colour::normal:
      *out += foreground ? "39" : "49";
      return;
    case Colour::indexed:
      if (c.index < 8) {
        AppendNumber((foreground ? 30 : 40) + c.index, out);
      } else if (c.index < 16) {
        AppendNumber((foreground ? 90 : 100) + c.index - 8, out);
      } else {
        *out += foreground ? "38;5;" : "48;5;";
        AppendNumber(c.index, out);
      }
      return;
    case Colour::rgb:
      *out += foreground ? "38;2;" : "48;2;";
      AppendNumber(c.value.r, out);
      *out += ';';
      AppendNumber(c.value.g, out);
      *out += ';';
      AppendNumber(c.value.b, out);
      return;
  }
}

// ASCII stand-ins for a terminal without UTF-8, one per code.
constexpr char kStandIns[257] =
    " @@****.#o#mfdd*"   // 00h
    "><|!PS_|^v><L-^v"   // 10h
    " !\"#$%&'()*+,-./"  // 20h
    "0123456789:;<=>?"   // 30h
    "@ABCDEFGHIJKLMNO"   // 40h
    "PQRSTUVWXYZ[\\]^_"  // 50h
    "`abcdefghijklmno"   // 60h
    "pqrstuvwxyz{|}~^"   // 70h
    "CueaaaaceeeiiiAA"   // 80h
    "EaAooouuyOUcLYPf"   // 90h
    "aiounNao?--%%!<>"   // A0h
    "###|++++++|+++++"   // B0h
    "++++-++++++++=++"   // C0h
    "+++++++++++#####"   // D0h
    "aBGpSsmtPTOd8oen"   // E0h
    "=+><()/~o..vn2# ";  // F0h
static_assert(sizeof kStandIns == 257, "one stand-in per code");

struct AlternateGlyph {
  Byte code;
  char vt100;  // the VT100 line-drawing character of terminfo's acsc
};
constexpr AlternateGlyph kAlternate[] = {
    {0xB3, 'x'}, {0xBA, 'x'}, {0xC4, 'q'}, {0xCD, 'q'}, {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB7, 'k'}, {0xB8, 'k'}, {0xC0, 'm'}, {0xC8, 'm'}, {0xD3, 'm'}, {0xD4, 'm'},
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'}, {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'}, {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'}, {0xC5, 'n'}, {0xCE, 'n'}, {0xD7, 'n'}, {0xD8, 'n'},
    {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xDB, '0'}, {0xDC, '0'}, {0xDD, '0'}, {0xDE, '0'}, {0xDF, '0'},
    {0xF8, 'f'}, {0xF1, 'g'}, {0xF3, 'y'}, {0xF2, 'z'}, {0xE3, '{'}, {0x9C, '}'}, {0xF9, '~'}, {0xFA, '~'},
    {0x04, '`'}, {0x1B, ','}, {0x1A, '+'}, {0x18, '-'}, {0x19, '.'}, {0xFE, '0'},
};

}  // namespace

std::uint8_t Nearest256(Rgb colour) {
  int best = 16;
  long best_distance = -1;
  for (int i = 16; i < 256; ++i) {
    Rgb c = Colour256(i);
    long dr = c.r - colour.r, dg = c.g - colour.g, db = c.b - colour.b;
    long d = dr * dr + dg * dg + db * db;
    if (best_distance < 0 || d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return static_cast<std::uint8_t>(best);
}

int AnsiColour(int cga) { return (cga & 0x0A) | (cga & 1) << 2 | (cga & 4) >> 2; }

Look LookOf(Byte attribute, ColourDepth depth, bool mda) {
  Look look;
  Style& s = look.style;
  if (mda) {
    MonoCell m = MonochromeAttribute(attribute);
    look.blank = m.invisible;
    s.reverse = m.reverse;
    s.underline = m.underline;
    s.bold = m.bright;
    s.blink = m.blink;
    return look;
  }
  ColourCell c = ColourAttribute(attribute);
  int fg = c.foreground, bg = c.background;
  s.blink = c.blink;
  switch (depth) {
    case ColourDepth::direct:
      s.fg = Direct(kCgaPalette[fg]);
      s.bg = Direct(kCgaPalette[bg]);
      break;
    case ColourDepth::c256:
      s.fg = Indexed(Nearest256(kCgaPalette[fg]));
      s.bg = Indexed(Nearest256(kCgaPalette[bg]));
      break;
    case ColourDepth::c16:
      s.fg = Indexed(AnsiColour(fg));
      s.bg = Indexed(AnsiColour(bg));
      break;
    case ColourDepth::c8:
      s.fg = Indexed(AnsiColour(fg & 7));
      s.bg = Indexed(AnsiColour(bg));
      s.bold = (fg & 8) != 0;
      break;
    case ColourDepth::none:
      // Two shades and bold: what a colour screen shows stays visible. The
      // lighter of the two colours is the terminal's foreground; a glyph in
      // its own background colour does not show, but a coloured cell does.
      if (fg == bg) {
        look.blank = true;
        s.reverse = bg != 0;
      } else {
        s.reverse = Luma(kCgaPalette[bg]) > Luma(kCgaPalette[fg]);
        s.bold = (fg & 8) != 0;
      }
      break;
  }
  return look;
}

void AppendSgr(const Style* from, const Style& to, std::string* out) {
  if (from && *from == to) return;
  bool reset = !from || (from->bold && !to.bold) || (from->underline && !to.underline) ||
               (from->blink && !to.blink) || (from->reverse && !to.reverse);
  Style base = reset ? Style{} : *from;
  *out += "\x1b[";
  std::size_t start = out->size();
  auto next = [&] {
    if (out->size() > start) *out += ';';
  };
  if (reset) *out += '0';
  if (to.bold && !base.bold) next(), *out += '1';
  if (to.underline && !base.underline) next(), *out += '4';
  if (to.blink && !base.blink) next(), *out += '5';
  if (to.reverse && !base.reverse) next(), *out += '7';
  if (to.fg != base.fg) next(), AppendColour(to.fg, true, out);
  if (to.bg != base.bg) next(), AppendColour(to.bg, false, out);
  *out += 'm';
}

Glyphs Utf8Glyphs() {
  Glyphs g;
  for (int code = 0; code < 256; ++code) g.text[code] = Cp437ToUtf8(static_cast<Byte>(code));
  return g;
}

Glyphs PlainGlyphs(const char* acsc, const char* enter_alternate, const char* exit_alternate) {
  Glyphs g;
  for (int code = 0; code < 256; ++code) g.text[code] = std::string(1, kStandIns[code]);
  bool usable = acsc && *acsc && enter_alternate && *enter_alternate && exit_alternate && *exit_alternate;
  if (!usable) return g;
  g.enter_alternate = enter_alternate;
  g.exit_alternate = exit_alternate;
  std::size_t pairs = std::strlen(acsc) / 2;
  for (const AlternateGlyph& a : kAlternate) {
    for (std::size_t i = 0; i < pairs; ++i) {
      char sent = acsc[2 * i + 1];
      // Only printable characters: the table comes from the terminal's description.
      if (acsc[2 * i] == a.vt100 && sent > 0x20 && sent < 0x7F) {
        g.text[a.code] = std::string(1, sent);
        g.alternate[a.code] = true;
        break;
      }
    }
  }
  return g;
}

ScreenWriter::ScreenWriter(Glyphs glyphs, ColourDepth depth, Controls controls)
    : glyphs_(std::move(glyphs)), depth_(depth), controls_(std::move(controls)) {}

void ScreenWriter::Invalidate() {
  known_ = false;
  style_known_ = false;
  at_row_ = at_column_ = -1;
  cursor_state_ = -1;
}

bool ScreenWriter::DrewBold(const Byte* cell) const {
  Look look = LookOf(cell[1], depth_, shown_mda_);
  return look.style.bold && !look.blank && glyphs_.text[cell[0]] != " ";
}

void ScreenWriter::Clear(const std::string& erase, bool erase_paints, int rows, int columns, int top, int left,
                         bool mda, std::string* out) {
  Invalidate();
  Style black = Border(mda);
  AppendSgr(nullptr, black, out);
  *out += erase;
  bool margins = rows > kRows || columns > kColumns;
  if (!margins || erase_paints || black == Style{}) return;
  // Blanks where the erase left the terminal's own background.
  auto blanks = [&](int row, int column, int count) {
    if (count <= 0) return;
    AppendMove(row, column, out);
    out->append(static_cast<std::size_t>(count), ' ');
  };
  for (int row = 0; row < rows; ++row) {
    if (row < top || row >= top + kRows) {
      blanks(row, 0, columns);
    } else {
      blanks(row, 0, left);
      blanks(row, left + kColumns, columns - left - kColumns);
    }
  }
}

void ScreenWriter::AppendMove(int row, int column, std::string* out) {
  *out += "\x1b[";
  AppendNumber(row + 1, out);
  *out += ';';
  AppendNumber(column + 1, out);
  *out += 'H';
}

void ScreenWriter::SendCell(const Byte* page, int index, bool mda, std::string* out) {
  Byte code = page[2 * static_cast<std::size_t>(index)];
  Look look = LookOf(page[2 * static_cast<std::size_t>(index) + 1], depth_, mda);
  SendGlyph(look.blank ? Byte{0x20} : code, look.style, out);
}

void ScreenWriter::SendGlyph(Byte code, const Style& style, std::string* out) {
  if (!style_known_ || style != style_) {
    AppendSgr(style_known_ ? &style_ : nullptr, style, out);
    style_ = style;
    style_known_ = true;
  }
  if (glyphs_.alternate[code] != alternate_) {
    alternate_ = glyphs_.alternate[code];
    *out += alternate_ ? glyphs_.enter_alternate : glyphs_.exit_alternate;
  }
  *out += glyphs_.text[code];
  ++at_column_;
}

int ScreenWriter::Render(const Byte* page, bool mda, int top, int left, bool cursor_visible, int cursor_row,
                         int cursor_column, std::string* out) {
  bool all = !known_ || mda != shown_mda_;
  if (all && !glyphs_.exit_alternate.empty()) *out += glyphs_.exit_alternate;
  if (all) alternate_ = false;
  int sent = 0;
  for (int row = 0; row < kRows; ++row) {
    const Byte* line = page + static_cast<std::size_t>(row) * kRowBytes;
    Byte* old = shown_ + static_cast<std::size_t>(row) * kRowBytes;
    if (!all && std::memcmp(line, old, kRowBytes) == 0) continue;
    bool spilled = false;  // the cell to the left replaced a bold glyph
    for (int column = 0; column < kColumns; ++column) {
      int i = 2 * column;
      bool changed = all || line[i] != old[i] || line[i + 1] != old[i + 1];
      bool send = changed || spilled;
      spilled = changed && known_ && DrewBold(old + i);
      if (!send) continue;
      int want_row = top + row, want_column = left + column;
      if (at_row_ != want_row || at_column_ != want_column) {
        int gap = want_column - at_column_;
        if (at_row_ == want_row && gap > 0 && gap <= 3) {
          // A short run of unchanged cells costs less sent again than a move
          // when they need no change of rendition.
          bool cheap = true;
          for (int c = column - gap; c < column && cheap; ++c) {
            Byte code = line[2 * static_cast<std::size_t>(c)];
            Look look = LookOf(line[2 * static_cast<std::size_t>(c) + 1], depth_, mda);
            if (look.blank) code = 0x20;
            cheap = style_known_ && look.style == style_ && glyphs_.text[code].size() == 1 &&
                    glyphs_.alternate[code] == alternate_;
          }
          if (cheap) {
            for (int c = column - gap; c < column; ++c) SendCell(line, c, mda, out);
          } else {
            *out += "\x1b[";
            if (gap > 1) AppendNumber(gap, out);
            *out += 'C';
            at_column_ = want_column;
          }
        } else if (at_row_ == want_row && gap > 0) {
          *out += "\x1b[";
          AppendNumber(gap, out);
          *out += 'C';
          at_column_ = want_column;
        } else {
          AppendMove(want_row, want_column, out);
          at_row_ = want_row;
          at_column_ = want_column;
        }
      }
      SendCell(line, column, mda, out);
      ++sent;
    }
    // A centred screen has margin columns on its right as on its left; the
    // cell past the last column is one, blank in the margins' black.
    if (spilled && left > 0) SendGlyph(0x20, Border(mda), out);
    std::memcpy(old, line, kRowBytes);
  }
  known_ = true;
  shown_mda_ = mda;
  if (alternate_) {
    *out += glyphs_.exit_alternate;
    alternate_ = false;
  }

  bool visible = cursor_visible && cursor_row >= 0 && cursor_row < kRows && cursor_column >= 0 &&
                 cursor_column < kColumns;
  if (visible) {
    int row = top + cursor_row, column = left + cursor_column;
    if (at_row_ != row || at_column_ != column) {
      AppendMove(row, column, out);
      at_row_ = row;
      at_column_ = column;
    }
    if (cursor_state_ != 1) *out += controls_.show_cursor;
    cursor_state_ = 1;
  } else {
    if (cursor_state_ != 0) *out += controls_.hide_cursor;
    cursor_state_ = 0;
  }
  return sent;
}

}  // namespace pc::term
