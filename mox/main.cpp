// mox, the screen generator. Its commands are plain host code, run before
// any machine starts (`mox run` then starts one); without one, the editor
// runs on the library. A page runs the editor alone: it has no shell to
// type a command or read its answer, and no second process for the
// checking run.
#include "app/app.h"
#include "startup/program_usage.h"
#include "tazu.h"
#include "usage.h"

#ifndef __EMSCRIPTEN__
#include <cstring>

#include "app/bindings.h"
#include "big_letters.h"
#include "convert.h"
#include "editor/calls.h"
#include "editor/export.h"
#include "editor/sidefile.h"
#include "run/run.h"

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

int Text(int argc, char** argv) { return mox::BigLetters(argc, argv, GenerateCode); }

// The checking run: the calls on the library, in a headless machine of
// its own (mox starts it; nobody types it).
int DrawCalls(int argc, char** argv) { return tazu::RunProgram(argc, argv, mox::DrawCallsMain); }

struct Command {
  const char* name;
  int (*run)(int argc, char** argv);  // argv[0] is the command's name
};
constexpr Command kCommands[] = {{"convert", Convert},
                                  {"run", mox::Run},
                                  {"text", Text},
                                  {mox::kDrawCallsCommand, DrawCalls},
                                  {"__keys", mox::app::KeysMain}};

}  // namespace
#endif

int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
  for (const Command& command : kCommands)
    if (argc > 1 && std::strcmp(argv[1], command.name) == 0) return command.run(argc - 1, argv + 1);
#endif
  pc::SetProgramUsage(mox::kUsage);
  return tazu::RunProgram(argc, argv, mox::app::EditorMain);
}
