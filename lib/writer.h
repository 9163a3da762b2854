// The writer frame every routine that stores Cells follows: the segment
// from VideoSegment, the mouse pointer hidden while it stores, and one
// choice per call between direct and retrace-synchronised stores.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc.h"

namespace tazu::detail {

// Low byte of a 16-bit argument (rows, columns, attributes, characters).
inline std::uint8_t Low(unsigned value) { return static_cast<std::uint8_t>(value); }

// Ends a row of a Text or an image.
constexpr unsigned char kRowBreak = 0x0A;

// Offset of the Cell at (row, column), in 16 bits.
inline pc::Word CellOffset(unsigned row, unsigned column) {
  return static_cast<pc::Word>(Low(row) * 160u + Low(column) * 2u);
}

inline pc::Word MakeCell(unsigned character, unsigned attribute) {
  return static_cast<pc::Word>(Low(character) | Low(attribute) << 8);
}

// HideMouse / ShowMouse behind the MousePresent test.
void HidePointer();
void ShowPointer();

class Writer {
 public:
  // The segment and SnowCheck as they stand now; stores start at offset.
  Writer(pc::Word segment, bool synchronised, pc::Word offset)
      : segment_(segment), synchronised_(synchronised), position_(offset) {}

  pc::Word segment() const { return segment_; }
  pc::Word position() const { return position_; }
  void MoveTo(pc::Word offset) {
    if (offset != position_) Flush();
    position_ = offset;
  }

  // One Cell at the store position, which moves on to the next Cell. On
  // the direct path the stores wait to be made in one call with those that
  // follow them in memory, until Flush.
  void Store(pc::Word cell) {
    if (synchronised_) return StoreSynchronised(cell);
    if (pending_ == kHeld || text_) Flush();
    held_[2 * pending_] = static_cast<unsigned char>(cell);
    held_[2 * pending_ + 1] = static_cast<unsigned char>(cell >> 8);
    ++pending_;
    position_ = static_cast<pc::Word>(position_ + 2);
  }
  // Cells of the characters in one attribute, as Store does each, of the
  // first `count` up to a row break (0Ah); returns how many it stored.
  std::size_t StoreLine(const unsigned char* characters, std::size_t count, unsigned attribute);
  // Cells of character and attribute byte pairs, as Store does each, of
  // the first `count` up to one whose character is a row break; returns how
  // many it stored.
  std::size_t StorePairsLine(const unsigned char* pairs, std::size_t count);
  // Cells of `count` character and attribute byte pairs, as Store does each.
  void StorePairs(const unsigned char* pairs, std::size_t count);
  // count equal Cells: one block fill on the direct path.
  void Run(pc::Word cell, pc::Word count);
  // count equal Cells on each of `rows` rows from the store position, a row
  // of the screen apart: one block fill a row, made at once, on the direct path.
  void Rows(pc::Word cell, pc::Word count, unsigned rows);
  // Makes the stores that wait.
  void Flush();

 private:
  static constexpr pc::Word kHeld = 2000;  // a screen

  void StoreSynchronised(pc::Word cell);

  pc::Word segment_;
  bool synchronised_;
  pc::Word position_;
  // The held stores: character, attribute, ...; or, while text_, only
  // their characters, all in text_attribute_.
  bool text_ = false;
  std::uint8_t text_attribute_ = 0;
  // Not next to position_: updated together, the two would be read as one
  // word after being stored as two, which the processor cannot forward.
  pc::Word pending_ = 0;
  unsigned char held_[2 * kHeld];
};

// Begins the frame: VideoSegment, the pointer hidden, SnowCheck read once.
Writer BeginWriter(pc::Word offset);
// Ends it: the stores made, the pointer shown again.
void EndWriter(Writer& out);

}  // namespace tazu::detail
