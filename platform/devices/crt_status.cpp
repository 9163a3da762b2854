/*
 * Derives the blanking bits from machine time alone: the remainder within a frame gives the
 * vertical blank, the remainder within a line the horizontal one, and no state changes between
 * reads.
 */
#include "devices/crt_status.h"

namespace pc {

CrtStatus::CrtStatus(Adapter adapter) {
  if (adapter == Adapter::cga) {
    // 15.7 kHz lines, 262 to a 60 Hz frame.
    line_ns_ = 63'695;
    hblank_ns_ = 19'000;
    frame_ns_ = 262 * line_ns_;
    vblank_ns_ = 4'000'000;
  } else {
    // 31.5 kHz lines, 449 to a 70 Hz frame (mda has no such port; unused).
    line_ns_ = 31'778;
    hblank_ns_ = 5'700;
    frame_ns_ = 449 * line_ns_;
    vblank_ns_ = 1'600'000;
  }
}

bool CrtStatus::In(Word port, std::uint64_t now, Byte* value) {
  if (port != 0x3DA) return false;
  *value = Status(now);
  return true;
}

bool CrtStatus::InVerticalRetrace(std::uint64_t now_ns) const {
  // The blank ends the frame: for cga a frame is 16,688,090 ns, so it starts at 12,688,090.
  return now_ns % frame_ns_ >= frame_ns_ - vblank_ns_;
}

bool CrtStatus::InRetrace(std::uint64_t now_ns) const {
  std::uint64_t in_frame = now_ns % frame_ns_;
  if (in_frame >= frame_ns_ - vblank_ns_) return true;
  return in_frame % line_ns_ >= line_ns_ - hblank_ns_;
}

std::uint8_t CrtStatus::Status(std::uint64_t now_ns) const {
  // Vertical blank counts as retrace too, so the byte is 00h, 01h or 09h, never 08h alone.
  return static_cast<std::uint8_t>((InRetrace(now_ns) ? 0x01 : 0) |
                                   (InVerticalRetrace(now_ns) ? 0x08 : 0));
}

}  // namespace pc
