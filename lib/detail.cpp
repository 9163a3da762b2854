#include "detail.h"

#include <algorithm>
#include <cstring>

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

// Character, attribute, character, ...: the buffers never overlap, so the
// compiler may do it many bytes at a time.
void Interleave(unsigned char* __restrict to, const unsigned char* __restrict characters, std::size_t count,
                std::uint8_t attribute) {
  for (std::size_t i = 0; i < count; ++i) {
    to[2 * i] = characters[i];
    to[2 * i + 1] = attribute;
  }
}

}  // namespace

void Writer::StoreSynchronised(pc::Word cell) { position_ = static_cast<pc::Word>(RetracePoke(position_, cell)); }

void Writer::StoreText(const unsigned char* characters, std::size_t count, unsigned attribute) {
  if (synchronised_) {
    for (std::size_t i = 0; i < count; ++i) StoreSynchronised(MakeCell(characters[i], attribute));
    return;
  }
  std::uint8_t a = Low(attribute);
  while (count > 0) {
    if (pending_ == kHeld) Flush();
    auto n = static_cast<pc::Word>(std::min<std::size_t>(count, kHeld - pending_));
    Interleave(held_ + 2 * pending_, characters, n, a);
    pending_ = static_cast<pc::Word>(pending_ + n);
    position_ = static_cast<pc::Word>(position_ + 2 * n);
    characters += n;
    count -= n;
  }
}

void Writer::StorePairs(const unsigned char* pairs, std::size_t count) {
  if (synchronised_) {
    for (std::size_t i = 0; i < count; ++i) StoreSynchronised(MakeCell(pairs[2 * i], pairs[2 * i + 1]));
    return;
  }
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
