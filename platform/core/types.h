// The values the PC's services pass: bytes, words, far addresses, the DOS
// time of day. The library's calls (pc.h) and every part of the machine
// speak them.
#pragma once

#include <cstdint>

namespace pc {

using Byte = std::uint8_t;
using Word = std::uint16_t;

// A real-mode far address: linear address = segment * 16 + offset.
struct FarPtr {
  Word segment = 0;
  Word offset = 0;
  friend bool operator==(FarPtr a, FarPtr b) { return a.segment == b.segment && a.offset == b.offset; }
  friend bool operator!=(FarPtr a, FarPtr b) { return !(a == b); }
};

// What DOS's time of day call (INT 21h AH=2Ch) answers.
struct DosTime {
  Byte hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

// Program routines the machine may call at interrupt time, by far address.
using InterruptRoutine = void (*)();
using MouseRoutine = void (*)(Word condition, Word horizontal, Word vertical);

}  // namespace pc
