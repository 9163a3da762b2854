// Machine options and the headless key script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/front_ends.h"
#include "startup/options.h"

namespace pc {
namespace {

// Feeds made-up command lines to the option parser and checks what it takes, what it passes on to
// the program and what it says when it refuses. Parse turns a list of words into an argv, calls
// ParseOptions and returns the outcome with its own copies of the program's arguments, so a case
// fits on one line. Two tests build argv themselves, one to read program_args directly, the other
// to ask FirstProgramArgument for an index. The tests share no state, and the last option tests
// compare whole error messages, so rewording a message means changing it here too.
struct Parsed {
  bool ok;
  Options options;
  std::string error;
  std::vector<std::string> args;  // the program's, argv[0] first
};

// The words are taken by value because argv needs writable characters that stay put during the
// call. "prog" fills argv[0], so a caller lists just what follows the program's name. No null
// pointer closes this argv, unlike main's: the count alone bounds it.
Parsed Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "prog");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  Parsed p;
  p.ok = ParseOptions(static_cast<int>(argv.size()), argv.data(), &p.options, &p.error);
  // Program arguments point into `words`; keep only their text.
  p.args.assign(p.options.program_args.begin(), p.options.program_args.end());
  // These pointers lead into words, which is destroyed on return; cleared here, they cannot dangle
  // in the copy handed back.
  p.options.program_args.clear();
  return p;
}

// The lone "--" is dropped and ends the machine's options, so the --mouse behind it goes to the
// program and machine.mouse stays false. Before it, words without a leading "--", such as /S and
// x, pass through in their order. The vector words must outlive o, whose program_args point into
// it.
TEST(Options, MachineOptionsAreTakenAndTheRestPassOn) {
  std::vector<std::string> words = {"prog", "/S", "--headless", "--adapter", "cga", "x", "--", "--mouse", "/s"};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  Options o;
  std::string error;
  ASSERT_TRUE(ParseOptions(static_cast<int>(argv.size()), argv.data(), &o, &error)) << error;
  EXPECT_EQ(o.front_end, FrontEndKind::headless);
  EXPECT_EQ(o.machine.adapter, Adapter::cga);
  EXPECT_FALSE(o.machine.mouse);
  std::vector<std::string> rest(o.program_args.begin(), o.program_args.end());
  EXPECT_EQ(rest, (std::vector<std::string>{"prog", "/S", "x", "--mouse", "/s"}));
}

// For a program whose first argument ends the machine options: where it
// is, an option's value (given apart or with "=") skipped, and after a
// lone "--" whatever it looks like.
TEST(Options, TheFirstProgramArgumentComesAfterTheMachineOptionsAndTheirValues) {
  struct Case {
    std::vector<std::string> words;
    // An index into argv, where "prog" is 0; with no program argument it equals argc. In the
    // second case --headless is 1, --keys and its value 2 and 3, --mouse 4, so menu.bin is 5. With
    // --keys last and its value absent, the answer is 3, the argc, and not one past it.
    int first;
  } cases[] = {
      {{"menu.bin", "--menu", "1"}, 1},
      {{"--headless", "--keys", "1=a", "--mouse", "menu.bin", "--index"}, 5},
      {{"--clock=12:00:00.00", "--adapter", "vga", "menu.bin"}, 4},
      {{"--headless", "--", "--odd.bin", "--menu"}, 3},
      {{"--unknown", "menu.bin"}, 2},  // the start-up refuses it later
      {{"--headless", "--keys"}, 3},
      {{}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), "prog");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    // The label is valid for the empty case as well, since "prog" has been put in front by then.
    EXPECT_EQ(FirstProgramArgument(static_cast<int>(argv.size()), argv.data()), c.first) << words.back();
  }
}

TEST(Options, ValuesAndDefaults) {
  Parsed p = Parse({"--headless", "--clock=23:59:59.90", "--mode", "15", "--auto-key", "0.5",
                    "--until", "70", "--trace", "t.jsonl", "--print", "--mouse"});
  ASSERT_TRUE(p.ok) << p.error;
  // The clock counts hundredths of a second since midnight: 23:59:59.90 is 86399 whole seconds,
  // times 100, plus 90.
  EXPECT_EQ(p.options.machine.clock, 8639990u);
  EXPECT_TRUE(p.options.clock_given);
  EXPECT_EQ(p.options.machine.mode, 15);
  EXPECT_EQ(p.options.auto_key_ns, 500'000'000ull);
  EXPECT_EQ(p.options.until_ns, 70'000'000'000ull);
  EXPECT_EQ(p.options.trace, "t.jsonl");
  EXPECT_TRUE(p.options.print);
  EXPECT_TRUE(p.options.machine.mouse);

  Parsed d = Parse({});
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.options.front_end, FrontEndKind::automatic);
  EXPECT_EQ(d.options.machine.adapter, Adapter::vga);
  // -1 means that no mode was asked for; a mode given on the command line replaces it.
  EXPECT_EQ(d.options.machine.mode, -1);
  // An hour is 360000 hundredths, so a run without --clock starts at noon.
  EXPECT_EQ(d.options.machine.clock, 12u * 360000u);
  EXPECT_EQ(d.options.auto_key_ns, 5'000'000'000ull);
}

// What a new user types first: the adapter in capitals as it is written,
// a lone -h, a name nearly right.
TEST(Options, WhatANewUserTypes) {
  Parsed upper = Parse({"--adapter", "MDA"});
  ASSERT_TRUE(upper.ok) << upper.error;
  EXPECT_EQ(upper.options.machine.adapter, Adapter::mda);
  Parsed h = Parse({"-h"});
  ASSERT_TRUE(h.ok) << h.error;
  EXPECT_TRUE(h.options.help);
  // Not alone, or after --, -h is the program's.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"-h", "x"}, std::vector<std::string>{"--", "-h"}}) {
    Parsed p = Parse(words);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_FALSE(p.options.help);
    // Both lists hold "prog" and -h. The first also keeps its x, which makes three; the second
    // loses its "--", which leaves two.
    ASSERT_EQ(p.args.size(), 2u + (words[0] == "--" ? 0 : 1));
    EXPECT_EQ(p.args[1], "-h");
  }
  struct Typo {
    const char* typed;
    const char* error;
  } typos[] = {
      {"--adaptor", "unknown option --adaptor (did you mean --adapter?)"},
      {"--headles", "unknown option --headles (did you mean --headless?)"},
      {"--autokey", "unknown option --autokey (did you mean --auto-key?)"},
      {"--nosound", "unknown option --nosound (did you mean --no-sound?)"},
      {"--frobnicate", "unknown option --frobnicate (try --help)"},
  };
  // The whole message is compared, so a suggestion must name the right option; a word close to no
  // option gets the pointer to --help instead.
  for (const Typo& t : typos) EXPECT_EQ(Parse({t.typed}).error, t.error);
}

// Each message must contain the given piece, either the option at fault or the value, and must fit
// on one line. Some cases are wrong only in combination: a mode the chosen adapter lacks, a mouse
// key without --mouse, or --print without --headless.
TEST(Options, BadOptionsNameTheProblem) {
  struct Case {
    std::vector<std::string> words;
    const char* names;
  } cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"--adapter", "hercules"}, "hercules"},
      {{"--adapter"}, "--adapter"},
      {{"--clock", "25:00:00.00"}, "--clock"},
      {{"--clock", "12:00"}, "--clock"},
      {{"--mode", "x"}, "--mode"},
      {{"--adapter", "mda", "--mode", "3"}, "mode 3"},
      {{"--adapter", "cga", "--mode", "15"}, "mode 15"},
      {{"--headless", "--keys", "1=Bogus"}, "Bogus"},
      {{"--headless", "--keys", "x=Enter"}, "x"},
      {{"--headless", "--keys", "1Enter"}, "1Enter"},
      {{"--headless", "--keys", "1=LeftDown@3:4"}, "--mouse"},
      {{"--headless", "--auto-key", "soon"}, "soon"},
      {{"--headless", "--until", "-1"}, "-1"},
      {{"--print"}, "--headless"},
      {{"--headless", "--print=yes"}, "--print"},
      {{"--trace="}, "--trace"},
      {{"--scale", "smooth"}, "smooth"},
      {{"--scale"}, "--scale"},
      {{"--gpu=yes"}, "--gpu"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.words);
    EXPECT_FALSE(p.ok) << c.words[0];
    EXPECT_NE(p.error.find(c.names), std::string::npos) << p.error;
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
  }
}

TEST(Options, HowTheWindowScalesAndDraws) {
  EXPECT_EQ(Parse({}).options.scale, window::Scale::sharp);
  EXPECT_FALSE(Parse({}).options.gpu);
  // Spelling out the first pair fixes the element type for the other two, with the word as a plain
  // pointer, so words of different lengths fit in one list.
  for (auto [word, scale] : {std::pair{"sharp", window::Scale::sharp}, {"integer", window::Scale::integer},
                             {"stretch", window::Scale::stretch}}) {
    Parsed p = Parse({"--window", std::string("--scale=") + word, "--gpu"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.scale, scale) << word;
    EXPECT_TRUE(p.options.gpu);
  }
  EXPECT_EQ(Parse({"--window", "--scale", "blurry"}).error, "--scale: unknown scaling 'blurry' (sharp, integer or stretch)");
  EXPECT_EQ(Parse({"--headless", "--gpu"}).error, "--gpu works only with --window");
}

// Splits the usage text at "Not built in:" and requires each option to stand on exactly one side,
// so the test holds for a build with or without the window. If the marker is absent, everything
// counts as offered.
TEST(Options, HelpOffersOnlyWhatThisBuildHas) {
  std::string usage = Usage("prog");
  std::size_t missing_at = usage.find("Not built in:");
  std::string offered = usage.substr(0, missing_at);
  std::string missing =
      missing_at == std::string::npos ? "" : usage.substr(missing_at, usage.find('\n', missing_at) - missing_at);
  for (const char* option : {"--window", "--scale", "--gpu", "--png", "--font", "--no-sound", "--headless"}) {
    // An offered option starts a line after two spaces, and the space behind its name keeps a
    // longer name from matching; in the list of missing ones a comma or full stop does that job.
    bool listed = offered.find(std::string("\n  ") + option + " ") != std::string::npos;
    bool named = missing.find(std::string(option) + ",") != std::string::npos ||
                 missing.find(std::string(option) + ".") != std::string::npos;
    EXPECT_NE(listed, named) << option << " is offered or named as missing, once:\n" << usage;
  }
  // The help must agree with the front ends actually compiled in, not just with itself.
  EXPECT_EQ(offered.find("\n  --window ") != std::string::npos, FrontEndBuiltIn(FrontEndKind::window));
  EXPECT_EQ(usage.find("Ctrl-C three times") != std::string::npos, FrontEndBuiltIn(FrontEndKind::terminal));
}

// A time is a plain number of seconds, not a key script; where zero turns
// a rule off, anything else is at least a hundredth.
TEST(Options, TimesArePlainSeconds) {
  struct Case {
    std::vector<std::string> words;
    const char* error;  // "" when taken
    // Nanoseconds, compared only when the words are taken; a refused case leaves them at zero. An
    // option not given keeps its default, which for --until is kForever. The limit itself is
    // allowed: 0.01 s becomes 10'000'000 ns, while 0.009 is refused.
    std::uint64_t auto_key_ns = 0, until_ns = 0;
  } cases[] = {
      {{"--until", "5=Esc,2"}, "--until: '5=Esc,2' is not a number of seconds"},
      {{"--auto-key", "30=Esc,0.5"}, "--auto-key: '30=Esc,0.5' is not a number of seconds"},
      {{"--auto-key", "0.0000000001"}, "--auto-key: '0.0000000001' is less than a hundredth of a second (0 turns it off)"},
      {{"--auto-key", "0.009"}, "--auto-key: '0.009' is less than a hundredth of a second (0 turns it off)"},
      {{"--until", "1e3"}, "--until: '1e3' is not a number of seconds"},
      {{"--until", " 5"}, "--until: ' 5' is not a number of seconds"},
      {{"--auto-key", "0.01"}, "", 10'000'000, kForever},
      {{"--auto-key", "0"}, "", 0, kForever},
      {{"--until", "0.5", "--auto-key", "2.25"}, "", 2'250'000'000, 500'000'000},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), "--headless");
    Parsed p = Parse(words);
    EXPECT_EQ(p.error, c.error) << c.words[1];
    if (*c.error) continue;
    EXPECT_EQ(p.options.auto_key_ns, c.auto_key_ns) << c.words[1];
    EXPECT_EQ(p.options.until_ns, c.until_ns) << c.words[1];
  }
}

TEST(Options, AnOptionGivenTwiceIsRefused) {
  // Each list is copied, because the loop adds to it. Giving the same value again is refused like
  // a different one, and "--trace a" counts together with "--trace=b".
  for (std::vector<std::string> twice : std::vector<std::vector<std::string>>{
           {"--keys", "1=a", "--keys", "2=b"},
           {"--trace", "a", "--trace=b"},
           {"--wav", "a", "--wav", "a"},
           {"--clock", "01:00:00.00", "--clock", "02:00:00.00"},
           {"--adapter", "cga", "--adapter", "cga"},
           {"--mode", "3", "--mode", "3"},
           {"--auto-key", "1", "--auto-key", "2"},
           {"--until", "1", "--until", "2"},
           {"--png", "a.png", "--png", "b.png"},
           {"--font", "a.psf", "--font", "b.psf"},
           {"--mouse", "--mouse"},
           {"--print", "--print"},
           {"--headless"},
       }) {
    // This also makes the last case a repetition: its single --headless becomes two.
    twice.insert(twice.begin(), "--headless");
    Parsed p = Parse(twice);
    EXPECT_FALSE(p.ok) << twice[1];
    // Cuts "--name=value" down to the name; without a "=" the find gives npos and the whole word
    // stays.
    std::string name = twice[1].substr(0, twice[1].find('='));
    EXPECT_EQ(p.error, name + " is given twice");
  }
  // Two different front ends are a conflict rather than a repetition, and have a message of their
  // own.
  Parsed both = Parse({"--headless", "--window"});
  EXPECT_EQ(both.error, "--headless and --window: a run has one front end");
}

}  // namespace
}  // namespace pc
