// The machine options on any argument list: the input's NUL bytes split it
// into argv, the first piece being the program's name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "devices/video_bios.h"
#include "fuzz.h"
#include "startup/options.h"

namespace {

void CheckOptions(int argc, char** argv, const pc::Options& options) {
  // The program's arguments are argv's own, in order, its name first.
  const std::vector<char*>& args = options.program_args;
  FUZZ_CHECK(!args.empty() && args[0] == argv[0]);
  int last = 0;
  for (std::size_t i = 1; i < args.size(); ++i) {
    char** at = std::find(argv + last + 1, argv + argc, args[i]);
    FUZZ_CHECK(at != argv + argc);
    last = static_cast<int>(at - argv);
    // One that looks like a machine option comes after a lone "--".
    if (std::strncmp(args[i], "--", 2) == 0)
      FUZZ_CHECK(std::any_of(argv + 1, at, [](const char* a) { return std::strcmp(a, "--") == 0; }));
  }

  const pc::MachineConfig& machine = options.machine;
  if (machine.mode >= 0) FUZZ_CHECK(pc::AdapterHasMode(machine.adapter, machine.mode));
  FUZZ_CHECK(machine.clock < 24u * 360000u);
  FUZZ_CHECK(std::is_sorted(options.keys.begin(), options.keys.end(),
                            [](const pc::ScriptEvent& a, const pc::ScriptEvent& b) { return a.t < b.t; }));
  for (const pc::ScriptEvent& e : options.keys)
    if (e.input.kind == pc::Input::Kind::mouse) FUZZ_CHECK(machine.mouse);

  const bool headless_only = !options.keys.empty() || options.print || options.until_ns != pc::kForever ||
                             options.auto_key_ns != pc::Options{}.auto_key_ns;
  if (headless_only)
    FUZZ_CHECK(options.front_end == pc::FrontEndKind::headless || options.help || options.version);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces = fuzz::Split(data, size);
  std::vector<char*> argv = fuzz::Argv(pieces);
  const int argc = static_cast<int>(pieces.size());

  pc::Options options;
  std::string error;
  if (pc::ParseOptions(argc, argv.data(), &options, &error))
    CheckOptions(argc, argv.data(), options);
  else
    FUZZ_CHECK(fuzz::OneLine(error, std::string_view(reinterpret_cast<const char*>(data), size)));

  const std::string usage = pc::Usage(pieces[0]);
  FUZZ_CHECK(usage.find(pieces[0]) != std::string::npos && usage.back() == '\n');
  return 0;
}
