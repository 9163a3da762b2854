/* A menu on the TAZU library, in C: a program to start from.

   A desktop with a title bar and a status line, and a menu in an exploding
   window, on MouseMenu: the arrow keys, Home and End, an item's letter,
   Enter and Esc drive it, and so does the mouse (run it with --mouse): a
   click on an item chooses it. Its items show the twelve box types, open
   windows with shadows and sound, fill in a form on Fields and play a
   scale on the speaker. Keys typed ahead are kept: "ft" chooses the form
   and types a t in its first field.

   Run it in this terminal, or headless with a key script and a trace:
     menu-c --headless --keys "1=Down,2=Enter" --until 3 --print */
#include <stdio.h>
#include <string.h>

#include "tazu.h"

/* Attributes: colour, or their monochrome equivalents on mode 7. */
static struct {
  unsigned desk, bar, window, item, chosen, key, field, flash;
} Colors = {0x19, 0x70, 0x1F, 0x1F, 0x70, 0x1E, 0x30, 0x4E};

static void UseMonochrome(void) {
  Colors.desk = 0x07;
  Colors.bar = 0x70;
  Colors.window = 0x0F;
  Colors.item = 0x07;
  Colors.chosen = 0x70;
  Colors.key = 0x0F;
  Colors.field = 0x70;
  Colors.flash = 0x0F;
}

/* ---- the desktop: title bar, background and status line ---------------- */

static void StatusLine(unsigned attribute, const char* text) {
  WriteChar(attribute, 24, 0, 80, ' ');
  WriteScreen(attribute, 24, 1, text);
}

/* A message in the status line that stays long enough to read; the next
   status line replaces it. */
static void Flash(const char* text) {
  StatusLine(Colors.flash, text);
  Sound(1000, 4);
  Delay(150);
}

static void Desktop(void) {
  unsigned row;
  WriteChar(Colors.bar, 0, 0, 80, ' ');
  WriteScreen(Colors.bar, 0, 2, "TAZU menu example");
  WriteScreen(Colors.bar, 0, 60, "Esc leaves");
  for (row = 1; row < 24; ++row) WriteChar(Colors.desk, row, 0, 80, 0xB1);
}

/* ---- the menu ---------------------------------------------------------- */

#define MENU_TOP 7
#define MENU_LEFT 30
#define MENU_WIDTH 20

/* Each item a row apart, its letter the first of its name. */
static const struct MenuOpt Items[] = {
    {MENU_TOP + 2, MENU_LEFT + 4, "Boxes", 'B'}, {MENU_TOP + 3, MENU_LEFT + 4, "Windows", 'W'},
    {MENU_TOP + 4, MENU_LEFT + 4, "Form", 'F'},  {MENU_TOP + 5, MENU_LEFT + 4, "Tone", 'T'},
    {MENU_TOP + 6, MENU_LEFT + 4, "Quit", 'Q'},
};
enum { ITEMS = sizeof Items / sizeof Items[0], BOXES = 1, WINDOWS, FORM, TONE, QUIT };

/* The window and its items; then the user's choice, 0 for Esc. */
static int Menu(unsigned explode) {
  DrawWindow(Colors.window, 0, MENU_TOP, MENU_LEFT, MENU_TOP + ITEMS + 3, MENU_LEFT + MENU_WIDTH, explode,
             explode, 1);
  WriteScreen(Colors.window, MENU_TOP, MENU_LEFT + 7, " Menu ");
  StatusLine(Colors.bar, "A letter or the arrows and Enter choose; Esc leaves");
  return MouseMenu(Colors.item, Colors.chosen, Colors.key, ITEMS, Items, MENU_LEFT + 2,
                   MENU_LEFT + MENU_WIDTH - 2, MENU_TOP + 2, MENU_TOP + 1 + ITEMS);
}

/* ---- what the items do -------------------------------------------------- */

static void ShowBoxes(void) {
  unsigned type;
  DrawWindow(Colors.window, 1, 2, 4, 21, 75, 1, 0, 1);
  WriteScreen(Colors.window, 2, 30, " The twelve box types ");
  for (type = 0; type < 12; ++type) {
    unsigned top = 4 + type / 4 * 5, left = 8 + type % 4 * 17;
    char caption[16];
    sprintf(caption, "type %u", type);
    Box(Colors.window, type, top, left, top + 3, left + 12);
    WriteScreen(Colors.window, top + 1, left + 3, caption);
  }
  StatusLine(Colors.bar, "Press a key or click to go back");
  WaitKey();
}

static void ShowWindows(void) {
  DrawWindow(0x2F, 0, 4, 6, 12, 40, 1, 1, 1);
  WriteScreen(0x2F, 6, 9, "An exploding window\nwith a rising tone\nand a shadow.");
  DrawWindow(0x4F, 3, 9, 30, 17, 66, 1, 1, 1);
  WriteScreen(0x4F, 11, 33, "Each window grows from its\ncentre, four columns a side\nat a time.");
  DrawWindow(0x5F, 1, 14, 12, 20, 50, 0, 0, 0);
  Shadow(0x08, 14, 12, 20, 50);
  WriteScreen(0x5F, 16, 15, "This one appears at once,\nwith a solid shadow.");
  StatusLine(Colors.bar, "Press a key or click to go back");
  WaitKey();
}

/* ---- the form ----------------------------------------------------------- */

#define FORM_TOP 7
#define FORM_LEFT 12

static char Name[31], Phone[16], City[41];

/* A name, please: the cursor stays in the field until it has one. */
static int NotEmpty(const char* text) { return text[0] != 0; }

static struct InputFields Form[] = {
    {FORM_TOP + 2, FORM_LEFT + 3, "Name:", FORM_TOP + 2, FORM_LEFT + 12, Name, 30, FieldLetter,
     "Your name: letters, blanks, ' - and .", NotEmpty},
    {FORM_TOP + 4, FORM_LEFT + 3, "Phone:", FORM_TOP + 4, FORM_LEFT + 12, Phone, 15, FieldNumber,
     "Digits only", 0},
    {FORM_TOP + 6, FORM_LEFT + 3, "City:", FORM_TOP + 6, FORM_LEFT + 12, City, 40, FieldAny,
     "Anything at all; paste it if you like", 0},
};

static void FillInForm(void) {
  char message[80];
  DrawWindow(Colors.window, 0, FORM_TOP, FORM_LEFT, FORM_TOP + 10, FORM_LEFT + 56, 1, 0, 1);
  WriteScreen(Colors.window, FORM_TOP, FORM_LEFT + 24, " A form ");
  WriteScreen(Colors.window, FORM_TOP + 8, FORM_LEFT + 3, "Tab or Enter: next field  F10: done  Esc: give up");
  if (Fields(Colors.window, Colors.field, sizeof Form / sizeof Form[0], Form, KeyF10, 0) == KeyEsc) {
    Flash("The form was put away");
    return;
  }
  strcpy(message, "Thank you, ");
  strcat(message, Name);
  strcat(message, City[0] ? " of " : "!");
  if (City[0]) {
    strncat(message, City, sizeof message - strlen(message) - 2);
    strcat(message, "!");
  }
  Flash(message);
}

static void PlayScale(void) {
  static const unsigned hertz[] = {523, 587, 659, 698, 784, 880, 988, 1047};
  unsigned i;
  StatusLine(Colors.bar, "C major, on the PC speaker");
  for (i = 0; i < sizeof hertz / sizeof hertz[0]; ++i) Sound(hertz[i], 15);
}

/* ---- the program -------------------------------------------------------- */

static int MenuProgram(int argc, char** argv) {
  unsigned explode = 1;
  (void)argc;
  (void)argv;
  BreakOff(); /* Ctrl-Break and Ctrl-C do nothing here */
  SetTextMode();
  if (VideoSegment() == 0xB000) UseMonochrome();
  CursorOff();
  for (;;) {
    int chosen;
    Desktop();
    chosen = Menu(explode);
    explode = 0;
    if (chosen == 0 || chosen == QUIT) break;
    Sound(800, 3);
    /* A fresh desk: a shadow recolours what is under it, so one shadow
       falling on another would undo it. */
    Desktop();
    if (chosen == BOXES) ShowBoxes();
    if (chosen == WINDOWS) ShowWindows();
    if (chosen == FORM) FillInForm();
    if (chosen == TONE) PlayScale();
  }
  Cls(0x07, 0, 0, 24, 79);
  CursorOn();
  return 0;
}

int main(int argc, char** argv) { return RunProgram(argc, argv, MenuProgram); }
