// The code generator: a design becomes the calls that draw it (the
// background and panels with Cls, frames with Box, windows with DrawWindow,
// shadows with Shadow, texts with WriteScreen, runs with WriteChar and what
// is left with WriteImage), and the calls become C99 that reads like the
// demonstration's listings: DrawNAME, and RunNAME for its menus and forms.
// The calls are planned apart from the C: plan_calls.cpp plans the drawing,
// codegen.cpp what RunNAME runs, write_c.cpp writes the C of both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calls.h"
#include "document.h"

namespace mox {

// Texts and images cannot hold 00h (a text's end) and 0Ah (a row break):
// WriteChar writes them.
inline bool Unwritable(std::uint8_t character) { return character == 0x00 || character == 0x0A; }

// A piece of a row as a text: the characters a text cannot hold as blanks.
std::string PieceText(const Canvas& canvas, int row, int column, int length);

// ---- planning (plan_calls.cpp) ----------------------------------------------------------

// The 25 rows in view from first_row, rows past the canvas blank in 07h.
Screen ViewOf(const Canvas& canvas, int first_row);

// The calls that draw the rows in view, every cell of the screen whatever
// it held before.
std::vector<Call> PlanCalls(const Canvas& canvas, const Extras& extras, int first_row = 0);

// ---- what RunNAME runs (codegen.cpp) ----------------------------------------------------

// The colours MouseMenu and Fields are called with: a menu's options and
// key letters (its first option's), a form's labels and fields (its first
// field's).
struct Look {
  std::uint8_t colour = 0, other = 0;
};
Look LookOf(const Menu& menu, const Canvas& canvas);
Look LookOf(const Form& form, const Canvas& canvas);

// A call of the library's menus and forms, as the drawing calls are calls
// of its drawing routines: MouseMenu on a menu or Fields on a form, its
// rows those of the view, with the colours it is called with and the texts
// of its options or labels as the design shows them.
struct RunCall {
  enum class Routine : std::uint8_t { mouse_menu, fields };
  Routine routine = Routine::mouse_menu;
  Look look;
  Menu menu;  // MouseMenu's
  Form form;  // Fields'
  std::vector<std::string> texts;
};

// The menus in view, then the forms, that RunNAME runs in turn; those the
// canvas no longer holds as they were made are left out.
std::vector<RunCall> PlanRun(const Canvas& canvas, const Extras& extras, int first_row = 0);

// A menu option, or a form's label, whose cells hold a character no text
// can (Unwritable): its MenuOpt or InputFields text would have a blank
// there, which MouseMenu or Fields would draw over the cell. Why, naming
// the first such cell; empty when there is none.
std::string UnwritableText(const Menu& menu, const Canvas& canvas);
std::string UnwritableText(const Form& form, const Canvas& canvas);

// ---- C (write_c.cpp) --------------------------------------------------------------------

// A C name from a file's name: its words' letters and digits, each word
// capitalised, up to the first dot ("main-menu.bin" gives "MainMenu");
// "Screen" before it when it has none or begins with a digit.
std::string NameFromPath(const std::string& path);

// The C file: the named colours, the data, DrawNAME drawing the calls and,
// when there is something to run, RunNAME running it.
std::string WriteC(const std::vector<Call>& calls, const std::vector<RunCall>& run, const std::string& name);

// ---- both steps (codegen.cpp) -----------------------------------------------------------

// The calls and their C, once the calls are seen to draw the rows in view
// exactly on a screen drawn as the library draws it. False with a one-line
// message when they do not, which is a fault of the generator, and when a
// menu or form in view has an UnwritableText.
struct Generated {
  std::vector<Call> calls;
  std::vector<RunCall> run;
  std::string code;
};
bool Generate(const Canvas& canvas, const Extras& extras, int first_row, const std::string& name,
              Generated* out, std::string* error);

}  // namespace mox
