#include "ansi/description.h"

#include <strings.h>

namespace pc::ansi {

ColourDepth PickColourDepth(const TerminalFacts& f) {
  if (strcasecmp(f.colorterm.c_str(), "truecolor") == 0 || strcasecmp(f.colorterm.c_str(), "24bit") == 0)
    return ColourDepth::direct;
  if (f.colors >= 256) return ColourDepth::c256;
  if (f.colors >= 16) return ColourDepth::c16;
  if (f.colors < 8) return ColourDepth::none;
  // A multiplexer is the terminal, whatever it runs in.
  if (!f.sty.empty() || !f.tmux.empty()) return ColourDepth::c16;
  if (!f.xterm_version.empty()) return ColourDepth::c256;
  if (!f.vte_version.empty() || !f.colorterm.empty() || !f.term_program.empty()) return ColourDepth::c16;
  return ColourDepth::c8;
}

bool InTmux(const TerminalFacts& f) {
  if (f.tmux.empty() || !f.sty.empty()) return false;
  return f.term.compare(0, 4, "tmux") == 0 || f.term.compare(0, 6, "screen") == 0;
}

Description Describe(const TerminalFacts& f) {
  Description d;
  d.depth = f.no_color.empty() ? PickColourDepth(f) : ColourDepth::none;
  d.glyphs = f.utf8 ? Utf8Glyphs() : PlainGlyphs(f.acsc.c_str(), f.smacs.c_str(), f.rmacs.c_str());
  bool tmux = InTmux(f);
  Controls& c = d.controls;
  c.hide_cursor = f.civis;
  c.show_cursor = f.cnorm;
  // Sent as ECMA-48 has them: where the description does too, and ECH to
  // tmux, which takes it whatever its entry says.
  c.erase_paints = f.bce || tmux;
  c.erase_chars = tmux || f.ech_12 == "\x1b[12X";
  c.erase_line = f.el == "\x1b[K";
  c.column_address = f.hpa_12 == "\x1b[13G";
  c.repeat = f.rep == "%p1%c\x1b[%p2%{1}%-%db";
  d.margins_erase_paint = f.bce;
  return d;
}

}  // namespace pc::ansi
