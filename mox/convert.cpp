/*
 * Reads one design, lays the command's own settings over it and encodes it by the output's name.
 * Convert runs Parse, CanWrite and Fits before ReadDesign, so a wrong option or output name is
 * refused before the input is read. WriteOutput then sends the design to an encoder, the picture
 * writer or the code generator. Helpers report failure by returning false with a message in
 * `error`, which Convert prints through Fail. The argument helpers and the writing half know
 * nothing of Request, so another command can call them.
 */
#include "convert.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "formats/ansi.h"
#include "formats/bin.h"
#include "formats/files.h"
#include "formats/picture.h"
#include "formats/text.h"
#include "formats/xbin.h"

namespace mox {

namespace {

// The limits named here are repeated by hand in Parse and its messages, so a changed limit has to
// change in each place.
constexpr char kUsage[] =
    "usage: mox convert IN OUT [options]\n"
    "  IN   .bin .ans .xb .txt\n"
    "  OUT  .bin .ans .utf8.ans .xb .txt .png .c, or - for the terminal (UTF-8 ANSI)\n"
    "  --title TEXT, --author TEXT, --group TEXT   SAUCE's fields (35, 20 and 20 characters)\n"
    "  --width COLUMNS         the width of a .bin without SAUCE (else 80 or 160, from its size)\n"
    "  --ice                   a .ans's blink as bright backgrounds (iCE colours)\n"
    "  --profile safe|compact  .ans: read alike everywhere (default), or the shortest for art viewers\n"
    "  --font FILE             an 8x16 font (PSF, or 4,096 bytes): embedded in .xb, drawn in .png\n"
    "  --first-row N           .c: the 25 rows of a taller design drawn from row N (from 0)\n"
    "  --cell-width 8|9        a character's cell in pixels: SAUCE's letter spacing in .bin and .ans,\n"
    "                          the cells of .png (default: as IN's SAUCE says, else 9 as a VGA shows text)\n"
    "  --png-scale N           .png: every pixel drawn N times N (1-8)\n"
    "  .c output writes its header beside it (X.c and X.h).\n";

// What Parse gathers and Fits judges. The `given` flags are needed because a value equal to its
// default cannot show that the option was written: --png-scale 1 must still be refused for a .bin.
struct Request {
  std::string in, out;
  std::optional<std::string> title, author, group;
  ReadOptions read;
  Output how;
  bool profile_given = false, width_given = false, first_row_given = false, png_scale_given = false;
  int cell_width = 0;  // 0: as read
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "mox convert: %s\n", message.c_str());
  return 2;
}

// The options, then IN and OUT.
bool Parse(int argc, char** argv, Request* a, std::string* error) {
  Arguments split;
  // "ice" alone takes no value, so past its branch `given` holds one and can be dereferenced.
  if (!SplitArguments(argc, argv, {"ice"}, &split, error)) return false;
  for (const auto& [name, given] : split.options) {
    if (name == "ice") {
      a->read.ice = true;
      continue;
    }
    const std::string& value = *given;
    if (name == "title" || name == "author" || name == "group") {
      std::optional<std::string>& field = name == "title" ? a->title : name == "author" ? a->author : a->group;
      std::size_t most = name == "title" ? 35 : 20;
      std::string cp437, why;
      // Converted before it is measured: code page 437 has one byte for a character, so an é
      // counts once, not as its two UTF-8 bytes. The comma expression sets the message and yields
      // false.
      if (!Cp437FromUtf8(value, &cp437, &why)) return (*error = "--" + name + " " + why, false);
      if (cp437.size() > most)
        return (*error = "--" + name + " is longer than " + std::to_string(most) + " characters", false);
      field = cp437;
    } else if (name == "width") {
      if (!NumberIn(value, 1, 1000, &a->read.width))
        return (*error = "--width takes a number of columns, not '" + value + "'", false);
      a->width_given = true;
    } else if (name == "cell-width") {
      if (!NumberIn(value, 8, 9, &a->cell_width))
        return (*error = "--cell-width is 8 or 9 pixels, not '" + value + "'", false);
    } else if (name == "png-scale") {
      if (!NumberIn(value, 1, 8, &a->how.png_scale))
        return (*error = "--png-scale takes a whole number from 1 to 8, not '" + value + "'", false);
      a->png_scale_given = true;
    } else if (name == "profile") {
      if (value != "safe" && value != "compact")
        return (*error = "--profile is safe or compact, not '" + value + "'", false);
      a->how.profile = value == "safe" ? AnsProfile::safe : AnsProfile::compact;
      a->profile_given = true;
    } else if (name == "font") {
      // Only the name is kept; the font file is read when the output is written. An empty name
      // counts as no font in Fits.
      a->how.font = value;
    } else if (name == "first-row") {
      // The upper bound only keeps the number reasonable. Whether the design has such a row is
      // known after reading, so WriteOutput checks that.
      if (!NumberIn(value, 0, 1000000, &a->how.first_row))
        return (*error = "--first-row takes a row from 0, not '" + value + "'", false);
      a->first_row_given = true;
    } else {
      return (*error = "unknown option --" + name + " (mox convert --help lists them)", false);
    }
  }
  if (split.rest.size() != 2) return (*error = "needs IN and OUT (mox convert --help)", false);
  a->in = split.rest[0], a->out = split.rest[1];
  return true;
}

// What each option is for, held against the formats given.
bool Fits(const Request& a, Format in, Format out, std::string* error) {
  // The outputs that accept title, author and group. UTF-8 ANSI is a format of its own, so a
  // .utf8.ans, or "-", is refused these as well as --profile.
  bool sauce = out == Format::bin || out == Format::ans || out == Format::xb || out == Format::c;
  if ((a.title || a.author || a.group) && !sauce)
    return (*error = "--title, --author and --group are for .bin, .ans, .xb and .c output", false);
  if (a.width_given && in != Format::bin) return (*error = "--width is for a .bin read", false);
  if (a.read.ice && in != Format::ans) return (*error = "--ice is for a .ans read", false);
  if (a.profile_given && out != Format::ans) return (*error = "--profile is for .ans output", false);
  if (!a.how.font.empty() && out != Format::xb && out != Format::png)
    return (*error = "--font is for .xb and .png output", false);
  if (a.first_row_given && out != Format::c) return (*error = "--first-row is for .c output", false);
  if (a.cell_width && out != Format::bin && out != Format::ans && out != Format::png)
    return (*error = "--cell-width is for .bin, .ans and .png output", false);
  if (a.png_scale_given && out != Format::png) return (*error = "--png-scale is for .png output", false);
  return true;
}

// A design taller than the screen: which of its rows the code draws.
void SayRows(const Design& design, const std::string& out, int first_row) {
  if (design.canvas.rows <= kScreenRows) return;
  // Rows count from 0 and the last is included: with 25 rows to a screen, a design of 60 drawn
  // from row 40 gives min(65, 60) - 1, so rows 40 to 59. WriteOutput has already refused a first
  // row past the end, so `last` is never below `first_row`.
  const int last = std::min(first_row + kScreenRows, design.canvas.rows) - 1;
  std::fprintf(stderr, "mox convert: %s draws rows %d\u2013%d of %d%s\n", out.c_str(), first_row, last,
               design.canvas.rows, first_row == 0 ? " (--first-row N draws others)" : "");
}

}  // namespace

// Asked before the arguments are split, so help is given even when others among them are wrong.
// The scan stops at "--", after which "--help" is an ordinary name.
bool AskedForHelp(int argc, char** argv) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    if (std::strcmp(argv[i], "--help") == 0) return true;
  return false;
}

bool NumberIn(const std::string& text, long low, long high, int* number) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The empty test is needed because strtol reads nothing from an empty text and leaves `end` on
  // its terminator, which would pass for 0. "12x" stops at the x and is refused. On failure
  // `number` is left untouched.
  if (text.empty() || *end != '\0' || value < low || value > high) return false;
  *number = static_cast<int>(value);
  return true;
}

// Adds to `a` without clearing it, so callers hand in an empty one. Option names are not judged
// here beyond `flags`: the command refuses those it does not know.
bool SplitArguments(int argc, char** argv, const std::vector<std::string>& flags, Arguments* a,
                    std::string* error) {
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--" && options) {
      options = false;  // the names that follow may begin with "--"
      continue;
    }
    // A single "-" lacks the prefix and lands in `rest`, which is how standard output can be
    // named. Once options have ended, a second "--" is a plain name too.
    if (!options || arg.rfind("--", 0) != 0) {
      a->rest.push_back(arg);
      continue;
    }
    std::string name = arg.substr(2), value;
    std::size_t eq = name.find('=');
    bool has_value = eq != std::string::npos;
    // Cut at the first "=", so --title=a=b gives the value a=b. The value is copied out before
    // resize drops it from the name.
    if (has_value) value = name.substr(eq + 1), name.resize(eq);
    for (const auto& given : a->options)
      if (given.first == name) return (*error = "--" + name + " is given twice", false);
    if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
      if (has_value) return (*error = "--" + name + " takes no value", false);
      a->options.push_back({name, std::nullopt});
      continue;
    }
    if (!has_value) {
      if (i + 1 >= argc) return (*error = "--" + name + " needs a value", false);
      // The next argument is taken whatever it looks like, even when it begins with "--", and the
      // increment keeps the loop from reading it again.
      value = argv[++i];
    }
    a->options.push_back({name, value});
  }
  return true;
}

bool CanWrite(const std::string& out, CodeGenerator generate_code, Format* format, std::string* error) {
  *format = Format::utf8_ans;
  // `format` is already set to UTF-8 ANSI, so callers get a usable format for "-" as well.
  if (out == "-") return true;
  if (!FormatOfName(out, format))
    return (*error = "cannot write '" + out + "': not a name MOX knows (.bin .ans .utf8.ans .xb .txt .png .c, or -)",
            false);
  if (*format == Format::png && !PicturesBuiltIn())
    return (*error = "cannot write '" + out + "': pictures are not built in (libpng)", false);
  // A null generator means that the code generator is absent; refusing here keeps WriteOutput from
  // calling through a null pointer.
  if (*format == Format::c && !generate_code)
    return (*error = "cannot write '" + out + "': the code generator is not built", false);
  return true;
}

bool WriteOutput(const Design& design, const std::string& out, const Output& how, CodeGenerator generate_code,
                 const std::string& in, int* replaced, std::string* error) {
  *replaced = 0;
  if (out == "-") {
    const std::string bytes = WriteUtf8Ans(design);
    // The flush is tested too: fwrite may only have filled the buffer, and a full disk or closed
    // pipe would show up only when it is emptied.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0) return true;
    return (*error = "cannot write to standard output", false);
  }
  Format format;
  // Repeated although Convert has checked the name, because the format is needed here and callers
  // need not have asked first.
  if (!CanWrite(out, generate_code, &format, error)) return false;
  std::string bytes;
  switch (format) {
    case Format::xb:
      if (!how.font.empty()) {
        // The design is the caller's and const, so the font goes into a copy that is encoded in
        // its place.
        Design with_font = design;
        if (!ReadFontFile(how.font, &with_font.font, error)) return false;
        EncodeDesign(with_font, format, how.profile, &bytes, replaced);
        break;
      }
      // Without a font file the design is encoded as it stands, like the formats below.
      [[fallthrough]];
    case Format::bin:
    case Format::ans:
    case Format::utf8_ans:
    case Format::txt:
      EncodeDesign(design, format, how.profile, &bytes, replaced);
      break;
    case Format::c:
      // Rows count from 0, so a design of 25 rows accepts 0 to 24.
      if (how.first_row >= design.canvas.rows)
        return (*error = "--first-row " + std::to_string(how.first_row) + " is past the design's " +
                         std::to_string(design.canvas.rows) + " rows",
                false);
      // The generator writes its own files, so this returns without reaching WriteWholeFile; the
      // picture case does likewise.
      return generate_code(design, in, out, how.first_row, error);
    case Format::png: {
      std::optional<pc::render::Font> font = FontFor(design, how.font, error);
      if (!font) return false;
      return WritePicture(out, DesignPicture(design, *font), how.png_scale, error);
    }
  }
  // Reached only by the formats that filled `bytes`.
  return WriteWholeFile(out, bytes, error);
}

std::string ReplacedNote(const std::string& out, int replaced) {
  return "'" + out + "': " + std::to_string(replaced) + (replaced == 1 ? " cell" : " cells") +
         " held 09h, 0Ah, 0Dh, 1Ah or 1Bh, which no .ans can carry: written as their look-alikes o, 08h, 0Eh, "
         "10h and 11h";
}

int Convert(int argc, char** argv, CodeGenerator generate_code) {
  if (AskedForHelp(argc, argv)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Request a;
  std::string error;
  if (!Parse(argc, argv, &a, &error)) return Fail(error);
  Format in, out;
  if (!CanWrite(a.out, generate_code, &out, &error)) return Fail(error);
  // `in` is set only when FormatOfName knows the name, and the && keeps Fits from reading it
  // otherwise. An unknown name is left to ReadDesign.
  if (FormatOfName(a.in, &in) && !Fits(a, in, out, &error)) return Fail(error);

  Design design;
  if (!ReadDesign(a.in, a.read, &design, &error)) return Fail(error);
  // Applied after reading, so the options win over what the input held. An absent option keeps the
  // input's field, while an empty --title= clears it.
  if (a.title) design.info.title = *a.title;
  if (a.author) design.info.author = *a.author;
  if (a.group) design.info.group = *a.group;
  if (a.cell_width) design.info.cell_width = a.cell_width;
  int replaced = 0;
  if (!WriteOutput(design, a.out, a.how, generate_code, a.in, &replaced, &error)) return Fail(error);
  // Notes come only after a successful write, and replaced cells do not change the exit code.
  if (out == Format::c) SayRows(design, a.out, a.how.first_row);
  if (replaced > 0) std::fprintf(stderr, "mox convert: %s\n", ReplacedNote(a.out, replaced).c_str());
  return 0;
}

}  // namespace mox
