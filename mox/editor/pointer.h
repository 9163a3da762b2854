// MOX's own mouse handler: it passes every event on to the library's
// (MouseEvent), which keeps the cells, and keeps besides which half of its
// cell the pointer was on, where the front end tells it (a window, a
// page): the pixel a half-block painter paints. The library's menus and
// forms put the library's handler back; UsePointer puts this one in again.
#pragma once

namespace mox {

// In place of the library's handler, for every event; once a driver is found.
void UsePointer();

// On the lower half of its cell, at the latest press and at the latest move.
bool PressedOnLowerHalf();
bool MovedOnLowerHalf();

}  // namespace mox
