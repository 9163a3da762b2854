/*
 * Maps letter keys to the characters of a symbol group by position. The tables run parallel to
 * kLetters, so a letter's index there is its symbol's index in the group. SymbolsOf picks the
 * table for both the status box and SymbolFor, which keeps what is shown and what is written the
 * same.
 */
#include "symbols.h"

#include <cstring>

namespace mox {

const char kLetters[53] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

namespace {

// Line drawing B3h-DAh, shades, blocks, 10h, 11h, 16h and a blank.
constexpr char kSymbolsI[] =
    "\xB3\xC4\xDA\xBF\xD9\xC0\xC3\xB4\xC2\xC1\xC5\xBA\xCD\xC9\xBB\xBC\xC8\xCC\xB9\xCB\xCA\xCE\xD5\xB8\xBE\xD4"
    "\xC6\xB5\xD2\xD0\xD7\xD6\xB7\xBD\xD3\xC7\xB6\xD1\xCF\xD8\xB0\xB1\xB2\xDB\xDC\xDD\xDE\xDF\x10\x11\x16 ";
// 7Fh and the accented letters, currency signs and punctuation 80h-AFh.
constexpr char kSymbolsII[] =
    "\x7F\x84\x80\x85\x8A\x86\x89\x8D\x8B\x8E\x8F\x90\x91\xA5\x92\x94\x95\x97\x98\x99\x81\x9A\x9B\x9C\x9D\x9E"
    "\xA0\x9F\x87\xA6\x82\xA7\xA8\xA9\xA1\xAA\xAB\xAC\xAD\xA4\xA2\x83\x88\x8C\x93\x96\xA3\xAE\xAF   ";
// Greek letters and mathematical signs E0h-FEh, then control-code glyphs.
constexpr char kSymbolsIII[] =
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9"
    "\xFA\xFB\xFC\xFD\xFE\x01\x02\x03\x04\x05\x06\x0E\x0F\x10\x13\x14\x15\x17\x18\x19\x1A\x1B\x1C\x1D  ";
// 52 symbols and the terminating zero. A shorter table would let SymbolFor index past its end.
static_assert(sizeof kSymbolsI == 53 && sizeof kSymbolsII == 53 && sizeof kSymbolsIII == 53);

}  // namespace

const char* SymbolsOf(SymbolGroup group) {
  switch (group) {
    case SymbolGroup::one:
      return kSymbolsI;
    case SymbolGroup::two:
      return kSymbolsII;
    case SymbolGroup::three:
      return kSymbolsIII;
    case SymbolGroup::standard:
      break;
  }
  return kLetters;
}

SymbolGroup NextGroup(SymbolGroup group) {
  // Relies on the enumerators being numbered 0 to 3 in cycling order: standard is 3, and (3 + 1) %
  // 4 is 0, group one.
  return static_cast<SymbolGroup>((static_cast<int>(group) + 1) % 4);
}

std::uint8_t SymbolFor(SymbolGroup group, std::uint8_t key) {
  // strchr would match the terminating zero for key 0, which is not a letter.
  const char* letter = key != 0 ? std::strchr(kLetters, key) : nullptr;
  if (letter == nullptr) return key;
  // For 'C' the index is 2, which in group one gives DAh.
  return static_cast<std::uint8_t>(SymbolsOf(group)[letter - kLetters]);
}

}  // namespace mox
