// .tdf: TheDraw's fonts of big letters. A file holds one font or many, each
// an outline, block or colour font of up to 94 glyphs from '!' to '~'; a
// glyph is lines of cells, each line as long as it needs, the rest of the
// glyph's width showing what lies under it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace mox {

// Outline fonts hold the letters A-Q, which one of TheDraw's outline
// styles draws as lines or blocks; block fonts hold characters drawn in
// the current colour; colour fonts a character and an attribute a cell.
enum class TdfType : std::uint8_t { outline = 0, block = 1, colour = 2 };

inline constexpr int kTdfGlyphs = 94;  // '!' to '~'
inline constexpr int kTdfWidest = 30, kTdfTallest = 12;
inline constexpr int kOutlineStyles = 19;
// What a space is wide: the format holds no glyph for it.
inline constexpr int kSpaceColumns = 3;

struct TdfCell {
  std::uint8_t character = 0x20;
  std::uint8_t attribute = 0x07;  // a colour font's; the others are drawn in the current colour
  bool operator==(const TdfCell& c) const { return character == c.character && attribute == c.attribute; }
};
struct TdfLine {
  std::vector<TdfCell> cells;
  // Below the letters' base: drawn, not counted in the glyph's height.
  bool descender = false;
  bool operator==(const TdfLine& l) const { return cells == l.cells && descender == l.descender; }
};
struct TdfGlyph {
  int width = 0, height = 0;  // its box; the next letter starts after its width
  std::vector<TdfLine> lines;
  bool operator==(const TdfGlyph& g) const { return width == g.width && height == g.height && lines == g.lines; }
};

struct TdfFont {
  std::string name;  // at most 12 characters
  TdfType type = TdfType::block;
  int spacing = 0;  // columns between letters, 0-40
  std::array<std::optional<TdfGlyph>, kTdfGlyphs> glyphs;  // glyphs[c - '!']
};

// Every font of a file's bytes. False with a one-line reason: not the
// format, a font of another type, a block or a glyph that points past the
// file, a glyph wider or taller than the format allows.
bool DecodeTdf(std::string_view file, std::vector<TdfFont>* fonts, std::string* error);

// A font file read whole and bounded; its error names the file.
bool ReadTdfFile(const std::string& path, std::vector<TdfFont>* fonts, std::string* error);

// The fonts of a folder's .tdf files (in any case), the files by name, each
// font with the name of its file. `unread` counts the files that are no
// fonts MOX reads, `error` says why of the first, or that the folder
// cannot be read.
struct FontInFolder {
  TdfFont font;
  std::string file;
};
std::vector<FontInFolder> ReadFontsIn(const std::string& folder, std::string* error, int* unread);

// The file as TheDraw's font editor writes it: the letter-spacing byte is
// the spacing plus one, glyphs alike are kept once, each font but the last
// ends in a NUL of its block. False for a font whose glyphs are more than
// a block holds (64 KiB).
bool EncodeTdf(const std::vector<TdfFont>& fonts, std::string* file);

// What an outline style draws for each of the letters A-Q (0-18).
std::array<std::uint8_t, 17> OutlineStyle(int style);

// How text is lettered: the outline style, the columns between letters
// (the font's when none) and the colour of block and outline fonts.
struct LetteringStyle {
  int outline = 0;
  std::optional<int> spacing;
  std::uint8_t colour = 0x07;
};

// A text in big letters: its cells row by row, none where what lies under
// it shows through.
struct Lettering {
  int rows = 0, columns = 0;
  std::vector<std::optional<Cell>> cells;
  // The text's characters the font has no glyph for, in either case: each
  // left blank, as a space is.
  std::string missing;
  const std::optional<Cell>& at(int row, int column) const {
    return cells[static_cast<std::size_t>(row * columns + column)];
  }
};
// The text is code page 437; a character the font lacks in its case is
// taken in the other.
Lettering Letter(const TdfFont& font, std::string_view text, const LetteringStyle& style);

}  // namespace mox
