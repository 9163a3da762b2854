// Code page 437 as a text terminal is sent it: UTF-8, or for any other
// locale the terminal's alternate character set and ASCII stand-ins.
#pragma once

#include <string>

#include "core/types.h"

namespace pc::ansi {

// What to send for each character code.
struct Glyphs {
  std::string text[256];
  bool alternate[256] = {};  // sent in the terminal's alternate character set
  std::string enter_alternate, exit_alternate;
};
// UTF-8: every code as its code page 437 glyph.
Glyphs Utf8Glyphs();
// Any other locale: line drawing and blocks from the terminal's alternate
// character set where its `acsc` has them, ASCII stand-ins elsewhere.
Glyphs PlainGlyphs(const char* acsc, const char* enter_alternate, const char* exit_alternate);

}  // namespace pc::ansi
