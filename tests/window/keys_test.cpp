// The window's keys: SDL's scan codes and modifiers to BIOS codes through
// the key table, and the keys the machine keeps for itself.
#include "window/keys.h"

#include <gtest/gtest.h>

#include <set>

#include "keys/key_table.h"

namespace pc::window {
namespace {

using Kind = Input::Kind;
constexpr auto kNone = static_cast<Kind>(-1);  // no input at all

TEST(WindowKeys, ScanCodesAndModifiersChooseTheBiosCode) {
  struct Case {
    SDL_Scancode scancode;
    Uint16 modifiers;
    Kind kind;
    Word code;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, KMOD_NONE, Kind::key, 0x1E61},
      {SDL_SCANCODE_A, KMOD_LSHIFT, Kind::key, 0x1E41},
      {SDL_SCANCODE_A, KMOD_CAPS, Kind::key, 0x1E41},
      {SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, Kind::key, 0x1E61},  // Shift undoes Caps Lock
      {SDL_SCANCODE_1, KMOD_CAPS, Kind::key, 0x0231},                // only for letters
      {SDL_SCANCODE_A, KMOD_LCTRL, Kind::key, 0x1E01},
      {SDL_SCANCODE_A, KMOD_LALT | KMOD_LCTRL, Kind::key, 0x1E00},  // Alt before Ctrl, as the BIOS
      {SDL_SCANCODE_1, KMOD_LSHIFT, Kind::key, 0x0221},
      {SDL_SCANCODE_2, KMOD_RCTRL, Kind::key, 0x0300},
      {SDL_SCANCODE_1, KMOD_LCTRL, kNone, 0},  // the BIOS gives nothing
      {SDL_SCANCODE_RETURN, KMOD_NONE, Kind::key, 0x1C0D},
      {SDL_SCANCODE_KP_ENTER, KMOD_NONE, Kind::key, 0x1C0D},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, Kind::key, 0x011B},
      {SDL_SCANCODE_F1, KMOD_LSHIFT, Kind::key, 0x5400},
      {SDL_SCANCODE_F10, KMOD_LALT, Kind::key, 0x7100},
      {SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, Kind::key, 0x7600},
      {SDL_SCANCODE_KP_8, KMOD_NONE, Kind::key, 0x4800},  // Num Lock off: the arrow
      {SDL_SCANCODE_KP_8, KMOD_NUM, Kind::key, 0x0938},   // on: the digit
      {SDL_SCANCODE_KP_5, KMOD_NONE, Kind::key, 0x4C00},
      {SDL_SCANCODE_KP_MULTIPLY, KMOD_NONE, Kind::key, 0x092A},
      {SDL_SCANCODE_C, KMOD_LCTRL, Kind::ctrl_c, 0x2E03},
      {SDL_SCANCODE_PAUSE, KMOD_RCTRL, Kind::ctrl_break, 0},
      {SDL_SCANCODE_PAUSE, KMOD_NONE, kNone, 0},
      {SDL_SCANCODE_F9, KMOD_LCTRL, Kind::power_off, 0},
      {SDL_SCANCODE_F9, KMOD_NONE, Kind::key, 0x4300},
      {SDL_SCANCODE_F5, KMOD_RCTRL, Kind::picture, 0},
      {SDL_SCANCODE_RETURN, KMOD_LALT, Kind::full_screen, 0},
      {SDL_SCANCODE_LGUI, KMOD_NONE, kNone, 0},
      {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, kNone, 0},
  };
  for (const Case& c : cases) {
    std::optional<Input> k = Translate(c.scancode, c.modifiers);
    EXPECT_EQ(k ? k->kind : kNone, c.kind) << SDL_GetScancodeName(c.scancode) << " with " << c.modifiers;
    EXPECT_EQ(k ? k->code : 0, c.code) << SDL_GetScancodeName(c.scancode) << " with " << c.modifiers;
  }
}

TEST(WindowKeys, EveryKeyOfTheTableIsOnTheKeyboardButTheMachinesOwn) {
  // Alt-Enter, Ctrl-F5 and Ctrl-F9 belong to the window, as in emulators.
  const std::set<Word> machines = {0x1C00, 0x6200, 0x6600};
  std::set<Word> typed;
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s)
    for (Uint16 m : {KMOD_NONE, KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT}) {
      std::optional<Input> k = Translate(static_cast<SDL_Scancode>(s), m);
      if (k && (k->kind == Kind::key || k->kind == Kind::ctrl_c)) typed.insert(k->code);
    }
  for (const keys::KeyCodes* k = keys::begin(); k != keys::end(); ++k)
    for (Word code : {k->normal, k->shift, k->ctrl, k->alt})
      EXPECT_EQ(code == 0 || machines.count(code) || typed.count(code), true) << k->name << " " << std::hex << code;
  for (Word code : machines) EXPECT_EQ(typed.count(code), 0u) << std::hex << code;
}

}  // namespace
}  // namespace pc::window
