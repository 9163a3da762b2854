/* A menu and a card on the TAZU library, in C, their screens designed in
   MOX: a program to start from.

   menu.bin and card.bin beside this file are the screens, menu.mox and
   card.mox their menu and form (README.md says how they were made). The
   build turns each into code with `mox convert`: menu.c and menu.h, card.c
   and card.h, whose DrawMenu, RunMenu, DrawCard and RunCard this program
   calls, and whose headers say what RunMenu and RunCard answer. Change a
   design in MOX (`mox menu.bin`) and build again.

   Run it in this terminal, or headless with a key script:
     mox-screens --headless --keys "1=f,1.5=A,1.6=d,1.7=a,2=F10,3=s" --until 4 --print */
#include <stdio.h>

#include "card.h"
#include "menu.h"
#include "tazu.h"

/* The card as it was filled in, on the menu's status line, until a key. */
static void ShowCard(void) {
  char line[80];
  snprintf(line, sizeof line, "%s, %s years old, of %s. A key goes back.",
           CardField1[0] ? CardField1 : "Nobody", CardField2[0] ? CardField2 : "some",
           CardField3[0] ? CardField3 : "nowhere");
  WriteChar(0x70, 24, 0, 80, ' ');
  WriteScreen(0x70, 24, 1, line);
  WaitKey();
}

static int Screens(int argc, char **argv) {
  (void)argc;
  (void)argv;
  SetTextMode();
  CursorOff();
  for (;;) {
    switch (RunMenu()) {
      case 1: /* Fill in a card */
        RunCard();
        break;
      case 2: /* Show the card */
        ShowCard();
        break;
      default: /* Quit, or 0: Esc */
        return 0;
    }
  }
}

int main(int argc, char **argv) { return RunProgram(argc, argv, Screens); }
