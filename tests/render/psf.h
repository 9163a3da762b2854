// Small PSF fonts built in memory, so the font and renderer tests do not
// depend only on the system's font.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/font.h"

namespace pc::render::testing {

using Rows = std::array<std::uint8_t, kGlyphHeight>;

struct TestGlyph {
  Rows rows{};
  std::vector<char32_t> chars;     // the Unicode characters it shows
  std::vector<char32_t> sequence;  // a combining sequence, which names no single character
};

// A pattern told apart from every other by its first two rows.
inline Rows PatternOf(char32_t c) {
  Rows rows;
  for (int y = 0; y < kGlyphHeight; ++y) rows[y] = static_cast<std::uint8_t>(c * 7 + y * 29);
  rows[0] = static_cast<std::uint8_t>(c);
  rows[1] = static_cast<std::uint8_t>(c >> 8);
  return rows;
}

inline void Put32(std::vector<std::uint8_t>* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// PSF1: 256 glyphs (512 when more are given), blank ones added.
inline std::vector<std::uint8_t> Psf1(std::vector<TestGlyph> glyphs, bool table) {
  std::size_t count = glyphs.size() > 256 ? 512 : 256;
  glyphs.resize(count);
  bool sequences = false;
  for (const TestGlyph& g : glyphs) sequences |= !g.sequence.empty();
  std::vector<std::uint8_t> out = {0x36, 0x04,
                                   static_cast<std::uint8_t>((count == 512 ? 1 : 0) | (table ? 2 : 0) |
                                                             (sequences ? 4 : 0)),
                                   kGlyphHeight};
  for (const TestGlyph& g : glyphs) out.insert(out.end(), g.rows.begin(), g.rows.end());
  if (!table) return out;
  auto put16 = [&](char32_t c) {
    out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  };
  for (const TestGlyph& g : glyphs) {
    for (char32_t c : g.chars) put16(c);
    if (!g.sequence.empty()) {
      put16(0xFFFE);
      for (char32_t c : g.sequence) put16(c);
    }
    put16(0xFFFF);
  }
  return out;
}

inline void PutUtf8(std::vector<std::uint8_t>* out, char32_t c) {
  if (c < 0x80) {
    out->push_back(static_cast<std::uint8_t>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<std::uint8_t>(0xC0 | c >> 6));
    out->push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<std::uint8_t>(0xE0 | c >> 12));
    out->push_back(static_cast<std::uint8_t>(0x80 | (c >> 6 & 0x3F)));
    out->push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  }
}

// PSF2 with exactly the glyphs given; width and height as stated in the header.
inline std::vector<std::uint8_t> Psf2(const std::vector<TestGlyph>& glyphs, bool table,
                                      std::uint32_t width = 8, std::uint32_t height = kGlyphHeight) {
  std::vector<std::uint8_t> out = {0x72, 0xB5, 0x4A, 0x86};
  Put32(&out, 0);   // version
  Put32(&out, 32);  // header size
  Put32(&out, table ? 1 : 0);
  Put32(&out, static_cast<std::uint32_t>(glyphs.size()));
  Put32(&out, kGlyphHeight);  // bytes per glyph
  Put32(&out, height);
  Put32(&out, width);
  for (const TestGlyph& g : glyphs) out.insert(out.end(), g.rows.begin(), g.rows.end());
  if (!table) return out;
  for (const TestGlyph& g : glyphs) {
    for (char32_t c : g.chars) PutUtf8(&out, c);
    if (!g.sequence.empty()) {
      out.push_back(0xFE);
      for (char32_t c : g.sequence) PutUtf8(&out, c);
    }
    out.push_back(0xFF);
  }
  return out;
}

// Parses bytes that must make a font; the test fails with the error otherwise.
inline Font MustParse(const std::vector<std::uint8_t>& bytes) {
  std::string error;
  auto font = ParsePsf(bytes.data(), bytes.size(), "test.psf", &error);
  if (!font) throw std::runtime_error(error);
  return *font;
}

}  // namespace pc::render::testing
