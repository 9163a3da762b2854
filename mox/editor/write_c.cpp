// The calls as C99 that reads like the demonstration's listings: the named
// colours, the images, DrawNAME and RunNAME.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "codegen.h"

namespace mox {

namespace {

std::string Hex(unsigned value, int digits = 2) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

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
    if (after_hex && IsHexDigit(ch)) out += "\" \"";
    after_hex = false;
    if (ch == '"' || ch == '\\') {
      out += '\\', out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '?' && previous == '?') {
      out += "\\?";
    } else if (c >= 0x20 && c < 0x7F) {
      out += ch;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
      after_hex = true;
    }
    previous = ch;
  }
  return out + "\"";
}

// An image's bytes all as \xNN, a line of the source for each row (and for
// each 16 cells of it), the row break ending its line.
std::string ImageLiteral(const std::string& image, const std::string& indent) {
  std::string out;
  std::string line;
  int cells = 0;
  auto end_line = [&] {
    if (!out.empty()) out += "\n" + indent;
    out += "\"" + line + "\"";
    line.clear();
    cells = 0;
  };
  for (std::size_t i = 0; i < image.size();) {
    if (image[i] == '\n') {
      line += "\\n";
      end_line();
      ++i;
      continue;
    }
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\x%02X\\x%02X", static_cast<unsigned char>(image[i]),
                  static_cast<unsigned char>(image[i + 1]));
    line += escape;
    i += 2;
    if (++cells == 16 && i < image.size() && image[i] != '\n') end_line();
  }
  if (!line.empty() || out.empty()) end_line();
  return out;
}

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

class Colours {
 public:
  std::string NameOf(std::uint8_t attribute) {
    auto it = std::find(order_.begin(), order_.end(), attribute);
    if (it == order_.end()) it = order_.insert(order_.end(), attribute);
    return "Color" + std::to_string(it - order_.begin() + 1);
  }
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
      std::string image = "Image" + std::to_string(++*images);
      *data += "static const char " + image + "[]=\n    " + ImageLiteral(call.data, "    ") + ";\n\n";
      args = {std::to_string(a[0]), std::to_string(a[1]), image};
      break;
    }
    case Routine::write_screen:
      args = {colours.NameOf(static_cast<std::uint8_t>(a[0])), std::to_string(a[1]), std::to_string(a[2])};
      break;
    case Routine::write_char:
      args = {colours.NameOf(static_cast<std::uint8_t>(a[0])), std::to_string(a[1]), std::to_string(a[2]),
              std::to_string(a[3]), Hex(a[4])};
      break;
    case Routine::shadow:
      args.push_back(a[0] == 0 ? "0" : colours.NameOf(static_cast<std::uint8_t>(a[0])));
      for (int i = 1; i < 5; ++i) args.push_back(std::to_string(a[static_cast<std::size_t>(i)]));
      break;
    default:
      args.push_back(colours.NameOf(static_cast<std::uint8_t>(a[0])));
      for (int i = 1; i < ArgumentCount(call.routine); ++i)
        args.push_back(std::to_string(a[static_cast<std::size_t>(i)]));
      break;
  }
  for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
  if (call.routine == Routine::write_screen) {
    // A text of several lines: a line of the source for each.
    const std::string pad(line.size() + 1, ' ');
    std::size_t from = 0, at;
    line += ",";
    while ((at = call.data.find('\n', from)) != std::string::npos) {
      line += Literal(call.data.substr(from, at + 1 - from)) + "\n" + pad;
      from = at + 1;
    }
    line += Literal(call.data.substr(from));
  }
  return line + ");\n";
}

// MouseMenu on a menu, its options an array among the data.
std::string MenuCall(const RunCall& call, int number, Colours& colours, std::string* data) {
  const Menu& m = call.menu;
  const std::string array = "Menu" + std::to_string(number);
  *data += "static struct MenuOpt " + array + "[]={\n";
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

// Fields on a form, its fields an array among the data and their buffers
// NAMEField1, ... counted on from `fields`.
std::string FormCall(const RunCall& call, int number, const std::string& name, int* fields, Colours& colours,
                     std::string* data) {
  const Form& f = call.form;
  const std::string array = "Form" + std::to_string(number);
  std::string buffers = "char ", items;
  for (std::size_t i = 0; i < f.fields.size(); ++i) {
    const FormField& field = f.fields[i];
    const std::string buffer = name + "Field" + std::to_string(++*fields);
    buffers += (buffers.size() > 5 ? "," : "") + buffer + "[" + std::to_string(field.length + 1) + "]";
    items += "    {" + std::to_string(field.label_row) + "," + std::to_string(field.label_column) + "," +
             Literal(call.texts[i]) + "," + std::to_string(field.row) + "," + std::to_string(field.column) +
             "," + buffer + "," + std::to_string(field.length) + "," + KindName(field.kind) + "," +
             (field.help.empty() ? "0" : Literal(field.help)) + ",0},\n";
  }
  *data += buffers + ";\nstatic struct InputFields " + array + "[]={\n" + items + "    };\n\n";
  return "(int)Fields(" + colours.NameOf(call.look.colour) + "," + colours.NameOf(call.look.other) + "," +
         std::to_string(f.fields.size()) + "," + array + "," + KeyName(f.exit_key) + ",0)";
}

}  // namespace

std::string NameFromPath(const std::string& path) {
  std::string base = path.substr(path.find_last_of('/') + 1);
  base = base.substr(0, base.find('.'));
  std::string name;
  bool start = true;
  for (char c : base) {
    if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
      start = true;
      continue;
    }
    name += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    start = false;
  }
  // A C name begins with a letter: the buffers of a form begin with it.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) name = "Screen" + name;
  return name;
}

std::string WriteC(const std::vector<Call>& calls, const std::vector<RunCall>& run, const std::string& name) {
  Colours colours;
  std::string data, draw;
  int images = 0;
  for (const Call& call : calls) draw += CallLine(call, colours, &data, &images);

  // RunNAME: each menu and form in turn, ended at once when one is given up.
  std::string run_data, body;
  int menus = 0, forms = 0, fields = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const bool menu = run[i].routine == RunCall::Routine::mouse_menu;
    body += "    choice=" +
            (menu ? MenuCall(run[i], ++menus, colours, &run_data)
                  : FormCall(run[i], ++forms, name, &fields, colours, &run_data)) +
            ";\n";
    if (i + 1 < run.size())
      body += menu ? "    if(choice==0) return 0;\n" : "    if(choice==KeyEsc) return choice;\n";
  }

  std::string out = "/* " + name + ": a screen made with MOX. Draw" + name + "() draws it";
  if (run.empty()) {
    out += ". */\n";
  } else {
    out += ";\n   Run" + name +
           "() draws it, runs its menus and forms in turn and returns what\n"
           "   the user chose: an option's number, the key that ended a form, 0 or KeyEsc\n"
           "   when the user gave up.";
    if (fields > 0) out += " The fields' texts stay in " + name + "Field1, ....";
    out += " */\n";
  }
  out += "#include \"tazu.h\"\n\n";
  out += "void Draw" + name + "(void);\n";
  if (!run.empty()) out += "int Run" + name + "(void);\n";
  out += "\n" + colours.Defines() + "\n" + data + run_data;
  out += "void Draw" + name + "(void)\n{\n" + draw + "}\n";
  if (!run.empty())
    out += "\nint Run" + name + "(void)\n{\n    int choice;\n    Draw" + name + "();\n" + body +
           "    return choice;\n}\n";
  return out;
}

}  // namespace mox
