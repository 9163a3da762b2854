// mox, the screen generator. Its commands are plain host code, run before
// any machine starts; without one, the editor runs on the library.
#include <cstring>

#include "convert.h"
#include "tazu.h"

namespace {

int EditorToCome(int, char**) {
  tazu::SetTextMode();
  tazu::CursorOff();
  tazu::WriteScreen(0x1F, 11, 17, " MOX, the screen generator: the editor is to come ");
  tazu::WriteScreen(0x07, 13, 22, "mox convert IN OUT converts designs now");
  tazu::WaitKey();
  return 0;
}

struct Command {
  const char* name;
  int (*run)(int argc, char** argv);  // argv[0] is the command's name
};
constexpr Command kCommands[] = {{"convert", mox::Convert}};

}  // namespace

int main(int argc, char** argv) {
  for (const Command& command : kCommands)
    if (argc > 1 && std::strcmp(argv[1], command.name) == 0) return command.run(argc - 1, argv + 1);
  return tazu::RunProgram(argc, argv, EditorToCome);
}
