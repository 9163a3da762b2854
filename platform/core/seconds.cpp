/*
 * Turns decimal text into whole nanoseconds in integer arithmetic, so no rounding creeps in, and
 * leaves the result untouched on failure.
 */
#include "core/seconds.h"

namespace pc {

bool ParseSeconds(std::string_view text, std::uint64_t* ns) {
  if (text.empty()) return false;
  std::uint64_t whole = 0, fraction = 0, scale = 1'000'000'000;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != '.'; ++i) {
    // Checked before the multiplication, this keeps whole near 100 million at most, so the
    // nanoseconds fit 64 bits.
    if (text[i] < '0' || text[i] > '9' || whole > 10'000'000) return false;
    whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  if (i == 0 && text.size() == 1) return false;  // a lone "."
  if (i < text.size()) {
    ++i;
    if (i == text.size() && i == 1) return false;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      // "0.25" adds 200,000,000 and 50,000,000; digits past the ninth are checked but dropped.
      if (scale > 1) {
        scale /= 10;
        fraction += static_cast<std::uint64_t>(text[i] - '0') * scale;
      }
    }
  }
  *ns = whole * 1'000'000'000ull + fraction;
  return true;
}

}  // namespace pc
