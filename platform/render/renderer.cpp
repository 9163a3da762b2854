#include "render/renderer.h"

#include <cstring>

#include "screen/attributes.h"
#include "screen/palette.h"

namespace pc::render {

Phases PhasesAtFrame(std::uint64_t frame) { return Phases{frame / 16 % 2 == 0, frame / 8 % 2 == 0}; }

namespace {
constexpr std::uint64_t kSecond = 1'000'000'000;
}  // namespace

std::uint64_t FrameAt(std::uint64_t nanoseconds) {
  return nanoseconds / kSecond * kFramesPerSecond + nanoseconds % kSecond * kFramesPerSecond / kSecond;
}

std::uint64_t NextTurn(std::uint64_t nanoseconds) {
  std::uint64_t frame = (FrameAt(nanoseconds) / 8 + 1) * 8;  // the cursor turns every 8 frames, text every 16
  std::uint64_t seconds = frame / kFramesPerSecond, rest = frame % kFramesPerSecond;
  return seconds * kSecond + (rest * kSecond + kFramesPerSecond - 1) / kFramesPerSecond;
}

// The BIOS keeps the shape as the program gave it, in the lines of a CGA's
// 8-line or an MDA's 14-line cell; a VGA BIOS with cursor emulation moves
// it onto the 16-line cell:
// - a shape ending in the top four lines stays as it is;
// - a tall shape (more than three lines) becomes a block down to the last
//   line: from its start when that is in the top three lines, otherwise
//   from the middle (line 8);
// - a thin shape (one to three lines: an underline) keeps its height and
//   ends on line 14, one above the last, so 0607h and 0B0Ch both become
//   lines 13-14 (the VGA's own 0D0Eh).
// Bit 5 of the start line hides the cursor. A start past the end shows no
// cursor, as a VGA's CRT controller does (an EGA would split it).
CursorRows CursorRowsOf(Word shape) {
  int start = shape >> 8, end = shape & 0xFF;
  if (start & 0x20) return {};
  start &= 0x1F;
  end &= 0x1F;
  if (start > end) return {};
  constexpr int kLast = kCellHeight - 1;
  if (end <= 3) return {true, start, end};
  if (end - start + 1 > 3) return {true, start > 2 ? kCellHeight / 2 : start, kLast};
  return {true, start - end + kLast - 1, kLast - 1};
}

bool Blinks(const ScreenSnapshot& screen) {
  if (CursorRowsOf(screen.cursor_shape).shown) return true;
  if (!screen.blink) return false;  // bit 7 brightens backgrounds instead
  for (std::size_t i = 1; i < screen.cells.size(); i += 2)
    if (screen.cells[i] & 0x80) return true;
  return false;
}

namespace {

// What a cell's attribute shows, in colour numbers (0-15 of the palette).
struct Look {
  Byte glyph, background, cursor;
  bool underline = false;
};

Look ColourLook(Byte attribute, bool blink) {
  ColourCell c = ColourAttribute(attribute, blink);
  return Look{c.foreground, c.background, c.foreground};
}

// A monochrome monitor on a VGA: black and two intensities.
Look MonochromeLook(Byte attribute, bool blink) {
  constexpr Byte kBlack = 0, kGrey = 7, kBright = 15;
  MonoCell m = MonochromeAttribute(attribute, blink);
  if (m.invisible) return Look{kBlack, kBlack, kBlack};
  if (m.reverse) return Look{kBlack, m.bright_background ? kBright : kGrey, kBlack};
  Byte fg = m.bright ? kBright : kGrey;
  return Look{fg, kBlack, fg, m.underline};
}

// Cell rows [first, first + count) into `out`, pixels of Pixel's size
// (each colour number's pixel in `pixels`), rows of 80 cells `cell_width`
// pixels wide one after the other.
template <typename Pixel>
void DrawRows(const ScreenSnapshot& screen, const Font& font, Phases phases, const Pixel (&pixels)[16],
              int cell_width, int first, int count, std::uint8_t* out) {
  bool monochrome = screen.Monochrome();
  struct Shown {
    Pixel glyph, background, cursor;
    bool underline;
  } looks[256];
  for (int a = 0; a < 256; ++a) {
    Byte attribute = static_cast<Byte>(a);
    Look look = monochrome ? MonochromeLook(attribute, screen.blink) : ColourLook(attribute, screen.blink);
    // Bit 7 blinks: in the off phase the foreground takes the background.
    if (attribute & 0x80 && screen.blink && !phases.text_on) look.glyph = look.background;
    looks[a] = Shown{pixels[look.glyph], pixels[look.background], pixels[look.cursor], look.underline};
  }
  CursorRows cursor = CursorRowsOf(screen.cursor_shape);
  if (!phases.cursor_on) cursor.shown = false;

  const std::size_t cell_bytes = static_cast<std::size_t>(cell_width) * sizeof(Pixel);
  const std::size_t stride = kColumns * cell_bytes;
  for (int row = first; row < first + count; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Byte* cell = &screen.cells[2 * (row * kColumns + column)];
      Byte code = cell[0];
      const Shown& look = looks[cell[1]];
      const std::uint8_t* glyph = font.Glyph(code);
      // Line drawing runs on through the ninth column; other codes leave it blank.
      bool line_drawing = code >= 0xC0 && code <= 0xDF;
      bool has_cursor = cursor.shown && row == screen.cursor_row && column == screen.cursor_column;
      std::uint8_t* at =
          out + static_cast<std::size_t>(row - first) * kCellHeight * stride + column * cell_bytes;
      for (int y = 0; y < kCellHeight; ++y, at += stride) {
        // The cell's nine columns, the first leftmost; an 8-pixel cell shows the first eight.
        unsigned bits = glyph[y] << 1 | (line_drawing ? glyph[y] & 1 : 0);
        Pixel on = look.glyph;
        if (look.underline && y == kUnderlineRow) bits = 0x1FF;
        if (has_cursor && y >= cursor.first && y <= cursor.last) {
          bits = 0x1FF;
          on = look.cursor;
        }
        for (int x = 0; x < cell_width; ++x) {
          Pixel pixel = bits & (0x100u >> x) ? on : look.background;
          std::memcpy(at + x * sizeof(Pixel), &pixel, sizeof pixel);
        }
      }
    }
  }
}

}  // namespace

void Render(const ScreenSnapshot& screen, const Font& font, Phases phases, std::uint8_t* rgba) {
  std::uint32_t pixels[16];
  for (int i = 0; i < 16; ++i) {
    const std::uint8_t bytes[kBytesPerPixel] = {kCgaPalette[i].r, kCgaPalette[i].g, kCgaPalette[i].b, 0xFF};
    std::memcpy(&pixels[i], bytes, sizeof pixels[i]);
  }
  DrawRows(screen, font, phases, pixels, kCellWidth, 0, kRows, rgba);
}

void RenderColours(const ScreenSnapshot& screen, const Font& font, Phases phases, int cell_width, int first,
                   int count, std::uint8_t* colours) {
  static constexpr std::uint8_t kNumbers[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  DrawRows(screen, font, phases, kNumbers, cell_width, first, count, colours);
}

}  // namespace pc::render
