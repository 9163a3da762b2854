// The PC keyboard as the BIOS reads it: for every key the code it gives
// alone, with Shift, with Ctrl and with Alt (scan code high, character low;
// 0 where the BIOS gives nothing). The key script, the terminal's decoding
// and every other front end read this one table.
#pragma once

#include <string_view>

#include "core/input.h"
#include "core/types.h"

namespace pc::keys {

enum class Modifier { none, shift, ctrl, alt };

struct KeyCodes {
  const char* name;  // "Enter", "F1", ...; a character key by its own character, "a"
  Word normal, shift, ctrl, alt;
  Word With(Modifier m) const;
  bool Character() const { return (normal & 0xFF) >= 0x20 && (normal & 0xFF) < 0x7F; }
};

// Every key, the character keys first.
const KeyCodes* begin();
const KeyCodes* end();

// The key of that name (case does not count); null for none.
const KeyCodes* Named(std::string_view name);
// The character key that types a printable ASCII character, alone or with
// Shift; null for none.
const KeyCodes* Typing(char c);
// The character key that types `c` alone, or the letter key of a letter in
// either case: the key "Ctrl-X" and "Alt-X" mean. Null for none.
const KeyCodes* KeyOf(char c);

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

// A printable ASCII character (20h-7Eh) as its key types it; 0 for anything else.
Word Printable(char c);

// A key's name ("Enter", "F1", "PgUp", in any case), a printable character,
// "Ctrl-X" or "Alt-X" for a character key X that gives a code so, a named
// key with Shift-, Ctrl- or Alt- where the BIOS gives a code ("Shift-Tab",
// "Ctrl-Left", "Alt-F1"), "Ctrl-C",
// "Ctrl-Break", or a BIOS code "0x1C0D", as the input it is. False for
// anything else.
bool ByName(std::string_view name, Input* key);

}  // namespace pc::keys
