// Renditions: how an attribute byte looks on a text terminal (colours,
// bold, underline, blink, reverse), and the SGR sequences that set them.
#pragma once

#include <cstdint>
#include <string>

#include "core/types.h"
#include "screen/palette.h"

namespace pc::ansi {

// What the terminal takes for colours.
enum class ColourDepth { direct, c256, c16, c8, none };

struct Colour {
  enum Kind : std::uint8_t { normal, indexed, rgb };  // normal: the terminal's own
  Kind kind = normal;
  std::uint8_t index = 0;
  Rgb value{0, 0, 0};
};
bool operator==(const Colour& a, const Colour& b);
inline bool operator!=(const Colour& a, const Colour& b) { return !(a == b); }

struct Style {
  Colour fg, bg;
  bool bold = false, underline = false, blink = false, reverse = false;
};
bool operator==(const Style& a, const Style& b);
inline bool operator!=(const Style& a, const Style& b) { return !(a == b); }

// The nearest of the 240 fixed colours of a 256-colour terminal (16-255),
// whose values do not depend on the terminal's theme.
std::uint8_t Nearest256(Rgb colour);

// A CGA colour number (blue bit 0, red bit 2) as an ANSI one (red bit 0,
// blue bit 2); the intensity bit is kept.
int AnsiColour(int cga);

// How one attribute byte looks. `mda`: the monochrome adapter's rules
// (mode 7). A colour mode without colours (ColourDepth::none) is shown in
// reverse where the background is lighter than the foreground, bold where
// the foreground is bright. An invisible cell comes back blank. With
// `blink` off bit 7 never blinks: in colour it is a bright background
// (SGR 100-107 where bright foregrounds are 90-97; none with 8 colours).
struct Look {
  Style style;
  bool blank = false;
};
Look LookOf(Byte attribute, ColourDepth depth, bool mda, bool blink = true);

// Appends n in decimal, as the sequences carry their numbers.
void AppendNumber(int n, std::string* out);

// Appends the SGR sequence that takes the terminal from `from` to `to`;
// nothing when they are equal. `from` null: the rendition is not known.
void AppendSgr(const Style* from, const Style& to, std::string* out);

}  // namespace pc::ansi
