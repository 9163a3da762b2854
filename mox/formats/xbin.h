// .xb: XBin, the cells with their width and height, a palette, a font and
// row-by-row compression, usually with a SAUCE record after them.
#pragma once

#include <string>
#include <string_view>

#include "canvas.h"

namespace mox {

// The header's flags.
enum XBinFlag : std::uint8_t {
  kXBinPalette = 0x01,
  kXBinFont = 0x02,
  kXBinCompressed = 0x04,
  kXBinNonBlink = 0x08,  // bit 7 is a bright background: iCE colours
  kXBinFont512 = 0x10,
};

// Any XBin of at most 80 columns and 1,000 rows (narrower ones take the
// left columns). An 8x16 font is kept (of 512 characters, the first 256);
// a font of another height is not, and the console's shows. A compressed
// run that goes past a row goes on into the next, one past the image is
// cut. False with a one-line error.
bool ReadXBin(std::string_view file, Design* design, std::string* error);

// 80 columns, compressed, with the design's palette (the CGA's where it has
// none) and its font where it has one; SAUCE after it.
std::string WriteXBin(const Design& design);

}  // namespace mox
