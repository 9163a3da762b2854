// Mouse driver detection and the event handler.
#include "entry.h"
#include "pc.h"
#include "tazu.h"

namespace tazu {

// These are volatile because the handler changes them at interrupt time: a loop that polls one
// must read it afresh each time.
volatile std::uint16_t LeftPressColumn = 0, LeftPressRow = 0;
volatile std::uint16_t LeftReleaseColumn = 0, LeftReleaseRow = 0;
volatile std::uint16_t RightPressColumn = 0, RightPressRow = 0;
volatile std::uint16_t RightReleaseColumn = 0, RightReleaseRow = 0;
volatile std::uint16_t LeftPressed = 0, RightPressed = 0;
volatile std::uint16_t LeftReleased = 0, RightReleased = 0;
volatile std::uint16_t MouseMoved = 0;
volatile std::uint16_t MouseColumn = 0, MouseRow = 0;

namespace {

constexpr pc::Byte kIret = 0xCF;
constexpr pc::Byte kPushDs = 0x1E;  // the handler's first instruction
// Bits 0 to 4, the five conditions MouseEvent tests.
constexpr pc::Word kAllEvents = 0x1F;

// The driver's far call lands here.
void MouseEntry(pc::Word condition, pc::Word horizontal, pc::Word vertical) {
  MouseEvent(condition, horizontal, vertical);
}

}  // namespace

unsigned MouseInstalled() {
  return detail::Entry([]() -> unsigned {
    // The null test comes first, so no byte is read through a null vector.
    pc::FarPtr vector = pc::DosGetVector(0x33);
    // A null vector or a bare IRET: no driver behind it.
    if (vector != pc::FarPtr{0, 0} && pc::PeekByte(vector) != kIret) MousePresent = 1;
    // Nothing here sets it back to 0, so an earlier find still counts.
    return MousePresent;
  });
}

void SetMouseHandler() {
  detail::Entry(
      [] { pc::MouseSetEventHandler(kAllEvents, pc::AddressOfMouseRoutine(&MouseEntry, kPushDs)); });
}

void ClearMouseHandler() {
  detail::Entry([] { pc::MouseSetEventHandler(0, pc::FarPtr{}); });
}

// No platform call: a run cannot end in it.
void MouseEvent(unsigned condition, unsigned horizontal, unsigned vertical) {
  // Cut to 16 bits before the division by 8: 65616 becomes 80, which is column 10.
  auto column = static_cast<std::uint16_t>(static_cast<std::uint16_t>(horizontal) >> 3);
  auto row = static_cast<std::uint16_t>(static_cast<std::uint16_t>(vertical) >> 3);
  if (condition & 0x01) {
    MouseMoved = 1;
    MouseColumn = column;
    MouseRow = row;
  } else {
    // An event without movement clears the flag but keeps the last MouseColumn and MouseRow.
    MouseMoved = 0;
  }
  if (condition & 0x02) {
    LeftPressed = 1;
    LeftReleased = 0;
    LeftPressColumn = column;
    LeftPressRow = row;
  }
  // Tested after the press: condition 06h stores both positions and ends with LeftReleased 1 and
  // LeftPressed 0.
  if (condition & 0x04) {
    LeftReleased = 1;
    LeftPressed = 0;
    LeftReleaseColumn = column;
    LeftReleaseRow = row;
  }
  // Separate tests, not a chain of else branches, let one event report both buttons: 0Ah records a
  // left and a right press.
  if (condition & 0x08) {
    RightPressed = 1;
    RightReleased = 0;
    RightPressColumn = column;
    RightPressRow = row;
  }
  if (condition & 0x10) {
    RightReleased = 1;
    RightPressed = 0;
    RightReleaseColumn = column;
    RightReleaseRow = row;
  }
}

}  // namespace tazu
