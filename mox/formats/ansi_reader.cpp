// Reading ANSI art.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "ansi.h"
#include "colours.h"
#include "sauce.h"

namespace mox {

namespace {

constexpr int kLastColumn = kColumns - 1;
constexpr int kWideColumns = 132;  // a terminal wider than the design
// Parameters past the 64th of a sequence are dropped (ANSI.SYS keeps fewer
// still); a value stops at a ceiling far past any screen.
constexpr int kMostParameters = 64;
constexpr int kLargestValue = 1 << 24;

class Reader {
 public:
  explicit Reader(bool ice, AnsWrap wrap)
      : ice_(ice),
        deferred_wrap_(wrap != AnsWrap::at_once),
        last_column_(wrap == AnsWrap::runs_on ? kWideColumns - 1 : kLastColumn) {
    cells_.fill(kBlank);
  }

  bool Read(std::string_view text, std::string* error);
  void TakeCanvas(Canvas* canvas);

  // What the file shows of its writer: how often a row of 80 was followed
  // by a line end, and how often by the next row's characters.
  int full_rows_then_line_end = 0, full_rows_then_text = 0;

 private:
  bool Put(std::uint8_t character, std::string* error);
  void Sequence(char final, const int* p, int count);
  void Sgr(const int* p, int count);
  void Erase(int row, int from, int to);
  void Touch(int row);
  std::uint8_t Attribute() const;
  void LineEnd() {
    if (watching_) ++full_rows_then_line_end;
    watching_ = false;
  }

  const bool ice_;
  // A full row's cursor stays on its last column until the next character,
  // as in a terminal, or wraps at once, as in ANSI.SYS.
  const bool deferred_wrap_;
  const int last_column_;  // of the screen: past the design's in a wide terminal
  int row_ = 0, column_ = 0, saved_row_ = 0, saved_column_ = 0;
  bool pending_ = false;   // deferred wrap: the next character goes to the next row
  bool watching_ = false;  // a row of 80 has just wrapped
  int fg_ = 7, bg_ = 0;    // CGA colours; bg 8-15 only with iCE
  bool bold_ = false, blink_ = false, reverse_ = false;

  // The cells, and what rows not touched since the last ESC[2J hold: a
  // clear costs nothing until a row is written again.
  std::array<Cell, static_cast<std::size_t>(kColumns) * kMostRows> cells_;
  std::array<int, kMostRows> row_clears_{};
  int clears_ = 0;
  Cell cleared_ = kBlank;
  int rows_ = 0;  // the lowest row written, plus one
};

std::uint8_t Reader::Attribute() const {
  int fg = fg_ | (bold_ ? 8 : 0), bg = bg_ | (blink_ ? 8 : 0);
  // Reverse swaps the colours; brightness and blink stay where they are.
  if (reverse_) {
    int f = fg & 7;
    fg = (fg & 8) | (bg & 7);
    bg = (bg & 8) | f;
  }
  return static_cast<std::uint8_t>(fg | bg << 4);
}

void Reader::Touch(int row) {
  if (row_clears_[row] != clears_) {
    std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(row) * kColumns, kColumns, cleared_);
    row_clears_[row] = clears_;
  }
  rows_ = std::max(rows_, row + 1);
}

bool Reader::Put(std::uint8_t character, std::string* error) {
  if (watching_) ++full_rows_then_text;
  watching_ = false;
  if (pending_) {
    pending_ = false;
    column_ = 0;
    row_ = std::min(row_ + 1, kMostRows);
  }
  if (row_ >= kMostRows) {
    *error = "is taller than 1,000 rows, the most a MOX design has";
    return false;
  }
  if (column_ <= kLastColumn) {
    Touch(row_);
    cells_[static_cast<std::size_t>(row_) * kColumns + column_] = MakeCell(character, Attribute());
  }
  if (column_ < last_column_) {
    ++column_;
  } else if (deferred_wrap_) {
    pending_ = true;
  } else {
    column_ = 0;
    ++row_;
    watching_ = true;
  }
  return true;
}

void Reader::Erase(int row, int from, int to) {
  to = std::min(to, kLastColumn);
  if (row >= kMostRows || from > to) return;
  Touch(row);
  std::fill(cells_.begin() + row * kColumns + from, cells_.begin() + row * kColumns + to + 1,
            MakeCell(' ', Attribute()));
}

void Reader::Sgr(const int* p, int count) {
  static constexpr int kReset[1] = {0};
  if (count == 0) p = kReset, count = 1;  // ESC[m is ESC[0m
  for (int k = 0; k < count; ++k) {
    int v = p[k];
    if (v == 0) {
      fg_ = 7, bg_ = 0;
      bold_ = blink_ = reverse_ = false;
    } else if (v == 1) {
      bold_ = true;
    } else if (v == 5 || v == 6) {
      blink_ = true;
    } else if (v == 7) {
      reverse_ = true;
    } else if (v == 22) {
      bold_ = false;
    } else if (v == 25) {
      blink_ = false;
    } else if (v == 27) {
      reverse_ = false;
    } else if (v >= 30 && v <= 37) {
      fg_ = kAnsiOrder[v - 30];
    } else if (v == 39) {
      fg_ = 7;
    } else if (v >= 40 && v <= 47) {
      bg_ = kAnsiOrder[v - 40];
    } else if (v == 49) {
      bg_ = 0;
    } else if (v >= 90 && v <= 97) {
      fg_ = 8 | kAnsiOrder[v - 90];
    } else if (v >= 100 && v <= 107) {
      bg_ = (ice_ ? 8 : 0) | kAnsiOrder[v - 100];
    } else if ((v == 38 || v == 48) && k + 1 < count) {
      int r, g, b;
      if (p[k + 1] == 5 && k + 2 < count) {
        Colour256(std::min(p[k + 2], 255), &r, &g, &b);
        k += 2;
      } else if (p[k + 1] == 2 && k + 4 < count) {
        r = p[k + 2], g = p[k + 3], b = p[k + 4];
        k += 4;
      } else {
        continue;
      }
      if (v == 38)
        fg_ = NearestColour(r, g, b, 16);
      else
        bg_ = NearestColour(r, g, b, ice_ ? 16 : 8);
    }
  }
}

void Reader::Sequence(char final, const int* p, int count) {
  auto n = [&](int i) { return i < count && p[i] > 0 ? p[i] : 1; };  // a count or place, 1 unless given
  if (final != 'm' && final != 't') watching_ = pending_ = false;  // colours move nothing
  switch (final) {
    case 'H':
    case 'f':
      row_ = std::min(n(0) - 1, kMostRows);
      column_ = std::min(n(1) - 1, last_column_);
      break;
    case 'A':
      row_ = std::max(row_ - n(0), 0);
      break;
    case 'B':
      row_ = std::min(row_ + n(0), kMostRows);
      break;
    case 'C':
      column_ = std::min(column_ + n(0), last_column_);
      break;
    case 'D':
      column_ = std::max(column_ - n(0), 0);
      break;
    case 's':
      saved_row_ = row_, saved_column_ = column_;
      break;
    case 'u':
      row_ = saved_row_, column_ = saved_column_;
      break;
    case 'J':
      if (count > 0 && p[0] == 2) {
        // ANSI.SYS clears in the colours of the moment and goes home.
        cleared_ = MakeCell(' ', Attribute());
        ++clears_;
        rows_ = 0;
        row_ = column_ = 0;
        pending_ = false;
      }
      break;
    case 'K': {
      int mode = count > 0 ? p[0] : 0;
      Erase(row_, mode == 0 ? column_ : 0, mode == 1 ? column_ : last_column_);
      break;
    }
    case 'm':
      Sgr(p, count);
      break;
    case 't':
      // PabloDraw's 24-bit colours: ESC[0;R;G;Bt the background, ESC[1;R;G;Bt the foreground.
      if (count >= 4 && p[0] <= 1) {
        if (p[0] == 1)
          fg_ = NearestColour(p[1], p[2], p[3], 16);
        else
          bg_ = NearestColour(p[1], p[2], p[3], ice_ ? 16 : 8);
      }
      break;
    default:
      break;  // modes (h, l), key assignments (p) and the rest: nothing to show
  }
}

bool Reader::Read(std::string_view text, std::string* error) {
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    auto c = static_cast<std::uint8_t>(text[i]);
    switch (c) {
      case kEndOfFile:
        return true;
      case '\r':
        LineEnd();
        column_ = 0;
        pending_ = false;
        continue;
      case '\n':
        LineEnd();
        row_ = std::min(row_ + 1, kMostRows);
        column_ = 0;
        pending_ = false;
        continue;
      case '\t':
        watching_ = false;
        column_ = std::min((column_ / 8 + 1) * 8, last_column_);
        pending_ = false;
        continue;
      case 0x1B:
        break;
      default:
        if (!Put(c, error)) return false;
        continue;
    }
    // ESC: a control sequence when "[" follows; a lone ESC is dropped.
    if (i + 1 >= size || text[i + 1] != '[') continue;
    int p[kMostParameters];
    int count = 0, value = -1;
    bool private_mode = false;
    std::size_t j = i + 2;
    for (; j < size; ++j) {
      auto b = static_cast<std::uint8_t>(text[j]);
      if (b >= '0' && b <= '9') {
        value = std::min(std::max(value, 0) * 10 + (b - '0'), kLargestValue);
      } else if (b == ';') {
        if (count < kMostParameters) p[count++] = std::max(value, 0);
        value = -1;
      } else if (b == '"') {
        // A key assignment's string (ESC[0;68;"dir";13p), skipped whole.
        j = std::min(text.find('"', j + 1), size - 1);
      } else if (b >= 0x3C && b <= 0x3F) {
        private_mode = true;  // ESC[?7h, ESC[=7h
      } else if (b < 0x20 || b > 0x2F) {
        break;  // not a parameter or an intermediate byte
      }
    }
    if (j == size) return true;  // cut off inside a sequence
    auto final = static_cast<std::uint8_t>(text[j]);
    if (final < 0x40 || final > 0x7E) {
      i = j - 1;  // no sequence after all: its bytes are dropped, this one read again
      continue;
    }
    if ((value >= 0 || count > 0) && count < kMostParameters) p[count++] = std::max(value, 0);
    if (!private_mode) Sequence(static_cast<char>(final), p, count);
    i = j;
  }
  return true;
}

void Reader::TakeCanvas(Canvas* canvas) {
  for (int row = 0; row < rows_; ++row) Touch(row);
  canvas->rows = std::max(rows_, 1);
  canvas->cells.assign(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(canvas->rows) * kColumns);
  if (rows_ == 0) std::fill(canvas->cells.begin(), canvas->cells.end(), kBlank);
}

}  // namespace

bool ReadAns(std::string_view file, bool ice, Design* design, std::string* error, AnsWrap wrap) {
  std::string_view text;
  Sauce sauce;
  bool has_sauce = SplitSauce(file, &text, &sauce);
  if (has_sauce && sauce.data_type == kCharacter && sauce.tinfo[0] > kColumns) {
    *error = "is " + std::to_string(sauce.tinfo[0]) + " columns wide, by its SAUCE; MOX's designs are 80";
    return false;
  }
  ice = ice || (has_sauce && sauce.info.ice);
  // Guessing: as ANSI.SYS first; again as a terminal where the file's full
  // rows are all followed by line ends (and ANSI.SYS would add a blank row
  // after each).
  auto reader = std::make_unique<Reader>(ice, wrap == AnsWrap::guess ? AnsWrap::at_once : wrap);
  bool read = reader->Read(text, error);
  if (wrap == AnsWrap::guess && reader->full_rows_then_line_end > 0 && reader->full_rows_then_text == 0) {
    reader = std::make_unique<Reader>(ice, AnsWrap::next_character);
    read = reader->Read(text, error);
  }
  if (!read) return false;
  Design result;
  if (has_sauce) result.info = sauce.info;
  result.info.ice = ice;
  reader->TakeCanvas(&result.canvas);
  *design = std::move(result);
  return true;
}

}  // namespace mox
