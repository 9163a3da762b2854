// Terminal input, as ncurses decodes it, to what the PC's keyboard and mouse
// deliver. Pure: the terminal front end reads the input and acts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc.h"

namespace pc::term {

// One thing ncurses read: a character, a function key by its ncurses name
// ("KEY_UP", "KEY_F(9)", "kUP5"), or a mouse report already turned into
// driver terms.
struct InputEvent {
  enum class Kind { character, key, mouse };
  Kind kind = Kind::character;
  char32_t character = 0;
  std::string name;
  Word condition = 0, x = 0, y = 0;  // mouse: condition bits, virtual pixels

  static InputEvent Character(char32_t c);
  static InputEvent Key(std::string name);
  static InputEvent Mouse(Word condition, Word x, Word y);
};

struct KeyAction {
  enum class Kind { key, ctrl_c, ctrl_break, power_off, mouse };
  Kind kind = Kind::key;
  Word code = 0;                     // key: the BIOS code
  Word condition = 0, x = 0, y = 0;  // mouse
  friend bool operator==(const KeyAction& a, const KeyAction& b) {
    return a.kind == b.kind && a.code == b.code && a.condition == b.condition && a.x == b.x && a.y == b.y;
  }
};

// The actions for input read in one go, in order. Esc followed at once by a
// character is that character with Alt (a terminal sends Alt-X so); Esc on
// its own is Esc. Input with no PC key (an unknown key, a character outside
// code page 437) gives nothing.
std::vector<KeyAction> DecodeInput(const std::vector<InputEvent>& events);

// The way out that every terminal can send: Ctrl-C three times within two
// seconds. The first two still reach DOS.
class CtrlCPresses {
 public:
  static constexpr std::uint64_t kWithin = 2'000'000'000;  // ns
  // A Ctrl-C at host time `now` (ns): true when it is the third in a row
  // within two seconds of the first, and the count starts again.
  bool Press(std::uint64_t now);

 private:
  std::uint64_t earlier_[2] = {};  // the two before, the older first
  int count_ = 0;                  // of them, how many there are
};

// The BIOS code of a function key by its ncurses name; 0 for none. Ctrl-F9
// has its own action and is not a key here.
Word FunctionKeyCode(const std::string& name);

// A mouse report at terminal cell (x, y), with the screen's top left corner
// at (left, top): virtual pixels, 8 per cell, kept on the 80x25 screen.
void MousePixels(int x, int y, int left, int top, Word* px, Word* py);

}  // namespace pc::term
