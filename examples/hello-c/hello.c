/* A program on the TAZU library, in C: a framed greeting that waits for a
   key. RunProgram runs it on the PC: in this terminal, or headless with
   --headless (hello-c --help lists the machine's options). */
#include "tazu.h"

static int Hello(int argc, char** argv) {
  unsigned key;
  (void)argc;
  (void)argv;
  BreakOff();
  SetTextMode();
  CursorOff();
  Cls(0x17, 0, 0, 24, 79);
  DrawWindow(0x1E, 0, 8, 20, 14, 59, 1, 1, 1);
  WriteScreen(0x1F, 10, 24, "Hello from TAZU, in C!\n\nPress a key...");
  key = WaitKey();
  Sound(800, 10);
  Cls(0x07, 0, 0, 24, 79);
  CursorOn();
  return key == 0x011B ? 1 : 0; /* Esc: status 1 */
}

int main(int argc, char** argv) { return RunProgram(argc, argv, Hello); }
