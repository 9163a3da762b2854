// Keys and the mouse as the page reports them, to what the machine is given.
#include "web/input.h"

#include <gtest/gtest.h>

namespace pc::web {
namespace {

using Kind = PageKey::Kind;

TEST(WebInput, KeysByPositionThroughTheBiosTable) {
  struct Case {
    const char* code;
    const char* key;
    int modifiers;
    Kind kind;
    Word bios;
  } cases[] = {
      {"KeyA", "a", 0, Kind::key, 0x1E61},
      {"KeyA", "A", kShift, Kind::key, 0x1E41},
      {"KeyA", "a", kCtrl, Kind::key, 0x1E01},
      {"KeyA", "a", kAlt, Kind::key, 0x1E00},
      {"KeyA", "A", kCtrl | kShift, Kind::key, 0x1E01},  // Ctrl counts before Shift
      {"KeyQ", "@", kCtrl | kAlt, Kind::key, 0x1000},     // AltGr arrives as Ctrl-Alt
      {"KeyZ", "y", 0, Kind::key, 0x2C7A},                // by position, whatever the layout
      {"BracketLeft", "Dead", 0, Kind::key, 0x1A5B},
      {"Digit7", "7", 0, Kind::key, 0x0837},
      {"Digit2", "@", kShift, Kind::key, 0x0340},
      {"Minus", "-", 0, Kind::key, 0x0C2D},
      {"Quote", "\"", kShift, Kind::key, 0x2822},
      {"Backslash", "\\", 0, Kind::key, 0x2B5C},
      {"Enter", "Enter", 0, Kind::key, 0x1C0D},
      {"NumpadEnter", "Enter", 0, Kind::key, 0x1C0D},
      {"Enter", "Enter", kCtrl, Kind::key, 0x1C0A},
      {"Escape", "Escape", 0, Kind::key, 0x011B},
      {"Backspace", "Backspace", 0, Kind::key, 0x0E08},
      {"Tab", "Tab", kShift, Kind::key, 0x0F00},
      {"Space", " ", 0, Kind::key, 0x3920},
      {"ArrowUp", "ArrowUp", 0, Kind::key, 0x4800},
      {"ArrowLeft", "ArrowLeft", kCtrl, Kind::key, 0x7300},
      {"PageDown", "PageDown", 0, Kind::key, 0x5100},
      {"Delete", "Delete", 0, Kind::key, 0x5300},
      {"F1", "F1", 0, Kind::key, 0x3B00},
      {"F1", "F1", kShift, Kind::key, 0x5400},
      {"F10", "F10", kAlt, Kind::key, 0x7100},
      {"F12", "F12", kCtrl, Kind::key, 0x8A00},
      {"F9", "F9", 0, Kind::key, 0x4300},
      {"F9", "F9", kCtrl | kAlt, Kind::key, 0x7000},
      // The keypad: Num Lock on types the character, off names the key.
      {"Numpad8", "8", 0, Kind::key, 0x0938},
      {"Numpad8", "ArrowUp", 0, Kind::key, 0x4800},
      {"Numpad5", "Clear", 0, Kind::key, 0x4C00},
      {"NumpadAdd", "+", 0, Kind::key, 0x0D2B},
      {"NumpadDecimal", "Delete", 0, Kind::key, 0x5300},
      // What the machine does itself.
      {"KeyC", "c", kCtrl, Kind::ctrl_c, 0x2E03},
      {"Pause", "Cancel", kCtrl, Kind::ctrl_break, 0},
      {"F9", "F9", kCtrl, Kind::power_off, 0},
      // What the BIOS gives nothing for.
      {"Digit1", "1", kCtrl, Kind::none, 0},
      {"Pause", "Pause", 0, Kind::none, 0},
      {"ShiftLeft", "Shift", kShift, Kind::none, 0},
      {"CapsLock", "CapsLock", 0, Kind::none, 0},
      {"IntlBackslash", "<", 0, Kind::none, 0},
      {"Numpad1", "Unidentified", 0, Kind::none, 0},
      {"Numpad1", "\xC3", 0, Kind::none, 0},
      {"", "", 0, Kind::none, 0},
      {"Key", "", 0, Kind::none, 0},
      {"F13", "F13", 0, Kind::none, 0},
  };
  for (const Case& c : cases) {
    PageKey k = Translate(c.code, c.key, c.modifiers);
    EXPECT_EQ(k.kind, c.kind) << c.code << " " << c.modifiers;
    EXPECT_EQ(k.code, c.bios) << c.code << " " << c.modifiers;
  }
}

TEST(WebInput, TheMouseInCellsOfEightVirtualPixels) {
  PageMouse mouse;
  struct Step {
    int column, row, buttons;
    Word condition, x, y;
  } steps[] = {
      {0, 0, 0, 0x01, 0, 0},       // the first position is a move
      {0, 0, 0, 0, 0, 0},          // nothing new
      {40, 12, 0x02, 0x03, 320, 96},
      {40, 12, 0x04, 0x04, 320, 96},
      {79, 24, 0x08, 0x09, 632, 192},
      {-3, 99, 0x10, 0x11, 0, 192},  // clamped to the screen
      {0, 24, 0x20, 0, 0, 192},      // no such button
  };
  for (const Step& s : steps) {
    PageMouse::Event e = mouse.At(s.column, s.row, s.buttons);
    EXPECT_EQ(e.condition, s.condition) << s.column << "," << s.row;
    EXPECT_EQ(e.x, s.x);
    EXPECT_EQ(e.y, s.y);
  }
}

}  // namespace
}  // namespace pc::web
