/*
 * Turns the command line into an Options value and prints the help from the same table.
 * ParseOptions splits the arguments into machine options and program arguments, finds each
 * option's row in kOptions and runs its setter, which writes into Options. What depends on several
 * options waits until the loop is over: ReadKeys parses the key script, then CheckTogether
 * compares modes, front ends and file names. A failure comes back as false with the message in
 * *error. FirstProgramArgument and Usage walk the same table, so a new row reaches them too.
 */
#include "startup/options.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/seconds.h"
#include "startup/front_ends.h"
#include "startup/program_usage.h"

namespace pc {

namespace {

// In either case: MDA is how the adapter is written.
bool ParseAdapter(const std::string& name, Adapter* adapter) {
  std::string lower = name;
  // The cast to unsigned char is needed because std::tolower is undefined for negative char values
  // other than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (Adapter a : {Adapter::mda, Adapter::cga, Adapter::ega, Adapter::vga})
    if (lower == AdapterName(a)) {
      *adapter = a;
      return true;
    }
  return false;
}

// Takes one or two decimal digits, so the result lies between 0 and 99 and cannot overflow: "03"
// gives 3. An empty text, a sign or a third digit is refused and *mode stays as it was. Whether
// the adapter has the mode is left to CheckTogether, as --adapter may come later on the line.
bool ParseMode(const std::string& text, int* mode) {
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  *mode = value;
  return true;
}

// A time: a plain number of seconds. Where zero turns a rule off, anything
// else is at least a hundredth.
bool Seconds(const std::string& option, const std::string& text, bool zero_is_off, std::uint64_t* ns,
             std::string* error) {
  if (!ParseSeconds(text, ns)) {
    *error = option + ": '" + text + "' is not a number of seconds";
    return false;
  }
  // Zero is judged by the text, not by *ns, so that a tiny value which came out as 0 ns would not
  // pass for "off". "0" and "0.00" hold nothing but zeros and points; "0.001" does not.
  bool zero = text.find_first_not_of("0.") == std::string::npos;
  // The limit is 10,000,000 ns, a hundredth of a second: "0.001" is 1,000,000 ns and is refused,
  // "0.01" just passes.
  if (zero_is_off && !zero && *ns < 10'000'000) {
    *error = option + ": '" + text + "' is less than a hundredth of a second (0 turns it off)";
    return false;
  }
  return true;
}

// The script of --keys @FILE, or of standard input for @-.
bool ReadKeyScriptFile(const std::string& name, std::string* text, std::string* error) {
  // 16 << 20 is 16,777,216 bytes. *text must come in empty, since its whole size is counted
  // against this.
  constexpr std::size_t kMostBytes = 16 << 20;
  bool standard_input = name == "-";
  std::FILE* file = standard_input ? stdin : std::fopen(name.c_str(), "rb");
  if (!file) {
    *error = "--keys: cannot read '" + name + "': " + std::strerror(errno);
    return false;
  }
  char buffer[1 << 16];
  // The loop stops as soon as the text is over the limit, so an endless pipe cannot fill memory;
  // at most one buffer is read beyond it. A script of exactly the limit gets one more read, which
  // finds the end of the file.
  std::size_t n;
  while (text->size() <= kMostBytes && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, n);
  // errno is saved before fclose, which may overwrite it. Standard input is left open, as it was
  // not opened here.
  int reason = std::ferror(file) ? errno : 0;
  if (!standard_input) std::fclose(file);
  const std::string shown = standard_input ? std::string("standard input") : "'" + name + "'";
  if (reason != 0) {
    *error = "--keys: cannot read " + shown + ": " + std::strerror(reason);
    return false;
  }
  if (text->size() > kMostBytes) {
    *error = "--keys: " + shown + " is larger than a script may be (16 MiB)";
    return false;
  }
  return true;
}

// Whether two paths name one file: the same text, the same file where both
// exist, or the same name in the same folder where neither does yet.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  // stat follows symbolic links, so a link and its target, or two hard links, share device and
  // inode and count as one file. When only one of the paths exists they are taken as different.
  struct stat sa {}, sb {};
  bool a_exists = stat(a.c_str(), &sa) == 0, b_exists = stat(b.c_str(), &sb) == 0;
  if (a_exists || b_exists) return a_exists && b_exists && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  // For files not yet made, only the folder can be resolved: realpath fails on a missing name.
  // "out.wav" and "./out.wav" both have the folder ".", so both become the current folder's full
  // path plus "/out.wav" and match. If the folder cannot be resolved either, the path is compared
  // as it was typed.
  auto resolved = [](const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    char real[PATH_MAX];
    if (!realpath(folder.c_str(), real)) return path;
    return std::string(real) + "/" + path.substr(slash == std::string::npos ? 0 : slash + 1);
  };
  return resolved(a) == resolved(b);
}

// What an option needs of the build to be offered.
enum class Needs { nothing, window, pictures, pictures_or_window, sound };

// The window is asked for at run time through FrontEndBuiltIn, pictures and sound are settled by
// the preprocessor. Only Usage calls this: the parse accepts an option whatever the build holds.
bool BuiltIn(Needs needs) {
  const bool window = FrontEndBuiltIn(FrontEndKind::window);
#if TAZU_PNG
  const bool pictures = true;
#else
  const bool pictures = false;
#endif
#if TAZU_SOUND
  const bool sound = true;
#else
  const bool sound = false;
#endif
  switch (needs) {
    case Needs::nothing:
      return true;
    case Needs::window:
      return window;
    case Needs::pictures:
      return pictures;
    case Needs::pictures_or_window:
      return pictures || window;
    case Needs::sound:
      return sound;
  }
  // Reached only for a value outside the enumeration; the switch has no default, so compilers can
  // warn of a case left out.
  return false;
}

// Where an option counts: anywhere, or only on one front end (the others
// refuse it).
enum class Where { anywhere, headless, window };

// What an option was given with; the setters keep what the checks after
// the parse need.
struct Given {
  // Not owned; it is the caller's Options, which the setters fill in place.
  Options* options;
  std::string keys;  // --keys, read once the parse is done (it needs --mouse)
};

// One machine option: its name, its value's name in --help (null: it takes
// none), where it counts, what the build needs to offer it, its help (lines
// after the first indented as --help indents them), and what it sets. A new
// option is one row.
struct Option {
  const char* name;
  const char* value;
  Where where;
  Needs needs;
  const char* help;
  // A plain function pointer, so a row's lambda may capture nothing and reaches its data through
  // given. It returns false with *error set to stop the parse.
  bool (*set)(Given& given, const std::string& value, std::string* error);
};

// The setter of options that only turn one bool on; the field is passed as a pointer to member, so
// one function serves them all. It cannot fail.
bool Flag(bool Options::*field, Given& given) {
  given.options->*field = true;
  return true;
}

// The order of the rows is the order of --help, and also settles ties in Nearest. Names are
// written without the leading dashes. Setters that store any text, such as those for file names,
// need not refuse an empty one: ParseOptions does so after they return.
const Option kOptions[] = {
    {"headless", nullptr, Where::anywhere, Needs::nothing, "no screen, virtual time (tests and recordings)",
     [](Given& g, const std::string&, std::string*) {
       g.options->front_end = FrontEndKind::headless;
       return true;
     }},
    {"window", nullptr, Where::anywhere, Needs::window, "an SDL2 window",
     [](Given& g, const std::string&, std::string*) {
       g.options->front_end = FrontEndKind::window;
       return true;
     }},
    {"scale", "HOW", Where::window, Needs::window,
     "the window's picture: sharp (default: the largest 4:3\n"
     "area, crisp), integer (whole multiples only) or stretch\n"
     "(the whole window)",
     [](Given& g, const std::string& value, std::string* error) {
       // The first entry fixes the element type as std::pair; the braced entries after it are
       // converted to that type.
       for (auto [name, scale] : {std::pair{"sharp", window::Scale::sharp}, {"integer", window::Scale::integer},
                                  {"stretch", window::Scale::stretch}})
         if (value == name) {
           g.options->scale = scale;
           return true;
         }
       *error = "--scale: unknown scaling '" + value + "' (sharp, integer or stretch)";
       return false;
     }},
    {"gpu", nullptr, Where::window, Needs::window, "the window drawn by the GPU (SDL's accelerated renderer)",
     [](Given& g, const std::string&, std::string*) { return Flag(&Options::gpu, g); }},
    {"adapter", "ADAPTER", Where::anywhere, Needs::nothing, "mda, cga, ega or vga (default vga)",
     [](Given& g, const std::string& value, std::string* error) {
       if (ParseAdapter(value, &g.options->machine.adapter)) return true;
       *error = "--adapter: unknown adapter '" + value + "' (mda, cga, ega or vga)";
       return false;
     }},
    {"mode", "N", Where::anywhere, Needs::nothing, "the video mode at power-on (7 on mda, 3 otherwise)",
     [](Given& g, const std::string& value, std::string* error) {
       if (ParseMode(value, &g.options->machine.mode)) return true;
       *error = "--mode: '" + value + "' is not a video mode number";
       return false;
     }},
    {"mouse", nullptr, Where::anywhere, Needs::nothing, "load a mouse driver",
     [](Given& g, const std::string&, std::string*) {
       g.options->machine.mouse = true;
       return true;
     }},
    {"clock", "HH:MM:SS.hh", Where::anywhere, Needs::nothing, "the time of day at power-on",
     [](Given& g, const std::string& value, std::string* error) {
       g.options->clock_given = true;
       if (DayClock::Parse(value.c_str(), &g.options->machine.clock)) return true;
       *error = "--clock: '" + value + "' is not a time HH:MM:SS.hh";
       return false;
     }},
    {"keys", "SCRIPT", Where::headless, Needs::nothing,
     "headless keys: SECONDS=KEY,... (Enter, Esc, F1, a,\n"
     "Ctrl-X, Alt-X, Ctrl-C, Ctrl-Break, 0x1C0D, and with\n"
     "--mouse Move@COL:ROW, LeftDown@COL:ROW, ...,\n"
     "ROW.5 the lower half of its cells);\n"
     "@FILE reads them from a file, one or more a line\n"
     "(@- from standard input)",
     [](Given& g, const std::string& value, std::string*) {
       // Only stored here: parsing it now would miss a --mouse that comes later on the line.
       g.keys = value;
       return true;
     }},
    {"auto-key", "SECONDS", Where::headless, Needs::nothing,
     "headless: type Enter after a wait this long with no\n"
     "key (default 5; 0: off, a stuck run ends with status 3)",
     [](Given& g, const std::string& value, std::string* error) {
       // true lets 0 through as "off"; --until passes false, so the hundredth of a second minimum
       // does not apply there.
       return Seconds("--auto-key", value, true, &g.options->auto_key_ns, error);
     }},
    {"until", "SECONDS", Where::headless, Needs::nothing, "headless: end the run at that machine time",
     [](Given& g, const std::string& value, std::string* error) {
       return Seconds("--until", value, false, &g.options->until_ns, error);
     }},
    {"trace", "FILE", Where::anywhere, Needs::nothing,
     "write a trace of screens, speaker ports and keys (JSON Lines)",
     [](Given& g, const std::string& value, std::string*) {
       g.options->trace = value;
       return true;
     }},
    {"wav", "FILE", Where::anywhere, Needs::nothing, "write the speaker's sound as a 16-bit mono WAV",
     [](Given& g, const std::string& value, std::string*) {
       g.options->wav = value;
       return true;
     }},
    {"cast", "FILE", Where::anywhere, Needs::nothing, "write what the terminal shows as an asciinema v2 recording",
     [](Given& g, const std::string& value, std::string*) {
       g.options->cast = value;
       return true;
     }},
    {"print", nullptr, Where::headless, Needs::nothing, "headless: print the last screen as text at the end",
     [](Given& g, const std::string&, std::string*) { return Flag(&Options::print, g); }},
    {"png", "FILE", Where::anywhere, Needs::pictures, "write the last screen as a PNG, drawn as the window draws it",
     [](Given& g, const std::string& value, std::string*) {
       g.options->png = value;
       return true;
     }},
    {"font", "FILE", Where::anywhere, Needs::pictures_or_window,
     "the 8x16 console font (PSF) for the window and --png",
     [](Given& g, const std::string& value, std::string*) {
       g.options->font = value;
       return true;
     }},
    {"no-sound", nullptr, Where::anywhere, Needs::sound, "no audio device",
     [](Given& g, const std::string&, std::string*) { return Flag(&Options::no_sound, g); }},
    {"help", nullptr, Where::anywhere, Needs::nothing, "this text",
     [](Given& g, const std::string&, std::string*) { return Flag(&Options::help, g); }},
    {"version", nullptr, Where::anywhere, Needs::nothing, "the version",
     [](Given& g, const std::string&, std::string*) { return Flag(&Options::version, g); }},
};

// Compares whole names with case, so no abbreviation matches. The result points into kOptions,
// which lets callers compare options by address.
const Option* Find(const std::string& name) {
  for (const Option& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

// The option a mistyped name most likely meant: the nearest by edit
// distance, within two edits (or a third of the name); null for none.
const Option* Nearest(const std::string& name) {
  const Option* best = nullptr;
  // One more than the largest distance allowed, because the test below is strict. A name of five
  // letters allows 2 edits and starts at 3; one of nine allows 3 and starts at 4.
  std::size_t best_distance = std::max<std::size_t>(2, name.size() / 3) + 1;
  for (const Option& o : kOptions) {
    const std::string other = o.name;
    // One row of the edit distance table is enough. At first row[j] is j: the cost of making the
    // first j letters of the option's name from nothing.
    std::vector<std::size_t> row(other.size() + 1);
    for (std::size_t j = 0; j <= other.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= name.size(); ++i) {
      std::size_t diagonal = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= other.size(); ++j) {
        // Before it is overwritten, row[j] still belongs to the previous letter of name, while
        // row[j - 1] is already the current one. The old value is kept as the next column's
        // diagonal. The three choices are dropping a letter, adding one, and matching or replacing
        // one.
        std::size_t above = row[j];
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (name[i - 1] == other[j - 1] ? 0 : 1)});
        diagonal = above;
      }
    }
    // On a tie the earlier row stays: "moues" is two edits from both mode and mouse, and mode
    // comes first in the table.
    if (row.back() < best_distance) {
      best_distance = row.back();
      best = &o;
    }
  }
  return best;
}

// The key script once the parse is done: --mouse decides whether it may
// move the mouse. *file is the file it was read from, if any.
bool ReadKeys(const std::string& keys, Options* options, std::string* file, std::string* error) {
  // Without the @ the text itself is the script. The caller passes only a script that is not
  // empty.
  if (keys[0] != '@') return ParseKeyScript(keys, options->machine.mouse, &options->keys, error);
  *file = keys.substr(1);
  std::string text;
  if (!ReadKeyScriptFile(*file, &text, error) ||
      !ParseKeyScriptLines(text, *file == "-" ? "standard input" : *file, options->machine.mouse, &options->keys,
                           error))
    return false;
  // Standard input has no path, so the name is cleared; otherwise CheckTogether would compare "-"
  // with the recordings' files.
  if (*file == "-") file->clear();
  return true;
}

// The checks that take the options together.
bool CheckTogether(const Options& options, const std::vector<const Option*>& given, const std::string& keys_file,
                   std::string* error) {
  // A negative mode skips the check. It can run only now, when both --mode and --adapter are known
  // in whatever order they came.
  if (options.machine.mode >= 0 && !AdapterHasMode(options.machine.adapter, options.machine.mode)) {
    *error = "--mode: the " + std::string(AdapterName(options.machine.adapter)) + " adapter has no mode " +
             std::to_string(options.machine.mode);
    return false;
  }
  auto was_given = [&](const char* name) {
    return std::any_of(given.begin(), given.end(), [&](const Option* o) { return std::strcmp(o->name, name) == 0; });
  };
  // With --help or --version no run follows, so options for another front end are let through.
  if (!options.help && !options.version)
    for (const Option* o : given) {
      // With neither --headless nor --window the front end is still automatic, so options tied to
      // either one are refused.
      bool headless = options.front_end == FrontEndKind::headless, window = options.front_end == FrontEndKind::window;
      if ((o->where == Where::headless && !headless) || (o->where == Where::window && !window)) {
        *error = "--" + std::string(o->name) + " works only with --" + (o->where == Where::headless ? "headless" : "window");
        return false;
      }
    }
  if (was_given("headless") && was_given("window")) {
    *error = "--headless and --window: a run has one front end";
    return false;
  }
  // No two recordings write one file, nor does one write over a file the run reads.
  struct File {
    const char* option;
    const std::string& path;
    bool written;
  } files[] = {{"--trace", options.trace, true}, {"--wav", options.wav, true}, {"--cast", options.cast, true},
               {"--png", options.png, true},     {"--font", options.font, false}, {"--keys", keys_file, false}};
  // Comparing addresses takes each pair once and never a file with itself. Two files that are only
  // read, --font and --keys, may be the same. An empty path means the option was not given.
  for (const File& a : files)
    for (const File& b : files)
      if (&a < &b && (a.written || b.written) && !a.path.empty() && !b.path.empty() && SameFile(a.path, b.path)) {
        *error = std::string(a.option) + " and " + b.option + " name one file ('" + b.path + "')";
        return false;
      }
  return true;
}

}  // namespace

// Resets *options first, then fills it as it goes, so after a failure it may be partly set.
// program_args keeps the argv pointers themselves, so argv must outlive the options.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error) {
  *options = Options{};
  if (argc > 0) options->program_args.push_back(argv[0]);
  // A lone -h is asked for help as --help is; after --, a program's own.
  if (argc == 2 && std::strcmp(argv[1], "-h") == 0) {
    options->help = true;
    return true;
  }
  Given given{options, {}};
  std::vector<const Option*> seen;
  bool machine_options = true;
  for (int i = 1; i < argc; ++i) {
    char* arg = argv[i];
    // Arguments without the two dashes go to the program but do not end the machine options: in
    // "prog a.txt --mouse" the option still counts.
    if (!machine_options || std::strncmp(arg, "--", 2) != 0) {
      options->program_args.push_back(arg);
      continue;
    }
    std::string name = arg + 2, value;
    // Only the first lone "--" is dropped; a later one goes to the program.
    if (name.empty()) {
      machine_options = false;
      continue;
    }
    // Split at the first equals sign only, so "--keys=1=Enter" gives the name "keys" and the value
    // "1=Enter".
    std::size_t eq = name.find('=');
    bool has_value = eq != std::string::npos;
    if (has_value) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    const Option* option = Find(name);
    if (!option) {
      const Option* meant = Nearest(name);
      *error = "unknown option --" + name +
               (meant ? " (did you mean --" + std::string(meant->name) + "?)" : std::string(" (try --help)"));
      return false;
    }
    if (option->value && !has_value) {
      if (i + 1 == argc) {
        *error = "--" + name + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like: in "--trace --wav" the file is named
      // "--wav". FirstProgramArgument must step over values in the same way.
      value = argv[++i];
    } else if (!option->value && has_value) {
      *error = "--" + name + " takes no value";
      return false;
    }
    if (std::find(seen.begin(), seen.end(), option) != seen.end()) {
      *error = "--" + name + " is given twice";
      return false;
    }
    seen.push_back(option);
    if (!option->set(given, value, error)) return false;
    // Checked after the setter, so an option with a message of its own for a bad value gives that
    // one first. This catches "--trace=", whose empty path would otherwise read as no trace at
    // all.
    if (option->value && value.empty()) {
      *error = "--" + name + " needs a value";
      return false;
    }
  }
  std::string keys_file;
  if (!given.keys.empty() && !ReadKeys(given.keys, options, &keys_file, error)) return false;
  return CheckTogether(*options, seen, keys_file, error);
}

// An option written with "=" carries its value, so nothing after it is skipped; an unknown one
// counts as taking none, and is left for ParseOptions to refuse. In "mox --adapter ega run" the
// value at 2 is stepped over and the result is 3. If a value is missing at the end, i passes argc
// and argc is returned.
int FirstProgramArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strncmp(arg, "--", 2) != 0) return i;
    if (arg[2] == '\0') return i + 1;
    const Option* option = std::strchr(arg, '=') ? nullptr : Find(arg + 2);
    if (option && option->value) ++i;
  }
  return argc;
}

namespace {
// Only the pointer is kept, not a copy; while it is null, Usage writes its own opening lines.
const char* g_program_usage = nullptr;
}  // namespace

void SetProgramUsage(const char* usage) { g_program_usage = usage; }

std::string Usage(const std::string& name) {
  constexpr std::size_t kColumn = 25;  // where the help text begins
  std::string usage = g_program_usage ? g_program_usage
                                      : "Usage: " + name + " [MACHINE OPTIONS] [--] [PROGRAM ARGUMENTS]\n"
                                        "Runs " + name + " on a modelled IBM PC: in this terminal by default.\n";
  usage += "\nMachine options:\n";
  std::string missing;
  for (const Option& o : kOptions) {
    std::string term = "--" + std::string(o.name);
    if (!BuiltIn(o.needs)) {
      missing += (missing.empty() ? "" : ", ") + term;
      continue;
    }
    std::string line = "  " + term + (o.value ? " " + std::string(o.value) : "");
    // Pads the term to the help column, or by one space if it would reach it: "  --scale HOW" has
    // 13 characters and gets 12 spaces.
    line.resize(std::max(kColumn, line.size() + 1), ' ');
    // Each pass takes one line of the help. The first follows the term; the later ones follow 25
    // blanks. At the end h stays on the terminating null, which ends the loop.
    for (const char* h = o.help; *h;) {
      const char* end = std::strchr(h, '\n');
      if (!end) end = h + std::strlen(h);
      usage += line + std::string(h, end) + "\n";
      line.assign(kColumn, ' ');
      h = *end ? end + 1 : end;
    }
  }
  usage += "  --                     ends the machine options (a lone -h is --help)\n";
  if (!missing.empty()) usage += "Not built in: " + missing + ".\n";
  if (FrontEndBuiltIn(FrontEndKind::terminal))
    usage += "\n"
             "In the terminal: Ctrl-\\ is Ctrl-Break; Ctrl-F9, or Ctrl-C three times within\n"
             "two seconds, powers the machine off.\n";
  return usage;
}

}  // namespace pc
