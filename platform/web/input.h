// Keys from the page: a keydown's KeyboardEvent.code, through the shared
// BIOS key table, to what the machine is given; by position, as on a US
// keyboard, the only layout the PC's BIOS knows.
#pragma once

#include <string_view>

#include <optional>

#include "core/input.h"

namespace pc::web {

enum Modifiers { kShift = 1, kCtrl = 2, kAlt = 4 };

// A keydown as the input it is: a key, Ctrl-C, Ctrl-Break (Ctrl-Pause: the
// page's button sends it so) or the machine's own power key (Ctrl-F9);
// nothing where the BIOS gives nothing for it. `code` and `key` are the
// event's KeyboardEvent.code and .key (.key only counts on the keypad,
// where Num Lock decides what a key is).
std::optional<Input> Translate(std::string_view code, std::string_view key, int modifiers);

}  // namespace pc::web
