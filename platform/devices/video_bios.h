// The adapter and its BIOS video services (INT 10h): the modes it sets,
// the mode and cursor in the BIOS data area, blink or bright backgrounds,
// the EGA information call.
#pragma once

#include "core/memory.h"

namespace pc {

namespace bda {
// The CGA's or MDA's mode-select register as last written (3D8h, 3B8h):
// bit 5 set, bit 7 of an attribute blinks; clear, it brightens the
// background. An EGA or VGA has the switch in its attribute controller
// (mode register, bit 3); its BIOS keeps this byte in step, and the model
// keeps only the byte, on every adapter.
inline constexpr Word kModeSelect = 0x0065;
}  // namespace bda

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
  // AH=02h, page 0.
  void SetCursorPosition(Byte row, Byte column);
  // AX=1003h; the model's BIOS answers it on every adapter.
  void SetBlink(bool blink);
  // AH=12h BL=10h: only EGA-class BIOSes answer, changing BL.
  Byte EgaInfo(Byte bl) const;

  Byte Mode() const;
  // Start line high, end line low: 0460h holds the end line, 0461h the start line.
  Word CursorShape() const { return memory_.ReadWord(bda::kSegment, bda::kCursorShape); }
  Byte CursorRow() const { return memory_.Read(Memory::Linear(bda::kSegment, bda::kCursorPos + 1)); }
  Byte CursorColumn() const { return memory_.Read(Memory::Linear(bda::kSegment, bda::kCursorPos)); }
  // Bit 7 blinks. A graphics mode has no attributes to brighten: true.
  bool Blink() const;
  Word ShownSegment() const { return Mode() == 7 ? kMonoSegment : kColorSegment; }

 private:
  Adapter adapter_;
  Memory& memory_;
};

}  // namespace pc
