#include "ansi/glyphs.h"

#include <cstring>

#include "screen/cp437.h"

namespace pc::ansi {

namespace {

// ASCII stand-ins for a terminal without UTF-8, one per code.
constexpr char kStandIns[257] =
    " @@****.#o#mfdd*"   // 00h
    "><|!PS_|^v><L-^v"   // 10h
    " !\"#$%&'()*+,-./"  // 20h
    "0123456789:;<=>?"   // 30h
    "@ABCDEFGHIJKLMNO"   // 40h
    "PQRSTUVWXYZ[\\]^_"  // 50h
    "`abcdefghijklmno"   // 60h
    "pqrstuvwxyz{|}~^"   // 70h
    "CueaaaaceeeiiiAA"   // 80h
    "EaAooouuyOUcLYPf"   // 90h
    "aiounNao?--%%!<>"   // A0h
    "###|++++++|+++++"   // B0h
    "++++-++++++++=++"   // C0h
    "+++++++++++#####"   // D0h
    "aBGpSsmtPTOd8oen"   // E0h
    "=+><()/~o..vn2# ";  // F0h
// A literal that is too short would still compile, padded with NULs that would then be sent.
static_assert(sizeof kStandIns == 257, "one stand-in per code");

struct AlternateGlyph {
  Byte code;
  char vt100;  // the VT100 line-drawing character of terminfo's acsc
};
// Several codes share a letter: B3h and BAh both take 'x', so double lines come out single.
constexpr AlternateGlyph kAlternate[] = {
    {0xB3, 'x'}, {0xBA, 'x'}, {0xC4, 'q'}, {0xCD, 'q'}, {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB7, 'k'}, {0xB8, 'k'}, {0xC0, 'm'}, {0xC8, 'm'}, {0xD3, 'm'}, {0xD4, 'm'},
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'}, {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'}, {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'}, {0xC5, 'n'}, {0xCE, 'n'}, {0xD7, 'n'}, {0xD8, 'n'},
    {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xDB, '0'}, {0xDC, '0'}, {0xDD, '0'}, {0xDE, '0'}, {0xDF, '0'},
    {0xF8, 'f'}, {0xF1, 'g'}, {0xF3, 'y'}, {0xF2, 'z'}, {0xE3, '{'}, {0x9C, '}'}, {0xF9, '~'}, {0xFA, '~'},
    {0x04, '`'}, {0x1B, ','}, {0x1A, '+'}, {0x18, '-'}, {0x19, '.'}, {0xFE, '0'},
};

}  // namespace

Glyphs Utf8Glyphs() {
  Glyphs g;
  for (int code = 0; code < 256; ++code) g.text[code] = Cp437ToUtf8(static_cast<Byte>(code));
  return g;
}

Glyphs PlainGlyphs(const char* acsc, const char* enter_alternate, const char* exit_alternate) {
  Glyphs g;
  for (int code = 0; code < 256; ++code) g.text[code] = std::string(1, kStandIns[code]);
  bool usable = acsc && *acsc && enter_alternate && *enter_alternate && exit_alternate && *exit_alternate;
  if (!usable) return g;
  g.enter_alternate = enter_alternate;
  g.exit_alternate = exit_alternate;
  // Rounded down: an odd last byte is ignored.
  std::size_t pairs = std::strlen(acsc) / 2;
  for (const AlternateGlyph& a : kAlternate) {
    for (std::size_t i = 0; i < pairs; ++i) {
      char sent = acsc[2 * i + 1];
      // Only printable characters: the table comes from the terminal's description.
      if (acsc[2 * i] == a.vt100 && sent > 0x20 && sent < 0x7F) {
        g.text[a.code] = std::string(1, sent);
        // Unflagged, it would show as a plain letter.
        g.alternate[a.code] = true;
        break;
      }
    }
  }
  return g;
}

}  // namespace pc::ansi
