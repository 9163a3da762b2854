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

// The colours MouseMenu and Fields are called with besides a menu's bar:
// a menu's options and key letters (its own), a form's labels (its first
// label's) and fields (its own).
struct Look {
  std::uint8_t colour = 0, other = 0;
};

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
  std::size_t source = 0;  // its place in the side file's menus, or forms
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

// What hides the call's menu bar or fields from the user (extras.h's
// Unseen), its rows given as the design's: one line, empty when nothing
// does. Try out and Generate refuse such a call.
std::string Unseen(const RunCall& call, const Canvas& canvas, int first_row);

// ---- C (write_c.cpp) --------------------------------------------------------------------

// A C name from a file's name: its words' letters and digits, each word
// capitalised, up to the first dot ("main-menu.bin" gives "MainMenu");
// "Screen" before it when it has none, begins with a digit or would name
// the library's own routines ("window.bin" gives "ScreenWindow", since
// DrawWindow is the library's).
std::string NameFromPath(const std::string& path);

// What the code is called and what it draws: DrawNAME and RunNAME, the
// header the C file includes (its name beside the C file's), and the rows
// of the design it draws.
struct CodeNames {
  std::string name, header;
  int first_row = 0, rows = kScreenRows;  // the design's rows from first_row, of `rows`
};
// For the C file at `c_path` ("menu.c" gives Menu and "menu.h").
CodeNames NamesFor(const std::string& c_path, int first_row, int rows);
// The header's path beside the C file's: its extension .h ("a/menu.c"
// gives "a/menu.h").
std::string HeaderPath(const std::string& c_path);

// The C file: the named colours, the data, DrawNAME drawing the calls and,
// when there is something to run, RunNAME running it; it compiles as C99
// and as C++ (where it reaches the library's names in namespace tazu).
std::string WriteC(const std::vector<Call>& calls, const std::vector<RunCall>& run, const CodeNames& names);
// Its header, for C and C++ alike: DrawNAME and RunNAME (what RunNAME
// returns said), the form's buffers and the menus' and forms' arrays.
std::string WriteH(const std::vector<RunCall>& run, const CodeNames& names);

// ---- both steps (codegen.cpp) -----------------------------------------------------------

// The calls and RunNAME's, once the calls are seen to draw the rows in
// view exactly on a screen drawn as the library draws it. False with a
// one-line message when they do not, which is a fault of the generator,
// and when a menu or form in view has an UnwritableText or a bar or fields
// the user could not see (Unseen), the user's to mend.
struct Generated {
  std::vector<Call> calls;
  std::vector<RunCall> run;
  std::string code, header;
};
bool Plan(const Canvas& canvas, const Extras& extras, int first_row, Generated* out, std::string* error);

// Plan, and its C and header for the C file at `c_path`.
bool Generate(const Canvas& canvas, const Extras& extras, int first_row, const std::string& c_path,
              Generated* out, std::string* error);

}  // namespace mox
