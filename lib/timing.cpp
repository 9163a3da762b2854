// Delays, the stopwatch and speaker tones, all on the DOS clock and
// timer channel 2.
#include "entry.h"
#include "pc.h"
#include "tazu.h"

namespace tazu {

std::uint32_t TimerMark = 0;

namespace {

constexpr std::uint32_t kHundredthsPerDay = 8'640'000;
constexpr std::uint32_t kPitInput = 1'193'280;

// Hundredths since midnight from one get-time call.
std::uint32_t ClockReading() {
  pc::DosTime t = pc::DosGetTime();
  return t.hundredths + 100u * t.seconds + 6000u * t.minutes + 6000u * 60u * t.hours;
}

}  // namespace

void Delay(unsigned hundredths) {
  detail::Entry([&] {
    auto wanted = static_cast<std::uint16_t>(hundredths);
    std::uint32_t start = ClockReading();
    for (;;) {
      std::uint32_t now = ClockReading();
      auto count = static_cast<std::uint16_t>(now - start);
      // Past midnight: the day's length mod 65536 is D600h; D5FFh leaves the
      // count one hundredth short.
      if ((now >> 16) < (start >> 16)) count = static_cast<std::uint16_t>(count + 0xD5FF);
      if (count >= wanted) return;
    }
  });
}

std::uint32_t Timer(unsigned flag) {
  return detail::Entry([&]() -> std::uint32_t {
    std::uint32_t now = ClockReading();
    if (static_cast<std::uint16_t>(flag) == 0) {
      TimerMark = now;
      return 0;
    }
    // The clock went round midnight since the mark.
    if (now < TimerMark) return now + kHundredthsPerDay - TimerMark;
    return now - TimerMark;
  });
}

void Sound(unsigned frequency, unsigned hundredths) {
  detail::Entry([&] {
    SpeakerOn();
    SetTone(frequency);
    Delay(hundredths);
    SpeakerOff();
  });
}

void SpeakerOn() {
  detail::Entry([] { pc::Out(0x61, static_cast<pc::Byte>(pc::In(0x61) | 0x03)); });
}

void SpeakerOff() {
  detail::Entry([] { pc::Out(0x61, static_cast<pc::Byte>(pc::In(0x61) & 0xFC)); });
}

void SetTone(unsigned frequency) {
  detail::Entry([&] {
    auto hertz = static_cast<std::uint16_t>(frequency);
    // Below 19 Hz the divisor would not fit in 16 bits.
    if (hertz < 19) return;
    pc::Out(0x43, 0xB6);
    std::uint32_t divisor = kPitInput / hertz;
    pc::Out(0x42, static_cast<pc::Byte>(divisor));
    pc::Out(0x42, static_cast<pc::Byte>(divisor >> 8));
  });
}

}  // namespace tazu
