// The 8×16 console font the renderer draws code page 437 with, loaded at
// run time from a PSF file (version 1 or 2).
//
// A font with a Unicode table is searched for the Unicode of each code page
// 437 code; one without maps glyph i to code i. A code the font has no
// glyph for gets a box, so nothing on the screen is ever silently blank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/types.h"

namespace pc::render {

inline constexpr int kGlyphHeight = 16;

// Debian's console-data font, which covers all of code page 437.
inline constexpr char kDefaultFontPath[] = "/usr/share/consolefonts/default8x16.psf.gz";

class Font {
 public:
  // Sixteen rows, top first; bit 7 is the leftmost pixel.
  const std::uint8_t* Glyph(Byte code) const { return glyphs_[code]; }
  // False when the font lacks the code and Glyph is the box.
  bool Has(Byte code) const { return has_[code]; }

 private:
  friend std::optional<Font> ParsePsf(const std::uint8_t*, std::size_t, const std::string&,
                                      std::string*);
  Font();
  std::uint8_t glyphs_[256][kGlyphHeight];
  bool has_[256] = {};
};

// The glyph drawn for a code the font lacks: an outlined rectangle.
extern const std::uint8_t kBoxGlyph[kGlyphHeight];

// An uncompressed PSF in memory. `name` only labels the one-line error
// (bad magic, glyphs not 8×16, truncated, bad Unicode table).
std::optional<Font> ParsePsf(const std::uint8_t* data, std::size_t size, const std::string& name,
                             std::string* error);

// The bytes of a PSF file, gzip-compressed or not (compressed ones need a
// build with zlib), as LoadFont reads them.
std::optional<Font> ParseFontFile(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                  std::string* error);

// A PSF file, gzip-compressed or not (compressed ones need a build with
// zlib); an empty path loads kDefaultFontPath. Null with a one-line error
// naming the path.
std::optional<Font> LoadFont(const std::string& path, std::string* error);

}  // namespace pc::render
