// The calls as C that reads like the demonstration's listings: the named
// colours, the images, DrawNAME and RunNAME; and the header that declares
// them for C and C++.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "codegen.h"

namespace mox {

namespace {

// Pads with zeros to at least the given digits: 7 gives 0x07. The buffer has room for five digits,
// enough for the 16-bit keys.
std::string Hex(unsigned value, int digits = 2) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// The cast matters: a char above 7Fh may be negative, which isxdigit does not accept.
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A C string literal of code page 437 bytes: printable ASCII as it is,
// 0Ah as \n, others as \xNN, the literal split where a hex digit follows
// one, and a second question mark escaped so that no trigraph forms.
std::string Literal(const std::string& bytes) {
  std::string out = "\"";
  bool after_hex = false;
  char previous = 0;
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    // A \x escape in C takes in as many hex digits as follow. Bytes 1Bh and 'A' are written "\x1B"
    // "A", which the compiler joins again; unsplit, they would read as the single escape \x1BA.
    if (after_hex && IsHexDigit(ch)) out += "\" \"";
    after_hex = false;
    if (ch == '"' || ch == '\\') {
      out += '\\', out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '?' && previous == '?') {
      // Two question marks become ?\?, which has the same value.
      out += "\\?";
    } else if (c >= 0x20 && c < 0x7F) {
      out += ch;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
      after_hex = true;
    }
    // The raw byte is remembered, not what was written for it, so a run of three question marks
    // gets its second and third escaped.
    previous = ch;
  }
  return out + "\"";
}

// An image's bytes all as \xNN, a line of the source for each row (and for
// each 16 cells of it), the row break ending its line.
std::string ImageLiteral(const std::string& image, const std::string& indent) {
  // Takes the image as rows of two-byte cells with 0Ah between rows. The result is a series of
  // adjacent string literals that the compiler joins into one.
  std::string out;
  std::string line;
  int cells = 0;
  auto end_line = [&] {
    // The indent goes before the second and later lines; the caller has already placed the first.
    if (!out.empty()) out += "\n" + indent;
    out += "\"" + line + "\"";
    line.clear();
    cells = 0;
  };
  for (std::size_t i = 0; i < image.size();) {
    // Tested just at the start of a cell, so 0Ah as a cell's second byte is data. As a first byte
    // it would be taken for a row's end.
    if (image[i] == '\n') {
      line += "\\n";
      end_line();
      ++i;
      continue;
    }
    // No splitting is needed as in Literal: an escape here is followed by another backslash or by
    // the closing quote, not by a bare hex digit.
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\x%02X\\x%02X", static_cast<unsigned char>(image[i]),
                  static_cast<unsigned char>(image[i + 1]));
    line += escape;
    i += 2;
    // Not when the row or the image ends here: the row's \n belongs on this line, and would
    // otherwise stand alone on the next.
    if (++cells == 16 && i < image.size() && image[i] != '\n') end_line();
  }
  // An empty image still gives "", so that the array has an initialiser.
  if (!line.empty() || out.empty()) end_line();
  return out;
}

// Quote and backslash need a backslash; bytes outside printable ASCII are written in hex, so key 0
// gives '\x00'.
std::string CharLiteral(char key) {
  if (key == '\'' || key == '\\') return std::string("'\\") + key + "'";
  auto c = static_cast<unsigned char>(key);
  if (c >= 0x20 && c < 0x7F) return std::string("'") + key + "'";
  char escape[8];
  std::snprintf(escape, sizeof escape, "'\\x%02X'", c);
  return escape;
}

std::string KeyName(std::uint16_t key) {
  if (key == kKeyEnter) return "KeyEnter";
  if (key == kKeyEsc) return "KeyEsc";
  // Function keys lie 100h apart with a zero low byte: kKeyF1 + 200h gives (200h >> 8) + 1 = 3,
  // KeyF3. Other values in the range fall through to plain hex.
  if (key >= kKeyF1 && key <= kKeyF10 && (key & 0xFF) == 0)
    return "KeyF" + std::to_string(((key - kKeyF1) >> 8) + 1);
  return Hex(key, 4);
}

const char* KindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::letter:
      return "FieldLetter";
    case FieldKind::number:
      return "FieldNumber";
    case FieldKind::any:
      break;
  }
  return "FieldAny";
}

// Numbers the attributes in the order they are first asked for. One object serves the drawing
// calls, menus and forms of a design, so an attribute has the same name throughout.
class Colours {
 public:
  std::string NameOf(std::uint8_t attribute) {
    auto it = std::find(order_.begin(), order_.end(), attribute);
    // insert returns the place of the new entry, so the number below is right for found and added
    // colours alike. Asking for 1Fh, 70h and 1Fh again gives Color1, Color2 and Color1.
    if (it == order_.end()) it = order_.insert(order_.end(), attribute);
    return "Color" + std::to_string(it - order_.begin() + 1);
  }
  // Lists the colours named so far, so it must be called after the last NameOf.
  std::string Defines() const {
    std::string out;
    for (std::size_t i = 0; i < order_.size(); ++i)
      out += "#define Color" + std::to_string(i + 1) + " " + Hex(order_[i]) + "\n";
    return out;
  }

 private:
  std::vector<std::uint8_t> order_;
};

// A drawing call as a line of DrawNAME, its image (if any) among the data.
std::string CallLine(const Call& call, Colours& colours, std::string* data, int* images) {
  const auto& a = call.args;
  std::string line = std::string("    ") + mox::NameOf(call.routine) + "(";
  std::vector<std::string> args;
  switch (call.routine) {
    case Routine::write_image: {
      // The counter runs on over the whole design. The arrays are static, so their names need no
      // design name in front, unlike the menus' and forms' arrays, which the header declares.
      std::string image = "Image" + std::to_string(++*images);
      *data += "static const char " + image + "[]=\n    " + ImageLiteral(call.data, "    ") + ";\n\n";
      args = {std::to_string(a[0]), std::to_string(a[1]), image};
      break;
    }
    // The text, its last argument, is added below, after the others are joined.
    case Routine::write_screen:
      args = {colours.NameOf(static_cast<std::uint8_t>(a[0])), std::to_string(a[1]), std::to_string(a[2])};
      break;
    case Routine::write_char:
      args = {colours.NameOf(static_cast<std::uint8_t>(a[0])), std::to_string(a[1]), std::to_string(a[2]),
              std::to_string(a[3]), Hex(a[4])};
      // The last argument is written in hex, the positions before it in decimal.
      break;
    case Routine::shadow:
      // 0 stays a plain 0 here and takes no colour name.
      args.push_back(a[0] == 0 ? "0" : colours.NameOf(static_cast<std::uint8_t>(a[0])));
      for (int i = 1; i < 5; ++i) args.push_back(std::to_string(a[static_cast<std::size_t>(i)]));
      break;
    default:
      // The remaining routines take a colour first and numbers after it, as many as ArgumentCount
      // says.
      args.push_back(colours.NameOf(static_cast<std::uint8_t>(a[0])));
      for (int i = 1; i < ArgumentCount(call.routine); ++i)
        args.push_back(std::to_string(a[static_cast<std::size_t>(i)]));
      break;
  }
  for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
  if (call.routine == Routine::write_screen) {
    // A text of several lines: a line of the source for each.
    const std::string pad(line.size() + 1, ' ');
    // The pad was measured before the comma was added, hence its + 1: the later lines of text
    // start right under the first one's opening quote.
    std::size_t from = 0, at;
    line += ",";
    while ((at = call.data.find('\n', from)) != std::string::npos) {
      // The line break stays with the line it ends, so the joined literals give back the whole
      // text.
      line += Literal(call.data.substr(from, at + 1 - from)) + "\n" + pad;
      from = at + 1;
    }
    // Written even when nothing is left: an empty text gives "", and a text ending in a line break
    // gets a closing "".
    line += Literal(call.data.substr(from));
  }
  return line + ");\n";
}

// A design's text in a comment: printable ASCII, other bytes as dots, and
// nothing that would end the comment or form a trigraph.
std::string CommentText(const std::string& bytes) {
  std::string out;
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    const char previous = out.empty() ? 0 : out.back();
    if (c < 0x20 || c >= 0x7F)
      out += '.';
    else if ((ch == '/' && previous == '*') || (ch == '?' && previous == '?'))
      out += ' ', out += ch;
    else
      out += ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The arrays and buffers of the menus and forms, named after the design:
// NAMEMenu1, NAMEForm1, NAMEField1, ... in RunNAME's order.
struct RunNames {
  // One for each entry of the run, at the same index.
  std::vector<std::string> arrays;
  std::vector<std::vector<std::string>> buffers;  // a form's, one a field
};
// WriteC and WriteH both take their names from here, so the definitions and the declarations agree
// when they are given the same run and name. Fields are numbered on across forms: for Login with a
// menu, a form of two fields and a form of one, the last buffer is LoginField3.
RunNames NamesOfRun(const std::vector<RunCall>& run, const std::string& name) {
  RunNames out;
  int menus = 0, forms = 0, fields = 0;
  for (const RunCall& call : run) {
    const bool menu = call.routine == RunCall::Routine::mouse_menu;
    out.arrays.push_back(name + (menu ? "Menu" + std::to_string(++menus) : "Form" + std::to_string(++forms)));
    // A menu gets an empty list too, which keeps buffers in step with arrays.
    std::vector<std::string>& buffers = out.buffers.emplace_back();
    if (!menu)
      for (std::size_t i = 0; i < call.form.fields.size(); ++i)
        buffers.push_back(name + "Field" + std::to_string(++fields));
  }
  return out;
}

// MouseMenu on a menu, its options an array among the data.
std::string MenuCall(const RunCall& call, const std::string& array, Colours& colours, std::string* data) {
  // Adds the options array to the data and returns the call as an expression, without a semicolon.
  // The texts are in the order of the options, one for each.
  const Menu& m = call.menu;
  *data += "struct MenuOpt " + array + "[]={\n";
  for (std::size_t i = 0; i < m.options.size(); ++i) {
    const MenuOption& o = m.options[i];
    *data += "    {" + std::to_string(o.row) + "," + std::to_string(o.column) + "," + Literal(call.texts[i]) +
             "," + CharLiteral(o.key) + "},\n";
  }
  *data += "    };\n\n";
  return "MouseMenu(" + colours.NameOf(call.look.colour) + "," + colours.NameOf(m.bar_attribute) + "," +
         colours.NameOf(call.look.other) + "," + std::to_string(m.options.size()) + "," + array + "," +
         std::to_string(m.bar_left) + "," + std::to_string(m.bar_right) + "," + std::to_string(m.block.top) +
         "," + std::to_string(m.block.bottom) + ")";
}

// Fields on a form, its fields an array among the data after their buffers.
std::string FormCall(const RunCall& call, const std::string& array, const std::vector<std::string>& buffers,
                     Colours& colours, std::string* data) {
  const Form& f = call.form;
  // Collected apart because the buffers must be declared before the array that points to them.
  std::string declared, items;
  for (std::size_t i = 0; i < f.fields.size(); ++i) {
    const FormField& field = f.fields[i];
    // One byte more than the field's length for the terminating zero: a field of 8 gets a buffer
    // of [9].
    declared += (i ? "," : "") + buffers[i] + "[" + std::to_string(field.length + 1) + "]";
    items += "    {" + std::to_string(field.label_row) + "," + std::to_string(field.label_column) + "," +
             Literal(call.texts[i]) + "," + std::to_string(field.row) + "," + std::to_string(field.column) +
             "," + buffers[i] + "," + std::to_string(field.length) + "," + KindName(field.kind) + "," +
             (field.help.empty() ? "0" : Literal(field.help)) + ",0},\n";
  }
  *data += "char " + declared + ";\nstruct InputFields " + array + "[]={\n" + items + "    };\n\n";
  // The cast fits the result to RunNAME's int choice, which menus share.
  return "(int)Fields(" + colours.NameOf(call.look.colour) + "," + colours.NameOf(call.look.other) + "," +
         std::to_string(f.fields.size()) + "," + array + "," + KeyName(f.exit_key) + ",0)";
}

// What the code draws of a design taller than the screen.
std::string RowsDrawn(const CodeNames& names) {
  // Empty for a design that fits the screen, and callers then leave the remark out.
  if (names.rows <= kScreenRows) return {};
  // The design may end before the screen does. With a 25-row screen, first row 10 and 30 rows,
  // this is min(35, 30) - 1 = 29, giving "rows 10-29".
  const int last = std::min(names.first_row + kScreenRows, names.rows) - 1;
  return "rows " + std::to_string(names.first_row) + "-" + std::to_string(last) + " of the design's " +
         std::to_string(names.rows);
}

// A paragraph of the header's comment, its lines indented, wrapped at 76 columns.
void Wrapped(std::string* out, const std::string& indent, const std::string& text) {
  std::string line = indent;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t blank = text.find(' ', at);
    if (blank == std::string::npos) blank = text.size();
    const std::string word = text.substr(at, blank - at);
    // The 1 is the blank before the word. A word goes to a new line just when the current one
    // already has text, so one too long for the width gets a line to itself and is not split.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > 76) {
      *out += line + "\n";
      line = indent;
    } else if (line.size() > indent.size()) {
      line += ' ';
    }
    line += word;
    at = blank + 1;
  }
  *out += line + "\n";
}

// What RunNAME does and answers, for its header.
std::string RunAnswers(const std::vector<RunCall>& run, const RunNames& named, const std::string& name) {
  auto what = [&](std::size_t i) {
    return run[i].routine == RunCall::Routine::mouse_menu ? "its menu (MouseMenu on " + named.arrays[i] + ")"
                                                          : "its form (Fields on " + named.arrays[i] + ")";
  };
  // `lead` begins the answer's sentence, wrapped with it.
  auto answers = [&](std::size_t i, const std::string& indent, const std::string& lead, std::string* out) {
    // Explains one menu or form. A single one has its sentence led by "It returns"; in a longer
    // run the lead is empty, as the array's name stands above it.
    const RunCall& call = run[i];
    if (call.routine == RunCall::Routine::mouse_menu) {
      Wrapped(out, indent, lead + "the number of the option the user chose:");
      // Options count from 1 because 0 means that the user gave up. They are not wrapped, so each
      // stays on its own line.
      for (std::size_t k = 0; k < call.texts.size(); ++k)
        *out += indent + "  " + std::to_string(k + 1) + "  " + CommentText(call.texts[k]) + "\n";
      Wrapped(out, indent, "or 0 when the user gave up (Esc, or the right mouse button).");
      return;
    }
    // When Esc is itself the exit key, ending the form and giving it up return the same value, so
    // the text does not claim to tell them apart.
    const std::string key = KeyName(call.form.exit_key);
    Wrapped(out, indent,
            lead + (call.form.exit_key == kKeyEsc
                        ? "KeyEsc, the key that ends it; what the user typed stays in its fields' buffers."
                        : key +
                              " when the user ended it, or KeyEsc when the user gave it up; either way what "
                              "was typed stays in its fields' buffers."));
  };
  std::string out = "\n";
  if (run.size() == 1) {
    answers(0, "   ", "Run" + name + "() draws it and runs " + what(0) + ". It returns ", &out);
    return out;
  }
  std::string all;
  // Joins the parts as a sentence does: two give "A and B", three give "A, B and C".
  for (std::size_t i = 0; i < run.size(); ++i)
    all += (i ? i + 1 == run.size() ? " and " : ", " : "") + what(i);
  Wrapped(&out, "   ",
          "Run" + name + "() draws it and runs, in turn, " + all +
              ". When the user gives one up it returns at once (0 from a menu, KeyEsc from a "
              "form); else it returns the last one's answer. They answer:");
  for (std::size_t i = 0; i < run.size(); ++i) {
    out += "     " + named.arrays[i] + ":\n";
    answers(i, "       ", "", &out);
  }
  return out;
}

std::string Upper(const std::string& name) {
  std::string out;
  for (char c : name) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Makes a C name from the file's name up to its first dot: other characters than ASCII letters and
// digits are dropped, and the letter after one is made a capital. "forms/main-menu.bin" gives
// MainMenu and "2nd.bin" gives Screen2nd; a name with nothing usable gives Screen.
std::string NameFromPath(const std::string& path) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which takes the whole path.
  std::string base = path.substr(path.find_last_of('/') + 1);
  base = base.substr(0, base.find('.'));
  std::string name;
  bool start = true;
  for (char c : base) {
    // The second test refuses bytes from 80h up even where the locale counts them as letters.
    if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
      start = true;
      continue;
    }
    name += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    start = false;
  }
  // A C name begins with a letter (the buffers of a form begin with it),
  // and DrawWindow and RunProgram are the library's.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || name == "Window" ||
      name == "Program")
    name = "Screen" + name;
  return name;
}

CodeNames NamesFor(const std::string& c_path, int first_row, int rows) {
  std::string file = c_path.substr(c_path.find_last_of('/') + 1);
  const std::size_t dot = file.rfind('.');
  // Cuts at the last dot, while NameFromPath cuts at the first: "menu.v2.c" has the header
  // menu.v2.h but the name Menu. A dot that begins the file's name is not taken for an extension.
  if (dot != std::string::npos && dot > 0) file.resize(dot);
  return {NameFromPath(c_path), file + ".h", first_row, rows};
}

std::string HeaderPath(const std::string& c_path) {
  const std::size_t slash = c_path.rfind('/'), dot = c_path.rfind('.');
  // A dot before the last slash belongs to a folder: "v1.2/menu" gives "v1.2/menu.h".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return c_path + ".h";
  return c_path.substr(0, dot) + ".h";
}

// The pieces are gathered in separate strings first and put together at the end, because the
// colours and data that stand at the top of the source are known just when the last call has been
// written.
std::string WriteC(const std::vector<Call>& calls, const std::vector<RunCall>& run, const CodeNames& names) {
  const std::string& name = names.name;
  Colours colours;
  std::string data, draw;
  int images = 0;
  // The drawing calls come before the menus and forms, so their colours get the lowest numbers.
  for (const Call& call : calls) draw += CallLine(call, colours, &data, &images);

  // RunNAME: each menu and form in turn, ended at once when one is given up.
  const RunNames named = NamesOfRun(run, name);
  std::string run_data, body;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const bool menu = run[i].routine == RunCall::Routine::mouse_menu;
    body += "    choice=" +
            (menu ? MenuCall(run[i], named.arrays[i], colours, &run_data)
                  : FormCall(run[i], named.arrays[i], named.buffers[i], colours, &run_data)) +
            ";\n";
    // The last one needs no test: whatever it answers is what RunNAME returns.
    if (i + 1 < run.size())
      body += menu ? "    if(choice==0) return 0;\n" : "    if(choice==KeyEsc) return choice;\n";
  }

  const std::string rows = RowsDrawn(names);
  std::string out = "/* " + name + ": a screen made with MOX" + (rows.empty() ? "" : ", " + rows) + ". Draw" +
                    name + "() draws it" + (run.empty() ? "" : ", Run" + name + "() runs it") + ";\n   " +
                    names.header + " says how. */\n";
  // The header also declares the functions inside extern "C", which gives the definitions below C
  // linkage when the file is compiled as C++.
  out += "#include \"" + names.header + "\"\n\n";
  // In C++ the library's names are in a namespace; this lets the same unqualified calls compile in
  // both languages.
  out += "#ifdef __cplusplus\nusing namespace tazu;\n#endif\n\n";
  // Defines is read here, after the drawing calls and the run have named their colours. The data
  // precedes the functions, as C needs the arrays declared before their use.
  out += colours.Defines() + "\n" + data + run_data;
  out += "void Draw" + name + "(void)\n{\n" + draw + "}\n";
  if (!run.empty())
    out += "\nint Run" + name + "(void)\n{\n    int choice;\n    Draw" + name + "();\n" + body +
           "    return choice;\n}\n";
  return out;
}

// Must be given the same run and names as WriteC, since it declares the arrays, buffers and
// functions that the C source defines.
std::string WriteH(const std::vector<RunCall>& run, const CodeNames& names) {
  const std::string& name = names.name;
  const std::string guard = Upper(name) + "_MOX_H";
  const RunNames named = NamesOfRun(run, name);
  const std::string rows = RowsDrawn(names);
  std::string out = "/* " + name + ": a screen made with MOX, for C and C++.\n\n";
  out += "   Draw" + name + "() draws it" + (rows.empty() ? "" : ": " + rows) + ".\n";
  if (!run.empty()) out += RunAnswers(run, named, name);
  // Closes the opening comment. The option texts in it went through CommentText, so they cannot
  // have closed it earlier.
  out += "*/\n#ifndef " + guard + "\n#define " + guard + "\n\n#include \"tazu.h\"\n\n";
  out += "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
  out += "void Draw" + name + "(void);\n";
  if (!run.empty()) out += "int Run" + name + "(void);\n";
  // The arrays are declared twice, since C++ needs the type qualified with tazu:: and C needs the
  // struct tag. The buffers are plain char and need one form.
  std::string buffers, cxx, c;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const bool menu = run[i].routine == RunCall::Routine::mouse_menu;
    const std::size_t count = menu ? run[i].menu.options.size() : run[i].form.fields.size();
    // The size is written out so that code including the header can take sizeof of the array.
    const std::string array = named.arrays[i] + "[" + std::to_string(count) + "];\n";
    cxx += std::string("extern tazu::") + (menu ? "MenuOpt " : "InputFields ") + array;
    c += std::string("extern struct ") + (menu ? "MenuOpt " : "InputFields ") + array;
    for (std::size_t k = 0; k < named.buffers[i].size(); ++k) {
      const std::string label = CommentText(run[i].texts[k]);
      // The same length + 1 as in FormCall; the two must be changed together, or the declaration
      // would disagree with the definition.
      buffers += "extern char " + named.buffers[i][k] + "[" +
                 std::to_string(run[i].form.fields[k].length + 1) + "];" +
                 (label.empty() ? "" : "  /* " + label + " */") + "\n";
    }
  }
  if (!buffers.empty()) out += "\n/* What the user typed in the form's fields. */\n" + buffers;
  if (!run.empty()) {
    // Tells which routines occur in the run, so that the comment names just those.
    auto runs = [&](RunCall::Routine r) {
      return std::any_of(run.begin(), run.end(), [&](const RunCall& call) { return call.routine == r; });
    };
    const bool menus = runs(RunCall::Routine::mouse_menu), forms = runs(RunCall::Routine::fields);
    out += "\n/* What Run" + name + "() passes to " +
           (menus && forms ? "MouseMenu and Fields" : menus ? "MouseMenu" : "Fields") +
           ". */\n#ifdef __cplusplus\n" + cxx + "#else\n" + c + "#endif\n";
  }
  // Closes the extern "C" block, then the include guard, in the reverse of the order they were
  // opened.
  out += "\n#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
  return out;
}

}  // namespace mox
