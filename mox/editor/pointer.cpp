#include "pointer.h"

#include "pc.h"
#include "tazu.h"

namespace mox {

namespace {

constexpr pc::Word kAllEvents = 0x1F, kMoved = 0x01, kLeftPressed = 0x02;
constexpr pc::Byte kPushDs = 0x1E;  // the handler's first instruction

// Set at interrupt time: the vertical position, in virtual pixels.
volatile pc::Word pressed_at = 0, moved_to = 0;

void PointerEvent(pc::Word condition, pc::Word horizontal, pc::Word vertical) {
  if (condition & kMoved) moved_to = vertical;
  if (condition & kLeftPressed) pressed_at = vertical;
  tazu::MouseEvent(condition, horizontal, vertical);
}

// A row is 8 virtual pixels: its lower half from the fourth on.
bool Lower(pc::Word vertical) { return (vertical & 7) >= 4; }

}  // namespace

void UsePointer() { pc::MouseSetEventHandler(kAllEvents, pc::AddressOfMouseRoutine(&PointerEvent, kPushDs)); }

bool PressedOnLowerHalf() { return Lower(pressed_at); }

bool MovedOnLowerHalf() { return Lower(moved_to); }

}  // namespace mox
