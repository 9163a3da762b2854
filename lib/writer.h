// The writer frame every routine that stores Cells follows: the segment
// from VideoSegment, the mouse pointer hidden while it stores, and one
// choice per call between direct and retrace-synchronised stores.
#pragma once

#include <cstdint>

#include "pc.h"

namespace tazu::detail {

// Low byte of a 16-bit argument (rows, columns, attributes, characters).
inline std::uint8_t Low(unsigned value) { return static_cast<std::uint8_t>(value); }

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
  void MoveTo(pc::Word offset) { position_ = offset; }

  // One Cell at the store position, which moves on to the next Cell.
  void Store(pc::Word cell);
  // count equal Cells: one block fill on the direct path.
  void Run(pc::Word cell, pc::Word count);

 private:
  pc::Word segment_;
  bool synchronised_;
  pc::Word position_;
};

// Begins the frame: VideoSegment, the pointer hidden, SnowCheck read once.
Writer BeginWriter(pc::Word offset);
// Ends it: the pointer shown again.
void EndWriter();

}  // namespace tazu::detail
