// Keyboard input and the prompt wait.
#include "pc.h"
#include "tazu.h"

namespace tazu {

unsigned GetKey() { return pc::BiosReadKey(); }

unsigned KeyReady() {
  pc::Word code = 0;
  if (!pc::BiosPeekKey(&code)) return 0;
  // The BIOS leaves 0000h for Ctrl-Break; it is no key.
  if (code == 0) {
    pc::BiosReadKey();
    return 0;
  }
  return code;
}

void ClearKeyboard() {
  for (;;) {
    if (KeyReady() != 0) GetKey();
    if (KeyReady() == 0) return;
  }
}

unsigned WaitKey() {
  unsigned result = 0;
  LeftPressed = 0;
  ClearKeyboard();
  while (KeyReady() == 0 && LeftPressed == 0) {
  }
  if (KeyReady() != 0) result = GetKey();
  LeftPressed = 0;
  return result;
}

}  // namespace tazu
