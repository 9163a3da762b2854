/* The demonstration's menu screen and form screen, drawn the way the code
   MOX generates for them draws them (the demonstration's MenuListing and
   FormListing): the listings' positions and data, the demonstration's
   colours and bar lengths. The menu waits, then the form. */
#include "tazu.h"

char Title[] = "MAIN MENU";

struct MenuOpt MainMenu[] = {
    {8, 34, "Load File ", 'L'},
    {10, 34, "Save File ", 'S'},
    {12, 34, "Print File", 'P'},
    {14, 34, "New       ", 'N'},
    {16, 34, "Exit      ", 'E'},
};

/* The screen's bars: 30, 40, 20, 20 and 16 Cells. */
char fld0[31], fld1[41], fld2[21], fld3[21], fld4[17];
struct InputFields fld[] = {
    {8, 21, "Name:", 8, 27, fld0, 30, FieldLetter, 0, 0},
    {10, 18, "Address:", 10, 27, fld1, 40, FieldAny, 0, 0},
    {12, 21, "City:", 12, 27, fld2, 20, FieldAny, 0, 0},
    {14, 18, "Country:", 14, 27, fld3, 20, FieldAny, 0, 0},
    {16, 16, "Telephone:", 16, 27, fld4, 16, FieldNumber, 0, 0},
};

static int Screens(int argc, char **argv) {
  /* The demonstration's colours, and their monochrome values. */
  unsigned Back = 0x17, Note = 0x1F, Text = 0x0E, Panel = 0x02, Highlight = 0x0A, Bar = 0x30;
  const unsigned Border = 0x1E;
  int i;
  SetTextMode();
  if (VideoSegment() == 0xB000) {
    Back = Panel = Text = 0x07;
    Note = Highlight = 0x0F;
    Bar = 0x70;
  }
  /* /S: every store in step with the retrace, as the demonstration's. */
  for (i = 1; i < argc; ++i)
    if ((argv[i][0] == '/' || argv[i][0] == '-') && (argv[i][1] == 'S' || argv[i][1] == 's') && !argv[i][2])
      SnowCheck = 1;

  CursorOff();
  Cls(Back, 0, 0, 24, 79);
  Box(Border, 2, 0, 0, 24, 79);
  Cls(Text, 6, 31, 18, 46);
  Box(Panel, 2, 6, 31, 18, 46);
  WriteScreen(Highlight, 6, 34, Title);
  WriteScreen(Note, 2, 3, "Using MOX you can go from this:");
  MouseMenu(Panel, Bar, Highlight, 5, MainMenu, 32, 44, 7, 17);

  Cls(Back, 0, 0, 24, 79);
  Box(Border, 2, 0, 0, 24, 79);
  Cls(Panel, 6, 13, 18, 70);
  Box(Panel, 2, 6, 13, 18, 70);
  WriteScreen(Note, 2, 3, "Or this: ");
  Fields(Panel, Bar, 5, fld, KeyF10, 0);
  return 0;
}

int main(int argc, char **argv) { return RunProgram(argc, argv, Screens); }
