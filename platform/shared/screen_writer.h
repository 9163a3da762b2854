// The screen as a terminal is sent it: attributes to terminal colours and
// renditions, code page 437 to what the terminal can show, and a writer that
// sends only the cells that changed. Pure: it fills strings; the terminal
// front end writes them to the terminal, the cast recorder to a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc.h"
#include "shared/palette.h"

namespace pc::term {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// What the terminal takes for colours.
enum class ColourDepth { direct, c256, c16, c8, none };

// COLORTERM "truecolor" or "24bit": direct; otherwise from the terminal's
// colour count (terminfo `colors`, -1 or 0 for none).
ColourDepth PickColourDepth(const char* colorterm, int colors);

// The terminal is tmux: TMUX set and TERM tmux* or screen*, not GNU screen
// run inside it (STY set). tmux erases (ED, EL, ECH) in the current
// background, though its entries leave out bce and ech.
bool InTmux(const char* tmux, const char* sty, const char* term);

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

// Appends the SGR sequence that takes the terminal from `from` to `to`;
// nothing when they are equal. `from` null: the rendition is not known.
void AppendSgr(const Style* from, const Style& to, std::string* out);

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

// Counts kept by the front end for tests and benchmarks.
struct Stats {
  std::uint64_t frames = 0;        // presents that sent anything
  std::uint64_t cells = 0;         // cells sent
  std::uint64_t bytes = 0;         // bytes written to the terminal
  std::uint64_t full_redraws = 0;  // whole screens sent (start, resize, continue)
};

// Keeps what the terminal shows and sends what differs, in as few bytes as
// the terminal's description allows.
class ScreenWriter {
 public:
  struct Controls {
    std::string hide_cursor, show_cursor;  // terminfo civis, cnorm
    // What else the terminal's description offers, each sent as its ECMA-48
    // sequence: erasing leaves the background colour in force (bce); erase
    // characters (ech), erase to the end of the line (el), a column address
    // (hpa), repeat the last glyph (rep).
    bool erase_paints = false, erase_chars = false, erase_line = false, column_address = false, repeat = false;
  };
  ScreenWriter(Glyphs glyphs, ColourDepth depth, Controls controls);

  // The terminal's picture is unknown (cleared, resized, taken back): the
  // next Render sends every cell. The cursor's state is unknown too.
  void Invalidate();

  // Appends what turns the terminal's picture into `page` (4000 bytes,
  // character then attribute) placed at terminal row `top`, column `left`
  // (0-based), then places the cursor. Only cells that show differently
  // are sent, and never more than the whole screen would take. `blink`
  // off: bit 7 is a bright background (LookOf). Returns the cells sent.
  int Render(const Byte* page, bool mda, int top, int left, bool cursor_visible, int cursor_row,
             int cursor_column, std::string* out, bool blink = true);

  // Appends `erase` (the terminal's clear) in the margins' rendition, then
  // paints the margins around the screen at `top`, `left` of a terminal of
  // `rows` by `columns` black, as a monitor's border, unless `erase_paints`
  // (terminfo bce: erasing leaves the background colour in force). Then as
  // after Invalidate.
  void Clear(const std::string& erase, bool erase_paints, int rows, int columns, int top, int left, bool mda,
             std::string* out);

  // Appends a cursor move to the 0-based terminal row and column.
  static void AppendMove(int row, int column, std::string* out);

 private:
  // What the terminal shows and where its cursor is.
  struct State {
    bool known = false;  // shown holds what the terminal shows
    bool shown_mda = false, shown_blink = true;
    Byte shown[kRows * kColumns * 2] = {};
    bool style_known = false;
    Style style;
    bool alternate = false;
    int at_row = -1, at_column = -1;  // the terminal's cursor; -1 unknown
    int cursor = -1;                  // -1 unknown, 0 hidden, 1 shown
  };
  // How an attribute shows, worked out once.
  struct Face {
    std::uint16_t style = 0;  // in styles_
    std::uint16_t bg = 0;     // in backgrounds_
    bool blank = false;       // its glyph does not show
    bool plain = false;       // no underline, no reverse: a blank shows only the background
  };

  // What a cell shows: the same for cells that look alike.
  std::uint32_t Shows(const Byte* cell, bool mda, bool blink) const;
  int Encode(const Byte* page, bool mda, bool blink, int top, int left, bool all, std::string* out);
  void EncodeRow(int row, const std::uint32_t* shows, const bool* send, bool spill_past_end, int top, int left,
                 bool mda, std::string* out);
  // Takes the cursor to terminal row `row`, column `column` in the fewest
  // bytes: a move, or the unchanged cells on the way (`shows` from `left`).
  void Reach(int row, int column, int left, const std::uint32_t* shows, std::string* out);
  struct Move {
    enum Kind { none, cup, cuf, hpa } kind;
    int cost;  // bytes
  };
  Move CheapestMove(int row, int from, int to) const;
  void SetStyle(const Style& style, std::string* out);
  void SendGlyph(Byte code, const Style& style, std::string* out);
  // The style for a blank of background `bg`: the one in force where it
  // will do.
  Style BlankStyle(const Colour& bg) const;
  bool StyleFits(std::uint32_t shows) const;
  // The margins' rendition: black, or the terminal's own where the screen
  // has no colours.
  Style Border(bool mda) const { return LookOf(0x00, depth_, mda).style; }
  // Whether a cell as last sent was a glyph drawn bold. A terminal whose font
  // has no bold face (or lacks the glyph in it) strikes such a glyph twice,
  // one pixel apart, and the second stroke reaches into the cell to the
  // right, which keeps it until that cell is sent again.
  bool DrewBold(const Byte* cell) const;

  Glyphs glyphs_;
  ColourDepth depth_;
  Controls controls_;
  Face faces_[2][2][256];  // [mda][blink][attribute]
  std::vector<Style> styles_;
  std::vector<Colour> backgrounds_;
  Byte same_glyph_[256] = {};  // the first code sent as the same glyph
  bool space_[256] = {};       // sent as a blank
  int right_margin_ = -1;      // columns right of the screen; -1 unknown
  State state_;
};

}  // namespace pc::term
