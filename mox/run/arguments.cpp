/*
 * Turns the command line of `mox run` into a RunOptions, or into one line of error.
 * ParseRunOptions cuts the arguments at the design: what stands before it is kept for the machine,
 * what follows must be options of mox run itself. It splits each of those into name and value and
 * refuses repeats, then Own checks the value and stores it. The first error ends the parse, with
 * the options before it already stored.
 */
#include "arguments.h"

#include <cstdlib>
#include <cstring>

#include "core/seconds.h"
#include "startup/options.h"

namespace mox {

const char kRunUsage[] =
    "usage: mox run [MACHINE OPTIONS] DESIGN [OPTIONS]\n"
    "Shows DESIGN (.bin .ans .xb .txt, with its side file) as the code MOX generates\n"
    "draws it, on the terminal (or --window, --headless), runs its menu or form and\n"
    "prints the answer on standard output: choice=$(mox run menu.bin)\n"
    "  --menu N, --form N    the Nth menu or form of the side file (from 1), in the\n"
    "                        order given (default: the first menu, else the first form)\n"
    "  --index, --text       a menu's answer as the option's number or its text\n"
    "                        (default: its key letter)\n"
    "  --shell               a form's answer as NAME='VALUE' lines for eval, NAME from\n"
    "                        each field's label (default: each value on a line)\n"
    "  --value N=TEXT        field N (from 1) holds TEXT when the form starts\n"
    "  --put R,C=TEXT        TEXT written on the design at row R, column C (from 0)\n"
    "  --timeout SECONDS     no key for so long ends the run with status 1\n"
    "Exit status: 0 chosen, or the form ended; 1 Esc or the timeout; 2 an error;\n"
    "130 powered off (Ctrl-F9, Ctrl-C); 128+N signal N; 3 a headless run left waiting.\n"
    "The machine options are the ones every program on TAZU takes (mox --help).\n";

namespace {

// A whole number from `least` to `most`.
bool Number(const std::string& text, int least, int most, int* number) {
  // strtol alone would take leading blanks, a sign or trailing text, so the first character must
  // be a digit and the end must be reached: " 5", "+5" and "5x" all fail. A number too big for
  // long comes back as the largest long, which is above `most`.
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || text[0] < '0' || text[0] > '9' || *end != '\0' || value < least || value > most)
    return false;
  *number = static_cast<int>(value);
  return true;
}

// One of mox run's own options, its value given apart or after "=".
bool Own(const std::string& name, const std::string& value, bool has_value, RunOptions* o,
         std::string* error) {
  // The comma sets the error and yields false, so a caller can return it in one statement.
  auto fail = [&](const std::string& why) { return (*error = "--" + name + " " + why, false); };
  if (name == "index" || name == "text" || name == "shell") {
    if (has_value) return fail("takes no value");
    if (name == "shell") {
      o->shell = true;
    } else if (o->menu_answer != RunOptions::MenuAnswer::key) {
      return (*error = "--index and --text: a menu prints one answer", false);
    } else {
      o->menu_answer = name == "index" ? RunOptions::MenuAnswer::index : RunOptions::MenuAnswer::text;
    }
    return true;
  }
  if (name == "menu" || name == "form") {
    // Menus and forms share one list, which keeps the order they were given in.
    RunOptions::Step step{name == "menu", 1};
    if (!Number(value, 1, 1000, &step.number)) return fail("takes a number from 1, not '" + value + "'");
    o->steps.push_back(step);
    return true;
  }
  if (name == "value") {
    // Only the first "=" splits, so "2=a=b" fills field 2 with "a=b", and "2=" with an empty text.
    const std::size_t eq = value.find('=');
    RunOptions::Value v;
    if (eq == std::string::npos || !Number(value.substr(0, eq), 1, 1000, &v.field))
      return fail("takes N=TEXT, N a field's number from 1, not '" + value + "'");
    v.text = value.substr(eq + 1);
    for (const RunOptions::Value& given : o->values)
      if (given.field == v.field) return fail("fills field " + std::to_string(v.field) + " twice");
    o->values.push_back(v);
    return true;
  }
  if (name == "put") {
    // The comma must come before the first "=": "2,10=x,y" is row 2, column 10 and the text "x,y",
    // while in "3=a,b" the comma is part of the text and the option is refused.
    const std::size_t comma = value.find(','), eq = value.find('=');
    RunOptions::Put p;
    if (comma == std::string::npos || eq == std::string::npos || comma > eq ||
        !Number(value.substr(0, comma), 0, 24, &p.row) ||
        !Number(value.substr(comma + 1, eq - comma - 1), 0, 79, &p.column))
      return fail("takes R,C=TEXT, R a row 0-24 and C a column 0-79, not '" + value + "'");
    p.text = value.substr(eq + 1);
    o->puts.push_back(p);
    return true;
  }
  if (name == "timeout") {
    // Up to a year: no one waits longer at a menu.
    if (!pc::ParseSeconds(value, &o->timeout_ns) || o->timeout_ns == 0 ||
        o->timeout_ns > 366ull * 24 * 3600 * 1'000'000'000ull)
      return fail("takes a number of seconds, not '" + value + "'");
    return true;
  }
  if (name == "help") return o->help = true;
  return (*error = "unknown option --" + name + " (mox run --help lists them)", false);
}

}  // namespace

bool ParseRunOptions(int argc, char** argv, RunOptions* o, std::string* error) {
  *o = RunOptions{};
  const int design = pc::FirstProgramArgument(argc, argv);
  // argv[0] goes along as the first entry.
  o->machine.assign(argv, argv + design);
  // A "--" just before the design only ends the machine options and is not passed on; `design > 1`
  // keeps argv[0] from being dropped.
  if (design > 1 && std::strcmp(argv[design - 1], "--") == 0) o->machine.pop_back();
  for (char* arg : o->machine)
    if (std::strcmp(arg, "--help") == 0) o->help = true;
  if (design < argc && std::strcmp(argv[design], "-h") == 0) o->help = true;
  // Before the design is asked for, so help works without one.
  if (o->help) return true;
  if (design >= argc) return (*error = "needs a DESIGN (mox run --help)", false);
  o->design = argv[design];
  // Starts with the design itself, then everything after it as typed.
  o->rest.assign(argv + design, argv + argc);

  std::vector<std::string> given;
  for (int i = design + 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0 || arg.size() == 2)
      return (*error = "'" + arg + "' after the design is not an option (mox run --help)", false);
    std::string name = arg.substr(2), value;
    const std::size_t eq = name.find('=');
    const bool has_value = eq != std::string::npos;
    // The value is copied out before the name is cut at the "=".
    if (has_value) value = name.substr(eq + 1), name.resize(eq);
    const bool takes_value =
        name == "menu" || name == "form" || name == "value" || name == "put" || name == "timeout";
    // These two may come many times; Own still refuses a second value for one field.
    const bool repeats = name == "value" || name == "put";
    if (!repeats) {
      for (const std::string& g : given)
        if (g == name) return (*error = "--" + name + " is given twice", false);
      given.push_back(name);
    }
    // The next argument is the value whatever it looks like, even with "--" in front. "--menu="
    // does have a value, an empty one, which Own then refuses.
    if (takes_value && !has_value) {
      if (i + 1 >= argc) return (*error = "--" + name + " needs a value", false);
      value = argv[++i];
    }
    if (!Own(name, value, has_value, o, error)) return false;
  }
  return true;
}

}  // namespace mox
