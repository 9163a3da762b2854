// The writer that sends a text terminal only the cells that show
// differently, in as few bytes as its description allows. Pure: it fills
// strings; the terminal front end writes them to the terminal, the cast
// recorder to a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ansi/description.h"
#include "core/types.h"

namespace pc::ansi {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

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
  explicit ScreenWriter(Description description);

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
  bool SendBlanks(int at, int left, int c, int n, int next, bool erase, bool to_end, const Colour& bg, bool mda,
                  std::string* out);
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

}  // namespace pc::ansi
