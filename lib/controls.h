// What the menu and the form share: the mouse followed without a prompt
// wait, the wait for a key or the mouse, a beep, and Cells read back to be
// put back.
#pragma once

#include <array>
#include <cstdint>

#include "pc.h"

namespace tazu::detail {

// The mouse as a menu or a form follows it. Begin installs the library's
// handler and shows the pointer where there is a driver, and forgets the
// releases that came before; the looks after it report what happened since.
class Pointer {
 public:
  void Begin();
  // The pointer moved to another Cell: true, and where.
  bool Moved(unsigned* row, unsigned* column);
  // The left or right button was released: true, and where (left only).
  bool LeftClick(unsigned* row, unsigned* column);
  bool RightClick();

 private:
  bool on_ = false;
  std::uint16_t row_ = 0, column_ = 0;
};

// A key or an action that has no meaning here: a short beep, one for the
// keys already waiting when it sounds (a paste, typed ahead), which are
// refused with no tone of their own. A look at the keyboard that finds no
// key waiting ends the share, so the next key typed beeps again.
class Refusal {
 public:
  void Sound();
  void NoKeyWaiting() { shared_ = false; }

 private:
  bool shared_ = false;
};

// KeyReady until a key waits (true) or the mouse handler (or another
// routine at interrupt time) has run (false): the same peeks, made as one
// call, so that the machine need not wake for each. A look among them that
// found no key ends the refusal's share.
bool KeyReadyOrInput(Refusal& refusal);

// A routine given a count of elements and no array of them: the run ends
// with status 2 and one line saying so.
[[noreturn]] void NoArray(const char* routine, unsigned count, const char* elements);

// The Cells of part of a row, up to 256, read back so they can be put
// back. Nothing to destroy: a C program's end may jump over it.
class SavedCells {
 public:
  void Save(unsigned row, unsigned left, unsigned count);
  // The same characters in one attribute.
  void Recolour(unsigned attribute) const { Store(true, attribute); }
  void Restore() const { Store(false, 0); }
  bool empty() const { return count_ == 0; }

 private:
  void Store(bool recolour, unsigned attribute) const;
  pc::Word at_ = 0;
  unsigned count_ = 0;
  std::array<pc::Word, 256> cells_;
};

}  // namespace tazu::detail
