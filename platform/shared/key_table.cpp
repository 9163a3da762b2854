/*
 * Turns characters, function key numbers and key names into BIOS key codes, the scan code in the
 * high byte and the character in the low one. The builders return 0 for what they cannot express,
 * which ByName passes on as false. ByName tries its forms in order: one character, the fixed
 * names, Ctrl-Break, function keys, Ctrl- and Alt- with one character, then a hexadecimal code.
 */
#include "shared/key_table.h"

#include <cctype>
#include <cstring>

namespace pc::keys {

namespace {

// Scan codes of the US keyboard for the printable characters 20h-7Eh.
constexpr Byte kScan[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

bool EqualNoCase(std::string_view a, const char* b) {
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

struct Named {
  const char* name;
  Word code;
};
constexpr Named kNamed[] = {
    {"Enter", kEnter}, {"Space", kSpace}, {"Esc", kEsc},   {"Tab", kTab},
    {"Backspace", kBackspace}, {"Up", kUp}, {"Down", kDown}, {"Left", kLeft},
    {"Right", kRight}, {"Home", kHome},   {"End", kEnd},   {"PgUp", kPgUp},
    {"PgDn", kPgDn},   {"Ins", kIns},     {"Del", kDel},
};

}  // namespace

Word Printable(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u < 0x20 || u > 0x7E) return 0;
  // 'A' is 41h, so entry 21h gives scan code 1Eh and the result is 1E41h.
  return static_cast<Word>(kScan[u - 0x20] << 8 | u);
}

Word Ctrl(char letter) {
  int upper = std::toupper(static_cast<unsigned char>(letter));
  if (upper < 'A' || upper > 'Z') return 0;
  // Taking 40h from the capital gives the control character: Ctrl-A is 1E01h.
  return static_cast<Word>(kScan[upper - 0x20] << 8 | (upper - 0x40));
}

Word Alt(char c) {
  int upper = std::toupper(static_cast<unsigned char>(c));
  if (upper >= 'A' && upper <= 'Z') return static_cast<Word>(kScan[upper - 0x20] << 8);
  // Alt-1 is 7800h and Alt-9 8000h; Alt-0 comes after them, at 8100h.
  if (c >= '1' && c <= '9') return static_cast<Word>((0x78 + (c - '1')) << 8);
  if (c == '0') return 0x8100;
  return 0;
}

Word Function(int n) {
  // F1 is 3B00h and F10 4400h; F11 and F12 do not continue that run.
  if (n >= 1 && n <= 10) return static_cast<Word>((0x3B + n - 1) << 8);
  if (n == 11) return 0x8500;
  if (n == 12) return 0x8600;
  return 0;
}

bool ByName(std::string_view name, Key* key) {
  *key = Key{};
  // One character is taken literally, so "F" is the letter.
  if (name.size() == 1) {
    key->code = Printable(name[0]);
    return key->code != 0;
  }
  for (const Named& n : kNamed)
    if (EqualNoCase(name, n.name)) {
      key->code = n.code;
      return true;
    }
  if (EqualNoCase(name, "Ctrl-Break")) {
    key->kind = Kind::ctrl_break;
    return true;
  }
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      // n is tested before another digit is added, so it stays below 130 however long the name is.
      // "F99" gets through here and Function turns it down.
      if (c < '0' || c > '9' || n > 12) return false;
      n = n * 10 + (c - '0');
    }
    key->code = Function(n);
    return key->code != 0;
  }
  if (name.size() == 6 && EqualNoCase(name.substr(0, 5), "Ctrl-")) {
    // Caught before Ctrl, which would give the same 2E03h but leave the kind as key.
    if (name[5] == 'c' || name[5] == 'C') {
      key->kind = Kind::ctrl_c;
      key->code = kCtrlC;
      return true;
    }
    key->code = Ctrl(name[5]);
    return key->code != 0;
  }
  if (name.size() == 5 && EqualNoCase(name.substr(0, 4), "Alt-")) {
    key->code = Alt(name[4]);
    return key->code != 0;
  }
  // Six characters leave at most four digits, so value cannot pass FFFFh.
  if (name.size() >= 3 && name.size() <= 6 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
    unsigned value = 0;
    for (char c : name.substr(2)) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
      value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                     ? c - '0'
                                                     : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    key->code = static_cast<Word>(value);
    return true;
  }
  return false;
}

}  // namespace pc::keys
