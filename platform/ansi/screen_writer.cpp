#include "ansi/screen_writer.h"

#include <cstring>
#include <unordered_map>

namespace pc::ansi {

constexpr std::size_t kRowBytes = std::size_t{kColumns} * 2;

namespace {

// What a cell shows (ScreenWriter::Shows): a blank that shows only its
// background, or a glyph in a style.
constexpr std::uint32_t kBlank = 1u << 31;

int Digits(int n) {
  int d = 1;
  while (n >= 10) n /= 10, ++d;
  return d;
}

// A CSI sequence with one number; none for the default `omit`.
void AppendCsi(int n, int omit, char final_byte, std::string* out) {
  *out += "\x1b[";
  if (n != omit) AppendNumber(n, out);
  *out += final_byte;
}

// What the sequences cost, in bytes, for choosing the cheapest: ESC [ and
// the final byte, and the numbers. A number that is the default is left out.
constexpr int kCsi = 3;
int CsiCost(int n, int omit) { return kCsi + (n == omit ? 0 : Digits(n)); }
// CUP to a 0-based row and column: ESC [ row H at the first column.
int CupCost(int row, int column) {
  return column == 0 ? CsiCost(row + 1, 1) : kCsi + Digits(row + 1) + 1 + Digits(column + 1);
}
// A blank, then REP for the rest of a run of n (reckoned with the count
// written even where it is 1).
int RepeatedBlanksCost(int n) { return 1 + kCsi + Digits(n - 1); }
// The fewest bytes any whole screen takes: a move to every row.
constexpr std::size_t kWholeScreenAtLeast = 4 * kRows;

// Equal colours and styles have equal keys, as operator== has them equal.
std::uint64_t Key(const Colour& c) {
  const std::uint64_t value = c.kind == Colour::indexed ? c.index
                              : c.kind == Colour::rgb   ? std::uint64_t{c.value.r} << 16 | c.value.g << 8 | c.value.b
                                                        : 0;
  return std::uint64_t{c.kind} << 24 | value;
}
std::uint64_t Key(const Style& s) {
  return Key(s.fg) << 30 | Key(s.bg) << 4 | s.bold << 3 | s.underline << 2 | s.blink << 1 | s.reverse;
}

// Its place in the table, found by its key: 1,024 faces take a few hundred
// styles, which a search of the table for each made most of the writer's start.
template <typename T>
std::uint16_t Intern(std::vector<T>* table, std::unordered_map<std::uint64_t, std::uint16_t>* places, const T& value) {
  auto [at, added] = places->try_emplace(Key(value), static_cast<std::uint16_t>(table->size()));
  if (added) table->push_back(value);
  return at->second;
}

}  // namespace

ScreenWriter::ScreenWriter(Description description)
    : glyphs_(std::move(description.glyphs)), depth_(description.depth), controls_(std::move(description.controls)) {
  std::unordered_map<std::uint64_t, std::uint16_t> style_places, background_places;
  for (int mda = 0; mda < 2; ++mda)
    for (int blink = 0; blink < 2; ++blink)
      for (int attribute = 0; attribute < 256; ++attribute) {
        Look look = LookOf(static_cast<Byte>(attribute), depth_, mda != 0, blink != 0);
        Face& f = faces_[mda][blink][attribute];
        f.style = Intern(&styles_, &style_places, look.style);
        f.bg = Intern(&backgrounds_, &background_places, look.style.bg);
        f.blank = look.blank;
        f.plain = !look.style.underline && !look.style.reverse;
      }
  for (int code = 0; code < 256; ++code) {
    space_[code] = glyphs_.text[code] == " ";
    int first = 0;
    while (glyphs_.text[first] != glyphs_.text[code] || glyphs_.alternate[first] != glyphs_.alternate[code]) ++first;
    same_glyph_[code] = static_cast<Byte>(first);
  }
}

void ScreenWriter::Invalidate() {
  state_.known = false;
  state_.style_known = false;
  state_.at_row = state_.at_column = -1;
  state_.cursor = -1;
}

std::uint32_t ScreenWriter::Shows(const Byte* cell, bool mda, bool blink) const {
  const Face& f = faces_[mda][blink][cell[1]];
  Byte code = f.blank ? Byte{0x20} : cell[0];
  if (f.plain && space_[code]) return kBlank | f.bg;
  return std::uint32_t{f.style} << 8 | same_glyph_[code];
}

bool ScreenWriter::DrewBold(const Byte* cell) const {
  const Face& f = faces_[state_.shown_mda][state_.shown_blink][cell[1]];
  return styles_[f.style].bold && !f.blank && !space_[cell[0]];
}

void ScreenWriter::Clear(const std::string& erase, bool erase_paints, int rows, int columns, int top, int left,
                         bool mda, std::string* out) {
  Invalidate();
  right_margin_ = columns - left - kColumns;
  Style black = Border(mda);
  AppendSgr(nullptr, black, out);
  *out += erase;
  bool margins = rows > kRows || columns > kColumns;
  if (!margins || erase_paints || black == Style{}) return;
  // Blanks where the erase left the terminal's own background.
  auto blanks = [&](int row, int column, int count) {
    if (count <= 0) return;
    AppendMove(row, column, out);
    out->append(static_cast<std::size_t>(count), ' ');
  };
  for (int row = 0; row < rows; ++row) {
    if (row < top || row >= top + kRows) {
      blanks(row, 0, columns);
    } else {
      blanks(row, 0, left);
      blanks(row, left + kColumns, columns - left - kColumns);
    }
  }
}

void ScreenWriter::AppendMove(int row, int column, std::string* out) {
  *out += "\x1b[";
  AppendNumber(row + 1, out);
  *out += ';';
  AppendNumber(column + 1, out);
  *out += 'H';
}

// CUP (short forms for the first column and the home), CUF or HPA, from
// column `from` of the cursor's row to column `to` of `row`.
ScreenWriter::Move ScreenWriter::CheapestMove(int row, int from, int to) const {
  if (from == to && state_.at_row == row) return {Move::none, 0};
  Move best{Move::cup, CupCost(row, to)};
  if (state_.at_row != row || from < 0) return best;
  int cuf = CsiCost(to - from, 1), hpa = CsiCost(to + 1, 1);
  if (to > from && cuf < best.cost) best = {Move::cuf, cuf};
  if (controls_.column_address && hpa < best.cost) best = {Move::hpa, hpa};
  return best;
}

void ScreenWriter::Reach(int row, int column, int left, const std::uint32_t* shows, std::string* out) {
  State& st = state_;
  Move move = CheapestMove(row, st.at_column, column);
  if (move.kind == Move::none) return;
  // The unchanged cells on the way, sent again, where that is shorter.
  if (shows && st.at_row == row && st.at_column >= left && st.at_column < column) {
    int bytes = 0;
    bool fits = true;
    for (int c = st.at_column; c < column && fits; ++c) {
      std::uint32_t look = shows[c - left];
      Byte code = look & kBlank ? Byte{0x20} : static_cast<Byte>(look);
      bytes += static_cast<int>(glyphs_.text[code].size());
      fits = bytes < move.cost && StyleFits(look) && glyphs_.alternate[code] == st.alternate;
    }
    if (fits) {
      for (int c = st.at_column; c < column; ++c) {
        std::uint32_t look = shows[c - left];
        *out += glyphs_.text[look & kBlank ? Byte{0x20} : static_cast<Byte>(look)];
      }
      st.at_column = column;
      return;
    }
  }
  switch (move.kind) {
    case Move::cuf:
      AppendCsi(column - st.at_column, 1, 'C', out);
      break;
    case Move::hpa:
      AppendCsi(column + 1, 1, 'G', out);
      break;
    default:
      if (column == 0)
        AppendCsi(row + 1, 1, 'H', out);
      else
        AppendMove(row, column, out);
  }
  st.at_row = row;
  st.at_column = column;
}

bool ScreenWriter::StyleFits(std::uint32_t look) const {
  const State& st = state_;
  if (!st.style_known) return false;
  if (look & kBlank)
    return !st.style.reverse && !st.style.underline && st.style.bg == backgrounds_[look & 0xFFFF];
  return st.style == styles_[look >> 8 & 0xFFFF];
}

Style ScreenWriter::BlankStyle(const Colour& bg) const {
  Style style;
  if (state_.style_known && !state_.style.reverse && !state_.style.underline) style = state_.style;
  style.bg = bg;
  return style;
}

void ScreenWriter::SetStyle(const Style& style, std::string* out) {
  if (state_.style_known && style == state_.style) return;
  AppendSgr(state_.style_known ? &state_.style : nullptr, style, out);
  state_.style = style;
  state_.style_known = true;
}

void ScreenWriter::SendGlyph(Byte code, const Style& style, std::string* out) {
  SetStyle(style, out);
  if (glyphs_.alternate[code] != state_.alternate) {
    state_.alternate = glyphs_.alternate[code];
    *out += state_.alternate ? glyphs_.enter_alternate : glyphs_.exit_alternate;
  }
  *out += glyphs_.text[code];
  ++state_.at_column;
}

// A run of n blanks in the style in force, from column `c` of the screen
// (whose left is at terminal column `left`) on terminal row `at`: sent as
// blanks, a blank and REP, ECH or EL, whichever costs least with the move
// to the next piece (`next`, -1 for none). `erase`: the terminal erases in
// this background; `to_end`: the run is the row's last. True when it
// erased to the end of the line.
bool ScreenWriter::SendBlanks(int at, int left, int c, int n, int next, bool erase, bool to_end, const Colour& bg,
                              bool mda, std::string* out) {
  State& st = state_;
  bool more = next >= 0;
  int after = more ? CheapestMove(at, left + c + n, left + next).cost : 0;
  enum { kSpaces, kRepeat, kErase, kEraseLine } how = kSpaces;
  int best = n + after;
  if (controls_.repeat && n > 1 && RepeatedBlanksCost(n) + after < best) {
    how = kRepeat;
    best = RepeatedBlanksCost(n) + after;
  }
  int erased = CsiCost(n, 1) + (more ? CheapestMove(at, left + c, left + next).cost : 0);
  if (erase && controls_.erase_chars && erased < best) {
    how = kErase;
    best = erased;
  }
  // To the end of the line, where the margin beyond stays as it is.
  if (erase && controls_.erase_line && to_end && kCsi < best && (right_margin_ == 0 || bg == Border(mda).bg))
    how = kEraseLine;
  switch (how) {
    case kSpaces:
      for (int i = 0; i < n; ++i) SendGlyph(0x20, st.style, out);
      return false;
    case kRepeat:
      SendGlyph(0x20, st.style, out);
      AppendCsi(n - 1, 1, 'b', out);
      st.at_column += n - 1;
      return false;
    case kErase:
      AppendCsi(n, 1, 'X', out);
      return false;
    case kEraseLine:
      *out += "\x1b[K";
      return true;
  }
  return false;
}

// A row's cells to send, in pieces of cells that look alike: a glyph then
// its repeats, or a run of blanks sent, repeated or erased.
void ScreenWriter::EncodeRow(int row, const std::uint32_t* shows, const bool* send, bool spill_past_end, int top,
                             int left, bool mda, std::string* out) {
  State& st = state_;
  int at = top + row;
  bool erased_to_end = false;
  int c = 0;
  while (c < kColumns && !send[c]) ++c;
  while (c < kColumns) {
    std::uint32_t look = shows[c];
    bool blank = (look & kBlank) != 0;
    const Colour& bg = backgrounds_[look & 0xFFFF];
    bool erase = blank && (controls_.erase_paints || bg.kind == Colour::normal);
    // The cells alike from here; a repeat or an erase takes in the unchanged
    // ones among them at no cost, the cells one by one only those to send.
    int end = c + 1;
    while (end < kColumns && shows[end] == look) ++end;
    int last = c;
    bool span = controls_.repeat || (erase && (controls_.erase_chars || controls_.erase_line));
    for (int i = c + 1; i < end && (span || send[i]); ++i)
      if (send[i]) last = i;
    int n = last - c + 1, next = last + 1;
    while (next < kColumns && !send[next]) ++next;
    bool more = next < kColumns;
    Reach(at, left + c, left, shows, out);
    if (blank) {
      SetStyle(BlankStyle(bg), out);
      if (SendBlanks(at, left, c, n, more ? next : -1, erase, end == kColumns, bg, mda, out)) erased_to_end = true;
    } else {
      auto code = static_cast<Byte>(look);
      SendGlyph(code, styles_[look >> 8 & 0xFFFF], out);
      int rest = n - 1, bytes = static_cast<int>(glyphs_.text[code].size());
      if (controls_.repeat && rest > 0 && CsiCost(rest, 1) < rest * bytes) {
        AppendCsi(rest, 1, 'b', out);
        st.at_column += rest;
      } else {
        for (int i = 0; i < rest; ++i) SendGlyph(code, st.style, out);
      }
    }
    c = next;
  }
  // A centred screen has margin columns on its right as on its left; the
  // cell past the last column is one, blank in the margins' black.
  if (spill_past_end && !erased_to_end) {
    Reach(at, left + kColumns, left, shows, out);
    SendGlyph(0x20, Border(mda), out);
  }
}

int ScreenWriter::Encode(const Byte* page, bool mda, bool blink, int top, int left, bool all, std::string* out) {
  State& st = state_;
  if (!st.style_known) {
    if (!glyphs_.exit_alternate.empty()) *out += glyphs_.exit_alternate;
    st.alternate = false;
  }
  int sent = 0;
  for (int row = 0; row < kRows; ++row) {
    const Byte* line = page + static_cast<std::size_t>(row) * kRowBytes;
    Byte* old = st.shown + static_cast<std::size_t>(row) * kRowBytes;
    if (!all && blink == st.shown_blink && std::memcmp(line, old, kRowBytes) == 0) continue;
    std::uint32_t shows[kColumns];
    bool send[kColumns];
    bool spilled = false;  // the cell to the left replaced a bold glyph
    int count = 0;
    for (int column = 0; column < kColumns; ++column) {
      const Byte* was = old + 2 * column;
      shows[column] = Shows(line + 2 * column, mda, blink);
      bool changed = all || shows[column] != Shows(was, st.shown_mda, st.shown_blink);
      send[column] = changed || spilled;
      spilled = changed && st.known && DrewBold(was);
      count += send[column];
    }
    std::memcpy(old, line, kRowBytes);
    if (count == 0) continue;
    EncodeRow(row, shows, send, spilled && left > 0, top, left, mda, out);
    sent += count;
  }
  st.known = true;
  st.shown_mda = mda;
  st.shown_blink = blink;
  if (st.alternate) {
    *out += glyphs_.exit_alternate;
    st.alternate = false;
  }
  return sent;
}

int ScreenWriter::Render(const Byte* page, bool mda, int top, int left, bool cursor_visible, int cursor_row,
                         int cursor_column, std::string* out, bool blink) {
  bool all = !state_.known || mda != state_.shown_mda;
  std::size_t start = out->size();
  State before = state_;
  int sent = Encode(page, mda, blink, top, left, all, out);
  if (before.known && out->size() - start > kWholeScreenAtLeast) {
    // A large change may take fewer bytes sent whole, as after Invalidate.
    State changes = state_;
    state_ = before;
    Invalidate();
    std::string whole;
    int whole_sent = Encode(page, mda, blink, top, left, true, &whole);
    if (whole.size() < out->size() - start) {
      out->resize(start);
      *out += whole;
      sent = whole_sent;
      state_.cursor = changes.cursor;  // the cursor's state stays known
    } else {
      state_ = changes;
    }
  }

  State& st = state_;
  bool visible = cursor_visible && cursor_row >= 0 && cursor_row < kRows && cursor_column >= 0 &&
                 cursor_column < kColumns;
  if (visible) {
    Reach(top + cursor_row, left + cursor_column, left, nullptr, out);
    if (st.cursor != 1) *out += controls_.show_cursor;
    st.cursor = 1;
  } else if (controls_.hide_cursor.empty()) {
    // A terminal that cannot hide its cursor (vt100): it waits where it
    // shows least, on the screen's last cell.
    Reach(top + kRows - 1, left + kColumns - 1, left, nullptr, out);
  } else {
    if (st.cursor != 0) *out += controls_.hide_cursor;
    st.cursor = 0;
  }
  return sent;
}

}  // namespace pc::ansi
