// Keys of the window: SDL's scan codes (where a key is on a US keyboard) to
// the BIOS key table's names, with the modifiers choosing the column; and
// the machine's own keys, which never reach the program.
#pragma once

#include <SDL.h>

#include <optional>

#include "core/input.h"

namespace pc::window {

// A key pressed in the window as the input it is: a key, Ctrl-C, Ctrl-Break
// (Ctrl + Pause/Break), the machine's own power key (Ctrl-F9) or the
// window's own keys (Ctrl-F5: a numbered PNG; Alt-Enter: in or out of full
// screen). Nothing where the BIOS gives nothing for it.
std::optional<Input> Translate(SDL_Scancode scancode, Uint16 modifiers);

}  // namespace pc::window
