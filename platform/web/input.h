// Input from the page. Keys: a keydown's KeyboardEvent.code, through the
// shared BIOS key table, to what the machine is given; by position, as on a
// US keyboard, the only layout the PC's BIOS knows. The mouse: the cell
// under the pointer and the buttons' changes, to the driver's events.
#pragma once

#include <string_view>

#include "pc.h"

namespace pc::web {

enum Modifiers { kShift = 1, kCtrl = 2, kAlt = 4 };

struct PageKey {
  enum class Kind { none, key, ctrl_c, ctrl_break, power_off } kind = Kind::none;
  Word code = 0;
};

// `code` and `key` are the event's KeyboardEvent.code and .key (.key only
// counts on the keypad, where Num Lock decides what a key is).
PageKey Translate(std::string_view code, std::string_view key, int modifiers);

// The mouse over the canvas, as the driver is told of it.
class PageMouse {
 public:
  struct Event {
    Word condition = 0;  // 0: nothing to tell
    Word x = 0, y = 0;   // virtual pixels, 8 a cell
  };
  // The pointer over (column, row), clamped to the screen, with `buttons`
  // the driver's bits 1-4 (left down, left up, right down, right up).
  Event At(int column, int row, int buttons);

 private:
  Word x_ = 0xFFFF, y_ = 0xFFFF;
};

}  // namespace pc::web
