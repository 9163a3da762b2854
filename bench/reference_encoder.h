// A careful damage encoder, written apart from the screen writer to measure
// it by. It sends only the cells that changed; moves with the shortest of
// CUP, CUF and HPA; sets only the colours that show (a blank needs only its
// background); and erases runs of changed blanks with ECH, or EL at the end
// of a row, where the terminal erases in the current background. The
// screen fills an 80x25 terminal from its top left corner.
#pragma once

#include <string>

#include "pc.h"
#include "ansi/screen_writer.h"

namespace bench {

// What the terminal's description offers besides CUP and CUF.
struct Capabilities {
  bool erase_paints = false;  // bce
  bool ech = false, el = false, hpa = false, rep = false;
};
// The entries of terminfo the figures are measured with.
Capabilities XtermCapabilities();  // xterm-256color: bce, ech, el, hpa, rep
Capabilities TmuxCapabilities();   // tmux-256color: el, hpa
// tmux-256color inside tmux itself, which erases (ECH too) in the current background.
Capabilities InTmuxCapabilities();

class ReferenceEncoder {
 public:
  ReferenceEncoder(pc::ansi::ColourDepth depth, Capabilities terminal, std::string hide_cursor,
                   std::string show_cursor);

  // Appends what turns the terminal's picture into `page`, then places the
  // cursor; the first call sends every cell.
  void Encode(const pc::Byte* page, bool mda, bool cursor_visible, int cursor_row, int cursor_column,
              std::string* out);

 private:
  void MoveTo(int row, int column, std::string* out);
  void SetStyle(const pc::ansi::Style& want, bool only_background, std::string* out);

  pc::ansi::ColourDepth depth_;
  Capabilities terminal_;
  std::string hide_, show_;
  pc::ansi::Glyphs glyphs_ = pc::ansi::Utf8Glyphs();
  bool known_ = false;
  bool shown_mda_ = false;
  pc::Byte shown_[pc::ansi::kRows * pc::ansi::kColumns * 2] = {};
  bool style_known_ = false;
  pc::ansi::Style style_;
  int row_ = -1, column_ = -1;  // the terminal's cursor; -1 unknown
  int cursor_ = -1;
};

}  // namespace bench
