/*
 * Presents a design as an indexed picture, finds the font to draw it with, and writes the picture
 * as a PNG where that is built in. DesignPicture draws nothing itself: it sets size and palette
 * and hands over a draw function, which renders one text row at a time as lines are asked for. A
 * font file and a design's own font both come down to bare glyphs before they are parsed for the
 * renderer.
 */
#include "picture.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "colours.h"
#include "files.h"
#include "render/renderer.h"
#include "screen/snapshot.h"

namespace mox {

namespace {

namespace render = pc::render;

// Put before bare glyphs so that ParsePsf takes them as a PSF font.
constexpr std::uint8_t kPsf1[4] = {0x36, 0x04, 0x00, render::kGlyphHeight};

std::optional<render::Font> FontOfGlyphs(const std::vector<std::uint8_t>& glyphs, const std::string& name,
                                         std::string* error) {
  std::vector<std::uint8_t> psf(std::begin(kPsf1), std::end(kPsf1));
  psf.insert(psf.end(), glyphs.begin(), glyphs.end());
  return render::ParsePsf(psf.data(), psf.size(), name, error);
}

}  // namespace

pc::IndexedPicture DesignPicture(const Design& design, const render::Font& font) {
  struct Drawing {
    pc::ScreenSnapshot screen;
    int width;
    std::vector<std::uint8_t> band;
  };
  const int width = design.info.cell_width == 8 ? 8 * kColumns : kPictureWidth;
  // Shared, so that the screen and band live as long as picture.draw does; copies of it draw into
  // the same band.
  auto drawing = std::make_shared<Drawing>(
      Drawing{{}, width, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * render::kCellHeight)});
  drawing->screen.mode = 3;
  drawing->screen.cursor_shape = 0x2000;
  // Bit 7 is the renderer's blink, shown, or iCE's bright background.
  drawing->screen.blink = !design.info.ice;
  pc::IndexedPicture picture;
  picture.width = width;
  picture.height = design.canvas.rows * render::kCellHeight;
  for (int i = 0; i < 16; ++i) picture.palette.push_back(ColourOf(design, i));
  // The design and font are held by reference and must outlive the picture. Lines have to be asked
  // for from 0 upwards: the first line of a screen loads its cells, the first line of a text row
  // renders the band, and the row's other lines are copied from that band.
  picture.draw = [&design, &font, drawing](int y, std::uint8_t* out) {
    const Canvas& canvas = design.canvas;
    const int row = y / render::kCellHeight, line = y % render::kCellHeight;
    const int on_screen = row % render::kRows;
    pc::ScreenSnapshot& screen = drawing->screen;
    if (line == 0 && on_screen == 0) {
      // The next screen of the design, blank below its last row.
      screen.cells.fill(0);
      // The last screen may be short; without the limit the loop would read past the canvas's
      // cells.
      const int rows = std::min(render::kRows, canvas.rows - row);
      for (int i = 0; i < rows * kColumns; ++i) {
        Cell cell = canvas.cells[static_cast<std::size_t>(row) * kColumns + i];
        screen.cells[2 * i] = CharacterOf(cell);
        screen.cells[2 * i + 1] = AttributeOf(cell);
      }
    }
    if (line == 0)
      render::RenderColours(screen, font, render::Phases{}, drawing->width / kColumns, on_screen, 1,
                            drawing->band.data());
    std::memcpy(out, drawing->band.data() + static_cast<std::size_t>(line) * drawing->width,
                static_cast<std::size_t>(drawing->width));
  };
  return picture;
}

bool ReadFontFile(const std::string& path, std::vector<std::uint8_t>* glyphs, std::string* error) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  // Bare glyphs are known by their size, 4,096 bytes, unless they begin as a PSF file does; those
  // go to the parser. The size is compared first, so an empty file is never indexed.
  if (bytes.size() == kFontBytes && !(bytes[0] == '\x36' && bytes[1] == '\x04')) {
    glyphs->assign(bytes.begin(), bytes.end());
    return true;
  }
  std::optional<render::Font> font =
      render::ParseFontFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), path, error);
  if (!font) return false;
  glyphs->resize(kFontBytes);
  for (int code = 0; code < 256; ++code)
    std::memcpy(glyphs->data() + code * render::kGlyphHeight, font->Glyph(static_cast<pc::Byte>(code)),
                render::kGlyphHeight);
  return true;
}

std::optional<render::Font> FontFor(const Design& design, const std::string& path, std::string* error) {
  // A named file comes before the design's own font, and a failure to read it is final: no other
  // font is tried.
  if (!path.empty()) {
    std::vector<std::uint8_t> glyphs;
    if (!ReadFontFile(path, &glyphs, error)) return std::nullopt;
    return FontOfGlyphs(glyphs, path, error);
  }
  if (design.font.size() == kFontBytes) return FontOfGlyphs(design.font, "the design's font", error);
  return render::LoadFont("", error);
}

bool PicturesBuiltIn() { return MOX_HAVE_PNG; }

bool WritePicture(const std::string& path, const pc::IndexedPicture& picture, int scale, std::string* error) {
#if MOX_HAVE_PNG
  auto encode = [&picture, scale](int fd, std::string* why) {
    return pc::EncodePng(picture, {scale}, pc::DescriptorSink(fd), why);
  };
  // The PNG is encoded straight into the descriptor WriteFileVia gives, so the picture's lines are
  // drawn while the file is being written.
  return WriteFileVia(path, encode, error);
#else
  (void)picture, (void)scale;
  *error = "cannot write '" + path + "': pictures are not built in (libpng)";
  return false;
#endif
}

}  // namespace mox
