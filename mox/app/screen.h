// What MOX shows and what it reads: a screen composed in memory and written
// through the library's writers where it changed, and the keys and the
// mouse as one stream of events.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "mox/editor/calls.h"

namespace mox::app {

void Put(Screen& screen, int row, int column, std::uint8_t character, std::uint8_t attribute);
void Text(Screen& screen, int row, int column, const std::string& text, std::uint8_t attribute);
inline Cell& At(Screen& screen, int row, int column) {
  return screen[static_cast<std::size_t>(row * kColumns + column)];
}

// The screen as MOX last wrote it. Show writes only the cells that differ
// (runs of one colour with WriteScreen, 00h and 0Ah with WriteChar, which
// no text can hold); after a menu or a dialog has drawn over it, Forget
// makes the next Show write every cell.
class Display {
 public:
  void Show(const Screen& screen);
  void Forget() { known_ = false; }
  // What it last wrote, for a window drawn over it.
  const Screen& shown() const { return shown_; }

 private:
  Screen shown_{};
  bool known_ = false;
};

struct Event {
  enum class Kind { none, key, press, release, move, right_click };
  Kind kind = Kind::none;
  unsigned key = 0;
  int row = 0, column = 0;  // on the screen
  bool lower = false;       // a press or a move on its cell's lower half, where the front end knows it
};

// The keyboard and, when a mouse driver is there, the mouse.
class Input {
 public:
  // Finds the driver and installs the library's handler.
  void Start();
  bool mouse() const { return mouse_; }
  int mouse_row() const { return mouse_row_; }
  int mouse_column() const { return mouse_column_; }
  bool left_down() const { return left_down_; }
  // The next key or mouse event. While there is none it calls `idle`,
  // which returns true when the screen should be drawn again: then Next
  // returns an event of kind none. Without `idle` the machine rests until
  // input: pass one only while something is due.
  Event Next(const std::function<bool()>& idle = {});
  // After the library's menus and forms, which read the mouse themselves:
  // what they left is not an event.
  void Settle();

 private:
  bool mouse_ = false, left_down_ = false, mouse_lower_ = false;
  int mouse_row_ = 0, mouse_column_ = 0;
};

// A short beep, as the library's menus give one.
void Beep();

}  // namespace mox::app
