// A program on the TAZU library: a framed greeting that waits for a key.
#include "tazu.h"

using namespace tazu;

static int Hello(int, char**) {
  BreakOff();
  SetTextMode();
  CursorOff();
  Cls(0x17, 0, 0, 24, 79);
  DrawWindow(0x1E, 0, 8, 20, 14, 59, 1, 1, 1);
  WriteScreen(0x1F, 10, 24, "Hello from TAZU!\n\nPress a key...");
  unsigned key = WaitKey();
  Sound(800, 10);
  Cls(0x07, 0, 0, 24, 79);
  CursorOn();
  return key == 0x011B ? 1 : 0;  // Esc: status 1
}

int main(int argc, char** argv) { return RunProgram(argc, argv, Hello); }
