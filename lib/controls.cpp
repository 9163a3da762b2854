/*
 * Follows the mouse through globals, looks for keys, rations the refusal tone and copies screen
 * cells out and back. A Pointer reports nothing until Begin has found a driver. KeyReadyOrInput
 * re-arms a Refusal once a peek finds no key. Recolouring and restoring both write from the last
 * Save.
 */
#include "controls.h"

#include <string>

#include "tazu.h"
#include "writer.h"

namespace tazu::detail {

void Pointer::Begin() {
  on_ = MouseInstalled() != 0;
  if (!on_) return;
  SetMouseHandler();
  ShowMouse();
  LeftReleased = 0;
  RightReleased = 0;
  // Starting from the current cell keeps Moved false until the pointer leaves it.
  row_ = MouseRow;
  column_ = MouseColumn;
}

bool Pointer::Moved(unsigned* row, unsigned* column) {
  if (!on_ || (MouseRow == row_ && MouseColumn == column_)) return false;
  *row = row_ = MouseRow;
  *column = column_ = MouseColumn;
  return true;
}

bool Pointer::LeftClick(unsigned* row, unsigned* column) {
  if (!on_ || !LeftReleased) return false;
  // Cleared before the position is read, so a release arriving in between stays flagged for the
  // next look.
  LeftReleased = 0;
  *row = LeftReleaseRow;
  *column = LeftReleaseColumn;
  return true;
}

bool Pointer::RightClick() {
  if (!on_ || !RightReleased) return false;
  RightReleased = 0;
  return true;
}

bool KeyReadyOrInput(Refusal& refusal) {
  pc::Word code = 0, made = 0;
  bool found = pc::BiosPeekKeyFor(0, &code, &made);
  if (found && made > 1) refusal.NoKeyWaiting();  // looks before it found none
  if (found && code != 0) return true;
  if (found) pc::BiosReadKey();  // Ctrl-Break's 0000h, taken away as KeyReady takes it
  return false;
}

void Refusal::Sound() {
  if (shared_) return;
  tazu::Sound(880, 6);
  shared_ = true;
}

void NoArray(const char* routine, unsigned count, const char* elements) {
  const std::string message = std::string(routine) + " was given " + std::to_string(count) + " " + elements +
                              " and no array of them (a null pointer)";
  pc::EndForMisuse(message.c_str());
}

void SavedCells::Save(unsigned row, unsigned left, unsigned count) {
  auto segment = static_cast<pc::Word>(VideoSegment());
  at_ = CellOffset(row, left);
  // A longer count is cut to the array's size: of 300 cells, the first 256 are kept.
  count_ = count < cells_.size() ? count : static_cast<unsigned>(cells_.size());
  // A driver's text pointer is drawn into the Cell under it: hidden meanwhile.
  HidePointer();
  for (unsigned i = 0; i < count_; ++i) cells_[i] = pc::PeekWord(segment, static_cast<pc::Word>(at_ + 2 * i));
  ShowPointer();
}

void SavedCells::Store(bool recolour, unsigned attribute) const {
  Writer out = BeginWriter(at_);
  // The saved words stay unchanged, so Restore still brings back the original attributes after
  // several Recolour calls.
  for (unsigned i = 0; i < count_; ++i) out.Store(recolour ? MakeCell(cells_[i], attribute) : cells_[i]);
  EndWriter(out);
}

}  // namespace tazu::detail
