/*
 * Turns a design's extras into a text of one record a line and back, and keeps that text in a file
 * beside the design. Saving goes from SaveSideFile through WriteSideFile; loading goes from
 * LoadSideFile through ReadSideFile, where Line splits each line into words and converts them. The
 * design has to be read first, since records are checked against its canvas. A missing file and
 * extras that keep nothing stand for each other in both directions. Reading and saving return
 * false on failure, with the reason in *error.
 */
#include "sidefile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "mox/formats/files.h"

namespace mox {

namespace {

// In the order of FieldKind's values: WriteSideFile indexes this with a kind and ReadSideFile
// casts the index back, so a change here has to match the enum.
const char* const kKinds[] = {"any", "letter", "number"};

// The mask keeps the result at two digits, which fill the three chars with the terminator: 7 gives
// 07.
std::string Hex2(unsigned value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}

// Function keys lie 100h apart from kKeyF1 on, so kKeyF1 + 200h gives (200h >> 8) + 1 = 3, F3. A
// key other than Enter and Esc is taken for one of them unchecked.
std::string KeyWord(std::uint16_t key) {
  if (key == kKeyEnter) return "Enter";
  if (key == kKeyEsc) return "Esc";
  return "F" + std::to_string(((key - kKeyF1) >> 8) + 1);
}

// A text as the file writes it, in double quotes, and as a message quotes
// a word: 00h and every other byte that is not printable ASCII as \xNN, so
// that nothing of it is cut off or read as something else.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\')
      out += '\\', out += c;
    else if (u >= 0x20 && u < 0x7F)
      out += c;
    else
      out += "\\x" + Hex2(u);
  }
  return out + "\"";
}

// A character as itself when it is printable ASCII other than a blank, a
// backslash or a double quote, otherwise as \xNN.
std::string CharWord(char c) {
  auto u = static_cast<unsigned char>(c);
  // A key stands unquoted in its line: a blank would end the word, a double quote would open a
  // text, and Char refuses a lone backslash. A blank is therefore written \x20.
  if (u > 0x20 && u < 0x7F && c != '\\' && c != '"') return std::string(1, c);
  return "\\x" + Hex2(u);
}

std::string RectWords(const Rect& r) {
  return std::to_string(r.top) + " " + std::to_string(r.left) + " " + std::to_string(r.bottom) + " " +
         std::to_string(r.right);
}

// Takes small letters too, though Hex2 writes capitals. The -1 lets callers test each digit before
// they combine two.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One line's words; a quoted text is one word, its escapes undone.
class Line {
 public:
  // Adds to words_ and quoted_ in step, so one index serves both. It does not clear them first, so
  // each line needs a Line of its own. An empty line gives no words and succeeds.
  bool Split(std::string_view line, std::string* error) {
    std::size_t at = 0;
    while (at < line.size()) {
      if (line[at] == ' ' || line[at] == '\t') {
        ++at;
        continue;
      }
      std::string word;
      // Only a quote at the start of a word opens a text. In an unquoted word quotes and
      // backslashes are kept as they stand, and Char undoes a key's escape itself.
      bool quoted = line[at] == '"';
      if (!quoted) {
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') word += line[at++];
      } else {
        // Starts past the opening quote and leaves only at the closing one or by failing, so ""
        // gives an empty word rather than none.
        for (++at;; ++at) {
          if (at >= line.size()) return Fail(error, "a text without its closing quote");
          char c = line[at];
          if (c == '"') break;
          if (c != '\\') {
            word += c;
            continue;
          }
          if (++at >= line.size()) return Fail(error, "a text without its closing quote");
          if (line[at] == '"' || line[at] == '\\') {
            word += line[at];
          } else if (line[at] == 'x' && at + 2 < line.size() && HexDigit(line[at + 1]) >= 0 &&
                     HexDigit(line[at + 2]) >= 0) {
            // For \x1B, at is on the x: 1 << 4 | 11 is 1Bh. Adding 2 puts at on the B, and the
            // loop's own step passes it.
            word += static_cast<char>(HexDigit(line[at + 1]) << 4 | HexDigit(line[at + 2]));
            at += 2;
          } else {
            return Fail(error, "an escape other than \\\", \\\\ and \\xNN in a text");
          }
        }
        ++at;
        // Without this test "ab"cd would be read as two words.
        if (at < line.size() && line[at] != ' ' && line[at] != '\t')
          return Fail(error, "no blank after a text's closing quote");
      }
      words_.push_back(std::move(word));
      quoted_.push_back(quoted);
    }
    return true;
  }

  std::size_t size() const { return words_.size(); }
  const std::string& operator[](std::size_t i) const { return words_[i]; }
  bool Quoted(std::size_t i) const { return quoted_[i]; }

  // The whole word has to be the number: for 12x from_chars stops at the x and p falls short of
  // the end, while -1 parses and is refused as below 0. On failure *value is unchanged. As in the
  // other readers here, i has to be below size(), so callers check the count of words first.
  bool Number(std::size_t i, int most, int* value, std::string* error) const {
    const std::string& w = words_[i];
    int v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (quoted_[i] || ec != std::errc() || p != w.data() + w.size() || v < 0 || v > most)
      return Fail(error, Quote(w) + " is not a number from 0 to " + std::to_string(most));
    *value = v;
    return true;
  }
  // Exactly two digits, so 7 has to be written 07; 1F gives 1 << 4 | 15 = 1Fh.
  bool Attribute(std::size_t i, std::uint8_t* value, std::string* error) const {
    const std::string& w = words_[i];
    if (quoted_[i] || w.size() != 2 || HexDigit(w[0]) < 0 || HexDigit(w[1]) < 0)
      return Fail(error, Quote(w) + " is not an attribute of two hexadecimal digits");
    *value = static_cast<std::uint8_t>(HexDigit(w[0]) << 4 | HexDigit(w[1]));
    return true;
  }
  bool Char(std::size_t i, char* value, std::string* error) const {
    const std::string& w = words_[i];
    if (!quoted_[i] && w.size() == 1 && w[0] != '\\' && w[0] != '"') {
      *value = w[0];
      return true;
    }
    // The escaped form CharWord writes, undone here because Split leaves unquoted words alone.
    // \x00 is refused.
    if (!quoted_[i] && w.size() == 4 && w[0] == '\\' && w[1] == 'x' && HexDigit(w[2]) >= 0 &&
        HexDigit(w[3]) >= 0 && (w[2] != '0' || w[3] != '0')) {
      *value = static_cast<char>(HexDigit(w[2]) << 4 | HexDigit(w[3]));
      return true;
    }
    return Fail(error, Quote(w) + " is not a key: a character, or \\xNN");
  }
  // Takes words i to i + 3 as top, left, bottom and right, and stops at the first bad one, so
  // *error is about that word and *r may be partly filled. Rows are limited by kMostRows here, not
  // by the canvas.
  bool Block(std::size_t i, Rect* r, std::string* error) const {
    return Number(i, kMostRows - 1, &r->top, error) && Number(i + 1, kColumns - 1, &r->left, error) &&
           Number(i + 2, kMostRows - 1, &r->bottom, error) && Number(i + 3, kColumns - 1, &r->right, error);
  }

  // Returns false so that a caller can set the reason and fail in one statement.
  static bool Fail(std::string* error, const std::string& why) {
    *error = why;
    return false;
  }

 private:
  std::vector<std::string> words_;
  std::vector<bool> quoted_;
};

}  // namespace

// The order of lines matters: options and fields carry no name of their menu or form, so they have
// to follow its record directly, before the next record closes it.
std::string WriteSideFile(const Extras& extras) {
  std::string out = "mox " + std::to_string(kSideFileVersion) + "\n";
  out += "background " + Hex2(extras.background) + "\n";
  for (const Frame& f : extras.frames) {
    switch (f.kind) {
      case Frame::Kind::box:
        out += "box " + RectWords(f.rect) + " " + Hex2(f.attribute) + " " + std::to_string(f.type) + "\n";
        break;
      case Frame::Kind::window:
        out += "window " + RectWords(f.rect) + " " + Hex2(f.attribute) + " " + std::to_string(f.type) +
               (f.explode ? " explode" : "") + (f.sound ? " sound" : "") + (f.shadow ? " shadow" : "") + "\n";
        break;
      case Frame::Kind::shadow:
        out += "shadow " + RectWords(f.rect) + " " + Hex2(f.attribute) + "\n";
        break;
    }
  }
  for (const Menu& m : extras.menus) {
    // Writes the text and key attributes each time, ten words in all, so that reading back takes
    // the colours from the record and not from the canvas.
    out += "menu " + RectWords(m.block) + " " + std::to_string(m.bar_left) + " " +
           std::to_string(m.bar_right) + " " + Hex2(m.bar_attribute) + " " + Hex2(m.text_attribute) + " " +
           Hex2(m.key_attribute) + "\n";
    for (const MenuOption& o : m.options)
      out += "option " + std::to_string(o.row) + " " + std::to_string(o.column) + " " +
             std::to_string(o.length) + " " + CharWord(o.key) + "\n";
  }
  for (const Form& f : extras.forms) {
    out += "form " + RectWords(f.block) + " " + KeyWord(f.exit_key) + " " + Hex2(f.field_attribute) + "\n";
    for (const FormField& field : f.fields) {
      out += "field " + std::to_string(field.label_row) + " " + std::to_string(field.label_column) + " " +
             std::to_string(field.label_length) + " " + std::to_string(field.row) + " " +
             std::to_string(field.column) + " " + std::to_string(field.length) + " " +
             kKinds[static_cast<int>(field.kind)];
      // Without a help text the line has eight words, which the reader accepts as a field that has
      // none.
      if (!field.help.empty()) out += " " + Quote(field.help);
      out += "\n";
    }
  }
  return out;
}

// Collects everything in a local Extras and moves it out at the very end, so a failure on any line
// leaves *extras as it was.
bool ReadSideFile(std::string_view text, const Canvas& canvas, Extras* extras, std::string* error) {
  Extras read;
  int number = 0;
  std::string open_kind;  // the menu or form whose lines are being read
  auto fail = [&](const std::string& reason) {
    *error = "line " + std::to_string(number) + ": " + reason;
    return false;
  };
  // Right needs no upper limit here because Block has held it below kColumns. Bottom does, since
  // Block allows rows up to kMostRows - 1 and the canvas may have fewer.
  auto on_canvas = [&](const Rect& r) {
    return r.top <= r.bottom && r.left <= r.right && r.bottom < canvas.rows;
  };
  // Menus and forms are held against the canvas once their options and
  // fields are read: at the next record, and at the end.
  int open_line = 0;
  bool coloured = false;  // the open menu's or form's record gives its colours
  auto close = [&]() -> bool {
    std::string problem;
    if (open_line == 0) return true;
    if (!read.menus.empty() && open_kind == "menu") problem = Problem(read.menus.back(), canvas);
    if (!read.forms.empty() && open_kind == "form") problem = Problem(read.forms.back(), canvas);
    // Gives the line of the menu or form itself, where fail would give the later line that closed
    // it.
    if (!problem.empty()) {
      *error = "line " + std::to_string(open_line) + ": " + problem;
      return false;
    }
    // A record without them means the design's colours, as MOX took them
    // before menus and forms had colours of their own.
    if (!coloured && open_kind == "menu") TakeColours(canvas, &read.menus.back());
    if (!coloured && open_kind == "form") {
      // A form has one field colour, so the canvas cell where its first field begins decides for
      // all its fields.
      const FormField& first = read.forms.back().fields.front();
      read.forms.back().field_attribute = AttributeOf(canvas.at(first.row, first.column));
    }
    // From here on an option or field is refused until another menu or form opens. open_kind keeps
    // its old value, so open_line alone tells whether one is open.
    open_line = 0;
    return true;
  };
  bool seen_background = false;
  // The test of number runs the body once for an empty text, which then fails for want of a
  // version line. A newline at the very end adds no further line.
  while (!text.empty() || number == 0) {
    ++number;
    std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Drops the CR of a CR LF ending, which would otherwise become part of the last word.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    Line line;
    std::string split_error;
    if (!line.Split(raw, &split_error)) return fail(split_error);
    // The version has to be on the very first line; blank lines and # lines are skipped only after
    // it.
    if (number == 1) {
      int version = 0;
      if (line.size() != 2 || line[0] != "mox" || !line.Number(1, 9999, &version, &split_error))
        return fail("not a MOX side file (it begins \"mox 1\")");
      if (version != kSideFileVersion)
        return fail("version " + std::to_string(version) + ", which this MOX does not read (it reads " +
                    std::to_string(kSideFileVersion) + ")");
      continue;
    }
    // Skipped before close is reached, so blank lines and # lines may stand between a menu's
    // options or a form's fields.
    if (line.size() == 0 || line[0][0] == '#') continue;
    const std::string& record = line[0];
    auto words = [&](std::size_t least, std::size_t most) {
      return line.size() >= least && line.size() <= most;
    };
    std::string e;
    // Options and fields add to what is open. Any other word, even an unknown one, closes it
    // first, so a problem with the menu or form is reported before one on this line.
    if (record == "option" || record == "field") {
      if (open_line == 0 || open_kind != (record == "option" ? "menu" : "form"))
        return fail(std::string("an ") +
                    (record == "option" ? "option outside a menu" : "field outside a form"));
    } else if (!close()) {
      return false;
    }
    if (record == "background") {
      // An empty e means that the count of words was wrong, and the message then shows how the
      // record is written; otherwise e says which word was bad. The records below do the same or
      // test the two apart.
      if (!words(2, 2) || !line.Attribute(1, &read.background, &e))
        return fail(e.empty() ? "background ATTRIBUTE" : e);
      if (seen_background) return fail("a second background");
      seen_background = true;
    } else if (record == "box" || record == "window" || record == "shadow") {
      Frame f;
      f.kind = record == "box"      ? Frame::Kind::box
               : record == "window" ? Frame::Kind::window
                                    : Frame::Kind::shadow;
      // Counts include the record's name: a shadow has name, four sides and attribute, 6; a box or
      // window adds its type, 7. A window's three flags bring it to 10 at most.
      const std::size_t fixed = f.kind == Frame::Kind::shadow ? 6 : 7;
      if (!words(fixed, f.kind == Frame::Kind::window ? fixed + 3 : fixed))
        return fail(record + " TOP LEFT BOTTOM RIGHT ATTRIBUTE" +
                    (f.kind == Frame::Kind::shadow ? "" : " TYPE") +
                    (f.kind == Frame::Kind::window ? " [explode] [sound] [shadow]" : ""));
      if (!line.Block(1, &f.rect, &e) || !line.Attribute(5, &f.attribute, &e)) return fail(e);
      int type = 0;
      if (f.kind != Frame::Kind::shadow && !line.Number(6, 11, &type, &e)) return fail(e);
      f.type = static_cast<std::uint8_t>(type);
      // Flags may come in any order but only once each: a repeated one finds its bool already true
      // and is refused.
      for (std::size_t i = fixed; i < line.size(); ++i) {
        bool* flag = line[i] == "explode"  ? &f.explode
                     : line[i] == "sound"  ? &f.sound
                     : line[i] == "shadow" ? &f.shadow
                                           : nullptr;
        if (flag == nullptr || *flag || line.Quoted(i))
          return fail(Quote(line[i]) + " is not a window's flag");
        *flag = true;
      }
      if (!on_canvas(f.rect)) return fail("the " + record + " is not on the screen");
      // on_canvas has put the sides in order, so equal sides mean a single column or row. A box
      // may be one row high, and a shadow may be a single cell.
      if ((f.kind != Frame::Kind::shadow && f.rect.left == f.rect.right) ||
          (f.kind == Frame::Kind::window && f.rect.top == f.rect.bottom))
        return fail("a " + record + " needs two columns" +
                    (f.kind == Frame::Kind::window ? " and two rows" : ""));
      read.frames.push_back(f);
    } else if (record == "menu") {
      Menu m;
      // Eight words leave both colours out and ten give both. Nine would give the text's without
      // the key's, so it is refused.
      if (!words(8, 10) || line.size() == 9)
        return fail(
            "menu TOP LEFT BOTTOM RIGHT BAR-LEFT BAR-RIGHT BAR-ATTRIBUTE [TEXT-ATTRIBUTE KEY-ATTRIBUTE]");
      coloured = line.size() == 10;
      if (!line.Block(1, &m.block, &e) || !line.Number(5, kColumns - 1, &m.bar_left, &e) ||
          !line.Number(6, kColumns - 1, &m.bar_right, &e) || !line.Attribute(7, &m.bar_attribute, &e) ||
          (coloured &&
           (!line.Attribute(8, &m.text_attribute, &e) || !line.Attribute(9, &m.key_attribute, &e))))
        return fail(e);
      read.menus.push_back(m);
      open_kind = "menu";
      open_line = number;
    } else if (record == "option") {
      MenuOption o;
      if (!words(5, 5)) return fail("option ROW COLUMN LENGTH KEY");
      if (!line.Number(1, kMostRows - 1, &o.row, &e) || !line.Number(2, kColumns - 1, &o.column, &e) ||
          !line.Number(3, kColumns, &o.length, &e) || !line.Char(4, &o.key, &e))
        return fail(e);
      // Tested before adding, so a menu ends with at most kMostOptions. back() is the open menu,
      // since the test at the top lets no option through without one.
      if (read.menus.back().options.size() == kMostOptions)
        return fail("a menu of more than 65,535 options, the most MouseMenu takes");
      read.menus.back().options.push_back(o);
    } else if (record == "form") {
      Form f;
      if (!words(6, 7)) return fail("form TOP LEFT BOTTOM RIGHT EXIT-KEY [FIELD-ATTRIBUTE]");
      // Seven words include the field attribute; with six, close takes it from the canvas once the
      // fields are known.
      coloured = line.size() == 7;
      if (!line.Block(1, &f.block, &e) || (coloured && !line.Attribute(6, &f.field_attribute, &e)))
        return fail(e);
      const std::string& key = line[5];
      if (key == "Enter") {
        f.exit_key = kKeyEnter;
      } else if (key == "Esc") {
        f.exit_key = kKeyEsc;
      } else {
        int n = 0;
        // Digits have to fill the rest of the word, so F1x fails. A number too large for int
        // leaves n at 0 and fails as below 1.
        if (key.size() < 2 || key[0] != 'F' || line.Quoted(5) ||
            std::from_chars(key.data() + 1, key.data() + key.size(), n).ptr != key.data() + key.size() ||
            n < 1 || n > 10)
          return fail(Quote(key) + " is not an exit key: F1 to F10, Enter or Esc");
        // Undoes KeyWord: F10 gives kKeyF1 + (9 << 8), which is kKeyF1 + 900h.
        f.exit_key = static_cast<std::uint16_t>(kKeyF1 + ((n - 1) << 8));
      }
      read.forms.push_back(f);
      open_kind = "form";
      open_line = number;
    } else if (record == "field") {
      FormField f;
      if (!words(8, 9))
        return fail("field LABEL-ROW LABEL-COLUMN LABEL-LENGTH ROW COLUMN LENGTH KIND [\"HELP\"]");
      if (!line.Number(1, kMostRows - 1, &f.label_row, &e) ||
          !line.Number(2, kColumns - 1, &f.label_column, &e) ||
          !line.Number(3, kColumns, &f.label_length, &e) || !line.Number(4, kMostRows - 1, &f.row, &e) ||
          !line.Number(5, kColumns - 1, &f.column, &e) || !line.Number(6, kColumns, &f.length, &e))
        return fail(e);
      const std::string& kind = line[7];
      auto k = std::find(std::begin(kKinds), std::end(kKinds), kind);
      if (k == std::end(kKinds) || line.Quoted(7))
        return fail(Quote(kind) + " is not a kind: any, letter or number");
      f.kind = static_cast<FieldKind>(k - std::begin(kKinds));
      if (line.size() == 9) {
        if (!line.Quoted(8)) return fail("a help text is written in double quotes");
        f.help = line[8];
        // Split accepts \x00 in a text, but RunFormCall hands the help over as a C string, which
        // would end there.
        if (f.help.find('\0') != std::string::npos) return fail("a help text holds 00h");
        if (f.help.size() > kLongestHelp)
          return fail("a help text longer than " + std::to_string(kLongestHelp) +
                      " characters, which is what its row shows");
      }
      if (read.forms.back().fields.size() == kMostFields)
        return fail("a form of more than 65,535 fields, the most Fields takes");
      read.forms.back().fields.push_back(f);
    } else {
      return fail(Quote(record) + " is not a record of a side file");
    }
  }
  // No record follows the last menu or form to close it, so its check and its colours from the
  // canvas come here.
  if (!close()) return false;
  *extras = std::move(read);
  return true;
}

std::string SideFilePath(const std::string& design_path) {
  std::size_t slash = design_path.find_last_of('/');
  std::size_t dot = design_path.find_last_of('.');
  // A dot starts an extension only within the file's name and not as its first character: a.b/menu
  // gives a.b/menu.mox, and .menu gives .menu.mox. Without a slash, npos + 1 wraps to 0, so the
  // last test still finds a leading dot.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1)
    return design_path + ".mox";
  // The extension is replaced, so forms/menu.bin gives forms/menu.mox.
  return design_path.substr(0, dot) + ".mox";
}

DesignVersion VersionOfDesign(const std::string& design_path) {
  return {VersionOfFile(design_path), VersionOfFile(SideFilePath(design_path))};
}

bool LoadSideFile(const std::string& path, const Canvas& canvas, Extras* extras, std::string* error,
                  FileVersion* read) {
  struct stat info {};
  // Only a name that does not exist means empty extras. lstat does not follow links, so a link to
  // nothing counts as present and goes on to ReadWholeFile, as do other errors.
  if (lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
    *extras = Extras{};
    if (read) *read = {};
    return true;
  }
  std::string text;
  if (!ReadWholeFile(path, &text, error, kLargestSideFile)) return false;
  // Taken from the bytes in hand, so it belongs to what is parsed here even if the file changes
  // meanwhile. It is set even when parsing then fails.
  if (read) *read = VersionOfBytes(text);
  if (!ReadSideFile(text, canvas, extras, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

bool ReadDesignAndSide(const std::string& path, Design* design, Extras* extras, std::string* error,
                       DesignVersion* read) {
  // The order is needed: the side file is checked against the canvas that ReadDesign fills. When
  // the side file fails, *design has already been read.
  return ReadDesign(path, {}, design, error, read ? &read->design : nullptr) &&
         LoadSideFile(SideFilePath(path), design->canvas, extras, error, read ? &read->side : nullptr);
}

// Compares the background with that of a fresh Extras, so a changed background alone is enough to
// need a file.
bool KeepsNothing(const Extras& extras) {
  return extras.background == Extras{}.background && extras.frames.empty() && extras.menus.empty() &&
         extras.forms.empty();
}

bool SaveSideFile(const std::string& path, const Extras& extras, std::string* error,
                  std::optional<unsigned> new_mode, FileVersion* written) {
  if (KeepsNothing(extras)) {
    // An old file has to go, or the next load would bring back what was removed from the design.
    // One that is already absent counts as success.
    if (std::remove(path.c_str()) != 0 && errno != ENOENT) {
      *error = "cannot remove '" + path + "': " + std::strerror(errno);
      return false;
    }
    if (written) *written = {};
    return true;
  }
  const std::string text = WriteSideFile(extras);
  // What could never be read back is not written.
  if (text.size() > kLargestSideFile) {
    *error = "cannot write '" + path + "': what it keeps takes more than " +
             std::to_string(kLargestSideFile >> 20) + " MiB, the most a side file holds";
    return false;
  }
  if (!WriteWholeFile(path, text, error, new_mode)) return false;
  // Computed from the text just written, without reading the file again.
  if (written) *written = VersionOfBytes(text);
  return true;
}

}  // namespace mox
