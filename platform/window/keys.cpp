/*
 * Turns an SDL key press into an Input, or into nothing. Translate first picks out the
 * combinations meant for the machine or the window, then the keypad, and last looks up a row of
 * the key table through KeyOf; the modifiers choose the column of that row and Key wraps the code
 * found there. Nothing is remembered between calls, so the order of the tests alone decides what a
 * combination means.
 */
#include "window/keys.h"

#include "keys/key_table.h"

namespace pc::window {

namespace {

struct Named {
  SDL_Scancode scancode;
  const char* name;  // in the key table
};

// Two scan codes may share a name, as both Enter keys and both backslash keys do. Letters are left
// out because KeyOf computes them.
constexpr Named kKeys[] = {
    {SDL_SCANCODE_1, "1"},
    {SDL_SCANCODE_2, "2"},
    {SDL_SCANCODE_3, "3"},
    {SDL_SCANCODE_4, "4"},
    {SDL_SCANCODE_5, "5"},
    {SDL_SCANCODE_6, "6"},
    {SDL_SCANCODE_7, "7"},
    {SDL_SCANCODE_8, "8"},
    {SDL_SCANCODE_9, "9"},
    {SDL_SCANCODE_0, "0"},
    {SDL_SCANCODE_MINUS, "-"},
    {SDL_SCANCODE_EQUALS, "="},
    {SDL_SCANCODE_LEFTBRACKET, "["},
    {SDL_SCANCODE_RIGHTBRACKET, "]"},
    {SDL_SCANCODE_SEMICOLON, ";"},
    {SDL_SCANCODE_APOSTROPHE, "'"},
    {SDL_SCANCODE_GRAVE, "`"},
    {SDL_SCANCODE_BACKSLASH, "\\"},
    {SDL_SCANCODE_NONUSBACKSLASH, "\\"},
    {SDL_SCANCODE_COMMA, ","},
    {SDL_SCANCODE_PERIOD, "."},
    {SDL_SCANCODE_SLASH, "/"},
    {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_RETURN, "Enter"},
    {SDL_SCANCODE_KP_ENTER, "Enter"},
    {SDL_SCANCODE_ESCAPE, "Esc"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_F1, "F1"},
    {SDL_SCANCODE_F2, "F2"},
    {SDL_SCANCODE_F3, "F3"},
    {SDL_SCANCODE_F4, "F4"},
    {SDL_SCANCODE_F5, "F5"},
    {SDL_SCANCODE_F6, "F6"},
    {SDL_SCANCODE_F7, "F7"},
    {SDL_SCANCODE_F8, "F8"},
    {SDL_SCANCODE_F9, "F9"},
    {SDL_SCANCODE_F10, "F10"},
    {SDL_SCANCODE_F11, "F11"},
    {SDL_SCANCODE_F12, "F12"},
    {SDL_SCANCODE_UP, "Up"},
    {SDL_SCANCODE_DOWN, "Down"},
    {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_HOME, "Home"},
    {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEUP, "PgUp"},
    {SDL_SCANCODE_PAGEDOWN, "PgDn"},
    {SDL_SCANCODE_INSERT, "Ins"},
    {SDL_SCANCODE_DELETE, "Del"},
};

// The keypad: its own keys with Num Lock off, digits with it on.
struct Keypad {
  SDL_Scancode scancode;
  const char* name;
  char digit;
};
// Keypad Enter is not here but in kKeys, so Num Lock makes no difference to it.
constexpr Keypad kKeypad[] = {
    {SDL_SCANCODE_KP_7, "Home", '7'}, {SDL_SCANCODE_KP_8, "Up", '8'},     {SDL_SCANCODE_KP_9, "PgUp", '9'},
    {SDL_SCANCODE_KP_4, "Left", '4'}, {SDL_SCANCODE_KP_5, "Keypad5", '5'}, {SDL_SCANCODE_KP_6, "Right", '6'},
    {SDL_SCANCODE_KP_1, "End", '1'},  {SDL_SCANCODE_KP_2, "Down", '2'},   {SDL_SCANCODE_KP_3, "PgDn", '3'},
    {SDL_SCANCODE_KP_0, "Ins", '0'},  {SDL_SCANCODE_KP_PERIOD, "Del", '.'},
};
// Keypad keys that type a character whatever Num Lock says.
struct KeypadCharacter {
  SDL_Scancode scancode;
  char c;
};
// Translate looks here before it considers Ctrl, Alt or Shift for a column, so Ctrl with keypad +
// still types a plain '+'.
constexpr KeypadCharacter kKeypadCharacters[] = {
    {SDL_SCANCODE_KP_DIVIDE, '/'}, {SDL_SCANCODE_KP_MULTIPLY, '*'},
    {SDL_SCANCODE_KP_MINUS, '-'},  {SDL_SCANCODE_KP_PLUS, '+'},
};

const keys::KeyCodes* KeyOf(SDL_Scancode scancode) {
  // SDL numbers A to Z consecutively: SDL_SCANCODE_C is two past A and gives 'a' + 2 = 'c'. Shift
  // is applied later, by the column.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return keys::KeyOf(static_cast<char>('a' + (scancode - SDL_SCANCODE_A)));
  for (const Named& k : kKeys)
    if (k.scancode == scancode) return keys::Named(k.name);
  return nullptr;
}

std::optional<Input> Key(Word code) {
  // A zero in the table means the key has no code with those modifiers.
  if (code == 0) return std::nullopt;
  return Input{code == keys::kCtrlC ? Input::Kind::ctrl_c : Input::Kind::key, code};
}

}  // namespace

std::optional<Input> Translate(SDL_Scancode scancode, Uint16 modifiers) {
  bool ctrl = modifiers & KMOD_CTRL, alt = modifiers & KMOD_ALT, shift = modifiers & KMOD_SHIFT;
  // These come before the table lookups, which would otherwise turn Ctrl-F9 or Alt-Enter into
  // ordinary keys.
  if (ctrl && scancode == SDL_SCANCODE_F9) return Input::Of(Input::Kind::power_off);
  if (ctrl && scancode == SDL_SCANCODE_F5) return Input::Of(Input::Kind::picture);
  if (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER))
    return Input::Of(Input::Kind::full_screen);
  // Pause is in none of the tables, so without Ctrl it gives nothing.
  if (ctrl && scancode == SDL_SCANCODE_PAUSE) return Input::Of(Input::Kind::ctrl_break);

  for (const KeypadCharacter& k : kKeypadCharacters)
    if (k.scancode == scancode) return Key(keys::Printable(k.c));
  const keys::KeyCodes* key = nullptr;
  for (const Keypad& k : kKeypad) {
    if (k.scancode != scancode) continue;
    // With Ctrl or Alt held the keypad falls back to its named keys even under Num Lock. Shift
    // does not undo Num Lock: Shift with keypad 7 still types '7'.
    if ((modifiers & KMOD_NUM) && !ctrl && !alt) return Key(keys::Printable(k.digit));
    key = keys::Named(k.name);
  }
  if (!key) key = KeyOf(scancode);
  if (!key) return std::nullopt;

  keys::Modifier column = keys::Modifier::none;
  bool letter = scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z;
  // Alt wins over Ctrl, and Ctrl over Shift. Caps Lock reverses Shift for letters alone: both
  // together give the plain column for A, but the shifted one for 1.
  if (alt)
    column = keys::Modifier::alt;
  else if (ctrl)
    column = keys::Modifier::ctrl;
  else if (shift != (letter && (modifiers & KMOD_CAPS)))
    column = keys::Modifier::shift;
  return Key(key->With(column));
}

}  // namespace pc::window
