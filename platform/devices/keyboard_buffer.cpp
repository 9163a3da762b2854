/*
 * A ring of key words held wholly in the BIOS data area, so code that reads or moves the head and
 * tail there sees and changes the same queue.
 */
#include "devices/keyboard_buffer.h"

namespace pc {

Word KeyboardBuffer::Next(Word slot) {
  slot = static_cast<Word>(slot + 2);
  return slot >= bda::kKeyBufferEnd ? bda::kKeyBufferStart : slot;
}

void KeyboardBuffer::Reset() {
  memory_.WriteWord(bda::kSegment, bda::kKeyHead, bda::kKeyBufferStart);
  memory_.WriteWord(bda::kSegment, bda::kKeyTail, bda::kKeyBufferStart);
}

bool KeyboardBuffer::Put(Word code) {
  Word tail = Tail();
  Word next = Next(tail);
  // Equal head and tail mean empty, so a full ring must stop one short: 16 slots hold 15 keys, and
  // a further key is refused.
  if (next == Head()) return false;  // the slot before the head stays free
  memory_.WriteWord(bda::kSegment, tail, code);
  memory_.WriteWord(bda::kSegment, bda::kKeyTail, next);
  return true;
}

bool KeyboardBuffer::Take(Word* code) {
  if (!Peek(code)) return false;
  memory_.WriteWord(bda::kSegment, bda::kKeyHead, Next(Head()));
  return true;
}

// Moving the head up to the tail empties the ring; the old words stay in memory.
void KeyboardBuffer::Clear() { memory_.WriteWord(bda::kSegment, bda::kKeyHead, Tail()); }

std::vector<Word> KeyboardBuffer::Contents() const {
  std::vector<Word> keys;
  for (Word at = Head(); at != Tail(); at = Next(at)) keys.push_back(memory_.ReadWord(bda::kSegment, at));
  return keys;
}

}  // namespace pc
