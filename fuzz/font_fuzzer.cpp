// The console font reader on any bytes: PSF 1 and 2, their Unicode tables,
// gzip of one member or several.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz.h"
#include "render/font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  std::string error;
  std::optional<pc::render::Font> font = pc::render::ParseFontFile(bytes, "fuzzed.psf", &error);
  if (!font) {
    FUZZ_CHECK(error.rfind("font 'fuzzed.psf': ", 0) == 0);
    FUZZ_CHECK(error.find('\n') == std::string::npos);
    return 0;
  }
  FUZZ_CHECK(error.empty());
  // Every code has a glyph to draw: its own or the box.
  for (int code = 0; code < 256; ++code) {
    const std::uint8_t* glyph = font->Glyph(static_cast<pc::Byte>(code));
    FUZZ_CHECK(glyph != nullptr);
    if (!font->Has(static_cast<pc::Byte>(code)))
      for (int row = 0; row < pc::render::kGlyphHeight; ++row) FUZZ_CHECK(glyph[row] == pc::render::kBoxGlyph[row]);
  }
  return 0;
}
