/* A program written in C, for the tests of RunProgram. It is built as a C
   compiler may build it, without unwind tables, so a run that ends inside a
   routine cannot reach RunProgram by unwinding through its frames. It also
   shows that tazu.h is C: it is compiled as C99 to C23, pedantic. */
#include <string.h>

#include "tazu.h"

/* How far the program got: each scene counts its steps. */
int scene_steps = 0;

static void Step(void) { scene_steps += 1; }

/* Takes a tenth of a second over each look at the field. */
static int SlowCheck(const char* text) {
  WriteScreen(0x4F, 24, 0, "checking...");
  Delay(10);
  Step();
  return text[0] != 0;
}

static int Scene(int argc, char** argv) {
  const char* name = argc > 1 ? argv[1] : "";
  if (strcmp(name, "window") == 0) {
    /* Exploding windows, for ever: the run ends inside Delay, inside
       DrawWindow, two routines deep. */
    SetTextMode();
    CursorOff();
    for (;;) {
      DrawWindow(0x1E, 0, 0, 0, 24, 79, 1, 1, 1);
      Step();
    }
  }
  if (strcmp(name, "wait") == 0) {
    /* A prompt that only a key, or the end of the run, answers. */
    BreakOff();
    Cls(0x17, 0, 0, 24, 79);
    WriteScreen(0x1F, 12, 30, "Press a key...");
    Step();
    if (WaitKey() == 0) return 9;
    Step();
    return 5;
  }
  if (strcmp(name, "beeps") == 0) {
    /* No break-key suppression: Ctrl-C ends the program, as DOS does. */
    for (;;) {
      Sound(800, 10);
      Step();
    }
  }
  if (strcmp(name, "form") == 0) {
    /* A field whose Check takes its time, in library routines: the run
       ends inside Delay, called back from inside Fields. */
    static char code[6];
    static struct InputFields form[] = {{8, 20, "Code:", 8, 27, code, 5, FieldNumber, 0, SlowCheck}};
    Step();
    if (Fields(0x1F, 0x30, 1, form, KeyEnter, 0) == KeyEnter) Step();
    return 7;
  }
  if (strcmp(name, "nullmenu") == 0 || strcmp(name, "nullform") == 0) {
    /* A count and no array: the run ends in the routine, status 2. */
    Step();
    if (name[4] == 'm')
      MouseMenu(0x1F, 0x70, 0x1E, 3, 0, 30, 50, 5, 7);
    else
      Fields(0x1F, 0x30, 2, 0, KeyF10, 0);
    Step();
    return 0;
  }
  return 1;
}

int RunScene(int argc, char** argv) { return RunProgram(argc, argv, Scene); }
