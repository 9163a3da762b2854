// The demonstration of the TAZU library and of its screen generator, MOX:
// the entry routine, the state the scenes share and the scene groups.
#pragma once

#include <cstdint>

namespace demo {

// Attributes of the scenes; start-up gives seven of them their monochrome
// values on a monochrome adapter. BorderColor keeps 1Eh everywhere.
struct Colors {
  std::uint8_t BackColor = 0x17;
  std::uint8_t NoteColor = 0x1F;
  std::uint8_t AccentColor = 0x70;
  std::uint8_t TextColor = 0x0E;
  std::uint8_t PanelColor = 0x02;
  std::uint8_t HighlightColor = 0x0A;
  std::uint8_t BarColor = 0x30;
  std::uint8_t BorderColor = 0x1E;
};
extern Colors ColorScheme;

struct Rect {
  std::uint8_t top, left, bottom, right;
};
// The status box's place, then the marked block.
extern Rect WorkRect;

extern const char Letters[];
// The editor's symbol groups: the symbol at position n goes with the letter
// at position n of Letters.
extern const char SymbolsI[];
extern const char SymbolsII[];
extern const char SymbolsIII[];
// The group the status box shows.
extern const char* SymbolGroup;

// The title wait's hundredths, then the introduction's pass count.
extern std::uint16_t WaitCount;

// The entry routine: start-up, the scene groups in order, shutdown.
int DemoMain(int argc, char** argv);

// The scene groups, in the order they run.
void TitleScreen();
void Introduction();
void StatusBoxScenes();
void BlockScenes();
void ShowcaseScenes();

// The simulated editor's status box, drawn at WorkRect.
void StatusBox();

}  // namespace demo
