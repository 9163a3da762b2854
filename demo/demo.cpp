#include "demo.h"

#include "tazu.h"

namespace demo {

Colors ColorScheme;
Rect WorkRect;

constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Line drawing B3h-DAh, shades, blocks, 10h, 11h, 16h and a blank.
constexpr char SymbolsI[] =
    "\xB3\xC4\xDA\xBF\xD9\xC0\xC3\xB4\xC2\xC1\xC5\xBA\xCD\xC9\xBB\xBC\xC8\xCC\xB9\xCB\xCA\xCE\xD5\xB8\xBE\xD4"
    "\xC6\xB5\xD2\xD0\xD7\xD6\xB7\xBD\xD3\xC7\xB6\xD1\xCF\xD8\xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF\x10\x11\x16 ";
// 7Fh and the accented letters, currency signs and punctuation 80h-AFh.
constexpr char SymbolsII[] =
    "\x7F\x84\x80\x85\x8A\x86\x89\x8D\x8B\x8E\x8F\x90\x91\xA5\x92\x94\x95\x97\x98\x99\x81\x9A\x9B\x9C\x9D\x9E"
    "\xA0\x9F\x87\xA6\x82\xA7\xA8\xA9\xA1\xAA\xAB\xAC\xAD\xA4\xA2\x83\x88\x8C\x93\x96\xA3\xAE\xAF   ";
// Greek letters and mathematical signs E0h-FEh, then control-code glyphs.
constexpr char SymbolsIII[] =
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9"
    "\xFA\xFB\xFC\xFD\xFE\x01\x02\x03\x04\x05\x06\x0E\x0F\x10\x13\x14\x15\x17\x18\x19\x1A\x1B\x1C\x1D  ";
static_assert(sizeof Letters == 53 && sizeof SymbolsI == 53 && sizeof SymbolsII == 53 &&
              sizeof SymbolsIII == 53);

const char* SymbolGroup;
std::uint16_t WaitCount;

namespace {

constexpr unsigned kMonoSegment = 0xB000;

void StartUp(int argc, char** argv) {
  // The shared state is set here, not left to its values at load, so that
  // every run of the entry routine starts alike.
  ColorScheme = Colors{};
  WorkRect = {20, 0, 24, 59};
  SymbolGroup = SymbolsI;
  WaitCount = 0;
  tazu::BreakOff();
  tazu::SetTextMode();
  if (tazu::VideoSegment() == kMonoSegment) {
    ColorScheme.BackColor = 0x07;
    ColorScheme.PanelColor = 0x07;
    ColorScheme.TextColor = 0x07;
    ColorScheme.NoteColor = 0x0F;
    ColorScheme.HighlightColor = 0x0F;
    ColorScheme.AccentColor = 0x70;
    ColorScheme.BarColor = 0x70;
  }
  tazu::CursorOff();
  // The snow option: an argument beginning "/S" or "/s", the program's name
  // included, forces retrace-synchronised stores on any colour adapter.
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] == '/' && (arg[1] == 'S' || arg[1] == 's')) {
      if (tazu::VideoSegment() != kMonoSegment) tazu::SnowCheck = 1;
    }
  }
}

void ShutDown() {
  tazu::Cls(0x07, 0, 0, 24, 79);
  tazu::CursorOn();
}

}  // namespace

int DemoMain(int argc, char** argv) {
  StartUp(argc, argv);
  TitleScreen();
  Introduction();
  StatusBoxScenes();
  BlockScenes();
  ShowcaseScenes();
  ShutDown();
  return 0;
}

}  // namespace demo
