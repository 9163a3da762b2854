#include "detail.h"

#include "tazu.h"
#include "writer.h"

namespace tazu::detail {

void ResetState() {
  VideoSeg = 0;
  SnowCheck = 1;
  MousePresent = 0;
  TimerMark = 0;
  LeftPressColumn = LeftPressRow = 0;
  LeftReleaseColumn = LeftReleaseRow = 0;
  RightPressColumn = RightPressRow = 0;
  RightReleaseColumn = RightReleaseRow = 0;
  LeftPressed = RightPressed = 0;
  LeftReleased = RightReleased = 0;
  MouseMoved = 0;
  MouseColumn = MouseRow = 0;
  SavedBreakVector[0] = 0;
  SavedBreakVector[1] = 0;
}

void HidePointer() {
  if (MousePresent) HideMouse();
}

void ShowPointer() {
  if (MousePresent) ShowMouse();
}

void Writer::Store(pc::Word cell) {
  if (synchronised_) {
    position_ = static_cast<pc::Word>(RetracePoke(position_, cell));
    return;
  }
  pc::PokeWord(segment_, position_, cell);
  position_ = static_cast<pc::Word>(position_ + 2);
}

void Writer::Run(pc::Word cell, pc::Word count) {
  if (synchronised_) {
    for (pc::Word i = 0; i < count; ++i) Store(cell);
    return;
  }
  // REP STOSW: a count of 0 stores nothing.
  pc::FillWords(segment_, position_, cell, count);
  position_ = static_cast<pc::Word>(position_ + 2u * count);
}

Writer BeginWriter(pc::Word offset) {
  auto segment = static_cast<pc::Word>(VideoSegment());
  HidePointer();
  return Writer(segment, SnowCheck != 0, offset);
}

void EndWriter() { ShowPointer(); }

}  // namespace tazu::detail
