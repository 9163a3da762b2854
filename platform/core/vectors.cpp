/*
 * Keeps interrupt vectors in emulated memory itself, so direct writes to the table show up in Get,
 * and gives host routines far addresses that Find maps back.
 */
#include "core/vectors.h"

namespace pc {

FarPtr Vectors::Get(Byte number) const {
  // Four bytes a vector, offset word first: 21h has its offset at 0084h and its segment at 0086h.
  Word at = static_cast<Word>(number * 4);
  return FarPtr{memory_.ReadWord(0, static_cast<Word>(at + 2)), memory_.ReadWord(0, at)};
}

void Vectors::Set(Byte number, FarPtr address) {
  Word at = static_cast<Word>(number * 4);
  memory_.WriteWord(0, at, address.offset);
  memory_.WriteWord(0, static_cast<Word>(at + 2), address.segment);
}

FarPtr Routines::Add(Routine routine, Byte first_byte) {
  for (const Entry& e : entries_)
    if (e.routine == routine) return e.address;
  // 16 bytes apart, as routines laid out in a code segment.
  FarPtr address{kCodeSegment, static_cast<Word>(0x10 * (entries_.size() + 1))};
  entries_.push_back(Entry{routine, address});
  memory_.Write(Memory::Linear(address.segment, address.offset), first_byte);
  return address;
}

// The pointer is into entries_, so a later Add may invalidate it.
const Routines::Routine* Routines::Find(FarPtr address) const {
  for (const Entry& e : entries_)
    if (e.address == address) return &e.routine;
  return nullptr;
}

}  // namespace pc
