#include "picture.h"

#include "files.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "colours.h"
#include "render/renderer.h"
#include "screen/snapshot.h"
#if MOX_HAVE_PNG
#include "pictures/png_writer.h"
#endif

namespace mox {

namespace {

namespace render = pc::render;

constexpr std::uint8_t kPsf1[4] = {0x36, 0x04, 0x00, render::kGlyphHeight};

std::optional<render::Font> FontOfGlyphs(const std::vector<std::uint8_t>& glyphs, const std::string& name,
                                         std::string* error) {
  std::vector<std::uint8_t> psf(std::begin(kPsf1), std::end(kPsf1));
  psf.insert(psf.end(), glyphs.begin(), glyphs.end());
  return render::ParsePsf(psf.data(), psf.size(), name, error);
}

}  // namespace

std::vector<std::uint8_t> DrawDesign(const Design& design, const render::Font& font) {
  const Canvas& canvas = design.canvas;
  constexpr std::size_t kRowBytes = static_cast<std::size_t>(render::kWidth) * render::kCellHeight * 4;
  std::vector<std::uint8_t> rgba(kRowBytes * canvas.rows);
  std::vector<std::uint8_t> screen_pixels(render::kPictureBytes);
  // The renderer draws each screen's glyphs white on black; the design's
  // colours go on after, so that a palette and bright backgrounds show too.
  pc::ScreenSnapshot screen;
  screen.mode = 3;
  screen.cursor_shape = 0x2000;
  std::uint32_t colours[256][2];
  for (int a = 0; a < 256; ++a) {
    int fg = a & 0x0F, bg = design.info.ice ? a >> 4 : a >> 4 & 7;
    for (int i = 0; i < 2; ++i) {
      pc::Rgb c = ColourOf(design, i == 0 ? bg : fg);
      const std::uint8_t bytes[4] = {c.r, c.g, c.b, 0xFF};
      std::memcpy(&colours[a][i], bytes, 4);
    }
  }
  for (int top = 0; top < canvas.rows; top += render::kRows) {
    const int rows = std::min(render::kRows, canvas.rows - top);
    screen.cells.fill(0);
    for (int i = 0; i < rows * kColumns; ++i) {
      screen.cells[2 * i] = CharacterOf(canvas.cells[static_cast<std::size_t>(top) * kColumns + i]);
      screen.cells[2 * i + 1] = 0x0F;
    }
    render::Render(screen, font, render::Phases{}, screen_pixels.data());
    std::uint8_t* out = rgba.data() + kRowBytes * top;
    for (int y = 0; y < rows * render::kCellHeight; ++y) {
      for (int x = 0; x < render::kWidth; ++x) {
        std::size_t at = (static_cast<std::size_t>(y) * render::kWidth + x) * 4;
        int row = top + y / render::kCellHeight, column = x / render::kCellWidth;
        std::uint8_t attribute = AttributeOf(canvas.at(row, column));
        std::memcpy(out + at, &colours[attribute][screen_pixels[at] != 0], 4);
      }
    }
  }
  return rgba;
}

bool ReadFontFile(const std::string& path, std::vector<std::uint8_t>* glyphs, std::string* error) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  if (bytes.size() == kFontBytes && !(bytes[0] == '\x36' && bytes[1] == '\x04')) {
    glyphs->assign(bytes.begin(), bytes.end());
    return true;
  }
  std::optional<render::Font> font = render::LoadFont(path, error);
  if (!font) return false;
  glyphs->resize(kFontBytes);
  for (int code = 0; code < 256; ++code)
    std::memcpy(glyphs->data() + code * render::kGlyphHeight, font->Glyph(static_cast<pc::Byte>(code)),
                render::kGlyphHeight);
  return true;
}

std::optional<render::Font> FontFor(const Design& design, const std::string& path, std::string* error) {
  if (!path.empty()) {
    std::vector<std::uint8_t> glyphs;
    if (!ReadFontFile(path, &glyphs, error)) return std::nullopt;
    return FontOfGlyphs(glyphs, path, error);
  }
  if (design.font.size() == kFontBytes) return FontOfGlyphs(design.font, "the design's font", error);
  return render::LoadFont("", error);
}

bool PicturesBuiltIn() { return MOX_HAVE_PNG; }

bool EncodePicture(const std::vector<std::uint8_t>& rgba, int rows, std::string* png, std::string* error) {
#if MOX_HAVE_PNG
  return pc::EncodePng(rgba.data(), render::kWidth, rows * render::kCellHeight, png, error);
#else
  (void)rgba, (void)rows, (void)png;
  *error = "pictures are not built in (libpng)";
  return false;
#endif
}

}  // namespace mox
