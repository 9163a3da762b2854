/*
 * Draws a text page of characters and attributes on an ANSI terminal in few bytes. The constructor
 * works out how each attribute and code appears, so that Shows can reduce a cell to one number and
 * Encode can compare the new page with the copy in state_. Render calls Encode, which hands rows
 * with changes to EncodeRow; that moves with Reach, styles with SetStyle and sends glyphs. state_
 * mirrors the terminal's cursor, style and character set, so output that changes one of them must
 * update it too, and Invalidate is needed once the two may disagree.
 */
#include "shared/screen_writer.h"

#include <strings.h>

#include <array>
#include <cstring>

#include "shared/attributes.h"
#include "shared/cp437.h"

namespace pc::term {

// A colorterm that names direct colour outranks the count; a count below 8, negative ones
// included, gives none.
ColourDepth PickColourDepth(const char* colorterm, int colors) {
  if (colorterm && (strcasecmp(colorterm, "truecolor") == 0 || strcasecmp(colorterm, "24bit") == 0))
    return ColourDepth::direct;
  if (colors >= 256) return ColourDepth::c256;
  if (colors >= 16) return ColourDepth::c16;
  if (colors >= 8) return ColourDepth::c8;
  return ColourDepth::none;
}

bool InTmux(const char* tmux, const char* sty, const char* term) {
  // A term that starts with "screen" fits GNU screen as well as tmux, so a non-empty sty rules
  // tmux out.
  if (!tmux || !*tmux || (sty && *sty) || !term) return false;
  return std::strncmp(term, "tmux", 4) == 0 || std::strncmp(term, "screen", 6) == 0;
}

// Only the field that kind selects counts, so leftovers in the other do not make equal colours
// differ.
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

// Takes 16-255 only: a 6x6x6 cube up to 231, then 24 greys; a lower index would read before
// kCubeLevels. Index 208 gives i = 192, levels 5, 2 and 0, and so {255, 135, 0}.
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

// n must not be negative. The digits come out lowest first and are appended in reverse; the loop
// runs at least once, so 0 gives "0".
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
        // Indexes 8-15 have bright codes of their own: 9 is 91 as a foreground and 101 as a
        // background.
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
// The VT100 set has single lines only, so B3h and BAh both become x.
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

// Finds the smallest squared distance in RGB. The search starts at 16 because terminals let users
// redefine the first sixteen colours, and a tie keeps the lower index.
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

namespace {

// The nearest of 256 for each CGA colour, worked out once.
std::uint8_t CgaIn256(int cga) {
  static const auto table = [] {
    std::array<std::uint8_t, 16> t{};
    for (int i = 0; i < 16; ++i) t[static_cast<std::size_t>(i)] = Nearest256(kCgaPalette[i]);
    return t;
  }();
  return table[static_cast<std::size_t>(cga)];
}

}  // namespace

// CGA has blue in bit 0 and red in bit 2, ANSI the reverse, so these two swap while green and
// intensity stay: CGA 1 gives 4 and CGA 12 gives 9.
int AnsiColour(int cga) { return (cga & 0x0A) | (cga & 1) << 2 | (cga & 4) >> 2; }

Look LookOf(Byte attribute, ColourDepth depth, bool mda, bool blink) {
  Look look;
  Style& s = look.style;
  if (mda) {
    MonoCell m = MonochromeAttribute(attribute, blink);
    look.blank = m.invisible;
    s.reverse = m.reverse;
    s.underline = m.underline;
    s.bold = m.bright;
    s.blink = m.blink;
    // Both colours stay at Style's defaults here; the renditions alone tell monochrome cells
    // apart.
    return look;
  }
  ColourCell c = ColourAttribute(attribute, blink);
  int fg = c.foreground, bg = c.background;
  s.blink = c.blink;
  switch (depth) {
    case ColourDepth::direct:
      s.fg = Direct(kCgaPalette[fg]);
      s.bg = Direct(kCgaPalette[bg]);
      break;
    case ColourDepth::c256:
      s.fg = Indexed(CgaIn256(fg));
      s.bg = Indexed(CgaIn256(bg));
      break;
    case ColourDepth::c16:
      s.fg = Indexed(AnsiColour(fg));
      s.bg = Indexed(AnsiColour(bg));
      break;
    case ColourDepth::c8:
      s.fg = Indexed(AnsiColour(fg & 7));
      s.bg = Indexed(AnsiColour(bg & 7));
      // With eight colours the intensity bit can only become bold: foreground 12 gives index 1 and
      // bold.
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

// Sends the difference between two styles; a null from means the terminal's style is unknown and
// forces a reset. Turning a rendition off also goes through 0, which drops everything, so base
// becomes the default style and whatever should stay is sent again. From bold and underlined to
// bold alone, in default colours, gives ESC[0;1m.
void AppendSgr(const Style* from, const Style& to, std::string* out) {
  if (from && *from == to) return;
  bool reset = !from || (from->bold && !to.bold) || (from->underline && !to.underline) ||
               (from->blink && !to.blink) || (from->reverse && !to.reverse);
  Style base = reset ? Style{} : *from;
  *out += "\x1b[";
  // Marks where the parameters begin, so that no separator comes first: an empty parameter counts
  // as 0 and would reset the style.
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
  // acsc is a string of pairs, the VT100 character and then the byte this terminal wants for it;
  // the division ignores an odd character at the end.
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

namespace {

// What a cell shows (ScreenWriter::Shows): a blank that shows only its
// background, or a glyph in a style.
constexpr std::uint32_t kBlank = 1u << 31;

int Digits(int n) {
  int d = 1;
  while (n >= 10) n /= 10, ++d;
  return d;
}

// A CSI sequence with one number; none for the default `omit`.
void AppendCsi(int n, int omit, char final_byte, std::string* out) {
  *out += "\x1b[";
  if (n != omit) AppendNumber(n, out);
  *out += final_byte;
}

// Returns the index of an equal entry, adding the value if there is none, so equal indexes mean
// equal values. The constructor offers each table 1024 values at most, which 16 bits can number.
template <typename T>
std::uint16_t Intern(std::vector<T>* table, const T& value) {
  for (std::size_t i = 0; i < table->size(); ++i)
    if ((*table)[i] == value) return static_cast<std::uint16_t>(i);
  table->push_back(value);
  return static_cast<std::uint16_t>(table->size() - 1);
}

}  // namespace

ScreenWriter::ScreenWriter(Glyphs glyphs, ColourDepth depth, Controls controls)
    : glyphs_(std::move(glyphs)), depth_(depth), controls_(std::move(controls)) {
  // Both adapters and both blink settings are worked out, because Shows must also read an old page
  // that was drawn under other settings than the new one.
  for (int mda = 0; mda < 2; ++mda)
    for (int blink = 0; blink < 2; ++blink)
      for (int attribute = 0; attribute < 256; ++attribute) {
        Look look = LookOf(static_cast<Byte>(attribute), depth_, mda != 0, blink != 0);
        Face& f = faces_[mda][blink][attribute];
        f.style = Intern(&styles_, look.style);
        f.bg = Intern(&backgrounds_, look.style.bg);
        f.blank = look.blank;
        f.plain = !look.style.underline && !look.style.reverse;
      }
  for (int code = 0; code < 256; ++code) {
    space_[code] = glyphs_.text[code] == " ";
    int first = 0;
    while (glyphs_.text[first] != glyphs_.text[code] || glyphs_.alternate[first] != glyphs_.alternate[code]) ++first;
    same_glyph_[code] = static_cast<Byte>(first);
  }
}

// Forgets what the terminal holds, so the next Render draws everything. The -1 values match no
// real row, column or cursor state, which forces an absolute move and a fresh cursor control.
void ScreenWriter::Invalidate() {
  state_.known = false;
  state_.style_known = false;
  state_.at_row = state_.at_column = -1;
  state_.cursor = -1;
}

// Makes a key in which equal numbers mean equal looks. A plain blank is kBlank with the
// background's index below it; anything else has the style's index from bit 8 up and the glyph's
// code in the low byte, so style 3 with glyph 41h is 341h. A space that is underlined or reversed
// is no plain blank, since its rendition shows.
std::uint32_t ScreenWriter::Shows(const Byte* cell, bool mda, bool blink) const {
  const Face& f = faces_[mda][blink][cell[1]];
  Byte code = f.blank ? Byte{0x20} : cell[0];
  if (f.plain && space_[code]) return kBlank | f.bg;
  return std::uint32_t{f.style} << 8 | same_glyph_[code];
}

// Tells whether an old cell left a visible bold glyph, which some terminals smear into the next
// cell. It reads the shown_ flags because the cell belongs to the page last drawn.
bool ScreenWriter::DrewBold(const Byte* cell) const {
  const Face& f = faces_[state_.shown_mda][state_.shown_blink][cell[1]];
  return styles_[f.style].bold && !f.blank && !space_[cell[0]];
}

// Erases the terminal in the border's style and, where erasing does not paint the background,
// writes blanks over the margins. The page's own area is left to the next Render, which draws it
// whole because of the Invalidate here.
void ScreenWriter::Clear(const std::string& erase, bool erase_paints, int rows, int columns, int top, int left,
                         bool mda, std::string* out) {
  Invalidate();
  // Kept for EncodeRow, which may erase to the end of a line only if the margin there is empty or
  // has the same background.
  right_margin_ = columns - left - kColumns;
  Style black = Border(mda);
  AppendSgr(nullptr, black, out);
  *out += erase;
  bool margins = rows > kRows || columns > kColumns;
  if (!margins || erase_paints || black == Style{}) return;
  // Blanks where the erase left the terminal's own background.
  auto blanks = [&](int row, int column, int count) {
    if (count <= 0) return;
    // Neither this move nor the blanks are recorded in state_, whose position stays unknown, so
    // the next Reach begins with an absolute move.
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

// Positions count from 0 here and from 1 in the sequence: row 4, column 9 gives ESC[5;10H. The
// caller records the new position.
void ScreenWriter::AppendMove(int row, int column, std::string* out) {
  *out += "\x1b[";
  AppendNumber(row + 1, out);
  *out += ';';
  AppendNumber(column + 1, out);
  *out += 'H';
}

// CUP (short forms for the first column and the home), CUF or HPA, from
// column `from` of the cursor's row to column `to` of `row`.
ScreenWriter::Move ScreenWriter::CheapestMove(int row, int from, int to) const {
  if (from == to && state_.at_row == row) return {Move::none, 0};
  // Costs are the bytes that will be written: ESC[5;10H is 4 + 1 + 2 = 7. Numbers equal to 1 can
  // be left out, hence the short forms.
  Move best{Move::cup, to == 0 ? (row == 0 ? 3 : 3 + Digits(row + 1)) : 4 + Digits(row + 1) + Digits(to + 1)};
  // A relative move or a column address works only from a known place on the same row.
  if (state_.at_row != row || from < 0) return best;
  // One column to the right costs 3 bytes, ESC[C, and twelve cost 5, ESC[12C.
  int cuf = to - from == 1 ? 3 : 3 + Digits(to - from), hpa = to == 0 ? 3 : 3 + Digits(to + 1);
  if (to > from && cuf < best.cost) best = {Move::cuf, cuf};
  if (controls_.column_address && hpa < best.cost) best = {Move::hpa, hpa};
  return best;
}

void ScreenWriter::Reach(int row, int column, int left, const std::uint32_t* shows, std::string* out) {
  State& st = state_;
  Move move = CheapestMove(row, st.at_column, column);
  if (move.kind == Move::none) return;
  // The unchanged cells on the way, sent again, where that is shorter.
  if (shows && st.at_row == row && st.at_column >= left && st.at_column < column) {
    int bytes = 0;
    bool fits = true;
    for (int c = st.at_column; c < column && fits; ++c) {
      std::uint32_t look = shows[c - left];
      Byte code = look & kBlank ? Byte{0x20} : static_cast<Byte>(look);
      bytes += static_cast<int>(glyphs_.text[code].size());
      // A cell that needs another style or character set ends the attempt, because the switch
      // would cost bytes of its own.
      fits = bytes < move.cost && StyleFits(look) && glyphs_.alternate[code] == st.alternate;
    }
    if (fits) {
      for (int c = st.at_column; c < column; ++c) {
        std::uint32_t look = shows[c - left];
        *out += glyphs_.text[look & kBlank ? Byte{0x20} : static_cast<Byte>(look)];
      }
      st.at_column = column;
      return;
    }
  }
  switch (move.kind) {
    case Move::cuf:
      AppendCsi(column - st.at_column, 1, 'C', out);
      break;
    case Move::hpa:
      AppendCsi(column + 1, 1, 'G', out);
      break;
    default:
      if (column == 0)
        AppendCsi(row + 1, 1, 'H', out);
      else
        AppendMove(row, column, out);
  }
  st.at_row = row;
  st.at_column = column;
}

// A blank shows only its background, so the current foreground, bold and blink do not matter to
// it; a glyph needs the whole style.
bool ScreenWriter::StyleFits(std::uint32_t look) const {
  const State& st = state_;
  if (!st.style_known) return false;
  if (look & kBlank)
    return !st.style.reverse && !st.style.underline && st.style.bg == backgrounds_[look & 0xFFFF];
  return st.style == styles_[look >> 8 & 0xFFFF];
}

// Keeps the current foreground, bold and blink under the new background, so that going to a blank
// changes as little as possible. Reverse or underline would show on a blank, and then the default
// style is the start.
Style ScreenWriter::BlankStyle(const Colour& bg) const {
  Style style;
  if (state_.style_known && !state_.style.reverse && !state_.style.underline) style = state_.style;
  style.bg = bg;
  return style;
}

void ScreenWriter::SetStyle(const Style& style, std::string* out) {
  if (state_.style_known && style == state_.style) return;
  AppendSgr(state_.style_known ? &state_.style : nullptr, style, out);
  state_.style = style;
  state_.style_known = true;
}

void ScreenWriter::SendGlyph(Byte code, const Style& style, std::string* out) {
  SetStyle(style, out);
  // The set is switched only when it differs, so a run of line drawing needs one switch.
  if (glyphs_.alternate[code] != state_.alternate) {
    state_.alternate = glyphs_.alternate[code];
    *out += state_.alternate ? glyphs_.enter_alternate : glyphs_.exit_alternate;
  }
  *out += glyphs_.text[code];
  ++state_.at_column;
}

// A row's cells to send, in pieces of cells that look alike: a glyph then
// its repeats, or a run of blanks sent, repeated or erased.
void ScreenWriter::EncodeRow(int row, const std::uint32_t* shows, const bool* send, bool spill_past_end, int top,
                             int left, bool mda, std::string* out) {
  State& st = state_;
  int at = top + row;
  bool erased_to_end = false;
  int c = 0;
  while (c < kColumns && !send[c]) ++c;
  while (c < kColumns) {
    std::uint32_t look = shows[c];
    bool blank = (look & kBlank) != 0;
    const Colour& bg = backgrounds_[look & 0xFFFF];
    // An erase will do only if it leaves the wanted background: the terminal erases in the current
    // one, or the wanted one is its default.
    bool erase = blank && (controls_.erase_paints || bg.kind == Colour::normal);
    // The cells alike from here; a repeat or an erase takes in the unchanged
    // ones among them at no cost, the cells one by one only those to send.
    int end = c + 1;
    while (end < kColumns && shows[end] == look) ++end;
    int last = c;
    bool span = controls_.repeat || (erase && (controls_.erase_chars || controls_.erase_line));
    // last stops on a cell to send, so unchanged ones at the end of a run are left out. For four
    // alike cells with send 1, 0, 1, 0, a span gives n = 3; without it n is 1 and the third cell
    // starts the next piece.
    for (int i = c + 1; i < end && (span || send[i]); ++i)
      if (send[i]) last = i;
    int n = last - c + 1, next = last + 1;
    while (next < kColumns && !send[next]) ++next;
    bool more = next < kColumns;
    // This must come before the costs below, since CheapestMove reads the row that Reach records.
    Reach(at, left + c, left, shows, out);
    if (blank) {
      SetStyle(BlankStyle(bg), out);
      // What each way costs, with the move it leaves to the next piece.
      int after = more ? CheapestMove(at, left + c + n, left + next).cost : 0;
      enum { kSpaces, kRepeat, kErase, kEraseLine } how = kSpaces;
      int best = n + after;
      // A repeat costs one space and the sequence: for n = 20 that is 1 + 5 = 6 bytes against 20.
      if (controls_.repeat && n > 1 && 4 + Digits(n - 1) + after < best) {
        how = kRepeat;
        best = 4 + Digits(n - 1) + after;
      }
      // An erase leaves the cursor where it is, so the move onward is reckoned from c and not from
      // c + n, and at_column stays as it was. Erasing 20 cells takes 5 bytes, ESC[20X.
      if (erase && controls_.erase_chars &&
          3 + (n > 1 ? Digits(n) : 0) + (more ? CheapestMove(at, left + c, left + next).cost : 0) < best) {
        how = kErase;
        best = 3 + (n > 1 ? Digits(n) : 0) + (more ? CheapestMove(at, left + c, left + next).cost : 0);
      }
      // To the end of the line, where the margin beyond stays as it is.
      if (erase && controls_.erase_line && end == kColumns && 3 < best &&
          (right_margin_ == 0 || bg == Border(mda).bg))
        how = kEraseLine;
      switch (how) {
        case kSpaces:
          for (int i = 0; i < n; ++i) SendGlyph(0x20, st.style, out);
          break;
        case kRepeat:
          SendGlyph(0x20, st.style, out);
          AppendCsi(n - 1, 1, 'b', out);
          st.at_column += n - 1;
          break;
        case kErase:
          AppendCsi(n, 1, 'X', out);
          break;
        case kEraseLine:
          *out += "\x1b[K";
          // The erase has also cleared the cell past the last column, so the spill below needs
          // nothing more.
          erased_to_end = true;
          break;
      }
    } else {
      // This is the lowest code that draws alike, not necessarily the one on the page.
      auto code = static_cast<Byte>(look);
      SendGlyph(code, styles_[look >> 8 & 0xFFFF], out);
      int rest = n - 1, bytes = static_cast<int>(glyphs_.text[code].size());
      // The glyph has gone out once already. For a three-byte glyph with rest = 4, a repeat takes
      // 4 bytes in place of 12.
      if (controls_.repeat && rest > 0 && 3 + (rest > 1 ? Digits(rest) : 0) < rest * bytes) {
        AppendCsi(rest, 1, 'b', out);
        st.at_column += rest;
      } else {
        for (int i = 0; i < rest; ++i) SendGlyph(code, st.style, out);
      }
    }
    c = next;
  }
  // A centred screen has margin columns on its right as on its left; the
  // cell past the last column is one, blank in the margins' black.
  if (spill_past_end && !erased_to_end) {
    Reach(at, left + kColumns, left, shows, out);
    SendGlyph(0x20, Border(mda), out);
  }
}

// Sends the cells whose looks changed, or every cell with all, and returns how many were marked to
// send. Without all, the copy in state_ must match the terminal.
int ScreenWriter::Encode(const Byte* page, bool mda, bool blink, int top, int left, bool all, std::string* out) {
  State& st = state_;
  // An unknown style means the character set is in doubt too, so it is put back to normal first.
  if (!st.style_known) {
    if (!glyphs_.exit_alternate.empty()) *out += glyphs_.exit_alternate;
    st.alternate = false;
  }
  int sent = 0;
  for (int row = 0; row < kRows; ++row) {
    const Byte* line = page + static_cast<std::size_t>(row) * kRowBytes;
    Byte* old = st.shown + static_cast<std::size_t>(row) * kRowBytes;
    // Equal bytes show the same only under the same blink setting. A change of adapter arrives
    // here as all.
    if (!all && blink == st.shown_blink && std::memcmp(line, old, kRowBytes) == 0) continue;
    std::uint32_t shows[kColumns];
    bool send[kColumns];
    bool spilled = false;  // the cell to the left replaced a bold glyph
    int count = 0;
    for (int column = 0; column < kColumns; ++column) {
      const Byte* was = old + 2 * column;
      shows[column] = Shows(line + 2 * column, mda, blink);
      // Looks are compared and not bytes: a plain space whose foreground alone changed needs
      // nothing sent.
      bool changed = all || shows[column] != Shows(was, st.shown_mda, st.shown_blink);
      send[column] = changed || spilled;
      // Carried to the next column, which is then sent even if unchanged; after the last column it
      // stands for the margin cell.
      spilled = changed && st.known && DrewBold(was);
      count += send[column];
    }
    // Copied even when nothing is sent, so that a change of bytes without a change of looks is not
    // examined again next time.
    std::memcpy(old, line, kRowBytes);
    if (count == 0) continue;
    EncodeRow(row, shows, send, spilled && left > 0, top, left, mda, out);
    sent += count;
  }
  // Set only after the loop, which still reads the old cells by the former settings.
  st.known = true;
  st.shown_mda = mda;
  st.shown_blink = blink;
  // Ends in the normal set, so that text written to the terminal by other means does not come out
  // as line drawing.
  if (st.alternate) {
    *out += glyphs_.exit_alternate;
    st.alternate = false;
  }
  return sent;
}

// Appends to out what brings the terminal up to page, then places or hides the cursor. What out
// held before stays, and the result is Encode's count.
int ScreenWriter::Render(const Byte* page, bool mda, int top, int left, bool cursor_visible, int cursor_row,
                         int cursor_column, std::string* out, bool blink) {
  // The fewest bytes any whole screen takes: a move to every row.
  constexpr std::size_t kWholeAtLeast = 4 * kRows;
  bool all = !state_.known || mda != state_.shown_mda;
  std::size_t start = out->size();
  // Holds the shown page too, so a second encoding can start from the same point.
  State before = state_;
  int sent = Encode(page, mda, blink, top, left, all, out);
  if (before.known && out->size() - start > kWholeAtLeast) {
    // A large change may take fewer bytes sent whole, as after Invalidate.
    State changes = state_;
    // Bytes and state must come from the same attempt. The whole one starts from the old state
    // made unknown, and the attempt that loses gives up both.
    state_ = before;
    Invalidate();
    std::string whole;
    int whole_sent = Encode(page, mda, blink, top, left, true, &whole);
    if (whole.size() < out->size() - start) {
      out->resize(start);
      *out += whole;
      sent = whole_sent;
      state_.cursor = changes.cursor;  // the cursor's state stays known
    } else {
      state_ = changes;
    }
  }

  State& st = state_;
  // A position off the page hides the cursor and sends no move.
  bool visible = cursor_visible && cursor_row >= 0 && cursor_row < kRows && cursor_column >= 0 &&
                 cursor_column < kColumns;
  if (visible) {
    Reach(top + cursor_row, left + cursor_column, left, nullptr, out);
    // After Invalidate cursor is -1, which differs from 1 and from 0, so the control is sent
    // either way.
    if (st.cursor != 1) *out += controls_.show_cursor;
    st.cursor = 1;
  } else {
    if (st.cursor != 0) *out += controls_.hide_cursor;
    st.cursor = 0;
  }
  return sent;
}

}  // namespace pc::term
