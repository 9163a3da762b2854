/*
 * Turns the bytes of a font file into fonts and back, and sets text in them. Reading goes from the
 * file to each font's header and block and then to each glyph's record, every level checking its
 * bounds before the next one reads; a failure travels up as false with a reason that the outer
 * levels put into a sentence. Writing encodes the glyphs first, because their offsets and the
 * block's size stand in the header before them. Lettering measures the whole text before it draws,
 * so that its grid of cells is allocated once at its final size.
 */
#include "tdf.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "files.h"
#include "line_glyphs.h"

namespace mox {

namespace {

constexpr std::string_view kSignature = "\x13TheDraw FONTS file\x1a";
// The length is given because the third byte is a NUL, where a plain C string would end.
constexpr std::string_view kSentinel("\x55\xAA\x00\xFF", 4);
// 213 is the sentinel's 4 bytes, the name's length and 12 characters, 4 bytes that are not read,
// type, spacing, a 2-byte block size, and 94 offsets of 2 bytes: 25 + 188.
constexpr std::size_t kHeaderBytes = 213, kNameBytes = 12;
// An offset with this value means the font lacks the character, so no glyph can start there.
constexpr std::uint16_t kNoGlyph = 0xFFFF;
constexpr std::uint8_t kLineEnd = 0x0D, kEnd = 0x00, kDescender = '&';
// More fonts than TheDraw keeps in a file (34), so that a hostile file's
// work stays bounded.
constexpr std::size_t kMostFonts = 255;
constexpr int kMostDescenders = kTdfTallest;

// Neither this nor Word checks bounds: callers make sure that the bytes exist.
std::uint8_t Byte(std::string_view data, std::size_t at) { return static_cast<std::uint8_t>(data[at]); }
unsigned Word(std::string_view data, std::size_t at) { return Byte(data, at) | Byte(data, at + 1) << 8; }

// A reason in one line, its numbers and names put in as printf puts them:
// a font's name is 12 characters at most.
[[gnu::format(printf, 2, 3)]] bool Fail(std::string* error, const char* format, ...) {
  char text[200];
  va_list values;
  va_start(values, format);
  std::vsnprintf(text, sizeof text, format, values);
  va_end(values);
  *error = text;
  // Always false, so that a caller can report and return in one statement.
  return false;
}

// A glyph's record at `at` of its font's block.
bool DecodeGlyph(std::string_view block, std::size_t at, TdfType type, TdfGlyph* glyph, std::string* why) {
  // `at` must lie inside the block, as DecodeFont has checked, or this subtraction would wrap.
  if (block.size() - at < 2) return Fail(why, "starts past its font's block");
  glyph->width = Byte(block, at), glyph->height = Byte(block, at + 1);
  if (glyph->width > kTdfWidest) return Fail(why, "is %d columns wide (30 at most)", glyph->width);
  if (glyph->height > kTdfTallest) return Fail(why, "is %d rows high (12 at most)", glyph->height);
  TdfLine line;
  int body = 0, descenders = 0;
  // Closes the current row. An '&' at its end is taken off and marks the row as a descender; body
  // rows and descenders are counted apart, each up to 12. Afterwards `line` is empty for the next
  // row.
  auto finish = [&] {
    if (!line.cells.empty() && line.cells.back().character == kDescender) {
      line.cells.pop_back();
      line.descender = true;
    }
    (line.descender ? descenders : body) += 1;
    glyph->lines.push_back(std::move(line));
    line = {};
    return body <= kTdfTallest && descenders <= kMostDescenders;
  };
  std::size_t p = at + 2;
  // A glyph that runs to its block's end without its NUL ends there.
  while (p < block.size() && Byte(block, p) != kEnd) {
    const std::uint8_t b = Byte(block, p++);
    if (b == kLineEnd) {
      if (!finish()) return Fail(why, "has more than 12 rows");
      continue;
    }
    TdfCell cell{b, 0x07};
    // The descender's mark is one byte in every type.
    if (type == TdfType::colour && b != kDescender) {
      if (p >= block.size()) return Fail(why, "ends inside a cell");
      // Taken together with its character, so an attribute of 00h does not end the glyph, nor 0Dh
      // the row.
      cell.attribute = Byte(block, p++);
    }
    line.cells.push_back(cell);
    // One cell more than the widest row is let through, since the last may be an '&' that finish()
    // takes off. The loop after the last row applies the exact limit.
    if (line.cells.size() > static_cast<std::size_t>(kTdfWidest) + 1)
      return Fail(why, "has a row of more than 30 cells");
  }
  // Only a row with cells is still open here: a line end right before the NUL adds no further row,
  // and a glyph with no cells and no line ends has no rows.
  if (!line.cells.empty() && !finish()) return Fail(why, "has more than 12 rows");
  for (const TdfLine& l : glyph->lines)
    if (l.cells.size() > static_cast<std::size_t>(kTdfWidest)) return Fail(why, "has a row of more than 30 cells");
  return true;
}

// Keeps ASCII from 20h to 7Eh and drops the rest, as the name also goes into one-line errors.
std::string Printable(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c >= 0x20 && c < 0x7F) out += c;
  return out;
}

// The font whose header is at `at`; `at` goes past its block.
bool DecodeFont(std::string_view file, std::size_t* at, std::size_t number, TdfFont* font, std::string* error) {
  // The size is tested first: everything read from the header below relies on its 213 bytes being
  // there.
  if (file.size() - *at < kHeaderBytes || file.substr(*at, 4) != kSentinel)
    return Fail(error, "is not a TheDraw font file (its font %zu has no header)", number);
  const std::size_t h = *at;
  // The length byte comes from the file, so it is held to the 12 bytes the name field has.
  font->name = Printable(file.substr(h + 5, std::min<std::size_t>(Byte(file, h + 4), kNameBytes)));
  char named[40];
  const bool nameless = font->name.empty();
  std::snprintf(named, sizeof named, "its font %zu%s%s%s", number, nameless ? "" : " (", font->name.c_str(),
                nameless ? "" : ")");
  const std::uint8_t type = Byte(file, h + 21);
  // Tested before the cast, so that `type` always holds one of the enum's three values.
  if (type > 2) return Fail(error, "has %s of type %d, not 0-2", named, type);
  font->type = static_cast<TdfType>(type);
  // The byte is the spacing plus one; some writers store 0 for none.
  font->spacing = std::clamp(static_cast<int>(Byte(file, h + 22)) - 1, 0, 40);
  const std::size_t size = Word(file, h + 23), data = h + kHeaderBytes;
  // The header check above has shown that `data` is within the file, so the subtraction cannot
  // wrap.
  if (file.size() - data < size)
    return Fail(error, "has %s whose block of %zu bytes goes past the end of the file", named, size);
  const std::string_view block = file.substr(data, size);
  for (int i = 0; i < kTdfGlyphs; ++i) {
    const unsigned offset = Word(file, h + 25 + 2 * static_cast<std::size_t>(i));
    if (offset == kNoGlyph) continue;
    const char character = static_cast<char>('!' + i);
    // This is what lets DecodeGlyph subtract its offset from the block's size.
    if (offset >= size)
      return Fail(error, "has the glyph of '%c' in %s at %u, past its block", character, named, offset);
    // Glyphs shared by several characters are read once.
    for (int j = 0; j < i && !font->glyphs[static_cast<std::size_t>(i)]; ++j)
      if (Word(file, h + 25 + 2 * static_cast<std::size_t>(j)) == offset)
        font->glyphs[static_cast<std::size_t>(i)] = font->glyphs[static_cast<std::size_t>(j)];
    // Already filled by the search above, from an earlier character with the same offset.
    if (font->glyphs[static_cast<std::size_t>(i)]) continue;
    TdfGlyph decoded;
    std::string why;
    if (!DecodeGlyph(block, offset, font->type, &decoded, &why))
      return Fail(error, "has the glyph of '%c' in %s that %s", character, named, why.c_str());
    font->glyphs[static_cast<std::size_t>(i)] = std::move(decoded);
  }
  *at = data + size;
  return true;
}

// The name is a copy, lowered in place. It must be longer than the extension, so a file called
// just ".tdf" is passed over.
bool IsFontName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".tdf") == 0;
}

// The reverse of DecodeGlyph, which must read back the same rows. A line end stands between rows,
// not after the last: one row of 'A' in a block font is width, height, 41h, 00h, and with an empty
// second row it is width, height, 41h, 0Dh, 0Dh, 00h.
std::string EncodeGlyph(const TdfGlyph& glyph, TdfType type) {
  std::string out = {static_cast<char>(glyph.width), static_cast<char>(glyph.height)};
  for (std::size_t l = 0; l < glyph.lines.size(); ++l) {
    const TdfLine& line = glyph.lines[l];
    if (l > 0) out.push_back(static_cast<char>(kLineEnd));
    for (const TdfCell& c : line.cells) {
      out.push_back(static_cast<char>(c.character));
      // An '&' gets no attribute, since DecodeGlyph reads none after it.
      if (type == TdfType::colour && c.character != kDescender) out.push_back(static_cast<char>(c.attribute));
    }
    if (line.descender) out.push_back(static_cast<char>(kDescender));
    // An empty last row is kept only by its line end.
    if (l + 1 == glyph.lines.size() && line.cells.empty() && !line.descender) out.push_back(static_cast<char>(kLineEnd));
  }
  out.push_back(static_cast<char>(kEnd));
  return out;
}

}  // namespace

// *fonts is cleared at once, and after a failure it holds the fonts decoded before the bad one.
bool DecodeTdf(std::string_view file, std::vector<TdfFont>* fonts, std::string* error) {
  fonts->clear();
  if (file.substr(0, kSignature.size()) != kSignature) return Fail(error, "is not a TheDraw font file");
  std::size_t at = kSignature.size();
  while (at < file.size()) {
    // After the last font: nothing, a NUL some writers add, or SAUCE.
    if (Byte(file, at) == 0x1A) break;
    if (Byte(file, at) == 0x00) {
      // A NUL with no sentinel behind it ends the file's fonts, whatever follows it.
      if (file.substr(at + 1, 4) != kSentinel) break;
      ++at;  // a NUL between fonts, outside their blocks
    }
    if (fonts->size() == kMostFonts) return Fail(error, "holds more than %zu fonts", kMostFonts);
    TdfFont font;
    // The number counts from one, for the error text. DecodeFont moves `at` past the block only
    // when it succeeds, and that is what carries this loop forward.
    if (!DecodeFont(file, &at, fonts->size() + 1, &font, error)) return false;
    fonts->push_back(std::move(font));
  }
  return !fonts->empty() || Fail(error, "holds no font");
}

bool ReadTdfFile(const std::string& path, std::vector<TdfFont>* fonts, std::string* error) {
  std::string bytes, why;
  // ReadWholeFile's error is passed on as it is; only DecodeTdf's reasons are written to follow
  // "it", as in "it holds no font".
  if (!ReadWholeFile(path, &bytes, error)) return false;
  if (DecodeTdf(bytes, fonts, &why)) return true;
  *error = "cannot read '" + path + "': it " + why;
  return false;
}

// The caller sets *unread to 0 beforehand: it is added to, and the first failure is known by its
// becoming 1. *error is left alone when nothing fails.
std::vector<FontInFolder> ReadFontsIn(const std::string& folder, std::string* error, int* unread) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir))
      if (IsFontName(entry->d_name)) files.push_back(entry->d_name);
    closedir(dir);
  } else {
    *error = "cannot read the folder '" + folder + "': " + std::strerror(errno);
  }
  // readdir gives names in no set order; sorting makes the result the same each time. After a
  // folder that cannot be opened the list is empty, and so is the result.
  std::sort(files.begin(), files.end());
  std::vector<FontInFolder> found;
  std::vector<TdfFont> fonts;
  std::string why;
  for (const std::string& name : files) {
    if (!ReadTdfFile(folder + "/" + name, &fonts, &why)) {
      if (++*unread == 1) *error = why;
      continue;
    }
    // The fonts can be moved out because DecodeTdf clears the vector before it fills it again.
    for (TdfFont& f : fonts) found.push_back({std::move(f), name});
  }
  return found;
}

// Builds everything in `out`, so *file keeps its old contents when a font does not fit.
bool EncodeTdf(const std::vector<TdfFont>& fonts, std::string* file) {
  std::string out(kSignature);
  for (std::size_t f = 0; f < fonts.size(); ++f) {
    const TdfFont& font = fonts[f];
    std::string block, offsets;
    std::vector<std::pair<std::string, unsigned>> kept;
    for (const std::optional<TdfGlyph>& glyph : font.glyphs) {
      unsigned offset = kNoGlyph;
      if (glyph) {
        const std::string record = EncodeGlyph(*glyph, font.type);
        // Records are compared as encoded bytes, so two characters share an offset exactly when
        // their glyphs would be written alike.
        auto same = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == record; });
        if (same != kept.end()) {
          offset = same->second;
        } else {
          // The offset has to stay below FFFFh, which would read back as no glyph.
          if (block.size() >= kNoGlyph) return false;
          offset = static_cast<unsigned>(block.size());
          kept.push_back({record, offset});
          block += record;
        }
      }
      // Low byte first, and written for missing glyphs too, so the table always has its 188 bytes.
      offsets += static_cast<char>(offset & 0xFF);
      offsets += static_cast<char>(offset >> 8);
    }
    // Added before the size is taken, so a reader that skips the block by its size skips this NUL
    // with it.
    if (f + 1 < fonts.size()) block.push_back(static_cast<char>(kEnd));
    // The header has two bytes for the size.
    if (block.size() > 0xFFFF) return false;
    const std::string name = font.name.substr(0, kNameBytes);
    out += kSentinel;
    out += static_cast<char>(name.size());
    out += name + std::string(kNameBytes - name.size(), '\0');
    out += std::string(4, '\0');
    out += static_cast<char>(font.type);
    // No spacing is written as 1, and DecodeFont takes the one off again.
    out += static_cast<char>(font.spacing + 1);
    out += static_cast<char>(block.size() & 0xFF);
    out += static_cast<char>(block.size() >> 8);
    out += offsets + block;
  }
  *file = std::move(out);
  return true;
}

// `style` must be 0-18, as it indexes the table below unchecked; Letter clamps it first.
std::array<std::uint8_t, 17> OutlineStyle(int style) {
  std::array<std::uint8_t, 17> drawn;
  drawn.fill(0x20);  // O (inside the letter), P and Q are blanks in every style
  if (style >= 16) {
    // Fourteen entries for A-N; the last three letters keep the blanks filled in above.
    static constexpr std::uint8_t kBlocks[3][14] = {
        {0xDC, 0xDC, 0xDB, 0xDB, 0xDC, 0xDC, 0xDC, 0xDC, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},
        {0xDF, 0xDF, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDF, 0xDF, 0xDF, 0xDF, 0xDB, 0xDB},
        {0xDF, 0xDC, 0xDE, 0xDD, 0xDE, 0xDD, 0xDC, 0xDC, 0xDF, 0xDF, 0xDE, 0xDD, 0xDB, 0xDB}};
    std::copy(std::begin(kBlocks[style - 16]), std::end(kBlocks[style - 16]), drawn.begin());
    return drawn;
  }
  // Styles 0-15: bit 0 doubles the top edges (A), bit 1 the bottom edges
  // (B), bit 2 the left edges (C), bit 3 the right edges (D); the corners
  // and tees are where two of those edges meet.
  auto weight = [&](int bit) { return style >> bit & 1 ? Arm::double_ : Arm::single; };
  // Style 5 is binary 0101: top and left edges double, bottom and right single.
  const Arm top = weight(0), bottom = weight(1), left = weight(2), right = weight(3), o = Arm::none;
  // In the order A-N. With style 5 the fifth, E, joins left and top and is double in both arms,
  // while F joins right and top and mixes single with double.
  const Arms shapes[14] = {
      {o, o, top, top},         {o, o, bottom, bottom},   {left, left, o, o},     {right, right, o, o},
      {o, left, o, top},        {o, right, top, o},       {o, right, o, bottom},  {o, left, bottom, o},
      {right, o, o, top},       {left, o, top, o},        {left, o, o, bottom},   {right, o, bottom, o},
      {left, left, top, o},     {right, right, o, bottom}};
  for (int i = 0; i < 14; ++i) drawn[static_cast<std::size_t>(i)] = GlyphOf(shapes[i], Arm::single);
  return drawn;
}

// Works in two passes: the first gives each character its column and finds the size of the whole,
// the second writes the cells. Empty text gives no rows, no columns and no cells.
Lettering Letter(const TdfFont& font, std::string_view text, const LetteringStyle& style) {
  const int spacing = style.spacing.value_or(font.spacing);
  const std::array<std::uint8_t, 17> outline = OutlineStyle(std::clamp(style.outline, 0, kOutlineStyles - 1));
  // Tries the character as it is, then in upper case, then in lower. The pointer it returns leads
  // into `font`, so no glyph is copied.
  auto glyph_of = [&](unsigned char c) -> const TdfGlyph* {
    for (int code : {static_cast<int>(c), std::toupper(c), std::tolower(c)})
      if (code >= '!' && code <= '~' && font.glyphs[static_cast<std::size_t>(code - '!')])
        return &*font.glyphs[static_cast<std::size_t>(code - '!')];
    return nullptr;
  };
  // Where each letter starts, and how far the lettering reaches.
  Lettering out;
  std::vector<std::pair<int, const TdfGlyph*>> placed;
  int x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const TdfGlyph* glyph = c == ' ' ? nullptr : glyph_of(c);
    // Each missing character is listed once, however often the text has it.
    if (c != ' ' && !glyph && out.missing.find(static_cast<char>(c)) == std::string::npos)
      out.missing += static_cast<char>(c);
    // Added before every character but the first, so none trails. With a spacing of 1, a letter 5
    // columns wide puts the next one at column 6.
    if (i > 0) x += spacing;
    placed.push_back({x, glyph});
    // A row may be longer than its glyph's width. The grid must hold such a row, or its cells
    // would land in the next row; the next letter still starts by the width, so the two can
    // overlap.
    int reach = glyph ? glyph->width : kSpaceColumns;
    if (glyph) {
      // Rows are counted from the lines, not from the glyph's height, which leaves descenders out.
      out.rows = std::max(out.rows, static_cast<int>(glyph->lines.size()));
      for (const TdfLine& line : glyph->lines) reach = std::max(reach, static_cast<int>(line.cells.size()));
    }
    // A maximum, since a long row of an earlier letter can reach beyond the last one.
    out.columns = std::max(out.columns, x + reach);
    x += glyph ? glyph->width : kSpaceColumns;
  }
  out.cells.assign(static_cast<std::size_t>(out.rows * out.columns), std::nullopt);
  for (const auto& [left, glyph] : placed) {
    if (!glyph) continue;
    for (std::size_t row = 0; row < glyph->lines.size(); ++row) {
      const std::vector<TdfCell>& cells = glyph->lines[row].cells;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        std::uint8_t character = cells[i].character, attribute = style.colour;
        if (character == kDescender) continue;  // a mark inside a row means nothing: a gap
        if (font.type == TdfType::colour) {
          attribute = cells[i].attribute;
        } else if (font.type == TdfType::outline) {
          if (character == '@') continue;  // before the letter: what is under it shows
          // 'A' is entry 0 and 'Q' entry 16; other characters of an outline font are drawn as they
          // are.
          if (character >= 'A' && character <= 'Q') character = outline[character - 'A'];
        }
        // In 11 columns, cell 1 of row 2 of a letter at column 6 is 2 * 11 + 6 + 1 = 29. Where
        // letters overlap the later one wins, except in its gaps, which leave the earlier cell.
        out.cells[row * static_cast<std::size_t>(out.columns) + static_cast<std::size_t>(left) + i] =
            MakeCell(character, attribute);
      }
    }
  }
  return out;
}

}  // namespace mox
