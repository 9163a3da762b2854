// MOX's reader of TheDraw fonts on any bytes: a font within the format's
// limits, lettered within them too, written and read back the same; or a
// one-line reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/tdf.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  std::vector<mox::TdfFont> fonts, again;
  std::string error;
  if (!mox::DecodeTdf(file, &fonts, &error)) {
    FUZZ_CHECK(fuzz::OneLine(error, ""));
    return 0;
  }
  FUZZ_CHECK(!fonts.empty() && fonts.size() <= 255);
  int style = size > 0 ? data[size - 1] % mox::kOutlineStyles : 0;
  for (const mox::TdfFont& font : fonts) {
    FUZZ_CHECK(font.name.size() <= 12 && font.spacing >= 0 && font.spacing <= 40);
    for (const std::optional<mox::TdfGlyph>& g : font.glyphs) {
      if (!g) continue;
      FUZZ_CHECK(g->width <= mox::kTdfWidest && g->height <= mox::kTdfTallest && g->lines.size() <= 24);
      for (const mox::TdfLine& line : g->lines) FUZZ_CHECK(line.cells.size() <= mox::kTdfWidest);
    }
    const mox::Lettering l = mox::Letter(font, "Az09 !~\x82", {style, std::nullopt, 0x1E});
    FUZZ_CHECK(l.rows <= 24 && l.columns <= 8 * (mox::kTdfWidest + 40) + mox::kSpaceColumns);
    FUZZ_CHECK(l.cells.size() == static_cast<std::size_t>(l.rows * l.columns));
  }
  std::string written;
  if (!mox::EncodeTdf(fonts, &written)) return 0;  // more than a block once glyphs are no longer shared bytes
  FUZZ_CHECK(mox::DecodeTdf(written, &again, &error));
  FUZZ_CHECK(again.size() == fonts.size());
  for (std::size_t f = 0; f < fonts.size(); ++f) {
    FUZZ_CHECK(again[f].name == fonts[f].name && again[f].type == fonts[f].type);
    FUZZ_CHECK(again[f].spacing == fonts[f].spacing && again[f].glyphs == fonts[f].glyphs);
  }
  return 0;
}
