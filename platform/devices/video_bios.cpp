/*
 * Keeps the video state as bytes in the BIOS data area: the setters write mode, cursor and
 * mode-select there and the getters read them back, so a write to those bytes by other means shows
 * in the getters too. SetMode asks AdapterHasMode first and touches nothing on a refusal;
 * otherwise it rewrites all of that state and, unless told not to, fills the screen.
 */
#include "devices/video_bios.h"

namespace pc {

namespace {

bool TextMode(Byte mode) { return mode <= 3 || mode == 7; }

constexpr Byte kBlinkBit = 0x20;

// The mode-select register a mode set writes: the CGA's values for modes
// 0-6, the MDA's for 7; an EGA's or VGA's own modes leave blink on.
Byte ModeSelectOf(Byte mode) {
  static constexpr Byte kValues[8] = {0x2C, 0x28, 0x2D, 0x29, 0x2A, 0x2E, 0x1E, 0x29};
  return mode < 8 ? kValues[mode] : 0x29;
}

}  // namespace

bool AdapterHasMode(Adapter adapter, int mode) {
  switch (adapter) {
    case Adapter::mda:
      return mode == 7;
    case Adapter::cga:
      return mode >= 0 && mode <= 6;
    case Adapter::ega:
      return (mode >= 0 && mode <= 7) || (mode >= 13 && mode <= 16);
    case Adapter::vga:
      return (mode >= 0 && mode <= 7) || (mode >= 13 && mode <= 19);
  }
  return false;
}

const char* AdapterName(Adapter adapter) {
  switch (adapter) {
    case Adapter::mda:
      return "mda";
    case Adapter::cga:
      return "cga";
    case Adapter::ega:
      return "ega";
    case Adapter::vga:
      return "vga";
  }
  return "?";
}

bool VideoBios::SetMode(Byte mode) {
  // Bit 7 comes off before the adapter check: 83h sets mode 3 and keeps the screen contents.
  bool clear = !(mode & 0x80);
  mode &= 0x7F;
  if (!AdapterHasMode(adapter_, mode)) return false;
  memory_.Write(Memory::Linear(bda::kSegment, bda::kVideoMode), mode);
  memory_.WriteWord(bda::kSegment, bda::kColumns, mode <= 1 ? 40 : 80);
  memory_.WriteWord(bda::kSegment, bda::kCursorPos, 0);
  memory_.WriteWord(bda::kSegment, bda::kCursorShape, mode == 7 ? 0x0B0C : 0x0607);
  memory_.Write(Memory::Linear(bda::kSegment, bda::kModeSelect), ModeSelectOf(mode));
  if (clear) {
    Word segment = mode == 7 ? kMonoSegment : kColorSegment;
    // 0720h is a space with attribute 07h; in a graphics mode the words are pixels, so they become
    // zero.
    Word fill = TextMode(mode) ? 0x0720 : 0x0000;
    // 4000h words make 32 KiB; the last offset, 7FFEh, still fits a Word.
    for (std::uint32_t i = 0; i < 0x4000; ++i) memory_.WriteWord(segment, static_cast<Word>(i * 2), fill);
  }
  return true;
}

void VideoBios::SetCursorShape(Byte start, Byte end) {
  memory_.Write(Memory::Linear(bda::kSegment, bda::kCursorShape), end);
  memory_.Write(Memory::Linear(bda::kSegment, static_cast<Word>(bda::kCursorShape + 1)), start);
}

void VideoBios::SetCursorPosition(Byte row, Byte column) {
  memory_.Write(Memory::Linear(bda::kSegment, bda::kCursorPos), column);
  memory_.Write(Memory::Linear(bda::kSegment, static_cast<Word>(bda::kCursorPos + 1)), row);
}

// Changes bit 5 alone and keeps the other bits of the mode's value. SetMode rewrites the whole
// byte, so a choice made here lasts until the next mode set.
void VideoBios::SetBlink(bool blink) {
  std::uint32_t at = Memory::Linear(bda::kSegment, bda::kModeSelect);
  Byte value = memory_.Read(at);
  memory_.Write(at, static_cast<Byte>(blink ? value | kBlinkBit : value & ~kBlinkBit));
}

bool VideoBios::Blink() const {
  return !TextMode(Mode()) || (memory_.Read(Memory::Linear(bda::kSegment, bda::kModeSelect)) & kBlinkBit) != 0;
}

Byte VideoBios::EgaInfo(Byte bl) const {
  bool ega_class = adapter_ == Adapter::ega || adapter_ == Adapter::vga;
  // BL handed back unchanged tells the caller that no EGA-class BIOS answered.
  if (!ega_class || bl != 0x10) return bl;
  return 0x03;  // 256 KiB of video memory
}

Byte VideoBios::Mode() const { return memory_.Read(Memory::Linear(bda::kSegment, bda::kVideoMode)); }

}  // namespace pc
