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
      : segment_(segment), synchronised_(synchronised), position_(offset), line_(offset) {}

  pc::Word segment() const { return segment_; }
  pc::Word position() const { return position_; }
  void MoveTo(pc::Word offset) {
    if (offset != position_) Flush();
    position_ = line_ = offset;
  }

  // One Cell at the store position, which moves on to the next Cell. On
  // the direct path the stores wait to be made in one call with those that
  // follow them in memory, until Flush.
  void Store(pc::Word cell) {
    if (synchronised_) return StoreSynchronised(cell);
    if (pending_ == kHeld) Flush();
    held_[2 * pending_] = static_cast<unsigned char>(cell);
    held_[2 * pending_ + 1] = static_cast<unsigned char>(cell >> 8);
    ++pending_;
    position_ = static_cast<pc::Word>(position_ + 2);
  }
  // A Text from p up to end, in one attribute, from the store position:
  // a Cell a character, as Store does each; at a row break (0Ah) the stores
  // go on a screen row below where the row began (the writer's start, or
  // where MoveTo moved it).
  void StoreText(const unsigned char* p, const unsigned char* end, unsigned attribute);
  // The same for a cell image's entries from p up to the byte before `zero`:
  // a character and attribute pair a Cell, a lone row break as above.
  // Returns where it stopped: at `zero`, or at a pair whose attribute is the
  // byte at `zero`.
  const unsigned char* StoreImage(const unsigned char* p, const unsigned char* zero);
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
  // StoreText and StoreImage: entries of `unit` bytes, Cells made by
  // cell(p) one at a time, or written into memory by copy (sixteen bytes of
  // entries) and one (an entry).
  template <typename Cell, typename Copy, typename One>
  const unsigned char* StoreRows(const unsigned char* p, const unsigned char* end, unsigned unit, Cell cell,
                                 Copy copy, One one);

  pc::Word segment_;
  bool synchronised_;
  pc::Word position_;
  // Where the row of a Text or image began: a row break goes on a screen
  // row below it.
  pc::Word line_;
  // The held stores: character, attribute, ...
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
