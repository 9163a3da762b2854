/*
 * Plans what the generated code draws and runs, and proves the drawing before any C is written.
 * Plan first refuses menus and forms whose texts or visibility would fail, then draws the planned
 * calls on a blank screen and compares it with the view of the canvas. Generate writes the C and
 * header from the very lists Plan accepted. Rows in the canvas and extras are the design's, while
 * those in a RunCall are the view's, first_row less, so each step has to know which kind it holds.
 */
#include "codegen.h"

#include <cstdio>

namespace mox {

namespace {

// The whole block must fit: with first_row 25 the top may be no less than 25 and the bottom no
// more than 49.
bool InView(const Rect& r, int first_row) { return r.top >= first_row && r.bottom < first_row + kScreenRows; }

}  // namespace

std::string PieceText(const Canvas& canvas, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    std::uint8_t ch = CharacterOf(canvas.at(row, c));
    // A blank takes the character's place instead of dropping it, so the text keeps its length and
    // later characters their columns.
    text += static_cast<char>(Unwritable(ch) ? 0x20 : ch);
  }
  return text;
}

namespace {

// The first cell of the pieces that holds a character no text can.
std::string UnwritableIn(const Canvas& canvas, const char* what, int row, int column, int length) {
  for (int c = column; c < column + length; ++c) {
    const std::uint8_t ch = CharacterOf(canvas.at(row, c));
    if (!Unwritable(ch)) continue;
    char why[160];
    std::snprintf(why, sizeof why, "the %s at row %d, column %d holds %02Xh, which its text in the code cannot carry",
                  what, row, c, ch);
    return why;
  }
  return {};
}

}  // namespace

std::string UnwritableText(const Menu& menu, const Canvas& canvas) {
  for (const MenuOption& o : menu.options) {
    std::string why = UnwritableIn(canvas, "option", o.row, o.column, o.length);
    if (!why.empty()) return why;
  }
  return {};
}

std::string UnwritableText(const Form& form, const Canvas& canvas) {
  for (const FormField& f : form.fields) {
    std::string why = UnwritableIn(canvas, "label", f.label_row, f.label_column, f.label_length);
    if (!why.empty()) return why;
  }
  return {};
}

namespace {

// A menu or form RunNAME runs: in view, and as it was made.
template <typename MenuOrForm>
bool Runnable(const MenuOrForm& m, const Canvas& canvas, int first_row) {
  // Problem here is the check of a menu or form against the canvas, not the one of a drawing call.
  return InView(m.block, first_row) && Problem(m, canvas).empty();
}

}  // namespace

std::vector<RunCall> PlanRun(const Canvas& canvas, const Extras& extras, int first_row) {
  std::vector<RunCall> run;
  for (std::size_t i = 0; i < extras.menus.size(); ++i) {
    const Menu& m = extras.menus[i];
    if (!Runnable(m, canvas, first_row)) continue;
    RunCall& call = run.emplace_back();
    call.routine = RunCall::Routine::mouse_menu;
    // The place in extras, not in run: if menu 1 is out of view, menus 0 and 2 become the first
    // two calls with sources 0 and 2.
    call.source = i;
    call.look = {m.text_attribute, m.key_attribute};
    call.menu = m;
    call.menu.block.top -= first_row, call.menu.block.bottom -= first_row;
    for (MenuOption& o : call.menu.options) {
      // The text is read before the row is shifted, because the canvas is addressed by the
      // design's rows.
      call.texts.push_back(PieceText(canvas, o.row, o.column, o.length));
      o.row -= first_row;
    }
  }
  for (std::size_t i = 0; i < extras.forms.size(); ++i) {
    const Form& f = extras.forms[i];
    if (!Runnable(f, canvas, first_row)) continue;
    RunCall& call = run.emplace_back();
    call.routine = RunCall::Routine::fields;
    call.source = i;
    // Taken from f, whose rows are still the design's; call.form is about to be moved to the
    // view's rows.
    call.look = {LabelColour(f, canvas), f.field_attribute};
    call.form = f;
    call.form.block.top -= first_row, call.form.block.bottom -= first_row;
    for (FormField& field : call.form.fields) {
      call.texts.push_back(PieceText(canvas, field.label_row, field.label_column, field.label_length));
      field.label_row -= first_row, field.row -= first_row;
    }
  }
  return run;
}

std::string Unseen(const RunCall& call, const Canvas& canvas, int first_row) {
  if (call.routine == RunCall::Routine::mouse_menu) {
    Menu menu = call.menu;
    // Undoes PlanRun's shift on a copy: with first_row 25, row 3 of the view is row 28 of the
    // design.
    menu.block.top += first_row, menu.block.bottom += first_row;
    return Unseen(menu);
  }
  Form form = call.form;
  form.block.top += first_row, form.block.bottom += first_row;
  for (FormField& f : form.fields) f.label_row += first_row, f.row += first_row;
  return Unseen(form, canvas);
}

bool Plan(const Canvas& canvas, const Extras& extras, int first_row, Generated* out, std::string* error) {
  // What RunNAME would draw wrong is said, not written.
  auto said = [&](const auto& menus_or_forms, const char* kind) {
    for (const auto& m : menus_or_forms) {
      // Menus and forms that PlanRun would leave out are passed over, so a bad character in one of
      // them does not stop the code being made.
      if (!Runnable(m, canvas, first_row)) continue;
      const std::string why = UnwritableText(m, canvas);
      if (!why.empty()) return (*error = std::string("the code cannot run the ") + kind + ": " + why), true;
    }
    return false;
  };
  if (said(extras.menus, "menu") || said(extras.forms, "form")) return false;
  out->run = PlanRun(canvas, extras, first_row);
  for (const RunCall& call : out->run) {
    *error = Unseen(call, canvas, first_row);
    if (!error->empty()) return false;
  }
  const Screen want = ViewOf(canvas, first_row);
  out->calls = PlanCalls(canvas, extras, first_row);
  Screen drawn_screen{};
  Drawn drawn;
  for (const Call& call : out->calls) {
    // Draw needs a call without a Problem, so the check comes before each call is drawn.
    std::string problem = Problem(call);
    if (!problem.empty()) {
      *error = "the code generator made a call that cannot be: " + problem;
      return false;
    }
    Draw(call, drawn_screen, &drawn);
  }
  for (int i = 0; i < kScreenCells; ++i) {
    // Equality alone is not enough: a cell no call stored could match by chance the blank screen
    // this started from. Shading does not mark a cell either, so a recoloured cell needs an
    // earlier call that stored it.
    if (drawn[static_cast<std::size_t>(i)] &&
        drawn_screen[static_cast<std::size_t>(i)] == want[static_cast<std::size_t>(i)])
      continue;
    char why[160];
    // The row is the view's, not the design's: cell 165 is reported as row 2, column 5.
    std::snprintf(why, sizeof why, "the code generator's calls leave row %d, column %d %s", i / kColumns,
                  i % kColumns, drawn[static_cast<std::size_t>(i)] ? "wrong" : "undrawn");
    *error = why;
    return false;
  }
  return true;
}

bool Generate(const Canvas& canvas, const Extras& extras, int first_row, const std::string& c_path,
              Generated* out, std::string* error) {
  const CodeNames names = NamesFor(c_path, first_row, canvas.rows);
  if (names.header == "tazu.h") {
    *error = "the code's header would be tazu.h, which hides the library's own: give the code another name";
    return false;
  }
  // On failure out may already hold run and calls, but its code and header are not written, so the
  // result counts only when this returns true.
  if (!Plan(canvas, extras, first_row, out, error)) return false;
  out->code = WriteC(out->calls, out->run, names);
  out->header = WriteH(out->run, names);
  return true;
}

}  // namespace mox
