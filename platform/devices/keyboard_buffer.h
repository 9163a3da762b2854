// The BIOS keyboard buffer: sixteen words in the BIOS data area, head and
// tail offsets beside them; one slot stays free, so fifteen keys fit.
#pragma once

#include <vector>

#include "core/memory.h"

namespace pc {

class KeyboardBuffer {
 public:
  explicit KeyboardBuffer(Memory& memory) : memory_(memory) {}

  void Reset();                  // empty, head = tail = start
  bool Put(Word code);           // false (dropped) when full
  bool Peek(Word* code) const {  // false when empty
    if (Empty()) return false;
    *code = memory_.ReadWord(bda::kSegment, Head());
    return true;
  }
  bool Take(Word* code);         // false when empty
  void Clear();                  // head = tail
  bool Empty() const { return Head() == Tail(); }
  bool Full() const { return Next(Tail()) == Head(); }  // the slot before the head stays free
  std::vector<Word> Contents() const;  // front first

 private:
  Word Head() const { return memory_.ReadWord(bda::kSegment, bda::kKeyHead); }
  Word Tail() const { return memory_.ReadWord(bda::kSegment, bda::kKeyTail); }
  static Word Next(Word slot);

  Memory& memory_;
};

}  // namespace pc
