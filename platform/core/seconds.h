// Times as people write them for the machine: a plain number of seconds,
// for --until, --auto-key and the key script.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

// Decimal seconds ("3", "0.25") to nanoseconds; false for anything else.
bool ParseSeconds(std::string_view text, std::uint64_t* ns);

}  // namespace pc
