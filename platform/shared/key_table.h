// BIOS key codes (scan code high, character low) of the US keyboard, shared
// by every front end and by the headless key script.
#pragma once

#include <string_view>

#include "pc.h"

namespace pc::keys {

inline constexpr Word kEnter = 0x1C0D;
inline constexpr Word kEsc = 0x011B;
inline constexpr Word kBackspace = 0x0E08;
inline constexpr Word kTab = 0x0F09;
inline constexpr Word kSpace = 0x3920;
inline constexpr Word kUp = 0x4800;
inline constexpr Word kDown = 0x5000;
inline constexpr Word kLeft = 0x4B00;
inline constexpr Word kRight = 0x4D00;
inline constexpr Word kHome = 0x4700;
inline constexpr Word kEnd = 0x4F00;
inline constexpr Word kPgUp = 0x4900;
inline constexpr Word kPgDn = 0x5100;
inline constexpr Word kIns = 0x5200;
inline constexpr Word kDel = 0x5300;
inline constexpr Word kCtrlC = 0x2E03;  // what DOS sees; it never reaches the buffer

// A printable ASCII character (20h-7Eh) with its scan code, Shift included;
// 0 for anything else.
Word Printable(char c);
// Ctrl-A ... Ctrl-Z (either case); 0 for anything else.
Word Ctrl(char letter);
// Alt-A ... Alt-Z and Alt-0 ... Alt-9; 0 for anything else.
Word Alt(char c);
// F1 ... F12; 0 outside 1-12.
Word Function(int n);

enum class Kind { key, ctrl_break, ctrl_c };
struct Key {
  Kind kind = Kind::key;
  Word code = 0;
};
// "Enter", "Space", "Esc", "Tab", "Backspace", "F1".."F12", "Up", "Down",
// "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del" (names in any
// case), a printable character, "Ctrl-X", "Alt-X", "Ctrl-C", "Ctrl-Break",
// or a BIOS code "0x1C0D". False for anything else.
bool ByName(std::string_view name, Key* key);

}  // namespace pc::keys
