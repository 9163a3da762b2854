/*
 * Defines the demonstration's captions, code listings and icons as constant character arrays and
 * checks the layout of many of them during compilation. Two constexpr helpers walk a text line by
 * line, one comparing line lengths and the other leading blanks, and a static_assert stops the
 * build when an edit shifts a checked layout. The header must stay included: its extern
 * declarations give these constexpr arrays external linkage, which they would otherwise lack, so
 * that other files can link to them. Rewording a checked text means updating the numbers beside
 * it.
 */
#include "texts.h"

#include <cstddef>
#include <initializer_list>

namespace demo {

namespace {

// True when the Text's lines, split at 0Ah, have exactly these lengths.
constexpr bool LinesAre(const char* text, std::initializer_list<std::size_t> lengths) {
  // Walks the expected lengths in step with the text. An empty line needs its own 0, and a final
  // row break would add one more: "ab\n" matches {2, 0}, not {2}.
  const std::size_t* expected = lengths.begin();
  std::size_t length = 0;
  for (;; ++text) {
    if (*text == '\n' || *text == '\0') {
      // The end test comes first so that a text with too many lines fails here instead of reading
      // past the list.
      if (expected == lengths.end() || *expected != length) return false;
      ++expected;
      length = 0;
      // The terminator closes the last line; lengths still left over mean the text has too few
      // lines.
      if (*text == '\0') return expected == lengths.end();
    } else {
      ++length;
    }
  }
}

// True when the Text's lines begin with exactly these counts of blanks.
constexpr bool BlanksAre(const char* text, std::initializer_list<std::size_t> blanks) {
  // Counts the blanks that open a line, compares them, then skips the rest of it unchecked. For
  // example, "  a\n\n b" matches {2, 0, 1}.
  const std::size_t* expected = blanks.begin();
  for (;;) {
    std::size_t count = 0;
    while (*text == ' ') ++count, ++text;
    if (expected == blanks.end() || *expected != count) return false;
    ++expected;
    while (*text != '\n' && *text != '\0') ++text;
    // The last line has already been compared, so only a fully used list may pass.
    if (*text == '\0') return expected == blanks.end();
    ++text;
  }
}

}  // namespace

// ---- the title screen --------------------------------------------------------------

constexpr char TitleLine[] = "TAZU Library Screen Generator Demo Copyright (c) 1991 TAZU Team";
// TitleScreen writes this on row 24, the last one, from column 8, so it has to stay a single line;
// 63 characters end at column 70.
static_assert(LinesAre(TitleLine, {63}));

// ---- the introduction --------------------------------------------------------------

constexpr char GeneratorText[] =
    "TAZU's Screen Generator is a full screen Extended\n"
    "Ascii Editor with color and mouse support.\n"
    "\n"
    "Once you have designed your screens you can save\n"
    "them to disk or generate the source code using\n"
    "TAZU's Screen Related Functions.     <KEY>";
// The 0 stands for the empty line between the paragraphs, and the last line's 42 includes the five
// blanks before the prompt.
static_assert(LinesAre(GeneratorText, {49, 42, 0, 48, 46, 42}));

constexpr char HintText[] =
    "Throught out this demo the prompt \"<KEY>\",\n"
    "means to press any key to continue.";
// An escaped quote counts as one character, so the quoted prompt adds 7 to the 42.
static_assert(LinesAre(HintText, {42, 35}));

constexpr char EmptyScreenText[] =
    "When you start MOX you'll have an empty \n"
    "screen. You can set the background color\n"
    "to any color supported by your monitor. \n"
    "                 <KEY>";
// Trailing blanks count too: they bring the first and third lines to the same 40 as the second.
static_assert(LinesAre(EmptyScreenText, {40, 40, 40, 22}));

// ---- the status box and its scenes ---------------------------------------------------

constexpr char CursorText[] = "CURSOR 0  0";
constexpr char MouseText[] = "MOUSE 0  0";
// Written from left + 32, its 26 characters end at left + 57, one cell short of the blank beside
// the frame.
constexpr char KeysText[] = "F1 Help  F2 Menu  Esc Quit";
// Twelve characters from left + 24 leave 24 columns on either side of a box 60 columns wide. The
// outer blanks keep the words off the frame line.
constexpr char StatusTitle[] = " STATUS BOX ";
constexpr char ArrowIcon[] = "\x1A";
constexpr char SelectionIcon[] = "\x12";
// The row break stacks two cells, which fill rows top + 2 and top + 3 of the status box.
constexpr char MarkBlockIcon[] = "\xB1\n\xB1";
static_assert(LinesAre(CursorText, {11}) && LinesAre(MouseText, {10}) && LinesAre(KeysText, {26}) &&
              LinesAre(StatusTitle, {12}) && LinesAre(MarkBlockIcon, {1, 1}));

// At column 36 the 28 characters end at column 63, just inside the window's right side at 64.
constexpr char StatusBoxText[] =
    "In the bottom left of the   \n"
    "screen the STATUS BOX shows \n"
    "a lot of useful information.\n"
    "          <KEY>";
static_assert(LinesAre(StatusBoxText, {28, 28, 28, 15}));

// From the window's left side down to the status box's top edge.
constexpr char PointerLine[] =
    "\xDA\xC4\xC4\xC4\n"
    "\xB3\n"
    "\xB3\n"
    "\xB3\n"
    "\x1F";
// Each hex escape is a single character, so the first row counts 4.
static_assert(LinesAre(PointerLine, {4, 1, 1, 1, 1}));

constexpr char MoveBoxText[] =
    "You can turn the STATUS BOX off \n"
    "to view the whole screen and you\n"
    "can also move it to any place   \n"
    "in the screen area.\n"
    "              <KEY>";
static_assert(LinesAre(MoveBoxText, {32, 32, 32, 19, 19}));

// Eleven blanks put the marks in column 13 + 11 = 24, between the cursor and mouse readings of the
// moved box, on rows 2 and 3 above its top at row 4.
constexpr char CursorLabel[] =
    "Mouse & Cursor Position\n"
    "           \xB3\n"
    "           \x1F";
constexpr char MenuLabel[] =
    "Main Menu\n"
    "    \xB3\n"
    "    \x1F";
constexpr char SelectionLabel[] =
    "       \x1E\n"
    "       \xB3\n"
    "Symbol Selection Icon";
// Here the marks come first because the label stands below the box. Eight blanks from column 58
// give column 66, the same as the icon at 9 + 57.
constexpr char MarkBlockLabel[] =
    "        \x1E\n"
    "        \xB3\n"
    "Mark Block Icon";
static_assert(LinesAre(CursorLabel, {23, 12, 12}) && LinesAre(MenuLabel, {9, 5, 5}) &&
              LinesAre(SelectionLabel, {8, 8, 21}) && LinesAre(MarkBlockLabel, {9, 9, 15}));

// The longest line, 62 characters from column 10, ends at column 71, within the window that spans
// columns 8 to 73.
constexpr char SymbolsText[] =
    "Each one of the Extended Ascii character is assigned to the\n"
    "letter above. Symbols and letters are shown in selected color.\n"
    "There are 3 group of symbols from which you can choose plus\n"
    "the standard character set. You can write any symbol by\n"
    "pressing the letter or by using the mouse.    <KEY>";
static_assert(LinesAre(SymbolsText, {59, 62, 59, 55, 51}));

constexpr char GroupICaption[] = "Symbol Group I";
constexpr char GroupIICaption[] = "Symbol Group II";
constexpr char GroupIIICaption[] = "Symbol Group III";

// ---- the block operations --------------------------------------------------------------

constexpr char MarkingCaption[] =
    "Using the mouse or the keyboard\n"
    "you can mark any area of the screen...";
static_assert(LinesAre(MarkingCaption, {31, 38}));

constexpr char BoxTypesCaption[] =
    "Once the area is marked you can\n"
    "tell MOX to draw any type of box...";
static_assert(LinesAre(BoxTypesCaption, {31, 35}));

constexpr char ColorCaption[] = "Or change block color...";
constexpr char ShadowCaption[] = "Or draw a shadow...";
constexpr char MovingCaption[] = "Or move it around...";
static_assert(LinesAre(ColorCaption, {24}) && LinesAre(ShadowCaption, {19}) && LinesAre(MovingCaption, {20}));

constexpr char CopyingCaption[] =
    "You can also copy\n"
    "a marked block...";
static_assert(LinesAre(CopyingCaption, {17, 17}));

// ---- the showcase, the generated code and the closing screen -------------------------------

constexpr char DesignCaption[] =
    "MOX will help you design complex\n"
    "screens like this one.";
static_assert(LinesAre(DesignCaption, {32, 22}));

// The blank after each \xF9 also ends the escape: a hex escape takes every hex digit that follows,
// so "\xF9B" would be read as one number too large for a char.
constexpr char GenerateCaption[] =
    "And will generate the source code\n"
    "for many TAZU's functions:\n"
    "\n"
    "   \xF9 Box\n"
    "   \xF9 Keyboard Input\n"
    "   \xF9 Menus\n"
    "   \xF9 Windows\n"
    "   \xF9 and many others...   <KEY>";
static_assert(LinesAre(GenerateCaption, {33, 26, 0, 8, 19, 10, 12, 31}));

constexpr char MenuTitle[] = "MAIN MENU";

// The first letters are missing because MenuKeys holds them. Both texts need the same nine lines,
// with the empty ones in the same places, or letters and words would part.
constexpr char MenuOptions[] =
    "oad File\n"
    "\n"
    "ave File\n"
    "\n"
    "rint File\n"
    "\n"
    "ew\n"
    "\n"
    "xit";
static_assert(LinesAre(MenuOptions, {8, 0, 8, 0, 9, 0, 2, 0, 3}));

// Each option's first letter, one column left of the rest of it.
constexpr char MenuKeys[] =
    "L\n"
    "\n"
    "S\n"
    "\n"
    "P\n"
    "\n"
    "N\n"
    "\n"
    "E";
static_assert(LinesAre(MenuKeys, {1, 0, 1, 0, 1, 0, 1, 0, 1}));

constexpr char FromThisCaption[] = "Using MOX you can go from this:";
static_assert(LinesAre(FromThisCaption, {31}));

// Leading blanks pad each label to 10 characters, so the colons line up: 5 blanks and "Name:"
// match "Telephone:" with none.
constexpr char FormLabels[] =
    "     Name:\n"
    "\n"
    "  Address:\n"
    "\n"
    "     City:\n"
    "\n"
    "  Country:\n"
    "\n"
    "Telephone:";
static_assert(LinesAre(FormLabels, {10, 0, 10, 0, 10, 0, 10, 0, 10}));

constexpr char OrThisCaption[] = "Or this: ";
constexpr char ToThisCaption[] = "To This:";
constexpr char OrThisCodeCaption[] = "Or This:";
// OrThisCaption ends in a blank and so counts 9; OrThisCodeCaption differs from it in that and in
// its capital letter.
static_assert(LinesAre(OrThisCaption, {9}) && LinesAre(ToThisCaption, {8}) &&
              LinesAre(OrThisCodeCaption, {8}));

// This code is only text to display, hence the escaped quotes; it is not compiled as part of the
// program.
constexpr char MenuListing[] =
    "        /* GLOBAL DATA */\n"
    "\n"
    "char Title[]=\"MAIN MENU\";\n"
    "\n"
    "struct MenuOpt MainMenu[]={\n"
    "   8,34,\"Load File \",'L',\n"
    "   10,34,\"Save File \",'S',\n"
    "   12,34,\"Print File\",'P',\n"
    "   14,34,\"New       \",'N',\n"
    "   16,34,\"Exit      \",'E',\n"
    "   };\n"
    "\n"
    "       /* CODE */\n"
    "\n"
    "CursorOff();\n"
    "Cls(Color1,0,0,24,79);\n"
    "Box(Color1,2,0,0,24,79);\n"
    "Cls(Color2,6,31,18,46);\n"
    "Box(Color3,2,6,31,18,46);\n"
    "WriteScreen(Color3,6,34,Title);\n"
    "MouseMenu(Color3,Color4,Color5,5,MainMenu,32,44,7,17);";
// One number for each of the 21 lines. Only the line count and the indentation are compared, so
// wording after the indent can change without touching this list.
static_assert(BlanksAre(MenuListing, {8, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0}));

// Within the listing each array is one longer than its field's limit, such as fld0[31] for 30
// characters, which leaves room for the terminator.
constexpr char FormListing[] =
    "        /* GLOBAL DATA */\n"
    "\n"
    "char fld0[31],fld1[41],fld2[23],fld3[23],fld4[16];\n"
    "struct InputFields fld[]={\n"
    "   8,21,\"Name:\",\n"
    "   8,27,fld0,30,letter,0,0,\n"
    "   10,18,\"Address:\",\n"
    "   10,27,fld1,40,any,0,0,\n"
    "   12,21,\"City:\",\n"
    "   12,27,fld2,22,any,0,0,\n"
    "   14,18,\"Country:\",\n"
    "   14,27,fld3,22,any,0,0,\n"
    "   16,16,\"Telephone:\",\n"
    "   16,27,fld4,15,number,0,0,\n"
    "   };\n"
    "\n"
    "       /* CODE */\n"
    "\n"
    "Cls(NColor1,0,0,24,79);\n"
    "Box(NColor1,2,0,0,24,79);\n"
    "Cls(NColor1,6,13,18,70);\n"
    "Box(NColor1,2,6,13,18,70);\n"
    "Fields(NColor1,RColor1,5,fld,F10,0);";
static_assert(BlanksAre(FormListing, {8, 0, 0, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 7, 0, 0, 0, 0, 0, 0}));

constexpr char SummaryText[] = "In very little time! <KEY>";
constexpr char PromptText[] = "<KEY>";
static_assert(LinesAre(SummaryText, {26}) && LinesAre(PromptText, {5}));

constexpr char Credits[] =
    "TAZU Library Version 1.00 - Text Screen Functions for C - (c) 1991 TAZU Team\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "   This Demo was produced with the help of TAZU Screen Generator (MOX).\n"
    "\n"
    "   You will receive MOX free when you order a copy of TAZU Library.\n"
    "\n"
    "   To obtain a copy of TAZU library for Medium and Small memory models\n"
    "   send $25.00 (or $50.00 to get also the source code) to:\n"
    "\n"
    "\n"
    "\n"
    "                       The TAZU Library Team\n"
    "                       P.O. Box 1234, Example Avenue\n"
    "                       Anytown, Exampleland XY 0000";
// The longest line is 76 characters, so on an 80-column screen the text can start no further right
// than column 4.
static_assert(LinesAre(Credits, {76, 0, 0, 0, 0, 71, 0, 67, 0, 70, 58, 0, 0, 0, 44, 52, 51}));

}  // namespace demo
