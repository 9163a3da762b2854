// The writer frame's store engine: Cells held and made in one call on the
// direct path, row by row for texts and images, or one RetracePoke each.
#include "writer.h"

#include <algorithm>
#include <cstring>

#include "tazu.h"

namespace tazu::detail {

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
#if defined(__SSE2__)
  typedef char Bytes __attribute__((vector_size(16)));
  return __builtin_ia32_pmovmskb128(reinterpret_cast<Bytes>(bytes)) != 0;
#else
  std::uint64_t halves[2];
  std::memcpy(halves, &bytes, 16);
  return (halves[0] | halves[1]) != 0;
#endif
}

constexpr Block kEvery = Block{} - 1;
constexpr Block kCharacters = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
#endif

// Entries are a character, or a character and an attribute (`unit` bytes);
// copy(to, offset, block) stores the Cells of the block at byte `offset`
// from where `to` takes the first, one(to, p, entry) the Cell of one entry.
constexpr std::size_t kWidth = 80;  // entries in a full screen row

// Copies the first `count` entries at p up to a row break (an entry
// beginning 0Ah) into `to`, whole blocks checked as they go and stored only
// when clear of row breaks, then the rest one by one; returns the entries
// copied. Where a row is as long as the one before (`guess`) its end is
// known before it is read, and the checks then never find anything: a run
// of rows of one length goes with no mispredicted branch.
template <typename Copy, typename One>
std::size_t Row(unsigned char* to, const unsigned char* p, std::size_t count, std::size_t guess, unsigned unit,
                [[maybe_unused]] Copy copy, One one) {
  std::size_t i = 0;
#if defined(__GNUC__)
  const Block mask = unit == 1 ? kEvery : kCharacters;
  auto load = [p](std::size_t at) {
    Block bytes;
    std::memcpy(&bytes, p + at, 16);
    return bytes;
  };
  std::size_t end =
      unit * (guess <= count && (guess == count || p[unit * guess] == kRowBreak) ? guess : count);
  for (; i + 64 <= end; i += 64) {
    Block b0 = load(i), b1 = load(i + 16), b2 = load(i + 32), b3 = load(i + 48);
    if (Any(((b0 == kRowBreak) | (b1 == kRowBreak) | (b2 == kRowBreak) | (b3 == kRowBreak)) & mask)) break;
    copy(to, i, b0), copy(to, i + 16, b1), copy(to, i + 32, b2), copy(to, i + 48, b3);
  }
  for (; i + 16 <= end; i += 16) {
    Block b = load(i);
    if (Any((b == kRowBreak) & mask)) break;
    copy(to, i, b);
  }
  i /= unit;
#else
  (void)guess;
#endif
  for (; i < count && p[unit * i] != kRowBreak; ++i) one(to, p, i);
  return i;
}

// Full screen rows from p, each followed by a row break before `end`, into
// `to` one after another, as many as `room` Cells hold: each row checked
// whole and then copied whole, with no loop. Stops before a row with a row
// break in it; returns the rows copied.
template <typename Copy>
std::size_t FullRows([[maybe_unused]] unsigned char* to, [[maybe_unused]] const unsigned char* p,
                     [[maybe_unused]] const unsigned char* end, [[maybe_unused]] std::size_t room,
                     [[maybe_unused]] unsigned unit, [[maybe_unused]] Copy copy) {
  std::size_t rows = 0;
#if defined(__GNUC__)
  const Block mask = unit == 1 ? kEvery : kCharacters;
  const std::size_t bytes = unit * kWidth;
  for (; room >= kWidth && static_cast<std::size_t>(end - p) > bytes && p[bytes] == kRowBreak;
       ++rows, room -= kWidth, p += bytes + 1, to += 2 * kWidth) {
    Block blocks[2 * kWidth / 16], found = {};
#pragma GCC unroll 10
    for (std::size_t b = 0; b < bytes / 16; ++b) {
      std::memcpy(&blocks[b], p + 16 * b, 16);
      found |= blocks[b] == kRowBreak;
    }
    if (Any(found & mask)) break;
#pragma GCC unroll 10
    for (std::size_t b = 0; b < bytes / 16; ++b) copy(to, 16 * b, blocks[b]);
  }
#endif
  return rows;
}

}  // namespace

void Writer::StoreSynchronised(pc::Word cell) { position_ = static_cast<pc::Word>(RetracePoke(position_, cell)); }

template <typename Cell, typename Copy, typename One>
const unsigned char* Writer::StoreRows(const unsigned char* p, const unsigned char* end, unsigned unit,
                                       Cell cell, Copy copy, One one) {
  if (synchronised_) {
    for (; p < end; p += unit) {
      while (p < end && *p == kRowBreak) line_ = static_cast<pc::Word>(line_ + 160), position_ = line_, ++p;
      if (static_cast<std::size_t>(end - p) < unit) break;
      StoreSynchronised(cell(p));
    }
    return p;
  }
  Flush();
  // In locals while Cells are written: a write of a byte could be one of the members.
  pc::Word line = line_, position = position_;
  std::size_t guess = 0;
  for (;;) {
    while (p < end && *p == kRowBreak) line = static_cast<pc::Word>(line + 160), position = line, ++p;
    auto entries = static_cast<std::size_t>(end - p) / unit;
    if (entries == 0) break;
    // The Cells go straight into video memory, as many rows at once as
    // follow each other there (full rows).
    pc::Word lent = 0;
    pc::Byte* to = pc::LendWords(segment_, position,
                                 static_cast<pc::Word>(std::min<std::size_t>(entries, 0xFFFF)), &lent);
    std::size_t made = 0;
    for (;;) {
      if (static_cast<pc::Word>(position + 2 * made) == line) {
        std::size_t rows = FullRows(to + 2 * made, p, end, lent - made, unit, copy);
        if (rows) guess = kWidth;
        made += kWidth * rows;
        p += (unit * kWidth + 1) * rows;
        line = static_cast<pc::Word>(line + 160 * rows);
      }
      std::size_t n = guess = Row(to + 2 * made, p,
                                  std::min<std::size_t>(static_cast<std::size_t>(end - p) / unit, lent - made),
                                  guess, unit, copy, one);
      made += n;
      p += unit * n;
      if (n == 0 || made == lent || p == end || *p != kRowBreak ||
          static_cast<pc::Word>(line + 160) != static_cast<pc::Word>(position + 2 * made))
        break;
      line = static_cast<pc::Word>(line + 160);
      ++p;
    }
    pc::MadeWords(static_cast<pc::Word>(made));
    position = static_cast<pc::Word>(position + 2 * made);
  }
  line_ = line;
  position_ = position;
  return p;
}

void Writer::StoreText(const unsigned char* p, const unsigned char* end, unsigned attribute) {
  std::uint8_t a = Low(attribute);
#if defined(__GNUC__)
  const Block attributes = Block{} + a;
#endif
  StoreRows(
      p, end, 1, [a](const unsigned char* at) { return MakeCell(*at, a); },
      [&](unsigned char* to, std::size_t i, auto block) {
#if defined(__GNUC__)
        Block low =
            __builtin_shufflevector(block, attributes, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
        Block high = __builtin_shufflevector(block, attributes, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14,
                                             30, 15, 31);
        std::memcpy(to + 2 * i, &low, 16);
        std::memcpy(to + 2 * i + 16, &high, 16);
#endif
      },
      [a](unsigned char* to, const unsigned char* at, std::size_t i) {
        to[2 * i] = at[i];
        to[2 * i + 1] = a;
      });
}

const unsigned char* Writer::StoreImage(const unsigned char* p, const unsigned char* zero) {
  return StoreRows(
      p, zero, 2, [](const unsigned char* at) { return MakeCell(at[0], at[1]); },
      [](unsigned char* to, std::size_t i, auto block) { std::memcpy(to + i, &block, 16); },
      [](unsigned char* to, const unsigned char* at, std::size_t i) {
        to[2 * i] = at[2 * i];
        to[2 * i + 1] = at[2 * i + 1];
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
