#include "detail.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "tazu.h"
#include "writer.h"

namespace tazu::detail {

void ResetState() {
  VideoSeg = 0;
  SnowCheck = 1;
  MousePresent = 0;
  TimerMark = 0;
  LeftPressColumn = LeftPressRow = 0;
  LeftReleaseColumn = LeftReleaseRow = 0;
  RightPressColumn = RightPressRow = 0;
  RightReleaseColumn = RightReleaseRow = 0;
  LeftPressed = RightPressed = 0;
  LeftReleased = RightReleased = 0;
  MouseMoved = 0;
  MouseColumn = MouseRow = 0;
  SavedBreakVector[0] = 0;
  SavedBreakVector[1] = 0;
}

void HidePointer() {
  if (MousePresent) HideMouse();
}

void ShowPointer() {
  if (MousePresent) ShowMouse();
}

namespace {

#if defined(__GNUC__)
// A step of the row searches: sixteen bytes of the text or image.
typedef unsigned char Block __attribute__((vector_size(16)));

bool Any(Block bytes) {
  std::uint64_t halves[2];
  std::memcpy(halves, &bytes, 16);
  return (halves[0] | halves[1]) != 0;
}

// Copies whole blocks of the first `count` entries (`unit` bytes each) at p
// up to a row break (an entry beginning 0Ah: where `where` is set) with
// copy(offset, block), checking each as it goes and storing only blocks
// clear of row breaks; returns the entries copied. Where a row is as long
// as the one before (`guess`) its end is known before it is read, and the
// checks then never find anything: a run of rows of one length goes with
// no mispredicted branch.
template <typename Copy>
std::size_t Blocks(const unsigned char* p, std::size_t count, std::size_t guess, unsigned unit, Block where,
                   Copy copy) {
  std::size_t end =
      unit * (guess <= count && (guess == count || p[unit * guess] == kRowBreak) ? guess : count);
  auto load = [p](std::size_t at) {
    Block bytes;
    std::memcpy(&bytes, p + at, 16);
    return bytes;
  };
  std::size_t i = 0;
  for (; i + 64 <= end; i += 64) {
    Block b0 = load(i), b1 = load(i + 16), b2 = load(i + 32), b3 = load(i + 48);
    if (Any(((b0 == kRowBreak) | (b1 == kRowBreak) | (b2 == kRowBreak) | (b3 == kRowBreak)) & where)) break;
    copy(i, b0), copy(i + 16, b1), copy(i + 32, b2), copy(i + 48, b3);
  }
  for (; i + 16 <= end; i += 16) {
    Block b = load(i);
    if (Any((b == kRowBreak) & where)) break;
    copy(i, b);
  }
  return i / unit;
}

constexpr Block kEvery = Block{} - 1;
constexpr Block kCharacters = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
#endif

// The Cells of the characters at p in one attribute, written to `to`, up to
// the first row break among the next `count`; returns how many. `guess` as
// for Blocks.
std::size_t TextLine(unsigned char* __restrict to, const unsigned char* __restrict p, std::size_t count,
                     std::uint8_t attribute, std::size_t guess) {
  std::size_t i = 0;
#if defined(__GNUC__)
  const Block attributes = Block{} + attribute;
  i = Blocks(p, count, guess, 1, kEvery, [&](std::size_t at, Block block) {
    Block low =
        __builtin_shufflevector(block, attributes, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    Block high = __builtin_shufflevector(block, attributes, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14,
                                         30, 15, 31);
    std::memcpy(to + 2 * at, &low, 16);
    std::memcpy(to + 2 * at + 16, &high, 16);
  });
#else
  (void)guess;
#endif
  for (; i < count && p[i] != kRowBreak; ++i) {
    to[2 * i] = p[i];
    to[2 * i + 1] = attribute;
  }
  return i;
}

// The same for the first `count` character and attribute pairs at p, up to
// the first pair whose character is a row break; returns how many pairs.
std::size_t ImageLine(unsigned char* __restrict to, const unsigned char* __restrict p, std::size_t count,
                      std::size_t guess) {
  std::size_t i = 0;
#if defined(__GNUC__)
  i = Blocks(p, count, guess, 2, kCharacters,
             [&](std::size_t at, Block block) { std::memcpy(to + at, &block, 16); });
#else
  (void)guess;
#endif
  for (; i < count && p[2 * i] != kRowBreak; ++i) {
    to[2 * i] = p[2 * i];
    to[2 * i + 1] = p[2 * i + 1];
  }
  return i;
}

}  // namespace

void Writer::StoreSynchronised(pc::Word cell) { position_ = static_cast<pc::Word>(RetracePoke(position_, cell)); }

template <typename Cell, typename Line>
const unsigned char* Writer::StoreRows(const unsigned char* p, const unsigned char* end, unsigned unit,
                                       Cell cell, Line line) {
  auto row_break = [&] {
    line_ = static_cast<pc::Word>(line_ + 160);
    ++p;
  };
  if (synchronised_) {
    for (; p < end; p += unit) {
      while (p < end && *p == kRowBreak) row_break(), position_ = line_;
      if (static_cast<std::size_t>(end - p) < unit) break;
      StoreSynchronised(cell(p));
    }
    return p;
  }
  Flush();
  for (;;) {
    while (p < end && *p == kRowBreak) row_break(), position_ = line_;
    auto entries = static_cast<std::size_t>(end - p) / unit;
    if (entries == 0) return p;
    // The Cells go straight into video memory, as many rows at once as
    // follow each other there (full rows).
    pc::Word lent = 0;
    pc::Byte* to = pc::LendWords(segment_, position_,
                                 static_cast<pc::Word>(std::min<std::size_t>(entries, 0xFFFF)), &lent);
    std::size_t made = 0;
    for (;;) {
      std::size_t n = line(to + 2 * made, p,
                           std::min<std::size_t>(static_cast<std::size_t>(end - p) / unit, lent - made));
      made += n;
      p += unit * n;
      if (n == 0 || made == lent || p == end || *p != kRowBreak ||
          static_cast<pc::Word>(line_ + 160) != static_cast<pc::Word>(position_ + 2 * made))
        break;
      row_break();
    }
    pc::MadeWords(static_cast<pc::Word>(made));
    position_ = static_cast<pc::Word>(position_ + 2 * made);
  }
}

void Writer::StoreText(const unsigned char* p, const unsigned char* end, unsigned attribute) {
  std::uint8_t a = Low(attribute);
  std::size_t guess = 0;
  StoreRows(
      p, end, 1, [a](const unsigned char* at) { return MakeCell(*at, a); },
      [a, &guess](unsigned char* to, const unsigned char* at, std::size_t count) {
        return guess = TextLine(to, at, count, a, guess);
      });
}

const unsigned char* Writer::StoreImage(const unsigned char* p, const unsigned char* zero) {
  std::size_t guess = 0;
  return StoreRows(
      p, zero, 2, [](const unsigned char* at) { return MakeCell(at[0], at[1]); },
      [&guess](unsigned char* to, const unsigned char* at, std::size_t count) {
        return guess = ImageLine(to, at, count, guess);
      });
}

void Writer::Flush() {
  if (pending_ == 0) return;
  pc::Word count = pending_;
  pending_ = 0;
  pc::PokeWords(segment_, static_cast<pc::Word>(position_ - 2 * count), held_, count);
}

void Writer::Run(pc::Word cell, pc::Word count) {
  Flush();
  if (synchronised_) {
    for (pc::Word i = 0; i < count; ++i) Store(cell);
    return;
  }
  // REP STOSW: a count of 0 stores nothing.
  pc::FillWords(segment_, position_, cell, count);
  position_ = static_cast<pc::Word>(position_ + 2u * count);
}

void Writer::Rows(pc::Word cell, pc::Word count, unsigned rows) {
  Flush();
  pc::Word line = position_;
  if (synchronised_) {
    for (unsigned i = 0; i < rows; ++i, line = static_cast<pc::Word>(line + 160)) {
      MoveTo(line);
      Run(cell, count);
    }
    return;
  }
  pc::FillRows(segment_, line, cell, count, static_cast<pc::Word>(rows), 160);
  position_ = static_cast<pc::Word>(line + 160u * (rows - 1) + 2u * count);
}

Writer BeginWriter(pc::Word offset) {
  auto segment = static_cast<pc::Word>(VideoSegment());
  HidePointer();
  return Writer(segment, SnowCheck != 0, offset);
}

void EndWriter(Writer& out) {
  out.Flush();
  ShowPointer();
}

}  // namespace tazu::detail
