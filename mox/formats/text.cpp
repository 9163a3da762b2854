#include "text.h"

#include <array>
#include <cstdio>
#include <unordered_map>

#include "sauce.h"
#include "screen/cp437.h"

namespace mox {

namespace {

// Unicode to code page 437. U+0020 is 20h: the blank 00h shows as is 20h.
const std::unordered_map<char32_t, std::uint8_t>& Codes() {
  static const std::unordered_map<char32_t, std::uint8_t> codes = [] {
    std::unordered_map<char32_t, std::uint8_t> map;
    for (int code = 255; code >= 1; --code) map[pc::kCp437[code]] = static_cast<std::uint8_t>(code);
    return map;
  }();
  return codes;
}

// One UTF-8 sequence at text[*at]: its code point, or false where the
// bytes are not UTF-8 (overlong forms, surrogates and beyond U+10FFFF too).
bool NextCodePoint(std::string_view text, std::size_t* at, char32_t* code) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  std::uint8_t lead = byte(*at);
  int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2
            : lead >= 0xF0 && lead < 0xF5 ? 3 : -1;
  if (extra < 0 || text.size() - *at < static_cast<std::size_t>(1 + extra)) return false;
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    std::uint8_t next = byte(*at + i);
    if ((next & 0xC0) != 0x80) return false;
    c = c << 6 | (next & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  *at += 1 + extra;
  *code = c;
  return true;
}

bool IsUtf8(std::string_view text) {
  char32_t c;
  for (std::size_t at = 0; at < text.size();)
    if (!NextCodePoint(text, &at, &c)) return false;
  return true;
}

std::string CodePointName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

// A code point's code page 437 character: ASCII as itself (control
// characters as their own codes, as DOS shows them), the rest by the table.
bool CodeOf(char32_t c, std::uint8_t* code, std::string* error) {
  if (c < 0x80) {
    *code = static_cast<std::uint8_t>(c);
    return true;
  }
  auto found = Codes().find(c);
  if (found == Codes().end()) {
    *error = "holds " + CodePointName(c) + ", which code page 437 has no character for";
    return false;
  }
  *code = found->second;
  return true;
}

}  // namespace

bool Cp437FromUtf8(std::string_view utf8, std::string* cp437, std::string* error) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c;
    if (!NextCodePoint(utf8, &at, &c)) {
      *error = "is not UTF-8";
      return false;
    }
    std::uint8_t code;
    if (!CodeOf(c, &code, error)) return false;
    out.push_back(static_cast<char>(code));
  }
  *cp437 = std::move(out);
  return true;
}

std::string WriteText(const Design& design) {
  const Canvas& canvas = design.canvas;
  std::string text;
  for (int row = 0; row < canvas.rows; ++row) {
    int end = kColumns;
    auto blank = [&](int column) {
      std::uint8_t c = CharacterOf(canvas.at(row, column));
      return c == 0x00 || c == 0x20;
    };
    while (end > 0 && blank(end - 1)) --end;
    for (int column = 0; column < end; ++column) text += pc::Cp437ToUtf8(CharacterOf(canvas.at(row, column)));
    text += '\n';
  }
  return text;
}

bool ReadText(std::string_view file, Design* design, std::string* error) {
  std::string_view body;
  Sauce sauce;
  bool has_sauce = SplitSauce(file, &body, &sauce, true);  // text never holds a raw 1Ah
  if (!body.empty() && body.back() == kEndOfFile) body.remove_suffix(1);
  const bool utf8 = IsUtf8(body);
  Design read;
  if (has_sauce) read.info = sauce.info;
  Canvas& canvas = read.canvas;
  canvas.Resize(0);
  int column = 0;
  bool line_open = false;  // the last row has a character or tab, and no line end yet
  auto open_line = [&] {
    if (canvas.rows == kMostRows) {
      *error = "has more than 1,000 lines; MOX's designs have at most 1,000 rows";
      return false;
    }
    canvas.Resize(canvas.rows + 1);
    column = 0;
    return true;
  };
  for (std::size_t at = 0; at < body.size();) {
    // Line ends and tabs as the text's own bytes, before they are code page 437.
    char32_t c = static_cast<std::uint8_t>(body[at]);
    if (utf8) {
      NextCodePoint(body, &at, &c);
    } else {
      ++at;
    }
    if (c == '\r' && at < body.size() && body[at] == '\n') continue;
    if (!line_open && !open_line()) return false;
    line_open = c != '\n';
    if (c == '\n') continue;
    if (c == '\t') {
      column = (column / 8 + 1) * 8;
      continue;
    }
    std::uint8_t code = static_cast<std::uint8_t>(c);  // a byte of code page 437 text
    if (utf8 && !CodeOf(c, &code, error)) return false;
    if (column >= kColumns) {
      *error = "has a line wider than 80 columns (line " + std::to_string(canvas.rows) + ")";
      return false;
    }
    canvas.at(canvas.rows - 1, column++) = MakeCell(code, 0x07);
  }
  if (canvas.rows == 0) canvas.Resize(1);
  *design = std::move(read);
  return true;
}

}  // namespace mox
