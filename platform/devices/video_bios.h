// The adapter and its BIOS video services (INT 10h): the modes it sets,
// the mode and cursor in the BIOS data area, the EGA information call.
#pragma once

#include "core/memory.h"

namespace pc {

enum class Adapter { mda, cga, ega, vga };

// Which mode numbers an adapter's BIOS sets.
bool AdapterHasMode(Adapter adapter, int mode);
const char* AdapterName(Adapter adapter);

class VideoBios {
 public:
  VideoBios(Adapter adapter, Memory& memory) : adapter_(adapter), memory_(memory) {}

  // AH=00h: a mode the adapter has, the screen cleared unless bit 7 is set;
  // false (nothing done) for a mode it lacks.
  bool SetMode(Byte mode);
  // AH=01h.
  void SetCursorShape(Byte start, Byte end);
  // AH=12h BL=10h: only EGA-class BIOSes answer, changing BL.
  Byte EgaInfo(Byte bl) const;

  Byte Mode() const;
  // Start line high, end line low: 0460h holds the end line, 0461h the start line.
  Word CursorShape() const { return memory_.ReadWord(bda::kSegment, bda::kCursorShape); }
  Byte CursorRow() const { return memory_.Read(Memory::Linear(bda::kSegment, bda::kCursorPos + 1)); }
  Byte CursorColumn() const { return memory_.Read(Memory::Linear(bda::kSegment, bda::kCursorPos)); }
  Word ShownSegment() const { return Mode() == 7 ? kMonoSegment : kColorSegment; }

 private:
  Adapter adapter_;
  Memory& memory_;
};

}  // namespace pc
