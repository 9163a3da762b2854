// The DOS time of day: hundredths since midnight, wrapping at midnight,
// driven by machine time in nanoseconds since power-on.
#pragma once

#include <cstdint>

#include "core/types.h"

namespace pc {

class DayClock {
 public:
  static constexpr std::uint32_t kPerDay = 24u * 60 * 60 * 100;
  static constexpr std::uint64_t kTickNs = 10'000'000;  // one hundredth

  explicit DayClock(std::uint32_t start_hundredths) : start_(start_hundredths % kPerDay) {}

  // A program reads an unchanged clock over and over: the reading is kept
  // for the hundredth it lasts.
  std::uint32_t Hundredths(std::uint64_t now_ns) const {
    if (now_ns < tick_start_ || now_ns - tick_start_ >= kTickNs) {
      tick_start_ = now_ns - now_ns % kTickNs;
      reading_ = static_cast<std::uint32_t>((start_ + now_ns / kTickNs) % kPerDay);
    }
    return reading_;
  }
  // The machine time at which the reading next changes.
  static std::uint64_t NextChange(std::uint64_t now_ns) { return (now_ns / kTickNs + 1) * kTickNs; }

  static DosTime Split(std::uint32_t hundredths);
  // "HH:MM:SS.hh"; false on anything else.
  static bool Parse(const char* text, std::uint32_t* hundredths);
  static void Format(std::uint32_t hundredths, char out[12]);

 private:
  std::uint32_t start_;
  mutable std::uint64_t tick_start_ = ~std::uint64_t{0};
  mutable std::uint32_t reading_ = 0;
};

}  // namespace pc
