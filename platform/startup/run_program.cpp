// The run-time start-up: machine options, the PC and its front end, the
// program, its exit routines, and the recorders' last words.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/end_signals.h"
#include "machine/machine.h"
#include "recorders/recording_file.h"
#include "render/font.h"
#include "sdl/manners.h"
#include "screen/snapshot.h"
#include "startup/front_ends.h"
#include "startup/options.h"
#include "startup/recordings.h"
#include "tazu.h"
#if TAZU_SOUND
#include "sound/speaker_sound.h"
#endif

namespace {

std::string ProgramName(int argc, char** argv) {
  if (argc < 1 || !argv[0] || !*argv[0]) return "tazu";
  std::string path = argv[0];
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mark whose UTF-8 begins at `p` when it is one that turns the
// direction of the text after it (U+061C, U+200E-200F, U+202A-202E,
// U+2066-2069), which would make a message read as something else; 0
// otherwise. *length is its length in bytes.
char32_t DirectionMark(const unsigned char* p, std::size_t left, std::size_t* length) {
  char32_t code;
  if (left >= 2 && (p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
    code = (p[0] & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    *length = 2;
  } else if (left >= 3 && (p[0] & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
    code = (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    *length = 3;
  } else {
    return 0;
  }
  bool mark = code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
              (code >= 0x2066 && code <= 0x2069);
  return mark ? code : 0;
}

// Messages go to standard error one line each, control characters and
// direction marks shown escaped.
std::string g_name = "tazu";
void Say(const std::string& message) {
  std::string line;
  const std::string text = g_name + ": " + message;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = bytes[i];
    std::size_t length = 0;
    if (char32_t mark = DirectionMark(bytes + i, text.size() - i, &length)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(mark));
      line += escaped;
      i += length - 1;
    } else if (c >= 0x20 && c != 0x7F) {
      line += static_cast<char>(c);
    } else if (c == '\n' || c == '\t' || c == '\r') {
      line += c == '\n' ? "\\n" : c == '\t' ? "\\t" : "\\r";
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", unsigned{c});
      line += escaped;
    }
  }
  line += '\n';
  pc::StandardErrorSilenced::Wait();
  std::fputs(line.c_str(), stderr);
}

// What recordings say during the run: at once, unless the terminal that
// standard error shares is showing the machine; then when it is given back.
bool g_hold_reports = false;
std::vector<std::string> g_held_reports;
void ReportDuringRun(const std::string& message) {
  if (g_hold_reports)
    g_held_reports.push_back(message);
  else
    Say(message);
}

// False with a one-line error when what was written to standard output did
// not all reach it (a full disk, say).
bool StandardOutputWritten(std::string* error) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  *error = std::string("writing standard output failed: ") + std::strerror(errno);
  return false;
}

struct EndSignalsCaught {
  EndSignalsCaught() { pc::end_signals::Catch(); }
  ~EndSignalsCaught() { pc::end_signals::Release(); }
};

int Fail(const std::string& error) {
  Say(error);
  return 2;
}

// --help and --version.
int Answer(const pc::Options& options, const std::string& name) {
  if (options.help)
    std::fputs(pc::Usage(name).c_str(), stdout);
  else
    std::printf("%s (TAZU) %s\n", name.c_str(), TAZU_VERSION);
  std::string error;
  return StandardOutputWritten(&error) ? 0 : Fail(error);
}

// What the options ask that this build cannot give; false with a one-line error.
bool BuiltForThem(const pc::Options& options, std::string* error) {
#if TAZU_WEB
  // A page has no files to write or read.
  for (const auto& [option, file] : {std::pair{"--trace", &options.trace}, {"--wav", &options.wav},
                                     {"--cast", &options.cast}, {"--png", &options.png}, {"--font", &options.font}})
    if (!file->empty()) {
      *error = std::string(option) + ": a page has no files";
      return false;
    }
#endif
#if !TAZU_PNG
  if (!options.png.empty()) {
    *error = "--png: pictures are not built in (libpng)";
    return false;
  }
#endif
  (void)options;
  (void)error;
  return true;
}

// Read once, here, whoever draws with it: --font may name a pipe.
bool LoadFontOnce(pc::Options* options, std::optional<pc::render::Font>* font, std::string* error) {
  if (options->png.empty() && options->font.empty() && options->front_end != pc::FrontEndKind::window) return true;
  if (!(*font = pc::render::LoadFont(options->font, error))) return false;
  options->loaded_font = &**font;
  return true;
}

// Runs the program and its exit routines; the status it returned, unless
// the machine powered off, whose status stands.
int RunTheProgram(pc::Machine& machine, int (*program)(int, char**), std::vector<char*> args,
                  std::string* message) {
  int status = 0;
  args.push_back(nullptr);
  try {
    status = program(static_cast<int>(args.size() - 1), args.data());
    if (!machine.off()) machine.RunExitRoutines();
  } catch (const pc::RunEnded&) {
  } catch (const std::exception& e) {
    status = 70;
    *message = std::string("machine error: ") + e.what();
  }
  if (machine.off()) {
    status = machine.ended().status;
    *message = machine.ended().message;
  }
  return status;
}

// What the end of a run gives back and says.
struct Ending {
  pc::Machine& machine;
  pc::FrontEnd& front_end;
  pc::Recordings& recordings;
  const pc::Options& options;
  bool sound_wanted;
#if TAZU_SOUND
  pc::SpeakerSound* sound;
#endif
};

// From the program's end to the last message: the front end given back,
// the recordings finished, the last screen printed. The status.
int Finish(const Ending& e, int status, const std::string& message) {
  // The program is done: a second signal no longer cuts the recordings short.
  pc::end_signals::Finishing();
  e.machine.ResetCtrlCVector();       // DOS takes its Ctrl-C handler back
  pc::StandardErrorSilenced::Wait();  // the sound device may still be opening
  e.front_end.PowerOff(e.machine);
  g_hold_reports = false;
  for (const std::string& held : g_held_reports) Say(held);
  g_held_reports.clear();

  // A recording that could not be written is a failed run, not a quiet one;
  // each failure has been told as it came.
  bool recorded = true;
  std::string error;
  for (auto& recording : e.recordings) recorded = recording->Finish(e.machine, status, &error) && recorded;
  if (!recorded && status == 0) status = 2;
  if (e.options.print) {
    pc::ScreenSnapshot last;
    last.Take(e.machine);
    std::fputs(last.Text().c_str(), stdout);
    if (!StandardOutputWritten(&error)) {
      Say(error);
      if (status == 0) status = 2;
    }
  }
  pc::RecordingFile::SetReport(nullptr);
  if (!message.empty()) Say(message);
#if TAZU_SOUND
  if (e.sound && e.sound->Unheard()) Say("there was no sound device, so the run was silent (--wav FILE records its sound)");
#elif !TAZU_WEB
  if (e.sound_wanted) Say("sound is not built in (SDL2 audio); the run was silent");
#endif
  return status;
}

}  // namespace

namespace tazu {

int RunProgram(int argc, char** argv, int (*program)(int, char**)) {
  // The library's state and the front end's hold on the terminal belong to
  // the whole process: one PC at a time.
  static bool running = false;
  if (running) {
    ReportDuringRun("RunProgram was called by a program it runs; a PC runs one program at a time");
    return 2;
  }
  struct Running {
    bool& on;
    explicit Running(bool& flag) : on(flag) { on = true; }
    ~Running() { on = false; }
  } running_now(running);

  const std::string name = ProgramName(argc, argv);
  g_name = name;
  pc::Options options;
  std::string error;
  if (!pc::ParseOptions(argc, argv, &options, &error)) return Fail(error);
  if (options.help || options.version) return Answer(options, name);
  std::optional<pc::render::Font> font;
  if (!BuiltForThem(options, &error) || !LoadFontOnce(&options, &font, &error)) return Fail(error);

  // Caught until the recordings are finished, whatever the front end.
  EndSignalsCaught end_signals;
  pc::RecordingFile::SetReport(ReportDuringRun);
  pc::Recordings recordings;
  if (!pc::OpenRecordings(options, &recordings, &error)) return Fail(error);
  bool terminal = options.front_end == pc::FrontEndKind::terminal || options.front_end == pc::FrontEndKind::automatic;
  std::unique_ptr<pc::FrontEnd> front_end = pc::MakeFrontEnd(&options, &error);
  if (!front_end) return Fail(error);
  g_hold_reports = terminal && isatty(STDERR_FILENO);
  // The speaker sounds on every real-time front end (a page plays it itself).
  bool sound_wanted = front_end->RealTime() && !options.no_sound;
#if TAZU_SOUND
  std::unique_ptr<pc::SpeakerSound> sound;
  if (sound_wanted) sound = pc::OpenSpeakerSound();
#endif

  pc::Machine machine(options.machine, *front_end);
  for (auto& recording : recordings)
    if (pc::Recorder* recorder = recording->recorder()) machine.AddRecorder(recorder);
#if TAZU_SOUND
  if (sound) machine.AddRecorder(sound.get());
#endif
  pc::RunInfo run{name, &options.program_args, front_end->RealTime()};
  for (auto& recording : recordings) recording->Start(machine, run);

#if TAZU_SOUND
  Ending ending{machine, *front_end, recordings, options, sound_wanted, sound.get()};
#else
  Ending ending{machine, *front_end, recordings, options, sound_wanted};
#endif
  // A program that goes on calling the machine after it is off does not
  // get it back: the run ends there.
  machine.SetCalledWhileOff([&] { std::exit(Finish(ending, machine.ended().status, machine.ended().message)); });
  std::string message;
  int status = RunTheProgram(machine, program, options.program_args, &message);
  return Finish(ending, status, message);
}

}  // namespace tazu
