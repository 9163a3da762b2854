/*
 * Turns XBin bytes into a Design and back. ReadXBin moves one offset over header, palette, font
 * and image in that order, and checks that each part's bytes are there before it takes them. It
 * fills a Design of its own and hands it over at the end, so a failed read leaves the caller's as
 * it was. WriteXBin puts the parts in the same order, CompressRow packing each row into runs of
 * the kinds Decompress unpacks.
 */
#include "xbin.h"

#include <algorithm>

#include "sauce.h"
#include "screen/palette.h"

namespace mox {

namespace {

// Six bytes with the closing NUL, so its users give the length 5.
constexpr char kId[] = "XBIN\x1a";
constexpr std::size_t kHeaderBytes = 11;
// Six bits hold the length less one, so 3Fh is 64 cells.
constexpr int kLongestRun = 64;

// A compressed run's kind, in bits 6-7 of its first byte; bits 0-5 are its
// length less one.
enum Run : std::uint8_t {
  kLiteral = 0x00,          // the cells follow
  kSameCharacter = 0x40,    // one character, then each cell's attribute
  kSameAttribute = 0x80,    // one attribute, then each cell's character
  kSameCell = 0xC0,         // one cell for all
};

// Unsigned, so that a byte of 80h or more does not turn negative when widths and lengths are made
// of it. It checks no bounds: the caller must know that `at` is inside the data.
std::uint8_t Byte(std::string_view data, std::size_t at) { return static_cast<std::uint8_t>(data[at]); }

// The cells of a compressed image, as a stream.
bool Decompress(std::string_view data, std::size_t* at, std::vector<Cell>* cells, std::size_t count) {
  while (cells->size() < count) {
    if (*at >= data.size()) return false;
    std::uint8_t head = Byte(data, (*at)++);
    std::size_t length = (head & 0x3F) + 1u, needs;
    std::uint8_t kind = head & 0xC0;
    // The bytes after the head, checked before any is read. 42h is kSameCharacter with length 3:
    // one character and three attributes, 4 bytes. A literal of 3 needs 6, a kSameCell of any
    // length 2.
    needs = kind == kLiteral ? 2 * length : kind == kSameCell ? 2 : 1 + length;
    if (data.size() - *at < needs) return false;
    const std::size_t start = *at;
    for (std::size_t i = 0; i < length; ++i) {
      std::uint8_t character, attribute;
      switch (kind) {
        case kLiteral: character = Byte(data, start + 2 * i), attribute = Byte(data, start + 2 * i + 1); break;
        case kSameCharacter: character = Byte(data, start), attribute = Byte(data, start + 1 + i); break;
        case kSameAttribute: attribute = Byte(data, start), character = Byte(data, start + 1 + i); break;
        default: character = Byte(data, start), attribute = Byte(data, start + 1); break;
      }
      // Cells past the image are dropped, but all the run's bytes still count, so *at ends just
      // after the run.
      if (cells->size() < count) cells->push_back(MakeCell(character, attribute));
    }
    *at += needs;
  }
  return true;
}

// One row, compressed: runs of one cell, of one character or of one
// attribute where they save bytes, the cells as they are otherwise.
void CompressRow(const Cell* row, int width, std::string* out) {
  int column = 0;
  std::string literal;
  // Literal cells wait until a run or the row's end. 70 of them are 140 bytes, written as 64 cells
  // (head 3Fh) and then 6 (head 05h).
  auto flush = [&] {
    for (std::size_t at = 0; at < literal.size(); at += 2 * kLongestRun) {
      std::size_t bytes = std::min(literal.size() - at, std::size_t{2} * kLongestRun);
      out->push_back(static_cast<char>(kLiteral | (bytes / 2 - 1)));
      out->append(literal, at, bytes);
    }
    literal.clear();
  };
  // Counts from the current column, that cell included, so at least 1, and stops at the row's end:
  // no run crosses into the next row.
  auto same_length = [&](auto same) {
    int n = 1;
    while (column + n < width && n < kLongestRun && same(row[column + n])) ++n;
    return n;
  };
  while (column < width) {
    Cell cell = row[column];
    int cells = same_length([&](Cell c) { return c == cell; });
    int characters = same_length([&](Cell c) { return CharacterOf(c) == CharacterOf(cell); });
    int attributes = same_length([&](Cell c) { return AttributeOf(c) == AttributeOf(cell); });
    // The run that saves the most bytes against the cells as they are: n
    // cells are 2n bytes, a run of one cell 3, of one character or attribute n + 2.
    const int half_run = std::max(characters, attributes);
    // Three equal cells save 3 as one cell and 1 as a half run, so kSameCell wins with 3 bytes for
    // 6. Two cells that share only a character save 0 and stay literal. A tie goes to kSameCell.
    const int cell_saving = 2 * cells - 3, half_saving = half_run - 2;
    Run kind = kLiteral;
    int length = 1;
    if (cell_saving > 0 && cell_saving >= half_saving) {
      kind = kSameCell, length = cells;
    } else if (half_saving > 0) {
      kind = characters >= attributes ? kSameCharacter : kSameAttribute;
      length = half_run;
    }
    if (kind == kLiteral) {
      literal.push_back(static_cast<char>(CharacterOf(cell)));
      literal.push_back(static_cast<char>(AttributeOf(cell)));
      ++column;
      continue;
    }
    // The waiting literals come before this run in the row, so they must be written first.
    flush();
    out->push_back(static_cast<char>(kind | (length - 1)));
    if (kind == kSameCell) {
      out->push_back(static_cast<char>(CharacterOf(cell)));
      out->push_back(static_cast<char>(AttributeOf(cell)));
    } else {
      bool character_run = kind == kSameCharacter;
      out->push_back(static_cast<char>(character_run ? CharacterOf(cell) : AttributeOf(cell)));
      for (int i = 0; i < length; ++i) {
        Cell c = row[column + i];
        out->push_back(static_cast<char>(character_run ? AttributeOf(c) : CharacterOf(c)));
      }
    }
    column += length;
  }
  flush();
}

}  // namespace

bool ReadXBin(std::string_view file, Design* design, std::string* error) {
  const std::string_view id(kId, 5);
  // The id is cut to the file's length, so a file of just "XB", or an empty one, passes here and
  // is reported as ending inside its header.
  if (file.substr(0, 5) != id.substr(0, std::min(file.size(), id.size()))) {
    *error = "is not an XBin (no \"XBIN\" and 1Ah at its start)";
    return false;
  }
  if (file.size() < kHeaderBytes) {
    *error = "ends inside its XBin header";
    return false;
  }
  // Both sizes are low byte first: 50h 00h is 80.
  const int width = Byte(file, 5) | Byte(file, 6) << 8, height = Byte(file, 7) | Byte(file, 8) << 8;
  const int font_height = Byte(file, 9);
  const std::uint8_t flags = Byte(file, 10);
  if (width == 0 || height == 0) {
    *error = "has no image (" + std::to_string(width) + " by " + std::to_string(height) + ")";
    return false;
  }
  if (width > kColumns || height > kMostRows) {
    *error = "is " + std::to_string(width) + " columns by " + std::to_string(height) +
             " rows; MOX's designs are 80 columns by at most 1,000 rows";
    return false;
  }
  // No part moves this past the file's end, so file.size() - at below cannot wrap around.
  std::size_t at = kHeaderBytes;
  Design read;
  if (flags & kXBinPalette) {
    if (file.size() - at < kPaletteBytes) {
      *error = "ends inside its palette";
      return false;
    }
    read.palette.assign(file.begin() + at, file.begin() + at + kPaletteBytes);
    // Six bits a channel, 0 to 63; higher bits in the file are dropped.
    for (std::uint8_t& v : read.palette) v &= 0x3F;
    at += kPaletteBytes;
  }
  if (flags & kXBinFont) {
    if (font_height < 1 || font_height > 32) {
      *error = "has a font " + std::to_string(font_height) + " rows high (1 to 32 can be)";
      return false;
    }
    std::size_t bytes = static_cast<std::size_t>(font_height) * (flags & kXBinFont512 ? 512 : 256);
    if (file.size() - at < bytes) {
      *error = "ends inside its font";
      return false;
    }
    // A font of another height is skipped, not refused: 14 rows of 256 characters move the offset
    // on by 3584 bytes.
    if (font_height == 16) read.font.assign(file.begin() + at, file.begin() + at + kFontBytes);
    at += bytes;
  }
  const std::size_t count = static_cast<std::size_t>(width) * height;
  std::vector<Cell> cells;
  cells.reserve(count);
  if (flags & kXBinCompressed) {
    if (!Decompress(file, &at, &cells, count)) {
      *error = "ends inside its compressed image";
      return false;
    }
  } else {
    // Halving what is left makes an odd last byte count for nothing.
    if ((file.size() - at) / 2 < count) {
      *error = "ends inside its image";
      return false;
    }
    for (std::size_t i = 0; i < count; ++i, at += 2) cells.push_back(MakeCell(Byte(file, at), Byte(file, at + 1)));
  }
  std::string_view rest;
  Sauce sauce;
  // A record that would begin before the image's end is not used, as its bytes belong to the
  // image.
  if (SplitSauce(file, &rest, &sauce) && rest.size() >= at) read.info = sauce.info;
  // After the SAUCE's info is copied, so that the header's flag decides.
  read.info.ice = flags & kXBinNonBlink;
  read.canvas.Resize(height);
  // The cells lie packed at the file's own width: at 40 columns, row 2 starts at cell 80.
  for (int row = 0; row < height; ++row)
    std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(row) * width, width, &read.canvas.at(row, 0));
  *design = std::move(read);
  return true;
}

std::string WriteXBin(const Design& design) {
  const Canvas& canvas = design.canvas;
  // A font of any other size is left out; the flag and the bytes below both go by this, and must
  // agree.
  const bool font = design.font.size() == kFontBytes;
  std::string file(kId, 5);
  auto put16 = [&](int v) {
    file.push_back(static_cast<char>(v & 0xFF));
    file.push_back(static_cast<char>(v >> 8 & 0xFF));
  };
  put16(kColumns);
  put16(canvas.rows);
  file.push_back(16);
  file.push_back(static_cast<char>(kXBinPalette | kXBinCompressed | (font ? kXBinFont : 0) |
                                   (design.info.ice ? kXBinNonBlink : 0)));
  if (design.palette.size() == kPaletteBytes) {
    file.append(design.palette.begin(), design.palette.end());
  } else {
    // From 0-255 down to the file's 0-63: AAh becomes 2Ah.
    for (const pc::Rgb& c : pc::kCgaPalette)
      for (std::uint8_t v : {c.r, c.g, c.b}) file.push_back(static_cast<char>(v >> 2));
  }
  if (font) file.append(design.font.begin(), design.font.end());
  for (int row = 0; row < canvas.rows; ++row) CompressRow(canvas.cells.data() + static_cast<std::size_t>(row) * kColumns, kColumns, &file);
  Sauce sauce;
  sauce.info = design.info;
  sauce.data_type = kXBin;
  // The size is taken before the record is added, so it covers the XBin alone.
  AppendSauce(sauce, file.size(), &file);
  return file;
}

}  // namespace mox
