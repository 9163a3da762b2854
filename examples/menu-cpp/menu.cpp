// A menu and a form on the TAZU library, in C++: MouseMenu chooses, Fields
// fills in a card, and SetBlink turns bit 7 of an attribute from blinking
// into bright backgrounds and back. Keys typed ahead are kept.
//
//   menu-cpp --headless --keys "1=c,1.5=Ada,2=F10" --until 3 --print
#include <array>
#include <cstdlib>
#include <string>

#include "tazu.h"

using namespace tazu;

namespace {

struct Colours {
  unsigned desk, panel, bar, key, field;
};
Colours colours = {0x17, 0x1F, 0x70, 0x1E, 0x30};
constexpr Colours kMonochrome = {0x07, 0x0F, 0x70, 0x0F, 0x70};

bool bright = false;  // bit 7 brightens backgrounds

void Desk() {
  Cls(colours.desk, 0, 0, 24, 79);
  Box(colours.desk, 0, 0, 0, 24, 79);
  WriteScreen(colours.desk, 0, 3, " TAZU in C++ ");
  // Bit 7 set in every one: blinking, or on a bright background.
  for (unsigned i = 0; i < 8; ++i) WriteScreen(0x80 | i << 4 | 0x0F, 20, 6 + 9 * i, " bit 7 ");
  WriteScreen(colours.desk, 21, 6, bright ? "Bit 7 gives bright backgrounds." : "Bit 7 blinks.");
}

std::array<char, 31> name{};
std::array<char, 4> age{};

int Adult(const char* text) { return text[0] == 0 || std::atoi(text) >= 18; }

void Card() {
  DrawWindow(colours.panel, 0, 6, 14, 13, 65, 1, 0, 1);
  WriteScreen(colours.panel, 6, 34, " A card ");
  const InputFields card[] = {
      {8, 17, "Name:", 8, 23, name.data(), 30, FieldLetter, "Letters, blanks, ' - and .", nullptr},
      {10, 17, "Age:", 10, 23, age.data(), 3, FieldNumber, "18 or more", Adult},
  };
  WriteScreen(colours.panel, 12, 17, "F10 keeps it, Esc puts it away");
  unsigned key = Fields(colours.panel, colours.field, 2, card, KeyF10, 0);
  std::string said = key == KeyF10 ? std::string("Kept: ") + name.data() : "Put away";
  WriteScreen(colours.desk, 23, 3, (said + std::string(60, ' ')).substr(0, 60).c_str());
}

int Program(int, char**) {
  BreakOff();
  SetTextMode();
  if (VideoSegment() == 0xB000) colours = kMonochrome;
  CursorOff();
  const MenuOpt options[] = {
      {4, 33, "Card", 'C'},
      {5, 33, "Bright backgrounds", 'B'},
      {6, 33, "Quit", 'Q'},
  };
  for (;;) {
    Desk();
    DrawWindow(colours.panel, 0, 2, 30, 8, 54, 0, 0, 1);
    switch (MouseMenu(colours.panel, colours.bar, colours.key, 3, options, 31, 53, 4, 6)) {
      case 1:
        Card();
        Delay(100);
        continue;
      case 2:
        bright = !bright;
        SetBlink(!bright);
        continue;
    }
    break;
  }
  SetBlink(1);
  Cls(0x07, 0, 0, 24, 79);
  CursorOn();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return RunProgram(argc, argv, Program); }
