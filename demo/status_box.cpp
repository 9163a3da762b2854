// The simulated editor's status box: explained, moved, labelled and shown
// with its three symbol groups.
#include "demo.h"
#include "tazu.h"
#include "texts.h"

namespace demo {

// Paints everything afresh from WorkRect and SymbolGroup, so Move and SymbolGroups show a change
// by altering one of them and calling this again. The fill comes first, then the frame, then the
// texts; the title sits on the frame's top edge and would be overwritten if Box ran later.
void StatusBox() {
  const Colors& c = ColorScheme;
  const unsigned top = WorkRect.top, left = WorkRect.left;
  tazu::Cls(c.PanelColor, WorkRect.top, WorkRect.left, WorkRect.bottom, WorkRect.right);
  tazu::Box(c.PanelColor, 0, WorkRect.top, WorkRect.left, WorkRect.bottom, WorkRect.right);
  tazu::WriteScreen(c.HighlightColor, top + 1, left + 2, CursorText);
  tazu::WriteScreen(c.HighlightColor, top + 1, left + 16, MouseText);
  tazu::WriteScreen(c.HighlightColor, top + 1, left + 32, KeysText);
  tazu::WriteScreen(c.BackColor, top + 2, left + 4, Letters);
  tazu::WriteScreen(c.BackColor, top + 3, left + 4, SymbolGroup);
  tazu::WriteScreen(c.BarColor, top, left + 24, StatusTitle);
  tazu::WriteScreen(c.HighlightColor, top + 1, left + 29, ArrowIcon);
  tazu::WriteScreen(c.HighlightColor, top + 3, left + 2, SelectionIcon);
  tazu::WriteScreen(c.HighlightColor, top + 2, left + 57, MarkBlockIcon);
}

namespace {

void Explain() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.BackColor, 0, 0, 24, 79);
  tazu::DrawWindow(c.TextColor, 1, 13, 34, 18, 64, 0, 0, 0);
  tazu::WriteScreen(c.TextColor, 14, 36, StatusBoxText);
  // The window's left side is column 34, so four cells from column 30 reach it; rows 15 to 19 end
  // just above the box, whose top is row 20 until Move runs.
  tazu::WriteScreen(c.BackColor, 15, 30, PointerLine);
  StatusBox();
  tazu::WaitKey();

  tazu::DrawWindow(c.TextColor, 1, 9, 21, 15, 57, 0, 0, 0);
  tazu::WriteScreen(c.TextColor, 10, 23, MoveBoxText);
  tazu::WaitKey();
}

// Sixteen frames: nine steps up and right, seven straight up, to
// (4, 9, 8, 68).
void Move() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.BackColor, 0, 0, 24, 79);
  for (int step = 0; step < 9; ++step) {
    StatusBox();
    tazu::Delay(10);
    // Without this wipe the old frame would leave a trail beside the shifted one.
    tazu::Cls(c.BackColor, 0, 0, 24, 79);
    ++WorkRect.left, ++WorkRect.right, --WorkRect.top, --WorkRect.bottom;
  }
  for (int step = 0; step < 7; ++step) {
    StatusBox();
    tazu::Delay(10);
    tazu::Cls(c.BackColor, 0, 0, 24, 79);
    --WorkRect.top, --WorkRect.bottom;
  }
  // The loop ends on a wiped screen, so the box needs one last drawing at its final place.
  StatusBox();
}

// These fixed positions fit only the box as Move leaves it: the selection label's mark falls in
// column 4 + 7 = 11, under the icon at 9 + 2.
void Label() {
  const Colors& c = ColorScheme;
  tazu::WriteScreen(c.BackColor, 1, 13, CursorLabel);
  tazu::WriteScreen(c.BackColor, 1, 53, MenuLabel);
  tazu::WriteScreen(c.BackColor, 9, 4, SelectionLabel);
  tazu::WriteScreen(c.BackColor, 9, 58, MarkBlockLabel);
  tazu::Delay(400);
}

void SymbolGroups() {
  const Colors& c = ColorScheme;
  tazu::DrawWindow(c.TextColor, 1, 14, 8, 20, 73, 0, 0, 0);
  tazu::WriteScreen(c.TextColor, 15, 10, SymbolsText);
  tazu::WaitKey();

  tazu::WriteScreen(c.TextColor, 8, 32, GroupICaption);
  tazu::Sound(800, 10);
  tazu::Delay(200);
  SymbolGroup = SymbolsII;
  // The redraw shows the new group and also repaints row 8, the bottom edge, so the caption must
  // follow it.
  StatusBox();
  tazu::WriteScreen(c.TextColor, 8, 32, GroupIICaption);
  tazu::Sound(800, 10);
  tazu::Delay(400);
  SymbolGroup = SymbolsIII;
  StatusBox();
  tazu::WriteScreen(c.TextColor, 8, 32, GroupIIICaption);
  tazu::Sound(800, 10);
  tazu::Delay(400);
}

}  // namespace

// Label relies on the position Move leaves in WorkRect, so the order matters.
void StatusBoxScenes() {
  Explain();
  Move();
  Label();
  SymbolGroups();
}

}  // namespace demo
