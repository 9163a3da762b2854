// Keys and the mouse as the page reports them, to what the machine is given.
#include "web/input.h"

#include <gtest/gtest.h>

namespace pc::web {
namespace {

using Kind = Input::Kind;
constexpr auto kNone = static_cast<Kind>(-1);  // no input at all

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
      {"Digit1", "1", kCtrl, kNone, 0},
      {"Pause", "Pause", 0, kNone, 0},
      {"ShiftLeft", "Shift", kShift, kNone, 0},
      {"CapsLock", "CapsLock", 0, kNone, 0},
      {"IntlBackslash", "<", 0, kNone, 0},
      {"Numpad1", "Unidentified", 0, kNone, 0},
      {"Numpad1", "\xC3", 0, kNone, 0},
      {"", "", 0, kNone, 0},
      {"Key", "", 0, kNone, 0},
      {"F13", "F13", 0, kNone, 0},
  };
  for (const Case& c : cases) {
    std::optional<Input> k = Translate(c.code, c.key, c.modifiers);
    EXPECT_EQ(k ? k->kind : kNone, c.kind) << c.code << " " << c.modifiers;
    EXPECT_EQ(k ? k->code : 0, c.bios) << c.code << " " << c.modifiers;
  }
}

}  // namespace
}  // namespace pc::web
