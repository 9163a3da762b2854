// Keyboard input and the prompt wait.
#include "entry.h"
#include "pc.h"
#include "tazu.h"

namespace tazu {

unsigned GetKey() {
  return detail::Entry([] { return pc::BiosReadKey(); });
}

unsigned KeyReady() {
  return detail::Entry([]() -> unsigned {
    pc::Word code = 0;
    if (!pc::BiosPeekKey(&code)) return 0;
    // The BIOS leaves 0000h for Ctrl-Break; it is no key.
    if (code == 0) {
      pc::BiosReadKey();
      return 0;
    }
    return code;
  });
}

void ClearKeyboard() {
  detail::Entry([] {
    for (;;) {
      if (KeyReady() != 0) GetKey();
      if (KeyReady() == 0) return;
    }
  });
}

unsigned WaitKey() {
  return detail::Entry([] {
    unsigned result = 0;
    LeftPressed = 0;
    ClearKeyboard();
    // KeyReady until a key or the left button, its peeks made as one call.
    for (;;) {
      pc::Word code = 0;
      if (!pc::BiosPeekKeyUntil(&LeftPressed, &code)) break;  // the button, no key
      if (code != 0) break;
      pc::BiosReadKey();  // Ctrl-Break's 0000h, taken away as KeyReady takes it
      if (LeftPressed != 0) break;
    }
    if (KeyReady() != 0) result = GetKey();
    LeftPressed = 0;
    return result;
  });
}

}  // namespace tazu
