// Bit 0 of the colour adapter's status port 3DAh: 1 during horizontal and
// vertical blanking, timed against machine time.
#pragma once

#include <cstdint>

#include "core/ports.h"
#include "devices/video_bios.h"

namespace pc {

class CrtStatus : public PortDevice {
 public:
  explicit CrtStatus(Adapter adapter);
  bool In(Word port, std::uint64_t now, Byte* value) override;
  bool Out(Word, Byte) override { return false; }
  bool InRetrace(std::uint64_t now_ns) const;
  bool InVerticalRetrace(std::uint64_t now_ns) const;
  // The status byte: bit 0 display disabled (any blank), bit 3 vertical blank.
  std::uint8_t Status(std::uint64_t now_ns) const;

 private:
  std::uint64_t line_ns_, hblank_ns_, frame_ns_, vblank_ns_;
};

}  // namespace pc
