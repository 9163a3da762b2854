// The generated code as data: a list of calls of the seven drawing
// routines with their arguments. The code generator makes it from a design
// and writes it as C; the same list is drawn here on a screen as the
// library draws it, written to a file and read back, and run on the library
// itself in a headless run of its own, which proves the code draws the
// design cell for cell.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mox/formats/canvas.h"

namespace mox {

enum class Routine : std::uint8_t { cls, box, draw_window, shadow, write_screen, write_char, write_image };

// One call, its arguments in the routine's order (Cls: attribute, top,
// left, bottom, right; WriteChar: attribute, row, column, count, character;
// ...), and WriteScreen's text or WriteImage's image without its end byte.
struct Call {
  Routine routine = Routine::cls;
  std::array<unsigned, 9> args{};
  std::string data;

  static Call Cls(unsigned attribute, unsigned top, unsigned left, unsigned bottom, unsigned right);
  static Call Box(unsigned attribute, unsigned type, unsigned top, unsigned left, unsigned bottom,
                  unsigned right);
  static Call DrawWindow(unsigned attribute, unsigned type, unsigned top, unsigned left, unsigned bottom,
                         unsigned right, bool explode, bool sound, bool shadow);
  static Call Shadow(unsigned attribute, unsigned top, unsigned left, unsigned bottom, unsigned right);
  static Call WriteScreen(unsigned attribute, unsigned row, unsigned column, std::string text);
  static Call WriteChar(unsigned attribute, unsigned row, unsigned column, unsigned count,
                        unsigned character);
  static Call WriteImage(unsigned row, unsigned column, std::string image);

  bool operator==(const Call& c) const { return routine == c.routine && args == c.args && data == c.data; }
};

// The routine's name in tazu.h, and how many arguments it takes (the text
// or image not counted).
const char* NameOf(Routine routine);
int ArgumentCount(Routine routine);

// The 80x25 screen, row 0 first.
inline constexpr int kScreenCells = kColumns * kScreenRows;
using Screen = std::array<Cell, kScreenCells>;
using Drawn = std::bitset<kScreenCells>;

// What is wrong with a call for a screen: an argument out of its range or a
// store that would leave the screen. Empty when nothing is.
std::string Problem(const Call& call);

// The call drawn on the screen as the library draws it; drawn, when given,
// marks the cells it stores (a recoloured shadow's cells are drawn only
// where something was drawn under them). The call must have no Problem.
void Draw(const Call& call, Screen& screen, Drawn* drawn = nullptr);

// The cells a call stores whatever they held, and those it recolours (a
// recoloured shadow's, DrawWindow's own shadow's). The call must have no
// Problem.
void CellsOf(const Call& call, Drawn* stored, Drawn* recoloured);

// The calls whose every cell a later call stores again whatever it held,
// by their places in the list: leaving them out changes nothing the list
// draws.
std::vector<std::size_t> Overwritten(const std::vector<Call>& calls);

// The calls as text, one a line (the routine's name, its arguments in
// decimal, the text or image in hexadecimal, "-" when empty), and back. A reader's error is
// one line naming the line of the text.
std::string WriteCalls(const std::vector<Call>& calls);
bool ReadCalls(std::string_view text, std::vector<Call>* calls, std::string* error);

// ---- on the library ---------------------------------------------------------------------

// The calls run on the library, in this process's machine.
void RunCalls(const std::vector<Call>& calls);

// The hidden subcommand a checking run is started with: `PROGRAM
// __draw-calls --headless ... CALLS CELLS`.
inline constexpr char kDrawCallsCommand[] = "__draw-calls";

// The checking run's program, for RunProgram: reads the calls from the
// file named by its last argument but one, runs them after SetTextMode and
// writes the screen's 4,000 bytes (character, attribute, row 0 first) to the
// file named by its last argument. Status 0, or 2 with a one-line message.
int DrawCallsMain(int argc, char** argv);

// Runs the calls in a headless run of `executable` (MOX itself by default)
// and compares the screen it drew with `expected`. False with a one-line
// message on the first cell that differs or when the run failed.
bool CheckCalls(const std::vector<Call>& calls, const Screen& expected, std::string* error,
                const std::string& executable = "/proc/self/exe");

}  // namespace mox
