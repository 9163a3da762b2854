// .ans: ANSI art, the escape sequences of ANSI.SYS, read as ANSI.SYS and
// the art viewers read them and written so that they and today's
// terminals show the same cells; and .utf8.ans, the ANSI of today's
// terminals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "canvas.h"

namespace mox {

// The subset art uses: cursor moves and positions (H f A B C D s u), 2J,
// K, SGR 0 1 5 7 22 25 27 30-37 39 40-47 49 90-97 100-107 and 24-bit and
// 256 colours (38;2 48;2 38;5 48;5, and PabloDraw's ESC[1;R;G;Bt and
// ESC[0;R;G;Bt) as the nearest of the sixteen; CR, LF, TAB; 1Ah ends the
// text; other sequences are skipped, every other byte is a character.
// A row wraps at column 80 at once, except in a file whose full rows are
// each followed by a line end (one written for today's terminals), where
// that line end ends the row. SGR 5 is a bright background (iCE colours)
// when `ice` or the SAUCE says so. The design is as tall as its lowest
// character, at most 1,000 rows; a SAUCE width over 80 is refused. False
// with a one-line error.
//
// `wrap` reads it as one reader would instead: ANSI.SYS (at_once), a
// terminal of 80 columns (next_character) or a wider one (runs_on).
enum class AnsWrap { guess, at_once, next_character, runs_on };
bool ReadAns(std::string_view file, bool ice, Design* design, std::string* error,
             AnsWrap wrap = AnsWrap::guess);

// Safe: every reader shows the same cells — ANSI.SYS and the art viewers
// (where a row of 80 wraps at once) and terminals of 80 columns and wider
// (where it does not): a full row is written between ESC[s and ESC[u, every
// row ends in CR LF with the colours reset, bold and blink are turned off
// only by SGR 0, and there are no cursor-forward shortcuts.
// Compact: blank runs as cursor forward, full rows left to wrap, the
// shortest SGR; for the art viewers.
enum class AnsProfile { safe, compact };

// With SAUCE (Character, ANSi, 80 columns, the rows, iCE and 9-pixel
// letter spacing). *replaced counts the cells whose characters no ANSI file
// can carry, written as their look-alikes.
std::string WriteAns(const Design& design, AnsProfile profile, int* replaced);

// For `cat` in a terminal: UTF-8 characters (00h as a blank), 24-bit colours
// (bright backgrounds as colours in iCE designs, blink otherwise), every
// cell written, the rows laid out as in the safe profile. No SAUCE.
std::string WriteUtf8Ans(const Design& design);

// 09h, 0Ah, 0Dh, 1Ah and 1Bh, which every ANSI reader takes as controls,
// have a look-alike that any file carries; every other character is its own.
std::uint8_t LookAlike(std::uint8_t character);

}  // namespace mox
