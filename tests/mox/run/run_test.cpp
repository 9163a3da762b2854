// `mox run` as a shell script meets it, on the headless machine: keys and
// the mouse from a script, the answer on standard output, the status, the
// screen the trace shows; and every way a run is refused before a machine
// starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "mox/editor/codegen.h"
#include "mox/editor/sidefile.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"
#include "tests/mox/app/editing.h"
#include "tests/mox/run/designs.h"

namespace mox {
namespace {

using tazu::testing::Result;
using tazu::testing::RunCommand;
using testing::Designs;
using testing::Script;

// Runs the built mox program as a child process and judges it by its status, its output and the
// trace of frames it leaves. MoxRun builds the command line, the machine's options before the
// design and the run's own after it, and hands back a Ran: the process's result and the parsed
// trace. Most tests go through it; the one for refusals starts the program itself, as there is no
// trace to read then. The designs are saved once and shared, so a test that needs a changed one
// writes its own copy.
struct Ran {
  Result result;
  tazu::testing::Trace trace;
};

// mox run headless, with no automatic Enter unless the machine options
// say otherwise, the keys one a tenth of a second from half a second on;
// in the locale given.
Ran MoxRun(const std::vector<std::string>& keys, const std::string& design,
           const std::vector<std::string>& options, std::vector<std::string> machine = {},
           const std::string& locale = "C.UTF-8") {
  const std::string trace = tazu::testing::TempPath("run.jsonl");
  // env sets the locale for the child alone; LC_ALL overrides the other locale variables, so the
  // outcome does not hang on the tester's own settings.
  std::vector<std::string> argv = {"/usr/bin/env", "LC_ALL=" + locale, MOX_PATH, "run",
                                   "--headless",   "--trace",          trace};
  // Only the bare word is looked for, so a case must give the option and its number as two words;
  // "--auto-key=1" would be missed and the 0 added beside it.
  if (std::find(machine.begin(), machine.end(), "--auto-key") == machine.end())
    machine.insert(machine.end(), {"--auto-key", "0"});
  argv.insert(argv.end(), machine.begin(), machine.end());
  // With no keys the option is left out altogether, as the cases for the automatic Enter and for a
  // run left waiting need.
  if (!keys.empty()) argv.insert(argv.end(), {"--keys", Script(keys)});
  argv.push_back(design);
  argv.insert(argv.end(), options.begin(), options.end());
  Ran run;
  run.result = RunCommand(argv);
  std::string error;
  // Status 2 is a refusal, made before a machine starts, so no trace is asked for. Every other
  // status, 1, 3 and 130 among them, must leave one that parses.
  if (run.result.status != 2) {
    EXPECT_TRUE(ParseTrace(tazu::testing::ReadFile(trace), &run.trace, &error)) << error;
  }
  return run;
}

// Keys fall at 0.5, 0.6, 0.7 seconds and so on, which the timed cases count on. With --timeout
// 0.65, a clock that ran from the start would end the run before Enter at 0.7; it passes only
// because each key starts the wait again. With --until 1 the single key has been taken but nothing
// answered, so nothing is printed.
TEST(MoxRun, TheAnswerIsPrintedAsAskedWithTheStatusAShellToolGives) {
  const std::string both = Designs().menu_and_form;
  struct Case {
    const char* what;
    std::string design;
    // Mouse places are column:row, the other way round from --put: 30:7 is row 7, the menu's third
    // option, and 22:15 lies in the second field, which starts at column 19.
    std::vector<std::string> machine, keys, options;
    // A form prints a line for each field, empty ones too, so "Jo\nParis\n\n" is three values, the
    // last empty.
    std::string out;
    // 0 is an answer, or an end asked for by --until; 1 is giving up; 3 is a headless run with no
    // more input to wait for; 130 is Ctrl-C, the 128 + 2 shells use for an interrupt.
    int status;
  } cases[] = {
      {"a key letter chooses; the key letter is printed", both, {}, {"s"}, {}, "S\n", 0},
      {"the arrows and Enter; --index", both, {}, {"Down", "Down", "Enter"}, {"--index"}, "3\n", 0},
      {"the arrows wrap; --text", both, {}, {"Up", "Up", "Enter"}, {"--text"}, "Save it\n", 0},
      {"Esc gives up, nothing printed", both, {}, {"Down", "Esc"}, {}, "", 1},
      {"the pointer moves the bar, a click chooses",
       both,
       {"--mouse"},
       {"Move@30:6", "LeftDown@30:7", "LeftUp@30:7"},
       {"--text"},
       "Quit\n",
       0},
      {"the bar the pointer moved is Enter's",
       both,
       {"--mouse"},
       {"Move@40:6", "Enter"},
       {"--index"},
       "2\n",
       0},
      {"the right button gives up", both, {"--mouse"}, {"RightDown@0:0", "RightUp@0:0"}, {}, "", 1},
      {"the auto-key's Enter takes the option under the bar", both, {"--auto-key", "1"}, {}, {}, "L\n", 0},
      {"a form: each field's value a line, in the form's order",
       both,
       {},
       {"J", "o", "Tab", "P", "a", "r", "i", "s", "F10"},
       {"--form", "1"},
       "Jo\nParis\n\n",
       0},
      {"--value fills fields first; typing goes on at the end",
       both,
       {},
       {"x", "Down", "Down", "1", "F10"},
       {"--form", "1", "--value", "1=Ann", "--value=3=4"},
       "Annx\n\n41\n",
       0},
      {"a click on a field puts the cursor there",
       both,
       {"--mouse"},
       {"LeftDown@22:15", "LeftUp@22:15", "z", "F10"},
       {"--form", "1"},
       "\nz\n\n",
       0},
      {"Esc ends a form ending with F10: given up", both, {}, {"a", "Esc"}, {"--form", "1"}, "", 1},
      {"Esc ends a form ending with Esc: its values",
       Designs().form_ends_on_esc,
       {},
       {"a", "Esc"},
       {},
       "a\n\n\n",
       0},
      {"the form is the first when there is no menu",
       Designs().form_ends_on_esc,
       {},
       {"b", "Esc"},
       {"--shell"},
       "Name='b'\nCity=''\nAge=''\n",
       0},
      {"a menu, then a form: the menu's line first",
       both,
       {},
       {"q", "b", "F10"},
       {"--menu", "1", "--form", "1", "--text"},
       "Quit\nb\n\n\n",
       0},
      {"a form, then a menu, in the order given",
       both,
       {},
       {"b", "F10", "l"},
       {"--form", "1", "--menu", "1"},
       "b\n\n\nL\n",
       0},
      {"giving up the menu ends the run before the form",
       both,
       {},
       {"Esc", "b", "F10"},
       {"--menu", "1", "--form", "1"},
       "",
       1},
      {"--timeout: no key for so long is Esc", both, {}, {"Down"}, {"--timeout", "1.5"}, "", 1},
      {"... each key puts it off",
       both,
       {},
       {"Down", "Down", "Enter"},
       {"--timeout", "0.65", "--index"},
       "3\n",
       0},
      {"Ctrl-C ends the run as DOS does", both, {}, {"Ctrl-C"}, {}, "", 130},
      {"a headless run left waiting", both, {}, {}, {}, "", 3},
      {"--until ends the run before an answer: nothing printed", both, {"--until", "1"}, {"Down"}, {}, "", 0},
      {"... nor for a form", both, {"--until", "1"}, {"a"}, {"--form", "1"}, "", 0},
      {"a design with no menu or form shows until a key", Designs().plain, {}, {"x"}, {}, "", 0},
      {"... Esc there is 1", Designs().plain, {}, {"Esc"}, {}, "", 1},
      {"... a click ends it too", Designs().plain, {"--mouse"}, {"LeftDown@1:1", "LeftUp@1:1"}, {}, "", 0},
  };
  for (const Case& c : cases) {
    Ran run = MoxRun(c.keys, c.design, c.options, c.machine);
    EXPECT_EQ(run.result.status, c.status) << c.what << ": " << run.result.err;
    EXPECT_EQ(run.result.out, c.out) << c.what;
  }
}

// What shows while the menu or the form waits is the design, cell for
// cell, as the generated code draws it (the menu's bar over its first
// option), the cursor hidden for the menu and in the first field for the
// form.
TEST(MoxRun, TheScreenIsTheDesignAsItsGeneratedCodeDrawsIt) {
  // Built afresh by the same function that made the saved design, so the screen is compared with
  // the source and not with the file read back.
  const Document d = testing::MenuAndForm();
  const Menu& menu = d.extras().menus[0];
  for (const char* step : {"--menu", "--form"}) {
    // Esc gives up either step, since this form ends with F10, hence status 1 both times.
    Ran run = MoxRun({"Esc"}, Designs().menu_and_form, {step, "1"});
    ASSERT_EQ(run.result.status, 1) << run.result.err;
    // In microseconds: 0.45 seconds, just before the first key at 0.5, so the frame is the one
    // that waits, untouched by input.
    const int at = run.trace.ShownAt(450'000);
    ASSERT_GE(at, 0);
    const tazu::testing::TraceFrame& shown = run.trace.frames[static_cast<std::size_t>(at)];
    int wrong = 0;
    for (int row = 0; row < kScreenRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        Cell want = d.canvas().at(row, column);
        // step[2] is the letter after the two dashes, m or f. The bar lies only on the first
        // option's row, where it starts, and only for the menu.
        const bool bar = step[2] == 'm' && row == menu.options[0].row && column >= menu.bar_left &&
                         column <= menu.bar_right;
        // The bar changes colours alone: the character stays, and even the yellow key letter takes
        // the bar's attribute.
        if (bar) want = MakeCell(CharacterOf(want), menu.bar_attribute);
        // Differences are counted, not checked one by one, so a shifted screen gives one failure
        // with its picture instead of up to 2,000.
        wrong += shown.Cell(row, column) != want;
      }
    EXPECT_EQ(wrong, 0) << step << ":\n" << shown.Picture();
    if (step[2] == 'm') {
      // Bit 2000h of the cursor's shape is bit 5 of its start line, which turns a text mode cursor
      // off.
      EXPECT_TRUE(shown.cursor & 0x2000) << "the cursor is hidden";
    } else {
      EXPECT_FALSE(shown.cursor & 0x2000) << "the cursor shows where typing goes";
      // Row 14, column 19 is the first cell of the "Name:" field.
      EXPECT_EQ(shown.row, 14);
      EXPECT_EQ(shown.column, 19);
    }
  }
}

// --put writes on the design before it is shown, in the colour of the
// cell it starts on, clipped to its row; what it writes over an option is
// that option's text.
TEST(MoxRun, PutTextsAreWrittenOnTheDesignBeforeItIsShown) {
  // Both spellings, "--put X" and "--put=X", are used. "Exit" is written over "Quit", yet q still
  // chooses that option: its key comes from the menu as saved, its text from the screen.
  Ran run = MoxRun({"q"}, Designs().menu_and_form,
                   {"--put", "3,28= Pick one ", "--put=24,75=CLIPPED", "--put", "7,23=Exit", "--put",
                    "0,0=┌─é", "--text"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(run.result.out, "Exit\n");
  const tazu::testing::TraceFrame& shown =
      run.trace.frames[static_cast<std::size_t>(run.trace.ShownAt(450'000))];
  EXPECT_TRUE(shown.Shows(3, 28, " Pick one ")) << shown.Picture();
  // The old title filled columns 28 to 35 and the new text runs to 37, so the last two cells lie
  // on the frame. Their colour too must be that of the starting cell.
  EXPECT_TRUE(shown.AttrsAre(0x1E, 3, 28, 3, 37)) << "the title's colour";
  // Columns 75 to 79 hold five of the seven letters; the rest are dropped, not wrapped.
  EXPECT_EQ(shown.Text(24, 75), "CLIPP");
  EXPECT_TRUE(shown.AttrsAre(0x17, 24, 75, 24, 79));
  EXPECT_TRUE(shown.Shows(0, 0, "\xDA\xC4\x82")) << "UTF-8 as code page 437";
  // In a locale that is not UTF-8 the bytes are code page 437's own.
  run = MoxRun({"Esc"}, Designs().menu_and_form, {"--put", "0,0=\xDA\xC4\x82"}, {}, "C");
  EXPECT_TRUE(run.trace.frames.back().Shows(0, 0, "\xDA\xC4\x82"));
}

// Two menus made of one block: --menu N runs the Nth, not another on the
// same rows.
TEST(MoxRun, TheMenuAskedForIsTheOneRunWhereTwoShareABlock) {
  const std::string design = tazu::testing::TempPath("twice.txt");
  tazu::testing::WriteFile(design, "Alpha\nBravo\n");
  // The two menu lines are the same and only their options differ. Enter with no arrow takes a
  // menu's first option, so the answer alone tells which menu ran.
  tazu::testing::WriteFile(SideFilePath(design), "mox 1\nmenu 0 0 1 9 0 9 70 07 0F\noption 0 0 5 A\n"
                                                 "menu 0 0 1 9 0 9 70 07 0F\noption 1 0 5 B\n");
  for (const auto& [number, answer] : {std::pair{"1", "Alpha\n"}, std::pair{"2", "Bravo\n"}}) {
    Ran run = MoxRun({"Enter"}, design, {"--menu", number, "--text"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.result.out, answer) << "--menu " << number;
  }
}

// The answer in the locale's encoding: UTF-8 where it is, code page 437's
// bytes where it is not (é is 82h).
TEST(MoxRun, TheAnswerIsUtf8WhereTheLocaleIsElseCodePage437) {
  for (const char* locale : {"C.UTF-8", "C"}) {
    // 0x0082 types the character 82h itself, for which there is no plain key name. The value's
    // bytes C3h A9h are one é in UTF-8 but two characters of code page 437 in "C"; either way they
    // come out as they went in, so only the typed line differs.
    Ran run = MoxRun({"0x0082", "t", "F10"}, Designs().menu_and_form,
                     {"--form", "1", "--value", "2=Orl\xC3\xA9"}, {}, locale);
    // For "C" this reads the string's closing zero, which is no dot, so the test holds for both
    // names.
    const bool utf8 = locale[1] == '.';
    EXPECT_EQ(run.result.out, utf8 ? "\xC3\xA9t\nOrl\xC3\xA9\n\n" : "\x82t\nOrl\xC3\xA9\n\n") << locale;
  }
}

// --shell's lines read back by sh give every value byte for byte, whatever
// it holds, and run nothing.
TEST(MoxRun, ShellLinesGiveTheValuesBackToShAndRunNothing) {
  // The shell below works in this folder, so a touch that got through the quoting would leave a
  // file here to be found.
  const std::string folder = tazu::testing::TempPath("shell");
  ASSERT_EQ(RunCommand({"/bin/mkdir", "-p", folder}).status, 0);
  // Between them they hold both kinds of quote, a backslash, a backquote and $( ), which a shell
  // would act on if the quoting let them through.
  const std::string typed = "a'b $(touch P)", value = "`touch Q`\"\\$x'";
  std::vector<std::string> keys;
  for (char c : typed) keys.push_back(c == ' ' ? "Space" : std::string(1, c));
  // Tab goes to the second field, where typing goes on after its value. That value is cut to 11
  // characters because the field holds 12, which leaves one cell for the é.
  keys.insert(keys.end(), {"Tab", "0x0082", "F10"});
  for (const char* locale : {"C.UTF-8", "C"}) {
    Ran run = MoxRun(keys, Designs().menu_and_form,
                     {"--form", "1", "--shell", "--value", "3=12", "--value", "2=" + value.substr(0, 11)}, {},
                     locale);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    // The printed lines come in as $1 and are not pasted into the script, so eval alone parses
    // them. cd goes first, so that anything run would act in the folder.
    Result sh = RunCommand({"/bin/sh", "-c",
                            "cd \"$2\" && eval \"$1\" && printf '%s|%s|%s' \"$Name\" \"$City\" \"$Age\"",
                            "sh", run.result.out, folder});
    const std::string e = locale[1] == '.' ? "\xC3\xA9" : "\x82";
    EXPECT_EQ(sh.out, typed + "|" + value.substr(0, 11) + e + "|12") << locale << ": " << run.result.out;
    // A piece of a value run as a command that failed would leave no file, but would complain
    // here.
    EXPECT_EQ(sh.err, "");
  }
  // Looked at after both locales; -A lists names that start with a dot too.
  EXPECT_EQ(RunCommand({"/bin/ls", "-A", folder}).out, "") << "nothing ran";
}

// Every refusal is one line, status 2 and nothing on standard output, and
// comes before any machine starts.
TEST(MoxRun, WhatCannotBeRunIsRefusedInOneLine) {
  const std::string both = Designs().menu_and_form;
  const std::string broken = tazu::testing::TempPath("broken.bin");
  tazu::testing::WriteFile(broken, tazu::testing::ReadFile(both));
  // The picture is a good copy; only the side file is at fault, its menu line stopping after three
  // numbers.
  tazu::testing::WriteFile(SideFilePath(broken), "mox 1\nmenu 1 2 3\n");
  struct Case {
    std::vector<std::string> args;
    // The message after "mox run: ". Left empty, the wording is not compared, but the status, the
    // prefix and the single line still are.
    std::string err;
  } cases[] = {
      {{}, "needs a DESIGN (mox run --help)"},
      {{"--headless", "--adapter", "pga", both}, "--adapter: unknown adapter 'pga' (mda, cga, ega or vga)"},
      {{both, "--bogus"}, "unknown option --bogus (mox run --help lists them)"},
      {{both, "more.bin"}, "'more.bin' after the design is not an option (mox run --help)"},
      {{both, "--menu", "x"}, "--menu takes a number from 1, not 'x'"},
      {{both, "--menu", "2"}, "the design has 1 menu, so no menu 2"},
      {{Designs().plain, "--form", "1"}, "the design has no form, so no form 1"},
      {{both, "--menu", "1", "--menu", "1"}, "--menu is given twice"},
      {{both, "--index", "--text"}, "--index and --text: a menu prints one answer"},
      {{both, "--form", "1", "--index"}, "--index and --text are for a menu, and the run has none"},
      {{both, "--shell"}, "--shell is for a form, and the run has none"},
      {{both, "--menu", "1", "--form", "1", "--shell"},
       "--shell is for a form alone: a menu's answer is no NAME='VALUE' line"},
      {{both, "--value", "1=x"}, "--value is for a form, and the run has none"},
      {{both, "--form", "1", "--value", "4=x"}, "--value 4: the form has 3 fields"},
      {{both, "--form", "1", "--value", "3=1234"},
       "--value 3's text is longer than the field (3 characters)"},
      {{both, "--form", "1", "--value", "1=a\nb"}, "--value 1's text holds a control character"},
      {{both, "--form", "1", "--value", "1=☃"},
       "--value 1's text holds U+2603, which code page 437 has no character for"},
      {{both, "--form", "1", "--value", "1=a", "--value", "1=b"}, "--value fills field 1 twice"},
      {{both, "--put", "25,0=x"}, "--put takes R,C=TEXT, R a row 0-24 and C a column 0-79, not '25,0=x'"},
      {{both, "--timeout", "0"}, "--timeout takes a number of seconds, not '0'"},
      {{both, "--timeout", "soon"}, "--timeout takes a number of seconds, not 'soon'"},
      {{Designs().twin_labels, "--form", "1", "--shell"}, "--shell: fields 1 and 2 both give the name Name"},
      {{Designs().nameless_label, "--form", "1", "--shell"},
       "--shell: field 2's label has no letter or digit to name it by"},
      {{Designs().tall}, "menu 1 lies below the screen's 25 rows"},
      {{tazu::testing::TempPath("none.bin")}, ""},
      {{broken}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {"/usr/bin/env", "LC_ALL=C.UTF-8", MOX_PATH, "run"};
    // A case may start with --headless itself, to put another machine option behind it. Either way
    // a run wrongly let through ends by itself with status 3 and does not hang the test.
    if (c.args.empty() || c.args[0] != "--headless") argv.push_back("--headless");
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Result r = RunCommand(argv);
    const std::string what = c.args.empty() ? "nothing" : c.args.back();
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_EQ(r.out, "") << what;
    // This has to stop the test: for an empty string size() - 1 wraps round to npos, which is also
    // what find gives, so the next check would pass.
    ASSERT_FALSE(r.err.empty()) << what;
    // The first newline being the last character means one line, and a finished one.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": one line, not " << r.err;
    // rfind from position 0 can match only at the start, so this asks for a prefix.
    EXPECT_EQ(r.err.rfind("mox run: ", 0), 0u) << r.err;
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, "mox run: " + c.err + "\n") << what;
    }
  }
  // Asking for help is no refusal: it needs no design, prints on standard output and gives status
  // 0.
  Result help = RunCommand({MOX_PATH, "run", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: mox run [MACHINE OPTIONS] DESIGN [OPTIONS]\n", 0), 0u) << help.out;
}

}  // namespace
}  // namespace mox
