/*
 * Turns a command line into one design and writes it. Options fill a LetteringStyle, Letter lays
 * the text out in the chosen font, and the resulting cells are copied into a Design's canvas for
 * WriteOutput. What can be judged from the arguments alone is refused before the font file is
 * read, and what depends on the font's type or the lettering's width is checked before anything is
 * written.
 */
#include "big_letters.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "formats/tdf.h"
#include "formats/text.h"

namespace mox {

namespace {

constexpr char kUsage[] =
    "usage: mox text FONT.tdf TEXT OUT [options]\n"
    "  FONT.tdf  a TheDraw font file (its first font, or --font-name's)\n"
    "  TEXT      the text, in UTF-8; what code page 437 holds\n"
    "  OUT       .bin .ans .utf8.ans .xb .txt .png .c, or - for the terminal (UTF-8 ANSI)\n"
    "  --font-name NAME   the font of that name in the file\n"
    "  --spacing N        columns between letters, 0-40 (else the font's)\n"
    "  --colour ATTR      a block or outline font's colour: two hexadecimal digits (07)\n"
    "  --outline N        an outline font's style, 0-18 (0)\n";

// Messages go to standard error because the design itself may be going to standard output; the
// returned 2 is the command's exit code.
int Fail(const std::string& message) {
  std::fprintf(stderr, "mox text: %s\n", message.c_str());
  return 2;
}

}  // namespace

int BigLetters(int argc, char** argv, CodeGenerator generate_code) {
  if (AskedForHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Arguments a;
  std::string error;
  // No flags are named, so each option that comes through carries a value and the loop may
  // dereference it unchecked.
  if (!SplitArguments(argc, argv, {}, &a, &error)) return Fail(error);
  std::string font_name;
  LetteringStyle style;
  bool colour_given = false, outline_given = false;
  for (const auto& [name, value] : a.options) {
    if (name == "font-name") {
      font_name = *value;
    } else if (name == "spacing") {
      int spacing;
      if (!NumberIn(*value, 0, 40, &spacing)) return Fail("--spacing takes 0 to 40 columns, not '" + *value + "'");
      style.spacing = spacing;
    } else if (name == "colour") {
      char* end = nullptr;
      const long attribute = std::strtol(value->c_str(), &end, 16);
      // Two characters hold at most FF, so the cast to a byte loses nothing: 1E gives 30. The end
      // test refuses 1G, the sign test -5.
      if (value->size() != 2 || *end != '\0' || attribute < 0)
        return Fail("--colour takes two hexadecimal digits, as 1E, not '" + *value + "'");
      style.colour = static_cast<std::uint8_t>(attribute);
      colour_given = true;
    } else if (name == "outline") {
      if (!NumberIn(*value, 0, kOutlineStyles - 1, &style.outline))
        return Fail("--outline takes a style 0 to 18, not '" + *value + "'");
      outline_given = true;
    } else {
      return Fail("unknown option --" + name + " (mox text --help lists them)");
    }
  }
  if (a.rest.size() != 3) return Fail("needs FONT.tdf, TEXT and OUT (mox text --help)");
  const std::string &path = a.rest[0], &out = a.rest[2];
  Format format;
  if (!CanWrite(out, generate_code, &format, &error)) return Fail(error);
  std::string text;
  if (!Cp437FromUtf8(a.rest[1], &text, &error)) return Fail("TEXT " + error);

  std::vector<TdfFont> fonts;
  if (!ReadTdfFile(path, &fonts, &error)) return Fail(error);
  // Points into `fonts`, which must stay unchanged while `font` is in use.
  const TdfFont* font = &fonts[0];
  if (!font_name.empty()) {
    font = nullptr;
    std::string names;
    for (const TdfFont& f : fonts) {
      // The first match wins, whatever its case; the loop still runs on to gather each name for
      // the error message.
      if (!font && strcasecmp(f.name.c_str(), font_name.c_str()) == 0) font = &f;
      names += (names.empty() ? "" : ", ") + f.name;
    }
    if (!font) return Fail("'" + path + "' has no font named " + font_name + " (it has " + names + ")");
  }
  // These two checks wait until here because the font's type is known only once it is chosen.
  if (colour_given && font->type == TdfType::colour)
    return Fail("--colour is for block and outline fonts: " + font->name + " has its own colours");
  if (outline_given && font->type != TdfType::outline) return Fail("--outline is for outline fonts");

  const Lettering l = Letter(*font, text, style);
  if (l.columns > kColumns)
    return Fail("the text is " + std::to_string(l.columns) + " columns wide in " + font->name +
                ", a design 80 at most");
  Design design;
  // At least one row, so that lettering without rows still makes a canvas.
  design.canvas.Resize(std::max(l.rows, 1));
  for (int row = 0; row < l.rows; ++row)
    for (int column = 0; column < l.columns; ++column)
      if (l.at(row, column)) design.canvas.at(row, column) = *l.at(row, column);
  int replaced = 0;
  if (!WriteOutput(design, out, {}, generate_code, "", &replaced, &error)) return Fail(error);
  if (!l.missing.empty()) {
    std::string missing;
    for (char c : l.missing) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02Xh", static_cast<unsigned char>(c));
      // Bytes 21h to 7Eh show as themselves, others in hexadecimal: 82h prints as "82h". The cast
      // above keeps a signed char from widening to FFFFFF82.
      missing += c > 0x20 && c < 0x7F ? std::string(1, c) : std::string(hex);
    }
    std::fprintf(stderr, "mox text: %s has no letters for \"%s\": left blank\n", font->name.c_str(), missing.c_str());
  }
  if (replaced > 0) std::fprintf(stderr, "mox text: %s\n", ReplacedNote(out, replaced).c_str());
  return 0;
}

}  // namespace mox
