// The code generator: a design becomes the calls that draw it (the
// background and panels with Cls, frames with Box, windows with DrawWindow,
// shadows with Shadow, texts with WriteScreen, runs with WriteChar and what
// is left with WriteImage), and the calls become C99 that reads like the
// demonstration's listings: DrawNAME, and RunNAME for its menus and forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calls.h"
#include "document.h"

namespace mox {

// The 25 rows in view from first_row, rows past the canvas blank in 07h.
Screen ViewOf(const Canvas& canvas, int first_row);

// The calls that draw the rows in view, every cell of the screen whatever
// it held before.
std::vector<Call> PlanCalls(const Canvas& canvas, const Extras& extras, int first_row = 0);

// A C name from a file's name: its words' letters and digits, each word
// capitalised, up to the first dot ("main-menu.bin" gives "MainMenu");
// "Screen" before it when it has none or begins with a digit.
std::string NameFromPath(const std::string& path);

// The C file: the named colours, the data, DrawNAME drawing the calls and,
// when the design has menus or forms in view, RunNAME running them.
std::string WriteC(const std::vector<Call>& calls, const Canvas& canvas, const Extras& extras, int first_row,
                   const std::string& name);

// A piece of a row as a text: the characters a text cannot hold as blanks.
std::string PieceText(const Canvas& canvas, int row, int column, int length);

// The colours MouseMenu and Fields are called with: a menu's options and
// key letters (its first option's), a form's labels and fields (its first
// field's).
struct Look {
  std::uint8_t colour = 0, other = 0;
};
Look LookOf(const Menu& menu, const Canvas& canvas);
Look LookOf(const Form& form, const Canvas& canvas);

// The calls and their C, once the calls are seen to draw the rows in view
// exactly on a screen drawn as the library draws it. False with a one-line
// message when they do not, which is a fault of the generator.
struct Generated {
  std::vector<Call> calls;
  std::string code;
};
bool Generate(const Canvas& canvas, const Extras& extras, int first_row, const std::string& name,
              Generated* out, std::string* error);

}  // namespace mox
