// The run-time start-up: machine options, the PC and its front end, the
// program, its exit routines, and the recorders' last words.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/machine.h"
#include "recorders/cast.h"
#include "recorders/trace.h"
#include "recorders/wav.h"
#include "render/font.h"
#include "shared/snapshot.h"
#include "startup/front_ends.h"
#include "startup/options.h"
#include "tazu.h"
#if TAZU_PNG
#include "recorders/picture.h"
#endif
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

}  // namespace

namespace tazu {

int RunProgram(int argc, char** argv, int (*program)(int, char**)) {
  const std::string name = ProgramName(argc, argv);
  auto fail = [&](const std::string& error) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 2;
  };

  pc::Options options;
  std::string error;
  if (!pc::ParseOptions(argc, argv, &options, &error)) return fail(error);
  if (options.help) {
    std::fputs(pc::Usage(name).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s (TAZU) %s\n", name.c_str(), TAZU_VERSION);
    return 0;
  }
#if !TAZU_PNG
  if (!options.png.empty()) return fail("--png: pictures are not built in (libpng)");
#endif
  std::optional<pc::render::Font> font;
  if (!options.png.empty() || !options.font.empty()) {
    if (!(font = pc::render::LoadFont(options.font, &error))) return fail(error);
  }

  std::unique_ptr<pc::Trace> trace;
  if (!options.trace.empty() && !(trace = pc::Trace::Open(options.trace, &error))) return fail(error);
  std::unique_ptr<pc::Wav> wav;
  if (!options.wav.empty() && !(wav = pc::Wav::Open(options.wav, &error))) return fail(error);
  std::unique_ptr<pc::Cast> cast;
  if (!options.cast.empty() && !(cast = pc::Cast::Open(options.cast, &error))) return fail(error);

  std::unique_ptr<pc::FrontEnd> front_end = pc::MakeFrontEnd(&options, &error);
  if (!front_end) return fail(error);
  // The speaker sounds on every real-time front end.
  bool sound_wanted = front_end->RealTime() && !options.no_sound;
#if TAZU_SOUND
  std::unique_ptr<pc::Recorder> sound;
  if (sound_wanted) sound = pc::OpenSpeakerSound();
#endif

  int status = 0;
  std::string message;
  {
    pc::Machine machine(options.machine, *front_end);
    if (trace) machine.AddRecorder(trace.get());
    if (wav) machine.AddRecorder(wav.get());
    if (cast) machine.AddRecorder(cast.get());
#if TAZU_SOUND
    if (sound) machine.AddRecorder(sound.get());
#endif
    if (trace) trace->Start(machine, options.program_args);
    if (cast) cast->Start(machine, name);

    std::vector<char*> args = options.program_args;
    args.push_back(nullptr);
    try {
      status = program(static_cast<int>(args.size() - 1), args.data());
      machine.RunExitRoutines();
    } catch (const pc::RunEnded& ended) {
      status = ended.status;
      message = ended.message;
    } catch (const std::exception& e) {
      status = 70;
      message = std::string("machine error: ") + e.what();
    }
    machine.ResetCtrlCVector();  // DOS takes its Ctrl-C handler back
    front_end->PowerOff(machine);

    // A recording that could not be written is a failed run, not a quiet one.
    auto finished = [&](bool ok) {
      if (ok || !message.empty()) return;
      message = error;
      if (status == 0) status = 2;
    };
    if (trace) finished(trace->End(machine, status, &error));
    if (wav) finished(wav->Finish(machine, &error));
    if (cast) finished(cast->Finish(machine, &error));
    pc::ScreenSnapshot last;
    last.Take(machine);
#if TAZU_PNG
    if (!options.png.empty()) finished(pc::WritePicture(options.png, last, *font, machine.Now(), &error));
#endif
    if (options.print) std::fputs(last.Text().c_str(), stdout);
  }
  if (!message.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), message.c_str());
#if !TAZU_SOUND
  if (sound_wanted) std::fprintf(stderr, "%s: sound is not built in (SDL2 audio); the run was silent\n", name.c_str());
#endif
  return status;
}

}  // namespace tazu
