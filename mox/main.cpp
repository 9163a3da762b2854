// mox, the screen generator. Its commands are plain host code, run before
// any machine starts (`mox run` then starts one); without one, the editor
// runs on the library.
#include <cstring>

#include "app/app.h"
#include "app/bindings.h"
#include "big_letters.h"
#include "convert.h"
#include "editor/calls.h"
#include "editor/export.h"
#include "editor/sidefile.h"
#ifndef __EMSCRIPTEN__
#include "run/run.h"  // a page has no shell to read its answer
#endif
#include "startup/program_usage.h"
#include "tazu.h"
#include "usage.h"

namespace {

// `mox convert X.bin X.c`: the code of the design and of the menus and
// forms its side file keeps, and its header, written only once a headless
// run of its own has drawn exactly the design.
bool GenerateCode(const mox::Design& design, const std::string& in, const std::string& out, int first_row,
                  std::string* error) {
  mox::Extras extras;
  return (in.empty() || mox::LoadSideFile(mox::SideFilePath(in), design.canvas, &extras, error)) &&
         mox::Export(design, extras, out, first_row, true, error);
}

int Convert(int argc, char** argv) { return mox::Convert(argc, argv, GenerateCode); }

#ifndef __EMSCRIPTEN__
int Text(int argc, char** argv) { return mox::BigLetters(argc, argv, GenerateCode); }
#endif

// The checking run: the calls on the library, in a headless machine of
// its own (mox starts it; nobody types it).
int DrawCalls(int argc, char** argv) { return tazu::RunProgram(argc, argv, mox::DrawCallsMain); }

struct Command {
  const char* name;
  int (*run)(int argc, char** argv);  // argv[0] is the command's name
};
constexpr Command kCommands[] = {{"convert", Convert},
#ifndef __EMSCRIPTEN__
                                  {"run", mox::Run},
                                  {"text", Text},
#endif
                                  {mox::kDrawCallsCommand, DrawCalls},
                                  {"__keys", mox::app::KeysMain}};

}  // namespace

int main(int argc, char** argv) {
  for (const Command& command : kCommands)
    if (argc > 1 && std::strcmp(argv[1], command.name) == 0) return command.run(argc - 1, argv + 1);
  pc::SetProgramUsage(mox::kUsage);
  return tazu::RunProgram(argc, argv, mox::app::EditorMain);
}
