// The block operations on a marked block of the screen: marking it, the
// twelve box types, its colours, a shadow, moving and copying it.
#include "demo.h"
#include "tazu.h"
#include "texts.h"

namespace demo {

namespace {

void ClsWork(unsigned attribute) {
  tazu::Cls(attribute, WorkRect.top, WorkRect.left, WorkRect.bottom, WorkRect.right);
}

// A window of box type 0 at WorkRect, drawn at once.
void WorkWindow(unsigned attribute) {
  tazu::DrawWindow(attribute, 0, WorkRect.top, WorkRect.left, WorkRect.bottom, WorkRect.right, 0, 0, 0);
}

void Mark() {
  const Colors& c = ColorScheme;
  const unsigned marking = c.BackColor ^ 0xFFu;
  tazu::Cls(c.BackColor, 0, 0, 24, 79);
  tazu::WriteScreen(c.NoteColor, 14, 9, MarkingCaption);
  WorkRect = {4, 46, 4, 46};
  while (WorkRect.bottom < 11) {
    ClsWork(marking);
    tazu::Delay(30);
    WorkRect.bottom += 1;
    WorkRect.right += 4;
  }
  ClsWork(marking);
  tazu::Cls(c.BackColor, 14, 0, 16, 78);
  tazu::WriteScreen(c.NoteColor, 16, 9, BoxTypesCaption);
  tazu::Delay(200);
}

void BoxTypes() {
  const Colors& c = ColorScheme;
  ClsWork(c.BackColor);
  for (unsigned type = 0; type < 12; ++type) {
    tazu::Box(c.NoteColor, type, WorkRect.top, WorkRect.left, WorkRect.bottom, WorkRect.right);
    tazu::Delay(30);
  }
}

void ChangeColor() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.BackColor, 0, 0, 24, 79);
  tazu::Box(c.NoteColor, 0, WorkRect.top, WorkRect.left, WorkRect.bottom, WorkRect.right);
  tazu::WriteScreen(c.NoteColor, 14, 9, ColorCaption);
  if (tazu::VideoSegment() == 0xB800) {
    // Every foreground 0-7 on every background 0-7, the background
    // changing fastest.
    unsigned a = 0x00;
    for (int foreground = 0; foreground < 8; ++foreground) {
      for (int background = 0; background < 8; ++background) {
        WorkWindow(a);
        tazu::Delay(8);
        a += 0x10;
      }
      a -= 0x7F;
    }
  } else {
    WorkWindow(c.BackColor);
    tazu::Delay(200);
    WorkWindow(c.AccentColor);
    tazu::Delay(200);
    WorkWindow(c.NoteColor);
    tazu::Delay(200);
  }
}

void DrawShadow() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.BackColor, 0, 0, 24, 79);
  WorkWindow(c.TextColor);
  tazu::WriteScreen(c.NoteColor, 16, 9, ShadowCaption);
  tazu::Shadow(0, WorkRect.top, WorkRect.left, WorkRect.bottom, WorkRect.right);
  tazu::Delay(200);
}

// The block hops between its place and one two rows lower and a column
// left, travelling two columns left a pass.
void Move() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.BackColor, 0, 0, 24, 79);
  WorkWindow(c.TextColor);
  tazu::WriteScreen(c.NoteColor, 18, 9, MovingCaption);
  for (int pass = 0; pass < 14; ++pass) {
    const unsigned t = WorkRect.top, l = WorkRect.left, b = WorkRect.bottom, r = WorkRect.right;
    tazu::DrawWindow(c.TextColor, 0, t, l, b, r, 0, 0, 0);
    tazu::Delay(10);
    tazu::Cls(c.BackColor, t, l, b, r);
    tazu::DrawWindow(c.TextColor, 0, t + 2, l - 1, b + 2, r - 1, 0, 0, 0);
    tazu::Delay(10);
    tazu::Cls(c.BackColor, t + 2, l - 1, b + 2, r - 1);
    WorkRect.left -= 2;
    WorkRect.right -= 2;
  }
}

// The copy slides away from the block a row down and two columns right a
// pass; the block is redrawn first, since wiping a copy wipes it too.
void Copy() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.BackColor, 0, 0, 24, 79);
  WorkWindow(c.TextColor);
  tazu::WriteScreen(c.NoteColor, 16, 9, CopyingCaption);
  const unsigned t = WorkRect.top, l = WorkRect.left, b = WorkRect.bottom, r = WorkRect.right;
  for (unsigned k = 0; k <= 8; ++k) {
    tazu::DrawWindow(c.TextColor, 0, t, l, b, r, 0, 0, 0);
    tazu::DrawWindow(c.TextColor, 0, t + k, l + 2 * k, b + k, r + 2 * k, 0, 0, 0);
    tazu::Delay(50);
    tazu::Cls(c.BackColor, t + k, l + 2 * k, b + k, r + 2 * k);
  }
  tazu::DrawWindow(c.TextColor, 0, t, l, b, r, 0, 0, 0);
  tazu::DrawWindow(c.TextColor, 0, t + 9, l + 18, b + 9, r + 18, 0, 0, 0);
  tazu::Delay(200);
}

}  // namespace

void BlockScenes() {
  Mark();
  BoxTypes();
  ChangeColor();
  DrawShadow();
  Move();
  Copy();
}

}  // namespace demo
