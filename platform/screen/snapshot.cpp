/*
 * Copies the machine's visible screen state into a plain value that can be compared or printed,
 * and skips the copy while the machine's screen version stands still.
 */
#include "screen/snapshot.h"

#include <cstring>

#include "machine/machine.h"
#include "screen/cp437.h"

namespace pc {

void ScreenSnapshot::Take(const Machine& machine) {
  mode = machine.VideoMode();
  cursor_shape = machine.CursorShape();
  cursor_row = machine.CursorRow();
  cursor_column = machine.CursorColumn();
  blink = machine.Blink();
  std::memcpy(cells.data(), machine.ShownPage(), cells.size());
}

bool ScreenSnapshot::SameFrame(const ScreenSnapshot& other) const {
  return mode == other.mode && SameCursor(other) && blink == other.blink && cells == other.cells;
}

bool ScreenSnapshot::SameCursor(const ScreenSnapshot& other) const {
  return cursor_shape == other.cursor_shape && cursor_row == other.cursor_row &&
         cursor_column == other.cursor_column;
}

std::string ScreenSnapshot::Text() const {
  std::string text;
  for (int row = 0; row < 25; ++row) {
    // The length in bytes up to the last nonblank character, not a column, since a character may
    // take three bytes. An all-blank row is cut back to a bare newline.
    std::size_t kept = text.size();
    for (int column = 0; column < 80; ++column) {
      Byte c = cells[static_cast<std::size_t>(row * 160 + column * 2)];
      text += Cp437ToUtf8(c);
      if (c != 0x20 && c != 0x00) kept = text.size();
    }
    text.resize(kept);
    text += '\n';
  }
  return text;
}

bool ScreenWatch::Update(const Machine& machine) {
  // version_ starts with all bits set, so a machine counting up from a low number gets its first
  // snapshot at once.
  if (machine.ScreenVersion() == version_) return false;
  version_ = machine.ScreenVersion();
  screen_.Take(machine);
  return true;
}

}  // namespace pc
