#include "run.h"

#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "answer.h"
#include "arguments.h"
#include "mox/editor/codegen.h"
#include "mox/editor/run_calls.h"
#include "mox/editor/sidefile.h"
#include "mox/formats/files.h"
#include "pc.h"
#include "tazu.h"

namespace mox {

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "mox run: %s\n", message.c_str());
  return 2;
}

// What the machine runs, all of it settled before the machine starts: the
// generated code's drawing calls, then its menus and forms in the order
// asked, each form's fields filled first.
struct Show {
  std::vector<Call> calls;
  struct Step {
    RunCall call;
    std::vector<std::string> values;  // the fields' first texts; their answers after the run
    int choice = 0;                   // a menu's answer
  };
  std::vector<Step> steps;
  std::uint64_t timeout_ns = 0;
  bool answered = false;  // every step ran to its answer (not cut short by --until)
};

Show* g_show = nullptr;

// The program: the design drawn as its generated code draws it, then each
// menu and form run; giving up on one ends the run (status 1), as it ends
// RunNAME. A design with neither shows until a key.
int ShowAndRun(int, char**) {
  Show& show = *g_show;
  tazu::SetTextMode();
  tazu::CursorOff();
  RunCalls(show.calls);
  if (show.timeout_ns != 0) pc::EndWhenIdle(show.timeout_ns, 1);
  if (show.steps.empty()) {
    if (tazu::MouseInstalled()) tazu::SetMouseHandler();
    return tazu::WaitKey() == tazu::KeyEsc ? 1 : 0;
  }
  for (Show::Step& step : show.steps) {
    if (step.call.routine == RunCall::Routine::mouse_menu) {
      step.choice = RunMenuCall(step.call);
      if (step.choice == 0) return 1;
    } else if (RunFormCall(step.call, &step.values) == tazu::KeyEsc &&
               step.call.form.exit_key != tazu::KeyEsc) {
      return 1;
    }
  }
  show.answered = true;
  return 0;
}

// The design with the texts of --put written on it, each clipped to its
// row, in the colour of the cell it begins on.
bool Put(const RunOptions& o, bool utf8, Canvas* canvas, std::string* error) {
  for (const RunOptions::Put& p : o.puts) {
    std::string text;
    if (!FromLocale(p.text, utf8, &text, error)) return (*error = "--put's text " + *error, false);
    if (p.row >= canvas->rows) canvas->Resize(kScreenRows);  // the view's blanks, made cells
    const std::uint8_t attribute = AttributeOf(canvas->at(p.row, p.column));
    for (std::size_t i = 0; i < text.size() && p.column + static_cast<int>(i) < kColumns; ++i)
      canvas->at(p.row, p.column + static_cast<int>(i)) =
          MakeCell(static_cast<std::uint8_t>(text[i]), attribute);
  }
  return true;
}

// The run asked for: each step's menu or form as the code generator runs
// it, refused as the generated code leaves it out.
bool Steps(const RunOptions& o, const Canvas& canvas, const Extras& extras,
           const std::vector<RunCall>& planned, Show* show, std::string* error) {
  std::vector<RunOptions::Step> steps = o.steps;
  if (steps.empty() && !(extras.menus.empty() && extras.forms.empty()))
    steps.push_back({!extras.menus.empty(), 1});
  for (const RunOptions::Step& step : steps) {
    const char* what = step.menu ? "menu" : "form";
    const std::size_t count = step.menu ? extras.menus.size() : extras.forms.size();
    const std::string named = std::string(what) + " " + std::to_string(step.number);
    if (static_cast<std::size_t>(step.number) > count)
      return (*error = "the design has " +
                       (count == 0 ? "no " + std::string(what)
                                   : std::to_string(count) + " " + what + (count == 1 ? "" : "s")) +
                       ", so no " + named,
              false);
    const std::size_t i = static_cast<std::size_t>(step.number - 1);
    const Rect block = step.menu ? extras.menus[i].block : extras.forms[i].block;
    const std::string problem =
        step.menu ? Problem(extras.menus[i], canvas) : Problem(extras.forms[i], canvas);
    if (!problem.empty()) return (*error = named + " cannot be run: " + problem, false);
    if (block.bottom >= kScreenRows) return (*error = named + " lies below the screen's 25 rows", false);
    const RunCall::Routine routine = step.menu ? RunCall::Routine::mouse_menu : RunCall::Routine::fields;
    const RunCall* found = nullptr;
    for (const RunCall& call : planned)
      if (call.routine == routine && call.source == i) found = &call;
    if (!found) return (*error = named + " cannot be run: the generated code leaves it out", false);
    show->steps.push_back({*found, {}, 0});
  }
  return true;
}

// What the answer options ask of the steps, and --value's texts in their fields.
bool Answers(const RunOptions& o, bool utf8, Show* show, std::vector<std::string>* names,
             std::string* error) {
  Show::Step* menu = nullptr;
  Show::Step* form = nullptr;
  for (Show::Step& step : show->steps)
    (step.call.routine == RunCall::Routine::mouse_menu ? menu : form) = &step;
  if (o.menu_answer != RunOptions::MenuAnswer::key && !menu)
    return (*error = "--index and --text are for a menu, and the run has none", false);
  if (o.shell && (!form || menu))
    return (*error = form ? "--shell is for a form alone: a menu's answer is no NAME='VALUE' line"
                          : "--shell is for a form, and the run has none",
            false);
  if (!o.values.empty() && !form) return (*error = "--value is for a form, and the run has none", false);
  if (form) {
    const std::vector<FormField>& fields = form->call.form.fields;
    form->values.resize(fields.size());
    for (const RunOptions::Value& v : o.values) {
      const std::string named = "--value " + std::to_string(v.field);
      if (static_cast<std::size_t>(v.field) > fields.size())
        return (*error = named + ": the form has " + std::to_string(fields.size()) + " fields", false);
      std::string& text = form->values[static_cast<std::size_t>(v.field - 1)];
      if (!FromLocale(v.text, utf8, &text, error)) return (*error = named + "'s text " + *error, false);
      const int length = fields[static_cast<std::size_t>(v.field - 1)].length;
      if (static_cast<int>(text.size()) > length)
        return (
            *error = named + "'s text is longer than the field (" + std::to_string(length) + " characters)",
            false);
    }
  }
  if (!o.shell) return true;
  for (std::size_t i = 0; i < form->call.texts.size(); ++i) {
    const std::string name = ShellName(form->call.texts[i]);
    const std::string field = "field " + std::to_string(i + 1);
    if (name.empty())
      return (*error = "--shell: " + field + "'s label has no letter or digit to name it by", false);
    for (std::size_t j = 0; j < names->size(); ++j)
      if ((*names)[j] == name)
        return (*error = "--shell: fields " + std::to_string(j + 1) + " and " + std::to_string(i + 1) +
                         " both give the name " + name,
                false);
    names->push_back(name);
  }
  return true;
}

// The answer, a line each: a menu's key letter, number or text; a form's
// values, or its NAME='VALUE' lines.
std::string Printed(const RunOptions& o, const Show& show, const std::vector<std::string>& names, bool utf8) {
  std::string out;
  for (const Show::Step& step : show.steps) {
    if (step.call.routine == RunCall::Routine::mouse_menu) {
      const std::size_t i = static_cast<std::size_t>(step.choice - 1);
      std::string text = step.call.texts[i];
      text.erase(text.find_last_not_of(' ') + 1);
      out += o.menu_answer == RunOptions::MenuAnswer::index ? std::to_string(step.choice)
             : o.menu_answer == RunOptions::MenuAnswer::text
                 ? ForLocale(text, utf8)
                 : ForLocale(std::string(1, step.call.menu.options[i].key), utf8);
      out += '\n';
      continue;
    }
    for (std::size_t i = 0; i < step.values.size(); ++i)
      out += (o.shell ? names[i] + "=" + ShellQuoted(ForLocale(step.values[i], utf8))
                      : ForLocale(step.values[i], utf8)) +
             '\n';
  }
  return out;
}

}  // namespace

int Run(int argc, char** argv) {
  RunOptions o;
  std::string error;
  if (!ParseRunOptions(argc, argv, &o, &error)) return Fail(error);
  if (o.help) {
    std::fputs(kRunUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
  }
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  Design design;
  Extras extras;
  if (!ReadDesignAndSide(o.design, &design, &extras, &error)) return Fail(error);
  Show show;
  show.timeout_ns = o.timeout_ns;
  Generated generated;
  std::vector<std::string> names;
  if (!Put(o, utf8, &design.canvas, &error) ||
      !Plan(design.canvas, extras, 0, &generated, &error) ||
      !Steps(o, design.canvas, extras, generated.run, &show, &error) ||
      !Answers(o, utf8, &show, &names, &error))
    return Fail(error);
  show.calls = std::move(generated.calls);

  // The machine options, then the design and what follows it as the
  // program's arguments: the design ends the machine options.
  std::vector<char*> args = o.machine;
  char name[] = "mox run", end[] = "--";
  args[0] = name;
  args.push_back(end);
  args.insert(args.end(), o.rest.begin(), o.rest.end());
  args.push_back(nullptr);
  g_show = &show;
  const int status = tazu::RunProgram(static_cast<int>(args.size() - 1), args.data(), ShowAndRun);
  g_show = nullptr;
  // Printed once the screen is given back, and only for an answer.
  if (status != 0 || !show.answered) return status;
  const std::string out = Printed(o, show, names, utf8);
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
    return Fail(std::string("writing standard output failed: ") + std::strerror(errno));
  return 0;
}

}  // namespace mox
