// The introduction: the screen generator's window with its "<KEY>" hint,
// then the editor's empty starting screen.
#include "demo.h"
#include "tazu.h"
#include "texts.h"

namespace demo {

void Introduction() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.TextColor, 0, 0, 24, 79);
  tazu::DrawWindow(c.TextColor, 0, 8, 13, 15, 65, 1, 0, 1);
  tazu::WriteScreen(c.TextColor, 9, 15, GeneratorText);

  // A number of keyboard checks, not a time: the count goes on from where
  // the title wait left it.
  for (;;) {
    WaitCount = static_cast<std::uint16_t>(WaitCount + 1);
    if (tazu::KeyReady() != 0) break;
    if (WaitCount >= 65000) break;
  }
  if (tazu::KeyReady() == 0) {
    tazu::Sound(800, 10);
    tazu::Box(c.HighlightColor, 1, 18, 17, 21, 62);
    tazu::WriteScreen(c.HighlightColor, 19, 19, HintText);
  }
  tazu::GetKey();

  tazu::Cls(c.TextColor, 0, 0, 24, 79);
  tazu::Box(c.TextColor, 1, 5, 18, 10, 61);
  tazu::WriteScreen(c.TextColor, 6, 20, EmptyScreenText);
  tazu::WaitKey();
}

}  // namespace demo
