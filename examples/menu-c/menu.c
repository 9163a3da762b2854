/* A menu on the TAZU library, in C: a program to start from.

   A desktop with a title bar and a status line, and a menu in an exploding
   window. The arrow keys, Enter and Esc drive it, and so does the mouse
   (run it with --mouse): a click on an item chooses it. Its items show the
   twelve box types, open windows with shadows and sound, fill in a form and
   play a scale on the speaker.

   Run it in this terminal, or headless with a key script and a trace:
     menu-c --headless --keys "1=Down,2=Enter" --until 3 --print */
#include <stdio.h>
#include <string.h>

#include "tazu.h"

/* Key codes: scan code high, character low. The arrows are told by their
   scan code alone. */
#define KEY_ESC 0x011B
#define KEY_ENTER 0x1C0D
#define KEY_TAB 0x0F09
#define KEY_BACKSPACE 0x0E08
#define SCAN_UP 0x48
#define SCAN_DOWN 0x50

/* Attributes: colour, or their monochrome equivalents on mode 7. */
static struct {
  unsigned desk, bar, window, item, chosen, field, flash;
} Colors = {0x19, 0x70, 0x1F, 0x1F, 0x70, 0x30, 0x4E};

static void UseMonochrome(void) {
  Colors.desk = 0x07;
  Colors.bar = 0x70;
  Colors.window = 0x0F;
  Colors.item = 0x07;
  Colors.chosen = 0x70;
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

static const char* const Items[] = {"Boxes", "Windows", "Form", "Tone", "Quit"};
static const char* const Hints[] = {
    "The twelve box types", "Exploding windows with shadows and sound", "A form to fill in",
    "A scale on the speaker", "Back to the shell"};
enum { ITEMS = sizeof Items / sizeof Items[0] };

static void MenuItem(int i, int chosen) {
  unsigned attribute = i == chosen ? Colors.chosen : Colors.item;
  unsigned row = MENU_TOP + 2 + (unsigned)i;
  WriteChar(attribute, row, MENU_LEFT + 2, MENU_WIDTH - 3, ' ');
  WriteScreen(attribute, row, MENU_LEFT + 4, Items[i]);
}

static void Menu(int chosen, unsigned explode) {
  int i;
  DrawWindow(Colors.window, 0, MENU_TOP, MENU_LEFT, MENU_TOP + ITEMS + 3, MENU_LEFT + MENU_WIDTH, explode,
             explode, 1);
  WriteScreen(Colors.window, MENU_TOP, MENU_LEFT + 7, " Menu ");
  for (i = 0; i < ITEMS; ++i) MenuItem(i, chosen);
}

/* The menu item under a mouse click, or -1. */
static int ItemAt(unsigned row, unsigned column) {
  if (column <= MENU_LEFT || column >= MENU_LEFT + MENU_WIDTH) return -1;
  if (row < MENU_TOP + 2 || row >= MENU_TOP + 2 + ITEMS) return -1;
  return (int)(row - MENU_TOP - 2);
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

#define FIELD_WIDTH 24
#define FORM_TOP 7
#define FORM_LEFT 16

struct Field {
  const char* label;
  char text[FIELD_WIDTH + 1];
};

static void DrawField(const struct Field* field, unsigned row, int editing) {
  unsigned column = FORM_LEFT + 12, length = (unsigned)strlen(field->text);
  WriteChar(Colors.field, row, column, FIELD_WIDTH, ' ');
  WriteScreen(Colors.field, row, column, field->text);
  /* No cursor to move: the Cell after the text shows where typing goes. */
  if (editing && length < FIELD_WIDTH) WriteChar(Colors.field | 0x80, row, column + length, 1, '_');
}

/* Fills in the fields; Tab, Enter and the arrows move between them, Enter
   on the last one is done, Esc gives up. Returns 1 when done. */
static int Form(struct Field* fields, int count) {
  int at = 0, i;
  DrawWindow(Colors.window, 0, FORM_TOP, FORM_LEFT, FORM_TOP + 2 * count + 2, FORM_LEFT + 44, 1, 0, 1);
  WriteScreen(Colors.window, FORM_TOP, FORM_LEFT + 17, " A form ");
  for (i = 0; i < count; ++i) WriteScreen(Colors.window, FORM_TOP + 2 + 2 * i, FORM_LEFT + 3, fields[i].label);
  for (;;) {
    unsigned key, scan, character;
    size_t length = strlen(fields[at].text);
    for (i = 0; i < count; ++i) DrawField(&fields[i], FORM_TOP + 2 + 2 * (unsigned)i, i == at);
    StatusLine(Colors.bar, "Type, Tab to the next field, Enter when done, Esc to give up");
    key = WaitKey();
    scan = key >> 8;
    character = key & 0xFF;
    if (key == 0) { /* a click: on a field's row, that field */
      unsigned row = LeftPressRow;
      if (row >= FORM_TOP + 2 && row < FORM_TOP + 2 + 2 * (unsigned)count && (row - FORM_TOP) % 2 == 0)
        at = (int)(row - FORM_TOP - 2) / 2;
    } else if (key == KEY_ESC) {
      return 0;
    } else if (key == KEY_ENTER && at == count - 1) {
      return 1;
    } else if (key == KEY_ENTER || key == KEY_TAB || scan == SCAN_DOWN) {
      at = (at + 1) % count;
    } else if (scan == SCAN_UP) {
      at = (at + count - 1) % count;
    } else if (key == KEY_BACKSPACE) {
      if (length > 0) fields[at].text[length - 1] = 0;
    } else if (character >= 0x20 && character < 0x7F && length < FIELD_WIDTH) {
      fields[at].text[length] = (char)character;
      fields[at].text[length + 1] = 0;
    } else {
      Sound(200, 5); /* not a key the form takes */
    }
  }
}

static void FillInForm(void) {
  static struct Field fields[] = {{"Name:", ""}, {"Phone:", ""}, {"City:", ""}};
  char message[80];
  if (!Form(fields, 3)) {
    Flash("The form was put away");
    return;
  }
  strcpy(message, "Thank you, ");
  strcat(message, fields[0].text[0] ? fields[0].text : "whoever you are");
  strcat(message, "!");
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
  int chosen = 0, mouse;
  unsigned explode = 1;
  (void)argc;
  (void)argv;
  BreakOff(); /* Ctrl-Break and Ctrl-C do nothing here */
  SetTextMode();
  if (VideoSegment() == 0xB000) UseMonochrome();
  CursorOff();
  mouse = MouseInstalled() != 0;
  if (mouse) {
    SetMouseHandler();
    ShowMouse();
  }
  for (;;) {
    unsigned key;
    Desktop();
    Menu(chosen, explode);
    explode = 0;
    StatusLine(Colors.bar, Hints[chosen]);
    key = WaitKey();
    if (key == 0) { /* a click: on an item, that item */
      int item = ItemAt(LeftPressRow, LeftPressColumn);
      if (item < 0) continue;
      chosen = item;
      MenuItem(chosen, chosen);
      key = KEY_ENTER;
    }
    if (key == KEY_ESC) break;
    if ((key >> 8) == SCAN_UP) chosen = (chosen + ITEMS - 1) % ITEMS;
    if ((key >> 8) == SCAN_DOWN) chosen = (chosen + 1) % ITEMS;
    if (key != KEY_ENTER) continue;
    Sound(800, 3);
    /* A fresh desk: a shadow recolours what is under it, so one shadow
       falling on another would undo it. */
    Desktop();
    if (strcmp(Items[chosen], "Boxes") == 0) ShowBoxes();
    if (strcmp(Items[chosen], "Windows") == 0) ShowWindows();
    if (strcmp(Items[chosen], "Form") == 0) FillInForm();
    if (strcmp(Items[chosen], "Tone") == 0) PlayScale();
    if (strcmp(Items[chosen], "Quit") == 0) break;
  }
  if (mouse) {
    HideMouse();
    ClearMouseHandler();
  }
  Cls(0x07, 0, 0, 24, 79);
  CursorOn();
  return 0;
}

int main(int argc, char** argv) { return RunProgram(argc, argv, MenuProgram); }
