/*
 * Converts texts between code page 437 and the locale's encoding, and shapes labels and values for
 * the shell; without UTF-8 the bytes pass through unchanged.
 */
#include "answer.h"

#include "mox/formats/text.h"
#include "screen/cp437.h"

namespace mox {

std::string ForLocale(std::string_view cp437, bool utf8) {
  if (!utf8) return std::string(cp437);
  std::string out;
  for (char c : cp437) out += pc::Cp437ToUtf8(static_cast<pc::Byte>(c));
  return out;
}

bool FromLocale(std::string_view given, bool utf8, std::string* cp437, std::string* error) {
  // The cast keeps bytes of 80h and up, negative where char is signed, from counting as control
  // characters.
  for (char c : given)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      *error = "holds a control character";
      return false;
    }
  if (utf8) return Cp437FromUtf8(given, cp437, error);
  *cp437 = std::string(given);
  return true;
}

std::string ShellName(std::string_view label) {
  std::string name;
  for (char c : label)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') name += c;
  // "2nd" becomes "_2nd".
  if (!name.empty() && name[0] >= '0' && name[0] <= '9') name.insert(0, "_");
  return name;
}

std::string ShellQuoted(std::string_view value) {
  std::string quoted = "'";
  // it's becomes 'it'\''s': close, escaped quote, reopen.
  for (char c : value) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace mox
