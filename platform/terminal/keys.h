// Terminal input, as ncurses decodes it, to what the PC's keyboard and mouse
// deliver. Pure: the terminal front end reads the input and acts.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/input.h"

namespace pc::term {

// One thing ncurses read: a character, a key by ncurses' number for it
// (KEY_UP, KEY_F(9), or a number it gave a key of the terminal's
// description), or a mouse report at a cell of the 80x25 screen.
struct InputEvent {
  enum class Kind { character, key, mouse };
  Kind kind = Kind::character;
  char32_t character = 0;
  int key = 0;
  Word buttons = 0;  // mouse: the driver's bits 1-4
  int column = 0, row = 0;

  static InputEvent Character(char32_t c);
  static InputEvent Key(int key);
  static InputEvent Mouse(Word buttons, int column, int row);
};

// The keys ncurses numbers only as a terminal's description names them
// (xterm's kUP5 for Ctrl-Up, ...): ncurses' number for each, found once for
// the terminal in use, and its BIOS code.
using ExtendedKeys = std::vector<std::pair<int, Word>>;
// `number_of` gives ncurses' number for a terminfo name, 0 for none.
template <typename NumberOf>
ExtendedKeys FindExtendedKeys(NumberOf number_of);

// The input for what was read in one go, in order. Esc followed at once by
// a character is that character with Alt (a terminal sends Alt-X so); Esc on
// its own is Esc. Input with no PC key (an unknown key, a character outside
// code page 437) gives nothing. Mouse reports come as the pointer's cells,
// the driver told of a move where the cell changed.
std::vector<Input> DecodeInput(const std::vector<InputEvent>& events, const ExtendedKeys& extended,
                               Pointer* pointer);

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

// A mouse report at terminal cell (x, y), with the screen's top left corner
// at (left, top): the screen's cell, kept on the 80x25 screen.
void MouseCell(int x, int y, int left, int top, int* column, int* row);

// ---- implementation --------------------------------------------------------------

// The extended keys by name, with their BIOS codes.
struct NamedExtendedKey {
  const char* terminfo;
  Word bios;
};
std::vector<NamedExtendedKey> ExtendedKeyNames();

template <typename NumberOf>
ExtendedKeys FindExtendedKeys(NumberOf number_of) {
  ExtendedKeys found;
  for (const NamedExtendedKey& k : ExtendedKeyNames())
    if (int number = number_of(k.terminfo); number > 0) found.emplace_back(number, k.bios);
  return found;
}

}  // namespace pc::term
