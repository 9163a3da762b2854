#include "devices/video_bios.h"

namespace pc {

namespace {

bool TextMode(Byte mode) { return mode <= 3 || mode == 7; }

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
  bool clear = !(mode & 0x80);
  mode &= 0x7F;
  if (!AdapterHasMode(adapter_, mode)) return false;
  memory_.Write(Memory::Linear(bda::kSegment, bda::kVideoMode), mode);
  memory_.WriteWord(bda::kSegment, bda::kColumns, mode <= 1 ? 40 : 80);
  memory_.WriteWord(bda::kSegment, bda::kCursorPos, 0);
  memory_.WriteWord(bda::kSegment, bda::kCursorShape, mode == 7 ? 0x0B0C : 0x0607);
  if (clear) {
    Word segment = mode == 7 ? kMonoSegment : kColorSegment;
    Word fill = TextMode(mode) ? 0x0720 : 0x0000;
    for (std::uint32_t i = 0; i < 0x4000; ++i) memory_.WriteWord(segment, static_cast<Word>(i * 2), fill);
  }
  return true;
}

void VideoBios::SetCursorShape(Byte start, Byte end) {
  memory_.Write(Memory::Linear(bda::kSegment, bda::kCursorShape), end);
  memory_.Write(Memory::Linear(bda::kSegment, static_cast<Word>(bda::kCursorShape + 1)), start);
}

Byte VideoBios::EgaInfo(Byte bl) const {
  bool ega_class = adapter_ == Adapter::ega || adapter_ == Adapter::vga;
  if (!ega_class || bl != 0x10) return bl;
  return 0x03;  // 256 KiB of video memory
}

Byte VideoBios::Mode() const { return memory_.Read(Memory::Linear(bda::kSegment, bda::kVideoMode)); }

}  // namespace pc
