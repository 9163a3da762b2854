// A small terminal that applies what it is sent, for tests of what the
// screen writer and the terminal's notices send.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace tazu::testing {

// The code points of a UTF-8 string; -1 for a malformed sequence.
inline std::vector<long> CodePoints(const std::string& s) {
  std::vector<long> points;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      points.push_back(-1);
      return points;
    }
    long cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) {
        points.push_back(-1);
        return points;
      }
      cp = cp << 6 | (c & 0x3F);
    }
    points.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return points;
}

inline bool IsControl(long cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

struct Cell {
  std::string text = " ";
  std::string sgr;  // the rendition in force, as the SGR parameters that set it
};

class FakeTerminal {
 public:
  // `erase_paints`: erasing leaves the background colour in force (bce).
  FakeTerminal(int rows, int columns, bool erase_paints = false)
      : rows_(rows), columns_(columns), erase_paints_(erase_paints), cells_(rows * columns) {}

  // Applies bytes; fails the test on anything but CSI H, C, G (moves), CSI m,
  // CSI 2J, K and X (erases), CSI b (repeat), the cursor's modes (CSI ? 25
  // h/l, ? 12 l), the two character-set switches and printable text.
  void Apply(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        i = Escape(bytes, i);
        last_glyph_.clear();
        continue;
      }
      ASSERT_FALSE(b < 0x20 || b == 0x7F) << "control byte " << int{b} << " at " << i;
      std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
      std::string glyph = bytes.substr(i, n);
      std::vector<long> cp = CodePoints(glyph);
      ASSERT_TRUE(cp.size() == 1 && cp[0] >= 0 && !IsControl(cp[0])) << "bad text at " << i;
      ASSERT_NO_FATAL_FAILURE(Print(glyph));
      i += n;
    }
  }

  const Cell& At(int row, int column) const {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
  }
  int row() const { return row_; }
  int column() const { return column_; }
  int cursor_shown() const { return cursor_; }
  int glyphs() const { return glyphs_; }

  // What a person sees of a cell: its glyph, and its rendition, or for a
  // blank (no underline, no reverse) only the background.
  std::string Shows(int row, int column) const {
    const Cell& cell = At(row, column);
    bool plain_blank = (cell.text == " " || cell.text == "alt: ") && cell.sgr.find("underline") == std::string::npos &&
                       cell.sgr.find("reverse") == std::string::npos;
    if (!plain_blank) return cell.text + "|" + cell.sgr;
    std::size_t at = cell.sgr.find("bg=");
    return " |bg=" + (at == std::string::npos ? std::string("default") : cell.sgr.substr(at + 3));
  }

  // The rendition in force, normalised: renditions and colours in a fixed order.
  std::string Rendition() const {
    std::string r;
    if (bold_) r += "bold ";
    if (underline_) r += "underline ";
    if (blink_) r += "blink ";
    if (reverse_) r += "reverse ";
    return r + "fg=" + fg_ + " bg=" + bg_;
  }

 private:
  std::size_t Escape(const std::string& s, std::size_t i) {
    if (s.compare(i, 3, "\x1b(0") == 0) {
      alternate_ = true;
      return i + 3;
    }
    if (s.compare(i, 3, "\x1b(B") == 0) {
      alternate_ = false;
      return i + 3;
    }
    EXPECT_EQ(s[i + 1], '[') << "unknown escape at " << i;
    std::size_t j = i + 2;
    bool private_mode = j < s.size() && s[j] == '?';
    if (private_mode) ++j;
    std::string params;
    while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';')) params += s[j++];
    EXPECT_LT(j, s.size());
    char final_byte = s[j];
    std::vector<int> p;
    std::size_t k = 0;
    while (k <= params.size()) {
      std::size_t semi = params.find(';', k);
      if (semi == std::string::npos) semi = params.size();
      p.push_back(semi > k ? std::stoi(params.substr(k, semi - k)) : 0);
      k = semi + 1;
    }
    if (private_mode) {
      EXPECT_TRUE((p[0] == 25 && (final_byte == 'h' || final_byte == 'l')) || (p[0] == 12 && final_byte == 'l'))
          << "unexpected mode " << p[0] << final_byte;
      if (p[0] == 25) cursor_ = final_byte == 'h' ? 1 : 0;
      return j + 1;
    }
    switch (final_byte) {
      case 'H':
        row_ = (p.size() > 0 && p[0] > 0 ? p[0] : 1) - 1;
        column_ = (p.size() > 1 && p[1] > 0 ? p[1] : 1) - 1;
        break;
      case 'C':
        column_ += p[0] > 0 ? p[0] : 1;
        break;
      case 'G':
        column_ = (p[0] > 0 ? p[0] : 1) - 1;
        break;
      case 'X':
        Erase(column_, column_ + (p[0] > 0 ? p[0] : 1));
        break;
      case 'K':
        EXPECT_EQ(p[0], 0) << "only to the end of the line";
        Erase(column_, columns_);
        break;
      case 'b': {
        std::string glyph = last_glyph_;
        EXPECT_FALSE(glyph.empty()) << "a repeat not right after a glyph, at " << i;
        for (int n = p[0] > 0 ? p[0] : 1; n > 0 && !glyph.empty(); --n) Print(glyph);
        return j + 1;
      }
      case 'm':
        Sgr(p);
        break;
      case 'J':
        EXPECT_EQ(p[0], 2) << "only the whole screen is erased";
        // An erased cell keeps no rendition but, where erasing paints, the background.
        for (Cell& cell : cells_) cell = Erased();
        break;
      default:
        ADD_FAILURE() << "unexpected final byte " << final_byte;
    }
    return j + 1;
  }

  // An erased cell keeps no rendition but, where erasing paints, the background.
  Cell Erased() const { return Cell{" ", erase_paints_ ? "erased bg=" + bg_ : ""}; }

  void Erase(int from, int to) {
    ASSERT_TRUE(row_ >= 0 && row_ < rows_ && from >= 0 && from < columns_) << "erase outside the terminal";
    for (int c = from; c < std::min(to, columns_); ++c) cells_[static_cast<std::size_t>(row_ * columns_ + c)] = Erased();
  }

  void Print(const std::string& glyph) {
    ASSERT_TRUE(row_ >= 0 && row_ < rows_ && column_ >= 0 && column_ < columns_)
        << "text outside the terminal at " << row_ << "," << column_;
    Cell& cell = cells_[static_cast<std::size_t>(row_ * columns_ + column_)];
    cell.text = alternate_ ? "alt:" + glyph : glyph;
    cell.sgr = Rendition();
    ++column_;
    ++glyphs_;
    last_glyph_ = glyph;
  }

  void Sgr(const std::vector<int>& p) {
    for (std::size_t k = 0; k < p.size(); ++k) {
      int v = p[k];
      if (v == 0) {
        bold_ = underline_ = blink_ = reverse_ = false;
        fg_ = bg_ = "default";
      } else if (v == 1) {
        bold_ = true;
      } else if (v >= 22 && v <= 27 && v != 23 && v != 26) {
        (v == 22 ? bold_ : v == 24 ? underline_ : v == 25 ? blink_ : reverse_) = false;
      } else if (v == 4) {
        underline_ = true;
      } else if (v == 5) {
        blink_ = true;
      } else if (v == 7) {
        reverse_ = true;
      } else if (v == 39) {
        fg_ = "default";
      } else if (v == 49) {
        bg_ = "default";
      } else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) {
        fg_ = std::to_string(v >= 90 ? v - 90 + 8 : v - 30);
      } else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) {
        bg_ = std::to_string(v >= 100 ? v - 100 + 8 : v - 40);
      } else if (v == 38 || v == 48) {
        std::string& target = v == 38 ? fg_ : bg_;
        if (p[k + 1] == 5) {
          target = std::to_string(p[k + 2]);
          k += 2;
        } else {
          target = "#" + std::to_string(p[k + 2]) + "," + std::to_string(p[k + 3]) + "," +
                   std::to_string(p[k + 4]);
          k += 4;
        }
      } else {
        ADD_FAILURE() << "unexpected SGR " << v;
      }
    }
  }

 public:
  void Cursor(bool shown) { cursor_ = shown ? 1 : 0; }

 private:
  int rows_, columns_;
  bool erase_paints_;
  std::vector<Cell> cells_;
  int row_ = 0, column_ = 0;
  bool bold_ = false, underline_ = false, blink_ = false, reverse_ = false, alternate_ = false;
  std::string fg_ = "default", bg_ = "default";
  int cursor_ = -1;
  int glyphs_ = 0;
  std::string last_glyph_;  // what a repeat repeats: the glyph printed just before
};

}  // namespace tazu::testing
