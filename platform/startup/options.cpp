#include "startup/options.h"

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

// Decimal seconds, as in the key script.
bool ScriptSeconds(const std::string& text, std::uint64_t* ns) {
  std::vector<ScriptEvent> events;
  std::string ignored;
  if (!ParseKeyScript(text + "=Enter", false, &events, &ignored)) return false;
  *ns = events[0].t;
  return true;
}

// Options that take a value, as "--name VALUE" or "--name=VALUE".
constexpr const char* kWithValue[] = {"adapter", "mode", "clock", "keys", "auto-key",
                                      "trace",   "wav",  "until", "png",  "font", "cast"};

}  // namespace

bool ParseOptions(int argc, char** argv, Options* options, std::string* error) {
  *options = Options{};
  if (argc > 0) options->program_args.push_back(argv[0]);
  bool machine_options = true;
  std::string keys;
  bool keys_given = false, auto_key_given = false;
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
      if (!ScriptSeconds(value, &options->auto_key_ns)) {
        *error = "--auto-key: '" + value + "' is not a number of seconds";
        return false;
      }
      auto_key_given = true;
    } else if (name == "until") {
      if (!ScriptSeconds(value, &options->until_ns)) {
        *error = "--until: '" + value + "' is not a number of seconds";
        return false;
      }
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
  if (keys_given && !ParseKeyScript(keys, options->machine.mouse, &options->keys, error)) return false;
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
      {"--adapter", "  --adapter ADAPTER      mda, cga, ega or vga (default vga)\n", true},
      {"--mode", "  --mode N               the video mode at power-on (7 on mda, 3 otherwise)\n", true},
      {"--mouse", "  --mouse                load a mouse driver\n", true},
      {"--clock", "  --clock HH:MM:SS.hh    the time of day at power-on\n", true},
      {"--keys",
       "  --keys SCRIPT          headless keys: SECONDS=KEY,... (Enter, Esc, F1, a,\n"
       "                         Ctrl-X, Alt-X, Ctrl-C, Ctrl-Break, 0x1C0D, and with\n"
       "                         --mouse Move@COL:ROW, LeftDown@COL:ROW, ...)\n",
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
