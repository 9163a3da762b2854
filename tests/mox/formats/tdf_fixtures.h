// TheDraw fonts made for the tests byte by byte, as the format lays them
// out: the file's signature, then each font's header, its table of 94
// glyph offsets and its block of glyph records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mox::testing {

// A glyph's record: its width and height, its cells (one byte each, two
// in a colour font), 0Dh between rows, '&' ending a descender row, NUL.
struct RawGlyph {
  char character;
  std::string record;
};

inline std::string Word(unsigned value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

// A font: TheDraw's editor ends every font's block but the last's with a
// NUL, counted in its size.
inline std::string RawFont(std::string_view name, int type, int spacing_byte, const std::vector<RawGlyph>& glyphs,
                           bool last = true) {
  std::string offsets, block;
  for (int c = '!'; c <= '~'; ++c) {
    unsigned offset = 0xFFFF;
    for (const RawGlyph& g : glyphs)
      if (g.character == c) {
        offset = static_cast<unsigned>(block.size());
        block += g.record;
      }
    offsets += Word(offset);
  }
  if (!last) block += '\0';
  std::string font("\x55\xAA\x00\xFF", 4);
  font += static_cast<char>(name.size());
  font += std::string(name) + std::string(12 - name.size(), '\0');
  font += std::string(4, '\0');
  font += static_cast<char>(type);
  font += static_cast<char>(spacing_byte);
  font += Word(static_cast<unsigned>(block.size()));
  return font + offsets + block;
}

inline std::string RawFile(const std::vector<std::string>& fonts) {
  std::string file("\x13TheDraw FONTS file\x1a", 20);
  for (const std::string& f : fonts) file += f;
  return file;
}

// One of each type, each with a spacing byte of 2 (one column between
// letters).
// Outline: 'O' a box with its inside opaque, 'I' a stroke after a
// transparent lead.
inline std::string OutlineFont(bool last = true) {
  return RawFont("OUTLINE", 0, 2,
                 {{'O', std::string("\x04\x03" "EAAF\rCOOD\rKBBL", 16) + '\0'},
                  {'I', std::string("\x03\x03" "@EF\r@CD\r@KL", 13) + '\0'}},
                 last);
}
// Block: 'H' in full blocks, 'g' with a descender row and a hard blank.
inline std::string BlockFont(bool last = true) {
  return RawFont("BLOCK", 1, 2,
                 {{'H', std::string("\x03\x02\xDB \xDB\r\xDB\xDB\xDB", 9) + '\0'},
                  {'g', std::string("\x02\x01\xDC\xDC\r\xFF\xDB&", 8) + '\0'}},
                 last);
}
// Colour: 'X' of two rows, its attributes 0Dh, 00h and 26h, which are
// no line end, end or descender mark there.
inline std::string ColourFont(bool last = true) {
  return RawFont("COLOUR", 2, 2,
                 {{'X', std::string("\x02\x02\xDB\x0D\xDB\x00\r\xDC\x26\xDF\x1E", 11) + '\0'}}, last);
}

}  // namespace mox::testing
