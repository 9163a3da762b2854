// Keys of the window: SDL's scan codes (where a key is on a US keyboard) to
// the BIOS key table's names, with the modifiers choosing the column; and
// the machine's own keys, which never reach the program.
#pragma once

#include <SDL.h>

#include "pc.h"

namespace pc::window {

struct KeyPress {
  enum class Kind {
    none,         // the BIOS gives nothing for it
    key,          // `code` to the keyboard buffer
    ctrl_c,       // DOS takes it
    ctrl_break,   // Ctrl + Pause/Break
    power_off,    // Ctrl-F9
    picture,      // Ctrl-F5: a numbered PNG
    full_screen,  // Alt-Enter: in or out of full screen
  };
  Kind kind = Kind::none;
  Word code = 0;
};

KeyPress Translate(SDL_Scancode scancode, Uint16 modifiers);

}  // namespace pc::window
