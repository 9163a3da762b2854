// Code page 437 as Unicode, for every front end and recorder.
#pragma once

#include <string>

#include "core/types.h"

namespace pc {

extern const char32_t kCp437[256];

// The glyph of one character byte as UTF-8 (1 to 3 bytes).
std::string Cp437ToUtf8(Byte code);

}  // namespace pc
