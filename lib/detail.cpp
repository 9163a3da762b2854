// The library's state back to its value at program load, for every run
// of the entry routine in one process (the tests', the fuzz target's).
#include "detail.h"

#include "tazu.h"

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

}  // namespace tazu::detail
