#include "startup/options.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "startup/front_ends.h"

namespace pc {

namespace {

bool ParseAdapter(const std::string& name, Adapter* adapter) {
  for (Adapter a : {Adapter::mda, Adapter::cga, Adapter::ega, Adapter::vga})
    if (name == AdapterName(a)) {
      *adapter = a;
      return true;
    }
  return false;
}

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
  bool zero = text.find_first_not_of("0.") == std::string::npos;
  if (zero_is_off && !zero && *ns < 10'000'000) {
    *error = option + ": '" + text + "' is less than a hundredth of a second (0 turns it off)";
    return false;
  }
  return true;
}

// The script of --keys @FILE, or of standard input for @-.
bool ReadKeyScriptFile(const std::string& name, std::string* text, std::string* error) {
  constexpr std::size_t kMostBytes = 16 << 20;
  bool standard_input = name == "-";
  std::FILE* file = standard_input ? stdin : std::fopen(name.c_str(), "rb");
  if (!file) {
    *error = "--keys: cannot read '" + name + "': " + std::strerror(errno);
    return false;
  }
  char buffer[1 << 16];
  std::size_t n;
  while (text->size() <= kMostBytes && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, n);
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
  struct stat sa {}, sb {};
  bool a_exists = stat(a.c_str(), &sa) == 0, b_exists = stat(b.c_str(), &sb) == 0;
  if (a_exists || b_exists) return a_exists && b_exists && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  auto resolved = [](const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    char real[PATH_MAX];
    if (!realpath(folder.c_str(), real)) return path;
    return std::string(real) + "/" + path.substr(slash == std::string::npos ? 0 : slash + 1);
  };
  return resolved(a) == resolved(b);
}

// Options that take a value, as "--name VALUE" or "--name=VALUE".
constexpr const char* kWithValue[] = {"adapter", "mode", "clock", "keys", "auto-key",
                                      "trace",   "wav",  "until", "png",  "font", "cast", "scale"};

}  // namespace

bool ParseOptions(int argc, char** argv, Options* options, std::string* error) {
  *options = Options{};
  if (argc > 0) options->program_args.push_back(argv[0]);
  bool machine_options = true;
  std::string keys;
  bool keys_given = false, auto_key_given = false;
  std::vector<std::string> given;
  for (int i = 1; i < argc; ++i) {
    char* arg = argv[i];
    if (!machine_options || std::strncmp(arg, "--", 2) != 0) {
      options->program_args.push_back(arg);
      continue;
    }
    std::string name = arg + 2, value;
    if (name.empty()) {
      machine_options = false;
      continue;
    }
    bool takes_value = false;
    std::size_t eq = name.find('=');
    std::string bare = eq == std::string::npos ? name : name.substr(0, eq);
    for (const char* v : kWithValue) takes_value |= bare == v;
    if (takes_value) {
      if (eq != std::string::npos) {
        value = name.substr(eq + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        *error = "--" + bare + " needs a value";
        return false;
      }
      name = bare;
    } else if (eq != std::string::npos) {
      *error = "--" + bare + " takes no value";
      return false;
    }

    for (const std::string& g : given)
      if (g == name) {
        *error = "--" + name + " is given twice";
        return false;
      }
    given.push_back(name);

    if (name == "help") {
      options->help = true;
    } else if (name == "version") {
      options->version = true;
    } else if (name == "headless") {
      options->front_end = FrontEndKind::headless;
    } else if (name == "window") {
      options->front_end = FrontEndKind::window;
    } else if (name == "mouse") {
      options->machine.mouse = true;
    } else if (name == "print") {
      options->print = true;
    } else if (name == "no-sound") {
      options->no_sound = true;
    } else if (name == "adapter") {
      if (!ParseAdapter(value, &options->machine.adapter)) {
        *error = "--adapter: unknown adapter '" + value + "' (mda, cga, ega or vga)";
        return false;
      }
    } else if (name == "mode") {
      if (!ParseMode(value, &options->machine.mode)) {
        *error = "--mode: '" + value + "' is not a video mode number";
        return false;
      }
    } else if (name == "clock") {
      if (!DayClock::Parse(value.c_str(), &options->machine.clock)) {
        *error = "--clock: '" + value + "' is not a time HH:MM:SS.hh";
        return false;
      }
      options->clock_given = true;
    } else if (name == "keys") {
      keys = value;
      keys_given = true;
    } else if (name == "auto-key") {
      if (!Seconds("--auto-key", value, true, &options->auto_key_ns, error)) return false;
      auto_key_given = true;
    } else if (name == "until") {
      if (!Seconds("--until", value, false, &options->until_ns, error)) return false;
    } else if (name == "trace") {
      options->trace = value;
    } else if (name == "wav") {
      options->wav = value;
    } else if (name == "cast") {
      options->cast = value;
    } else if (name == "png") {
      options->png = value;
    } else if (name == "font") {
      options->font = value;
    } else if (name == "scale") {
      if (value == "sharp") {
        options->scale = WindowScale::sharp;
      } else if (value == "integer") {
        options->scale = WindowScale::integer;
      } else if (value == "stretch") {
        options->scale = WindowScale::stretch;
      } else {
        *error = "--scale: unknown scaling '" + value + "' (sharp, integer or stretch)";
        return false;
      }
    } else if (name == "gpu") {
      options->gpu = true;
    } else {
      *error = "unknown option --" + name + " (try --help)";
      return false;
    }
    if (takes_value && value.empty()) {
      *error = "--" + name + " needs a value";
      return false;
    }
  }

  if (options->machine.mode >= 0 && !AdapterHasMode(options->machine.adapter, options->machine.mode)) {
    *error = "--mode: the " + std::string(AdapterName(options->machine.adapter)) + " adapter has no mode " +
             std::to_string(options->machine.mode);
    return false;
  }
  bool headless = options->front_end == FrontEndKind::headless;
  const char* headless_only = keys_given ? "--keys"
                              : auto_key_given ? "--auto-key"
                              : options->print ? "--print"
                              : options->until_ns != kForever ? "--until"
                                                              : nullptr;
  if (headless_only && !headless && !options->help && !options->version) {
    *error = std::string(headless_only) + " works only with --headless";
    return false;
  }
  auto was_given = [&](const char* name) { return std::find(given.begin(), given.end(), name) != given.end(); };
  if (was_given("headless") && was_given("window")) {
    *error = "--headless and --window: a run has one front end";
    return false;
  }

  std::string keys_file;
  if (keys_given && keys[0] == '@') {
    keys_file = keys.substr(1);
    std::string text;
    if (!ReadKeyScriptFile(keys_file, &text, error) ||
        !ParseKeyScriptLines(text, keys_file == "-" ? "standard input" : keys_file, options->machine.mouse,
                             &options->keys, error))
      return false;
    if (keys_file == "-") keys_file.clear();
  } else if (keys_given && !ParseKeyScript(keys, options->machine.mouse, &options->keys, error)) {
    return false;
  }

  // No two recordings write one file, nor does one write over a file the run reads.
  struct File {
    const char* option;
    const std::string& path;
    bool written;
  } files[] = {{"--trace", options->trace, true}, {"--wav", options->wav, true}, {"--cast", options->cast, true},
               {"--png", options->png, true},     {"--font", options->font, false}, {"--keys", keys_file, false}};
  for (const File& a : files)
    for (const File& b : files)
      if (&a < &b && (a.written || b.written) && !a.path.empty() && !b.path.empty() && SameFile(a.path, b.path)) {
        *error = std::string(a.option) + " and " + b.option + " name one file ('" + b.path + "')";
        return false;
      }
  return true;
}

std::string Usage(const std::string& name) {
  // Options of parts a build may leave out are offered only where they are
  // built in; the rest are named as missing.
  const bool window = FrontEndBuiltIn(FrontEndKind::window);
#if TAZU_PNG
  const bool pictures = true;  // --png
#else
  const bool pictures = false;
#endif
#if TAZU_SOUND
  const bool sound = true;  // --no-sound
#else
  const bool sound = false;
#endif
  struct Line {
    const char* option;  // as named when it is missing
    const char* text;
    bool built;
  };
  const Line lines[] = {
      {"--headless", "  --headless             no screen, virtual time (tests and recordings)\n", true},
      {"--window", "  --window               an SDL2 window\n", window},
      {"--scale",
       "  --scale HOW            the window's picture: sharp (default: the largest 4:3\n"
       "                         area, crisp), integer (whole multiples only) or stretch\n"
       "                         (the whole window)\n",
       window},
      {"--gpu", "  --gpu                  the window drawn by the GPU (SDL's accelerated renderer)\n", window},
      {"--adapter", "  --adapter ADAPTER      mda, cga, ega or vga (default vga)\n", true},
      {"--mode", "  --mode N               the video mode at power-on (7 on mda, 3 otherwise)\n", true},
      {"--mouse", "  --mouse                load a mouse driver\n", true},
      {"--clock", "  --clock HH:MM:SS.hh    the time of day at power-on\n", true},
      {"--keys",
       "  --keys SCRIPT          headless keys: SECONDS=KEY,... (Enter, Esc, F1, a,\n"
       "                         Ctrl-X, Alt-X, Ctrl-C, Ctrl-Break, 0x1C0D, and with\n"
       "                         --mouse Move@COL:ROW, LeftDown@COL:ROW, ...);\n"
       "                         @FILE reads them from a file, one or more a line\n"
       "                         (@- from standard input)\n",
       true},
      {"--auto-key",
       "  --auto-key SECONDS     headless: type Enter after a wait this long with no\n"
       "                         key (default 5; 0: off, a stuck run ends with status 3)\n",
       true},
      {"--until", "  --until SECONDS        headless: end the run at that machine time\n", true},
      {"--trace", "  --trace FILE           write a trace of screens, speaker ports and keys (JSON Lines)\n", true},
      {"--wav", "  --wav FILE             write the speaker's sound as a 16-bit mono WAV\n", true},
      {"--cast", "  --cast FILE            write what the terminal shows as an asciinema v2 recording\n", true},
      {"--print", "  --print                headless: print the last screen as text at the end\n", true},
      {"--png", "  --png FILE             write the last screen as a PNG, drawn as the window draws it\n", pictures},
      {"--font", "  --font FILE            the 8x16 console font (PSF) for the window and --png\n", pictures || window},
      {"--no-sound", "  --no-sound             no audio device\n", sound},
      {"--help", "  --help, --version      this text; the version\n", true},
      {"--", "  --                     ends the machine options\n", true},
  };
  std::string usage = "Usage: " + name + " [MACHINE OPTIONS] [--] [PROGRAM ARGUMENTS]\n"
                      "Runs " + name + " on a modelled IBM PC: in this terminal by default.\n"
                      "\n"
                      "Machine options:\n";
  std::string missing;
  for (const Line& line : lines) {
    if (line.built) {
      usage += line.text;
    } else {
      missing += (missing.empty() ? "" : ", ") + std::string(line.option);
    }
  }
  if (!missing.empty()) usage += "Not built in: " + missing + ".\n";
  if (FrontEndBuiltIn(FrontEndKind::terminal))
    usage += "\n"
             "In the terminal: Ctrl-\\ is Ctrl-Break; Ctrl-F9, or Ctrl-C three times within\n"
             "two seconds, powers the machine off.\n";
  return usage;
}

}  // namespace pc
