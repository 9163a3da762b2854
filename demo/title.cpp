// The title screen: the logo and the title line, for about three seconds
// or until a key.
#include "demo.h"
#include "logo.h"
#include "tazu.h"
#include "texts.h"

namespace demo {

namespace {

// Sums the stopwatch's readings, marking it again after each one, until
// 300 hundredths have passed or a key or the left button ends the wait.
void TitleWait() {
  tazu::Timer(0);
  WaitCount = 0;
  bool done = false;
  for (;;) {
    WaitCount = static_cast<std::uint16_t>(WaitCount + tazu::Timer(1));
    if (WaitCount >= 300)
      done = true;
    else
      tazu::Timer(0);
    if (done) return;
    if (tazu::KeyReady() != 0) return;
    if (tazu::LeftPressed != 0) return;
  }
}

}  // namespace

void TitleScreen() {
  const Colors& c = ColorScheme;
  tazu::Cls(c.TextColor, 0, 0, 24, 79);
  tazu::WriteScreen(c.TextColor, 2, 18, LogoTop);
  tazu::WriteScreen(c.TextColor, 9, 18, LogoBottom);
  tazu::WriteScreen(c.TextColor, 24, 8, TitleLine);
  TitleWait();
  tazu::ClearKeyboard();
}

}  // namespace demo
