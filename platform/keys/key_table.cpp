/*
 * Holds the keyboard table and the lookups over it, from a key's name or a typed character to a
 * BIOS code. Typing finds the row for a character; KeyOf narrows that to keys usable with Ctrl or
 * Alt, and Printable picks the normal or shifted code from it. ByName combines them to read a
 * script's key names, trying the forms in a fixed order because several overlap. A code of 0 in
 * the table means the combination gives nothing, and the name lookups turn it into a failure.
 */
#include "keys/key_table.h"

#include <cctype>
#include <cstring>
#include <iterator>

namespace pc::keys {

namespace {

// The US keyboard of an AT with the enhanced BIOS.
constexpr KeyCodes kKeys[] = {
    // name   normal  shift   ctrl    alt
    {"a", 0x1E61, 0x1E41, 0x1E01, 0x1E00},
    {"b", 0x3062, 0x3042, 0x3002, 0x3000},
    {"c", 0x2E63, 0x2E43, 0x2E03, 0x2E00},
    {"d", 0x2064, 0x2044, 0x2004, 0x2000},
    {"e", 0x1265, 0x1245, 0x1205, 0x1200},
    {"f", 0x2166, 0x2146, 0x2106, 0x2100},
    {"g", 0x2267, 0x2247, 0x2207, 0x2200},
    {"h", 0x2368, 0x2348, 0x2308, 0x2300},
    {"i", 0x1769, 0x1749, 0x1709, 0x1700},
    {"j", 0x246A, 0x244A, 0x240A, 0x2400},
    {"k", 0x256B, 0x254B, 0x250B, 0x2500},
    {"l", 0x266C, 0x264C, 0x260C, 0x2600},
    {"m", 0x326D, 0x324D, 0x320D, 0x3200},
    {"n", 0x316E, 0x314E, 0x310E, 0x3100},
    {"o", 0x186F, 0x184F, 0x180F, 0x1800},
    {"p", 0x1970, 0x1950, 0x1910, 0x1900},
    {"q", 0x1071, 0x1051, 0x1011, 0x1000},
    {"r", 0x1372, 0x1352, 0x1312, 0x1300},
    {"s", 0x1F73, 0x1F53, 0x1F13, 0x1F00},
    {"t", 0x1474, 0x1454, 0x1414, 0x1400},
    {"u", 0x1675, 0x1655, 0x1615, 0x1600},
    {"v", 0x2F76, 0x2F56, 0x2F16, 0x2F00},
    {"w", 0x1177, 0x1157, 0x1117, 0x1100},
    {"x", 0x2D78, 0x2D58, 0x2D18, 0x2D00},
    {"y", 0x1579, 0x1559, 0x1519, 0x1500},
    {"z", 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},
    {"1", 0x0231, 0x0221, 0x0000, 0x7800},
    {"2", 0x0332, 0x0340, 0x0300, 0x7900},
    {"3", 0x0433, 0x0423, 0x0000, 0x7A00},
    {"4", 0x0534, 0x0524, 0x0000, 0x7B00},
    {"5", 0x0635, 0x0625, 0x0000, 0x7C00},
    {"6", 0x0736, 0x075E, 0x071E, 0x7D00},
    {"7", 0x0837, 0x0826, 0x0000, 0x7E00},
    {"8", 0x0938, 0x092A, 0x0000, 0x7F00},
    {"9", 0x0A39, 0x0A28, 0x0000, 0x8000},
    {"0", 0x0B30, 0x0B29, 0x0000, 0x8100},
    {"-", 0x0C2D, 0x0C5F, 0x0C1F, 0x8200},
    {"=", 0x0D3D, 0x0D2B, 0x0000, 0x8300},
    {"[", 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},
    {"]", 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},
    {";", 0x273B, 0x273A, 0x0000, 0x2700},
    {"'", 0x2827, 0x2822, 0x0000, 0x2800},
    {"`", 0x2960, 0x297E, 0x0000, 0x2900},
    {"\\", 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},
    {",", 0x332C, 0x333C, 0x0000, 0x3300},
    {".", 0x342E, 0x343E, 0x0000, 0x3400},
    {"/", 0x352F, 0x353F, 0x0000, 0x3500},
    {"Space", 0x3920, 0x3920, 0x3920, 0x3920},
    {"Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {"Esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {"Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"Tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {"F1", 0x3B00, 0x5400, 0x5E00, 0x6800},
    {"F2", 0x3C00, 0x5500, 0x5F00, 0x6900},
    {"F3", 0x3D00, 0x5600, 0x6000, 0x6A00},
    {"F4", 0x3E00, 0x5700, 0x6100, 0x6B00},
    {"F5", 0x3F00, 0x5800, 0x6200, 0x6C00},
    {"F6", 0x4000, 0x5900, 0x6300, 0x6D00},
    {"F7", 0x4100, 0x5A00, 0x6400, 0x6E00},
    {"F8", 0x4200, 0x5B00, 0x6500, 0x6F00},
    {"F9", 0x4300, 0x5C00, 0x6600, 0x7000},
    {"F10", 0x4400, 0x5D00, 0x6700, 0x7100},
    {"F11", 0x8500, 0x8700, 0x8900, 0x8B00},
    {"F12", 0x8600, 0x8800, 0x8A00, 0x8C00},
    {"Up", 0x4800, 0x4800, 0x8D00, 0x9800},
    {"Down", 0x5000, 0x5000, 0x9100, 0xA000},
    {"Left", 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {"Right", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {"Home", 0x4700, 0x4700, 0x7700, 0x9700},
    {"End", 0x4F00, 0x4F00, 0x7500, 0x9F00},
    {"PgUp", 0x4900, 0x4900, 0x8400, 0x9900},
    {"PgDn", 0x5100, 0x5100, 0x7600, 0xA100},
    {"Ins", 0x5200, 0x5200, 0x9200, 0xA200},
    {"Del", 0x5300, 0x5300, 0x9300, 0xA300},
    {"Keypad5", 0x4C00, 0x4C35, 0x8F00, 0x0000},
};

// The size test keeps b[i] in range, and the casts are needed because std::tolower is undefined
// for negative char values.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Four digits at most, so the value fits a Word without loss. On failure *code is left as it was.
bool ParseCode(std::string_view hex, Word* code) {
  if (hex.empty() || hex.size() > 4) return false;
  unsigned value = 0;
  for (char c : hex) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // Either case of letter works: for "1C" the value goes from 1 to 1 * 16 + 12 = 28.
    value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                   ? c - '0'
                                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  *code = static_cast<Word>(value);
  return true;
}

}  // namespace

Word KeyCodes::With(Modifier m) const {
  switch (m) {
    case Modifier::none:
      return normal;
    case Modifier::shift:
      return shift;
    case Modifier::ctrl:
      return ctrl;
    case Modifier::alt:
      return alt;
  }
  // Reached only by a value outside the enumeration, and answered as a combination without a code.
  return 0;
}

// The table is static, so these pointers, and those the lookups return, stay valid for the whole
// run.
const KeyCodes* begin() { return std::begin(kKeys); }
const KeyCodes* end() { return std::end(kKeys); }

const KeyCodes* Named(std::string_view name) {
  for (const KeyCodes& k : kKeys)
    if (EqualNoCase(name, k.name)) return &k;
  return nullptr;
}

// '!' finds the "1" key through its shifted code 0221h. Character() keeps out keys such as
// Keypad5, whose shifted code 4C35h also has '5' in its low byte.
const KeyCodes* Typing(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u < 0x20 || u > 0x7E) return nullptr;
  for (const KeyCodes& k : kKeys)
    if (k.Character() && ((k.normal & 0xFF) == u || (k.shift & 0xFF) == u)) return &k;
  return nullptr;
}

const KeyCodes* KeyOf(char c) {
  const KeyCodes* key = Typing(c);
  if (!key) return nullptr;
  // Letters pass in either case, so 'C' and 'c' both mean the "c" key. '!' is refused: its key
  // types '1' alone, and "Ctrl-!" would otherwise be read as "Ctrl-1".
  bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
  return letter || (key->normal & 0xFF) == static_cast<unsigned char>(c) ? key : nullptr;
}

Word Printable(char c) {
  const KeyCodes* key = Typing(c);
  if (!key) return 0;
  // The code keeps the case of the character: 'a' gives 1E61h and 'A' gives 1E41h.
  return (key->normal & 0xFF) == static_cast<unsigned char>(c) ? key->normal : key->shift;
}

bool ByName(std::string_view name, Input* key) {
  *key = Input{};
  // Single characters must be settled before Named, which ignores case and would turn "A" into the
  // code of "a".
  if (name.size() == 1) {
    key->code = Printable(name[0]);
    return key->code != 0;
  }
  // This has to come before the modifier loop, which would look for a key named "Break", find none
  // and fail.
  if (EqualNoCase(name, "Ctrl-Break")) {
    key->kind = Input::Kind::ctrl_break;
    return true;
  }
  if (const KeyCodes* k = Named(name)) {
    key->code = k->normal;
    return true;
  }
  for (Modifier m : {Modifier::shift, Modifier::ctrl, Modifier::alt}) {
    std::string_view prefix = m == Modifier::shift ? "Shift-" : m == Modifier::ctrl ? "Ctrl-" : "Alt-";
    // A prefix with nothing after it is skipped, so "Ctrl-" names no key.
    if (name.size() <= prefix.size() || !EqualNoCase(name.substr(0, prefix.size()), prefix)) continue;
    // A named key with its modifier: Shift-Tab, Ctrl-Left, Alt-F1.
    if (name.size() > prefix.size() + 1) {
      const KeyCodes* k = Named(name.substr(prefix.size()));
      // Only keys that are not character keys count here: "Shift-Tab" gives 0F00h, while
      // "Ctrl-Space" fails because Space types a character. A missing key and an empty table entry
      // both end as 0, hence false.
      key->code = k && !k->Character() ? k->With(m) : 0;
      return key->code != 0;
    }
    // Exactly one character follows the prefix, even in "Ctrl--", which gives 0C1Fh. Shift is
    // refused because a shifted character is written as itself, "A" or "!".
    const KeyCodes* k = m == Modifier::shift ? nullptr : KeyOf(name.back());
    if (!k) return false;
    key->code = k->With(m);
    // The kind is what makes Ctrl-C a break for DOS instead of a key for the buffer. The same code
    // written as "0x2E03" does not pass here and keeps the default kind.
    if (key->code == kCtrlC) key->kind = Input::Kind::ctrl_c;
    // "Alt-1" gives 7800h, but "Ctrl-1" has 0 in the table and is refused.
    return key->code != 0;
  }
  // At least one digit must follow the prefix. A raw code is taken as given, without a look in the
  // table, so "0x0" is accepted.
  if (name.size() >= 3 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X'))
    return ParseCode(name.substr(2), &key->code);
  return false;
}

}  // namespace pc::keys
