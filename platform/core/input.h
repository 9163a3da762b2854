// What a front end or the key script hands the machine, one value for
// every kind of input: each decodes what it reads into this, and the
// machine takes it in one place (Machine::Deliver).
#pragma once

#include "core/types.h"

namespace pc {

struct Input {
  enum class Kind {
    key,          // `code`, the BIOS's word for it, typed into the keyboard buffer
    ctrl_c,       // DOS takes it at once; it never reaches the buffer
    ctrl_break,   // the BIOS empties the buffer, puts 0000h in it, calls INT 1Bh
    mouse,        // `condition` (the driver's bits) with the pointer at (column, row), its half `lower`
    power_off,    // the machine's own key (Ctrl-F9), the close button
    picture,      // the front end's own keys, never the machine's: save a picture,
    full_screen,  // go in or out of full screen
  };
  Kind kind = Kind::key;
  Word code = 0;
  Word condition = 0;
  Byte column = 0, row = 0;
  // The pointer on the lower half of its cell, where the front end knows
  // it (a window, a page): the driver then reports it 4 virtual pixels
  // below the row's top, a half-block painter's pixel; elsewhere its top.
  bool lower = false;

  static Input Key(Word code) { return {Kind::key, code}; }
  static Input Of(Kind kind) { return {kind}; }
  static Input Mouse(Word condition, int column, int row, bool lower = false) {
    return {Kind::mouse, 0, condition, static_cast<Byte>(column), static_cast<Byte>(row), lower};
  }
  friend bool operator==(const Input& a, const Input& b) {
    return a.kind == b.kind && a.code == b.code && a.condition == b.condition && a.column == b.column &&
           a.row == b.row && a.lower == b.lower;
  }
};

// The pointer as a front end follows it, half a cell by half a cell: the
// driver hears of a move (condition bit 0) only where the cell, or its
// half, is not the one it was last told of.
class Pointer {
 public:
  // `buttons`: the driver's bits 1-4 (left down, left up, right down,
  // right up). 0: nothing to tell.
  Word Condition(Word buttons, int column, int row, bool lower = false) {
    bool moved = column != column_ || row != row_ || lower != lower_;
    column_ = column;
    row_ = row;
    lower_ = lower;
    return static_cast<Word>((buttons & 0x1E) | (moved ? 0x01 : 0));
  }

 private:
  int column_ = -1, row_ = -1;
  bool lower_ = false;
};

}  // namespace pc
