/*
 * Turns port writes into the divisor and the port 61h bits that ToneHz and Sounding work from. A
 * channel 2 control byte on 43h picks how WriteData assembles the divisor, so one sent between the
 * two bytes of a pair starts the pair again.
 */
#include "devices/speaker.h"

namespace pc {

bool Speaker::In(Word port, std::uint64_t, Byte* value) {
  if (port != 0x61) return false;
  *value = port61_;
  return true;
}

bool Speaker::Out(Word port, Byte value) {
  switch (port) {
    case 0x42:
      WriteData(value);
      return true;
    case 0x43:
      WriteControl(value);
      return true;
    case 0x61:
      WritePort61(value);
      return true;
    default:
      return false;
  }
}

void Speaker::WriteControl(Byte value) {
  // Bits 7-6 select the channel; only channel 2 reaches the speaker.
  channel2_ = (value >> 6) == 2;
  if (!channel2_) return;
  Byte access = (value >> 4) & 3;
  if (access == 0) return;  // a latch command leaves the count alone
  access_ = access;
  next_high_ = access_ == 2;
}

void Speaker::WriteData(Byte value) {
  switch (access_) {
    case 1:
      divisor_ = value;
      break;
    case 2:
      divisor_ = static_cast<Word>(value << 8);
      break;
    default:
      if (!next_high_) {
        latch_ = value;
        next_high_ = true;
      } else {
        // A9h then 04h gives 04A9h, 1193, a tone near 1000 Hz; the old divisor holds until this
        // second byte.
        divisor_ = static_cast<Word>(latch_ | value << 8);
        next_high_ = false;
      }
  }
}

}  // namespace pc
