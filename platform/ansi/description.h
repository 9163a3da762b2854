// What a text terminal can do, as one value: worked out once from what its
// description (terminfo) and the environment say, by the terminal front
// end, or fixed for a recording (the cast), and handed to the writer.
#pragma once

#include <string>

#include "ansi/glyphs.h"
#include "ansi/style.h"

namespace pc::ansi {

// What the terminal front end learns of a terminal: the environment it runs
// in (each variable empty where unset) and the terminfo entries that matter
// to the writer, each as it would be sent (empty where the entry has none).
struct TerminalFacts {
  std::string term, colorterm, no_color;
  std::string tmux, sty;  // TMUX, STY (GNU screen): a multiplexer is the terminal
  std::string xterm_version, vte_version, term_program;  // the terminal a program runs in
  bool utf8 = false;  // the locale's character set
  int colors = -1;    // terminfo `colors`; -1 for none
  bool bce = false;
  std::string civis, cnorm;
  std::string ech_12, el, hpa_12, rep;  // ech and hpa with the argument 12
  std::string acsc, smacs, rmacs;
};

// The colours a terminal takes. COLORTERM "truecolor" or "24bit": direct;
// otherwise what terminfo's `colors` says, except that a terminal whose
// entry says 8 is known to take more where the environment names it:
// xterm itself (XTERM_VERSION) all 256; GNU screen, tmux, VTE, Konsole and
// the like (STY, TMUX, VTE_VERSION, COLORTERM, TERM_PROGRAM) the sixteen by
// SGR 90-97 and 100-107. Bold stands for bright only where nothing better
// is known (the Linux console, a plain xterm entry over the wire).
ColourDepth PickColourDepth(const TerminalFacts& facts);

// The terminal is tmux: TMUX set and TERM tmux* or screen*, not GNU screen
// run inside it (STY set). tmux erases (ED, EL, ECH) in the current
// background, though its entries leave out bce and ech.
bool InTmux(const TerminalFacts& facts);

struct Controls {
  std::string hide_cursor, show_cursor;  // terminfo civis, cnorm
  // What else the terminal's description offers, each sent as its ECMA-48
  // sequence: erasing leaves the background colour in force (bce); erase
  // characters (ech), erase to the end of the line (el), a column address
  // (hpa), repeat the last glyph (rep).
  bool erase_paints = false, erase_chars = false, erase_line = false, column_address = false, repeat = false;
};

struct Description {
  Glyphs glyphs;
  ColourDepth depth = ColourDepth::none;
  Controls controls;
  // The description's own bce, which painting the margins follows (tmux's
  // erase past a line's last character is no cells at all).
  bool margins_erase_paint = false;
};

// What the facts say the terminal can do.
Description Describe(const TerminalFacts& facts);

}  // namespace pc::ansi
