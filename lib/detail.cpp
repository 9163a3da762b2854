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
typedef unsigned char Sixteen __attribute__((vector_size(16)));

// Whether the sixteen bytes at p hold a row break where `where` is set.
bool RowBreakIn(const unsigned char* p, Sixteen where) {
  Sixteen block;
  std::memcpy(&block, p, 16);
  Sixteen breaks = (block == kRowBreak) & where;
  std::uint64_t halves[2];
  std::memcpy(halves, &breaks, 16);
  return (halves[0] | halves[1]) != 0;
}

constexpr Sixteen kEvery = Sixteen{} - 1;
constexpr Sixteen kCharacters = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
#endif

// Copies the characters from p up to the first row break among the next
// count; returns how many. Where the compiler has vectors, sixteen at a
// time while they hold no row break.
std::size_t CopyLine(unsigned char* __restrict to, const unsigned char* __restrict p, std::size_t count) {
  std::size_t i = 0;
#if defined(__GNUC__)
  for (; i + 16 <= count && !RowBreakIn(p + i, kEvery); i += 16) std::memcpy(to + i, p + i, 16);
#endif
  for (; i < count && p[i] != kRowBreak; ++i) to[i] = p[i];
  return i;
}

// The same for the first `count` character and attribute pairs at p, up to
// the first pair whose character is a row break; returns how many pairs.
std::size_t CopyPairsLine(unsigned char* __restrict to, const unsigned char* __restrict p, std::size_t count) {
  std::size_t i = 0;
#if defined(__GNUC__)
  for (; i + 8 <= count && !RowBreakIn(p + 2 * i, kCharacters); i += 8) std::memcpy(to + 2 * i, p + 2 * i, 16);
#endif
  for (; i < count && p[2 * i] != kRowBreak; ++i) {
    to[2 * i] = p[2 * i];
    to[2 * i + 1] = p[2 * i + 1];
  }
  return i;
}

}  // namespace

void Writer::StoreSynchronised(pc::Word cell) { position_ = static_cast<pc::Word>(RetracePoke(position_, cell)); }

std::size_t Writer::StoreLine(const unsigned char* characters, std::size_t count, unsigned attribute) {
  std::size_t stored = 0;
  if (synchronised_) {
    for (; stored < count && characters[stored] != kRowBreak; ++stored)
      StoreSynchronised(MakeCell(characters[stored], attribute));
    return stored;
  }
  std::uint8_t a = Low(attribute);
  // Held as characters, made in one store of text.
  if (!text_ || a != text_attribute_) Flush();
  while (stored < count) {
    if (pending_ == kHeld) Flush();
    text_ = true;
    text_attribute_ = a;
    std::size_t room = std::min<std::size_t>(count - stored, kHeld - pending_);
    std::size_t n = CopyLine(held_ + pending_, characters + stored, room);
    pending_ = static_cast<pc::Word>(pending_ + n);
    position_ = static_cast<pc::Word>(position_ + 2 * n);
    stored += n;
    if (n < room) break;  // at a row break
  }
  return stored;
}

std::size_t Writer::StorePairsLine(const unsigned char* pairs, std::size_t count) {
  std::size_t stored = 0;
  if (synchronised_) {
    for (; stored < count && pairs[2 * stored] != kRowBreak; ++stored)
      StoreSynchronised(MakeCell(pairs[2 * stored], pairs[2 * stored + 1]));
    return stored;
  }
  if (text_) Flush();
  while (stored < count) {
    if (pending_ == kHeld) Flush();
    std::size_t room = std::min<std::size_t>(count - stored, kHeld - pending_);
    std::size_t n = CopyPairsLine(held_ + 2 * pending_, pairs + 2 * stored, room);
    pending_ = static_cast<pc::Word>(pending_ + n);
    position_ = static_cast<pc::Word>(position_ + 2 * n);
    stored += n;
    if (n < room) break;  // at a row break
  }
  return stored;
}

void Writer::StorePairs(const unsigned char* pairs, std::size_t count) {
  if (synchronised_) {
    for (std::size_t i = 0; i < count; ++i) StoreSynchronised(MakeCell(pairs[2 * i], pairs[2 * i + 1]));
    return;
  }
  if (text_) Flush();
  while (count > 0) {
    if (pending_ == kHeld) Flush();
    auto n = static_cast<pc::Word>(std::min<std::size_t>(count, kHeld - pending_));
    std::memcpy(held_ + 2 * pending_, pairs, 2u * n);
    pending_ = static_cast<pc::Word>(pending_ + n);
    position_ = static_cast<pc::Word>(position_ + 2 * n);
    pairs += 2 * n;
    count -= n;
  }
}

void Writer::Flush() {
  bool text = std::exchange(text_, false);
  if (pending_ == 0) return;
  pc::Word count = pending_;
  pending_ = 0;
  auto offset = static_cast<pc::Word>(position_ - 2 * count);
  if (text)
    pc::PokeText(segment_, offset, held_, text_attribute_, count);
  else
    pc::PokeWords(segment_, offset, held_, count);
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
