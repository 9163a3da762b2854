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

constexpr char kUsage[] =
    "usage: mox convert IN OUT [options]\n"
    "  IN   .bin .ans .xb .txt\n"
    "  OUT  .bin .ans .utf8.ans .xb .txt .png .c\n"
    "  --title TEXT, --author TEXT, --group TEXT   SAUCE's fields (35, 20 and 20 characters)\n"
    "  --width COLUMNS         the width of a .bin without SAUCE (else 80 or 160, from its size)\n"
    "  --ice                   a .ans's blink as bright backgrounds (iCE colours)\n"
    "  --profile safe|compact  .ans: read alike everywhere (default), or the shortest for art viewers\n"
    "  --font FILE             an 8x16 font (PSF, or 4,096 bytes): embedded in .xb, drawn in .png\n"
    "  --first-row N           .c: the 25 rows of a taller design drawn from row N (from 0)\n"
    "  .c output writes its header beside it (X.c and X.h).\n";

struct Arguments {
  std::string in, out, font;
  std::optional<std::string> title, author, group;
  ReadOptions read;
  AnsProfile profile = AnsProfile::safe;
  bool profile_given = false, width_given = false;
  int first_row = -1;  // -1: not given
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "mox convert: %s\n", message.c_str());
  return 2;
}

// Options as "--name VALUE" or "--name=VALUE", each at most once; the rest are IN and OUT.
bool Parse(int argc, char** argv, Arguments* a, std::string* error) {
  std::vector<std::string> files, given;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--" && options) {
      options = false;  // the names that follow may begin with "--"
      continue;
    }
    if (!options || arg.rfind("--", 0) != 0) {
      files.push_back(arg);
      continue;
    }
    std::string name = arg.substr(2), value;
    std::size_t eq = name.find('=');
    bool has_value = eq != std::string::npos;
    if (has_value) value = name.substr(eq + 1), name.resize(eq);
    for (const std::string& g : given)
      if (g == name) return (*error = "--" + name + " is given twice", false);
    given.push_back(name);
    if (name == "ice") {
      if (has_value) return (*error = "--ice takes no value", false);
      a->read.ice = true;
      continue;
    }
    if (!has_value) {
      if (i + 1 >= argc) return (*error = "--" + name + " needs a value", false);
      value = argv[++i];
    }
    if (name == "title" || name == "author" || name == "group") {
      std::optional<std::string>& field = name == "title" ? a->title : name == "author" ? a->author : a->group;
      std::size_t most = name == "title" ? 35 : 20;
      std::string cp437, why;
      if (!Cp437FromUtf8(value, &cp437, &why)) return (*error = "--" + name + " " + why, false);
      if (cp437.size() > most)
        return (*error = "--" + name + " is longer than " + std::to_string(most) + " characters", false);
      field = cp437;
    } else if (name == "width") {
      char* end = nullptr;
      long width = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || width < 1 || width > 1000)
        return (*error = "--width takes a number of columns, not '" + value + "'", false);
      a->read.width = static_cast<int>(width);
      a->width_given = true;
    } else if (name == "profile") {
      if (value != "safe" && value != "compact")
        return (*error = "--profile is safe or compact, not '" + value + "'", false);
      a->profile = value == "safe" ? AnsProfile::safe : AnsProfile::compact;
      a->profile_given = true;
    } else if (name == "font") {
      a->font = value;
    } else if (name == "first-row") {
      char* end = nullptr;
      long row = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || row < 0 || row > 1000000)
        return (*error = "--first-row takes a row from 0, not '" + value + "'", false);
      a->first_row = static_cast<int>(row);
    } else {
      return (*error = "unknown option --" + name + " (mox convert --help lists them)", false);
    }
  }
  if (files.size() != 2) return (*error = "needs IN and OUT (mox convert --help)", false);
  a->in = files[0], a->out = files[1];
  return true;
}

// What each option is for, held against the formats given.
bool Fits(const Arguments& a, Format in, Format out, std::string* error) {
  bool sauce = out == Format::bin || out == Format::ans || out == Format::xb || out == Format::c;
  if ((a.title || a.author || a.group) && !sauce)
    return (*error = "--title, --author and --group are for .bin, .ans, .xb and .c output", false);
  if (a.width_given && in != Format::bin) return (*error = "--width is for a .bin read", false);
  if (a.read.ice && in != Format::ans) return (*error = "--ice is for a .ans read", false);
  if (a.profile_given && out != Format::ans) return (*error = "--profile is for .ans output", false);
  if (!a.font.empty() && out != Format::xb && out != Format::png)
    return (*error = "--font is for .xb and .png output", false);
  if (a.first_row >= 0 && out != Format::c) return (*error = "--first-row is for .c output", false);
  return true;
}

// A design taller than the screen: which of its rows the code draws.
void SayRows(const Design& design, const std::string& out, int first_row) {
  if (design.canvas.rows <= kScreenRows) return;
  const int last = std::min(first_row + kScreenRows, design.canvas.rows) - 1;
  std::fprintf(stderr, "mox convert: %s draws rows %d\u2013%d of %d%s\n", out.c_str(), first_row, last,
               design.canvas.rows, first_row == 0 ? " (--first-row N draws others)" : "");
}

}  // namespace

int Convert(int argc, char** argv, CodeGenerator generate_code) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  Arguments a;
  std::string error;
  if (!Parse(argc, argv, &a, &error)) return Fail(error);
  Format in, out;
  if (!FormatOfName(a.out, &out))
    return Fail("cannot write '" + a.out + "': not a name MOX knows (.bin .ans .utf8.ans .xb .txt .png .c)");
  if (FormatOfName(a.in, &in) && !Fits(a, in, out, &error)) return Fail(error);
  if (out == Format::png && !PicturesBuiltIn()) return Fail("cannot write '" + a.out + "': pictures are not built in (libpng)");
  if (out == Format::c && !generate_code)
    return Fail("cannot write '" + a.out + "': the code generator is not built");

  Design design;
  if (!ReadDesign(a.in, a.read, &design, &error)) return Fail(error);
  if (a.title) design.info.title = *a.title;
  if (a.author) design.info.author = *a.author;
  if (a.group) design.info.group = *a.group;

  std::string bytes;
  int replaced = 0;
  switch (out) {
    case Format::xb:
      if (!a.font.empty() && !ReadFontFile(a.font, &design.font, &error)) return Fail(error);
      [[fallthrough]];
    case Format::bin:
    case Format::ans:
    case Format::utf8_ans:
    case Format::txt:
      EncodeDesign(design, out, a.profile, &bytes, &replaced);
      break;
    case Format::c: {
      const int first_row = std::max(a.first_row, 0);
      if (first_row >= design.canvas.rows)
        return Fail("--first-row " + std::to_string(first_row) + " is past the design's " +
                    std::to_string(design.canvas.rows) + " rows");
      if (!generate_code(design, a.in, a.out, first_row, &error)) return Fail(error);
      SayRows(design, a.out, first_row);
      return 0;
    }
    case Format::png: {
      std::optional<pc::render::Font> font = FontFor(design, a.font, &error);
      if (!font) return Fail(error);
      return WritePicture(a.out, DesignPicture(design, *font), &error) ? 0 : Fail(error);
    }
  }
  if (!WriteWholeFile(a.out, bytes, &error)) return Fail(error);
  if (replaced > 0) {
    std::fprintf(stderr,
                 "mox convert: '%s': %d cell%s held 09h, 0Ah, 0Dh, 1Ah or 1Bh, which no .ans can carry: "
                 "written as their look-alikes o, 08h, 0Eh, 10h and 11h\n",
                 a.out.c_str(), replaced, replaced == 1 ? "" : "s");
  }
  return 0;
}

}  // namespace mox
