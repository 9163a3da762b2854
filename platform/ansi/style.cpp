/*
 * Turns an attribute byte into a Style and writes the SGR bytes that take a terminal from one
 * Style to another. LookOf picks the colours the terminal's depth can show; AppendSgr then
 * compares two such styles and sends only what differs, through AppendColour and AppendNumber. The
 * one lasting state is a table of nearest colours, filled at its first use.
 */
#include "ansi/style.h"

#include <array>

#include "screen/attributes.h"

namespace pc::ansi {

// n must not be negative, since its remainders would then be negative and give no digits. The
// digits come lowest first and are written out backwards; twelve places hold the ten of a 32-bit
// int.
void AppendNumber(int n, std::string* out) {
  char digits[12];
  int len = 0;
  // The test comes last so that 0 still gives one digit.
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) *out += digits[--len];
}

bool operator==(const Colour& a, const Colour& b) {
  // Only the fields the kind uses are compared, so a leftover index or value in the others never
  // makes two equal colours differ.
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

constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

Rgb Colour256(int index) {
  // The grey ramp: 232 gives 8, 255 gives 238.
  if (index >= 232) {
    auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {v, v, v};
  }
  // Red counts 36, green 6 and blue 1 in the colour cube: 196 leaves 180, so levels 5, 0, 0 and
  // the colour (255, 0, 0).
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

void AppendColour(const Colour& c, bool foreground, std::string* out) {
  switch (c.kind) {
    case Colour::normal:
      *out += foreground ? "39" : "49";
      return;
    case Colour::indexed:
      // Index 4 as a foreground gives 34, index 12 gives 94, and from 16 on the long form 38;5;n
      // is needed.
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

}  // namespace

std::uint8_t Nearest256(Rgb colour) {
  int best = 16;
  long best_distance = -1;
  for (int i = 16; i < 256; ++i) {
    Rgb c = Colour256(i);
    long dr = c.r - colour.r, dg = c.g - colour.g, db = c.b - colour.b;
    long d = dr * dr + dg * dg + db * db;
    // Strictly nearer, so of equal distances the lowest index wins.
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

// Bits 1 and 3 stay while bits 0 and 2 change places: 1 becomes 4, and 6 becomes 3.
int AnsiColour(int cga) { return (cga & 0x0A) | (cga & 1) << 2 | (cga & 4) >> 2; }

Look LookOf(Byte attribute, ColourDepth depth, bool mda, bool blink) {
  Look look;
  Style& s = look.style;
  // Colours stay at the terminal's own here; the depth plays no part.
  if (mda) {
    MonoCell m = MonochromeAttribute(attribute, blink);
    look.blank = m.invisible;
    s.reverse = m.reverse;
    s.underline = m.underline;
    s.bold = m.bright;
    s.blink = m.blink;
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
    // Eight colours have no bright half, so the foreground's intensity becomes bold: 14 gives
    // colour 3 in bold.
    case ColourDepth::c8:
      s.fg = Indexed(AnsiColour(fg & 7));
      s.bg = Indexed(AnsiColour(bg & 7));
      s.bold = (fg & 8) != 0;
      break;
    case ColourDepth::none:
      // Two shades and bold: what a colour screen shows stays visible. The
      // lighter of the two colours is the terminal's foreground; a glyph in
      // its own background colour does not show, but a coloured cell does.
      if (fg == bg) {
        look.blank = true;
        // Black on black stays plain; any other colour on itself shows as a lit cell.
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
  // The codes used here only switch things on, so losing one takes a full reset. That clears the
  // colours too, hence the empty base: bold red to plain red sends 0;31.
  bool reset = !from || (from->bold && !to.bold) || (from->underline && !to.underline) ||
               (from->blink && !to.blink) || (from->reverse && !to.reverse);
  Style base = reset ? Style{} : *from;
  *out += "\x1b[";
  std::size_t start = out->size();
  // Puts a separator only after an earlier parameter. At least one always follows, because equal
  // styles returned above; an empty sequence would mean a reset.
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

}  // namespace pc::ansi
