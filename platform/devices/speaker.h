// PIT channel 2 (ports 42h, 43h) and the speaker gate of port 61h.
#pragma once

#include <cstdint>

#include "core/ports.h"
#include "core/types.h"

namespace pc {

class Speaker : public PortDevice {
 public:
  bool In(Word port, std::uint64_t now, Byte* value) override;
  bool Out(Word port, Byte value) override;

  static constexpr std::uint32_t kPitHz = 1'193'182;

  void WriteControl(Byte value);  // port 43h
  void WriteData(Byte value);     // port 42h
  void WritePort61(Byte value) { port61_ = value; }
  Byte Port61() const { return port61_; }

  // 0 stands for 65536, as on the 8253.
  Word Divisor() const { return divisor_; }
  double ToneHz() const { return kPitHz / (divisor_ == 0 ? 65536.0 : divisor_); }
  // Gate (bit 0) and speaker data (bit 1) both set.
  bool Sounding() const { return (port61_ & 0x03) == 0x03; }

 private:
  Byte port61_ = 0x30;
  Word divisor_ = 0;      // power-on: whatever it held, here 65536
  Byte access_ = 3;       // 1 low byte only, 2 high only, 3 low then high
  bool next_high_ = false;
  Word latch_ = 0;
  bool channel2_ = false;  // the last control byte addressed channel 2
};

}  // namespace pc
