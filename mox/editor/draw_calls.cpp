// The calls on the library itself: run in this process, or in a headless
// run of a process of their own whose screen is read back and compared.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calls.h"
#include "mox/formats/files.h"
#include "pc.h"
#include "tazu.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace mox {

namespace {

#ifndef __EMSCRIPTEN__
// The mask keeps this to two digits, so 7 gives "07" and three bytes are enough.
std::string Hex2(unsigned value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}
#endif

}  // namespace

// Replays the calls in the order given, so a later one draws over an earlier one; arguments go by
// position, five for Cls, nine for DrawWindow.
void RunCalls(const std::vector<Call>& calls) {
  for (const Call& call : calls) {
    const auto& a = call.args;
    switch (call.routine) {
      case Routine::cls:
        tazu::Cls(a[0], a[1], a[2], a[3], a[4]);
        break;
      case Routine::box:
        tazu::Box(a[0], a[1], a[2], a[3], a[4], a[5]);
        break;
      case Routine::draw_window:
        tazu::DrawWindow(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
        break;
      case Routine::shadow:
        tazu::Shadow(a[0], a[1], a[2], a[3], a[4]);
        break;
      case Routine::write_screen:
        tazu::WriteScreen(a[0], a[1], a[2], call.data.c_str());
        break;
      case Routine::write_char:
        tazu::WriteChar(a[0], a[1], a[2], a[3], a[4]);
        break;
      // The string's own end is the image's end byte.
      case Routine::write_image:
        tazu::WriteImage(a[0], a[1], call.data.c_str());
        break;
    }
  }
}

// The child's half of CheckCalls. It returns 0 only once the cells are written; on failure it
// returns 2 with a line on stderr, which CheckCalls quotes.
int DrawCallsMain(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "mox: %s needs a file of calls and a file for the cells\n", kDrawCallsCommand);
    return 2;
  }
  // Counted from the end, so options standing before the paths do not shift them.
  const std::string calls_path = argv[argc - 2], cells_path = argv[argc - 1];
  std::string text, error;
  std::vector<Call> calls;
  if (!ReadWholeFile(calls_path, &text, &error)) {
    std::fprintf(stderr, "mox: %s\n", error.c_str());
    return 2;
  }
  if (!ReadCalls(text, &calls, &error)) {
    std::fprintf(stderr, "mox: %s: %s\n", calls_path.c_str(), error.c_str());
    return 2;
  }
  tazu::SetTextMode();
  RunCalls(calls);
  // The screen read back as a program reads its video memory.
  const auto segment = static_cast<pc::Word>(tazu::VideoSegment());
  std::string cells(2 * kScreenCells, '\0');
  // The low byte is the character, the high one the attribute: cell 5 holding 1F41h puts 41h at
  // byte 10 and 1Fh at byte 11.
  for (int i = 0; i < kScreenCells; ++i) {
    pc::Word cell = pc::PeekWord(segment, static_cast<pc::Word>(2 * i));
    cells[2 * static_cast<std::size_t>(i)] = static_cast<char>(cell & 0xFF);
    cells[2 * static_cast<std::size_t>(i) + 1] = static_cast<char>(cell >> 8);
  }
  if (!WriteWholeFile(cells_path, cells, &error)) {
    std::fprintf(stderr, "mox: %s\n", error.c_str());
    return 2;
  }
  return 0;
}

// Has the executable draw the calls in a process of its own and compares its screen with the
// expected one. False means that the run failed or that a cell differs, and the error tells which.
bool CheckCalls(const std::vector<Call>& calls, const Screen& expected, std::string* error,
                const std::string& executable) {
#ifdef __EMSCRIPTEN__
  (void)calls, (void)expected, (void)executable;
  *error = "the generated code cannot be run apart here";
  return false;
#else
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/mox-check-XXXXXX";
  // mkdtemp writes the chosen name over the X's in place; a new folder for each check keeps two
  // running at once apart.
  if (mkdtemp(folder.data()) == nullptr) {
    *error = "the generated code could not be checked: no temporary folder";
    return false;
  }
  const std::string calls_path = folder + "/calls", cells_path = folder + "/cells",
                    err_path = folder + "/err";
  // rmdir takes only an empty folder, so the files go first. Each return below comes after this,
  // and whatever is wanted from the files must be read before it.
  auto clean = [&] {
    for (const std::string& path : {calls_path, cells_path, err_path}) std::remove(path.c_str());
    rmdir(folder.c_str());
  };
  if (!WriteWholeFile(calls_path, WriteCalls(calls), error)) {
    clean();
    *error = "the generated code could not be checked: " + *error;
    return false;
  }

  std::vector<std::string> args = {executable, kDrawCallsCommand, "--headless", "--auto-key",
                                   "0",        "--no-sound",      calls_path,   cells_path};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // Only stderr is kept, for the reason a failed run gives.
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The order counts: the child is waited for only if it was spawned, and its status read only if
  // the wait succeeded. One killed by a signal has no exit code and counts as failed.
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string said, unread;
    ReadWholeFile(err_path, &said, &unread);
    // Without a newline find gives npos, and the whole text stays.
    said = said.substr(0, said.find('\n'));
    clean();
    *error = "the generated code could not be checked: its run " + (spawned != 0   ? "could not start"
                                                                    : said.empty() ? "failed"
                                                                                   : "failed (" + said + ")");
    return false;
  }
  std::string cells, unread;
  bool read = ReadWholeFile(cells_path, &cells, &unread);
  clean();
  // The exact size lets the loop below index two bytes for each cell.
  if (!read || cells.size() != 2 * static_cast<std::size_t>(kScreenCells)) {
    *error = "the generated code could not be checked: its run left no screen";
    return false;
  }
  for (int i = 0; i < kScreenCells; ++i) {
    // A plain char may be signed, and FFh would then turn into -1.
    auto character = static_cast<std::uint8_t>(cells[2 * static_cast<std::size_t>(i)]);
    auto attribute = static_cast<std::uint8_t>(cells[2 * static_cast<std::size_t>(i) + 1]);
    const Cell want = expected[static_cast<std::size_t>(i)];
    // The first difference ends the check. Rows and columns count from 0 on the screen, not in the
    // whole design: cell kColumns + 3 is row 1, column 3.
    if (MakeCell(character, attribute) == want) continue;
    *error = "the generated code draws " + Hex2(character) + "h in " + Hex2(attribute) + "h at row " +
             std::to_string(i / kColumns) + ", column " + std::to_string(i % kColumns) + ", where the design has " +
             Hex2(CharacterOf(want)) + "h in " + Hex2(AttributeOf(want)) + "h";
    return false;
  }
  return true;
#endif
}

}  // namespace mox
