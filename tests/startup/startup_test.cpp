// RunProgram as a user meets it: a small program linked against tazu, run
// headless with a trace.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/subprocess.h"

namespace {

using tazu::testing::ReadFile;
using tazu::testing::Result;
using tazu::testing::RunCommand;
using tazu::testing::TempPath;

// A closing newline adds no empty element, so "a\n" gives one line and "" gives none. The tests
// rely on this when they count the lines of a message.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Matches only at position 0, so the type must be the first field of the line. The matches keep
// the order of the trace.
std::vector<std::string> OfType(const std::vector<std::string>& lines, const std::string& type) {
  std::vector<std::string> found;
  for (const std::string& l : lines)
    if (l.find("{\"type\":\"" + type + "\"") == 0) found.push_back(l);
  return found;
}

TEST(Startup, AProgramRunsHeadlessWithATrace) {
  std::string trace = TempPath("hello.jsonl");
  Result r = RunCommand({HELLO_PATH, "--headless", "--trace", trace, "--keys", "2=x", "--print", "/a", "b"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::vector<std::string> lines = Lines(ReadFile(trace));
  // Stops the test here on a short trace, since front() and back() below need a line to look at.
  ASSERT_GE(lines.size(), 4u);
  // The program by its name, wherever it was started from.
  EXPECT_EQ(lines.front(),
            "{\"type\":\"start\",\"adapter\":\"vga\",\"mode\":3,\"clock\":\"12:00:00.00\",\"args\":[\"hello\",\"/a\",\"b\"]}");
  // The end time is left open; only the kind of line and the status are pinned.
  EXPECT_EQ(lines.back().find("{\"type\":\"end\",\"t\":"), 0u);
  EXPECT_NE(lines.back().find("\"status\":0}"), std::string::npos);

  std::vector<std::string> frames = OfType(lines, "frame");
  ASSERT_GE(frames.size(), 6u);  // power-on, the explosion's frames, the greeting, the end
  // The cells are in hex, the character before its attribute: 2007 is a blank (20h) in 07h.
  EXPECT_EQ(frames.front().find("{\"type\":\"frame\",\"t\":0,\"mode\":3,\"cursor\":\"0607\",\"cells\":\"2007"), 0u);
  EXPECT_NE(frames.back().find("\"cursor\":\"0607\""), std::string::npos);
  for (const std::string& f : frames) {
    std::size_t at = f.find("\"cells\":\"");
    ASSERT_NE(at, std::string::npos);
    // Nine characters lead in to the cells (the quoted name, colon and opening quote) and two
    // close the line (quote and brace). Between them stand 80 x 25 cells of four hex digits each,
    // 8000 in all.
    EXPECT_EQ(f.size() - (at + 9) - 2, 8000u);
  }
  // Trace times are in microseconds, so the key typed at 2 seconds has t 2000000. Its code is the
  // scan code of X (2Dh) over the character x (78h). Comparing the whole list also shows that no
  // other key was recorded.
  EXPECT_EQ(OfType(lines, "key"), (std::vector<std::string>{"{\"type\":\"key\",\"t\":2000000,\"code\":\"2D78\"}"}));
  // The exploding window's rising tone, then the beep after the key.
  std::vector<std::string> outs = OfType(lines, "out");
  ASSERT_FALSE(outs.empty());
  // The two low bits of port 61h connect the timer to the speaker, and 33h has both set.
  EXPECT_NE(outs.front().find("\"port\":\"61\",\"value\":\"33\""), std::string::npos);
  // --print: the last screen, blank in 07h.
  EXPECT_EQ(r.out, std::string(25, '\n'));
}

// Each run writes to its own path, so the second cannot overwrite what it is compared with. The
// last check is needed because two empty traces would be equal too.
TEST(Startup, TheSameOptionsGiveTheSameTrace) {
  std::string a = TempPath("same-a.jsonl"), b = TempPath("same-b.jsonl");
  ASSERT_EQ(RunCommand({HELLO_PATH, "--headless", "--trace", a, "--adapter", "cga"}).status, 0);
  ASSERT_EQ(RunCommand({HELLO_PATH, "--headless", "--trace", b, "--adapter", "cga"}).status, 0);
  EXPECT_EQ(ReadFile(a), ReadFile(b));
  EXPECT_FALSE(ReadFile(a).empty());
}

// The Esc typed at one second makes the program end with 1, where the x in the first test makes it
// end with 0.
TEST(Startup, TheProgramsStatusIsTheRunsStatus) {
  Result r = RunCommand({HELLO_PATH, "--headless", "--keys", "1=Esc"});
  EXPECT_EQ(r.status, 1);
}

TEST(Startup, BadOptionsSayOneLineAndRunNothing) {
  std::string trace = TempPath("never.jsonl");
  // The args follow the program's path on the command line; names is the text the message must
  // contain, which ties the message to the option or value at fault.
  struct Case {
    std::vector<std::string> args;
    const char* names;
  } cases[] = {
      {{"--headless", "--bogus"}, "--bogus"},
      {{"--headless", "--clock", "99:00:00.00"}, "--clock"},
      {{"--headless", "--keys", "1=Nope"}, "Nope"},
      {{"--headless", "--adapter", "ibm"}, "ibm"},
      {{"--headless", "--trace", "/nonexistent-dir/t.jsonl"}, "/nonexistent-dir/t.jsonl"},
      {{"--window"}, "window"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {HELLO_PATH};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Result r = RunCommand(argv);
    EXPECT_EQ(r.status, 2) << c.names;
    EXPECT_EQ(r.out, "");
    // Counting lines, not just looking for the text, catches a message followed by a usage text or
    // a second complaint.
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("hello: "), 0u) << r.err;
  }
}

// On Linux /dev/full can be opened but refuses each write with "no space left". The failure
// therefore comes from writing the recording, not from opening it as with the missing directory
// above.
TEST(Startup, ARecordingThatCannotBeWrittenFailsTheRun) {
  for (const char* option : {"--trace", "--wav"}) {
    Result r = RunCommand({HELLO_PATH, "--headless", option, "/dev/full", "--keys", "1=x"});
    EXPECT_EQ(r.status, 2) << option;
    EXPECT_NE(r.err.find(std::string(option) + ": writing '/dev/full' failed"), std::string::npos) << r.err;
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
  }
}

TEST(Startup, WithoutATerminalItAsksForHeadless) {
  Result r = RunCommand({HELLO_PATH});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--headless"), std::string::npos);
  EXPECT_EQ(Lines(r.err).size(), 1u);
}

// With --auto-key 0 and no --keys nothing can answer the program's wait. Status 3 keeps this apart
// from the 2 of a bad option or a failed recording.
TEST(Startup, AWaitThatNoKeyAnswersEndsWithStatusThree) {
  Result r = RunCommand({HELLO_PATH, "--headless", "--auto-key", "0"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(Lines(r.err).size(), 1u);
}

// The same unanswered wait as in the test before, but the time limit ends it with status 0. The
// limit is exact: 1.5 seconds is t 1500000 in the end line.
TEST(Startup, UntilEndsTheRunAtThatTime) {
  std::string trace = TempPath("until.jsonl");
  Result r = RunCommand({HELLO_PATH, "--headless", "--auto-key", "0", "--until", "1.5", "--trace", trace});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(ReadFile(trace));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "{\"type\":\"end\",\"t\":1500000,\"status\":0}");
}

TEST(Startup, HelpAndVersion) {
  Result help = RunCommand({HELLO_PATH, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  // It offers --png exactly where a run can write one.
  Result png = RunCommand({HELLO_PATH, "--headless", "--keys", "1=x", "--png", TempPath("help.png")});
  // Compares two truths, so it holds both where PNG can be written and where it cannot. The
  // newline and two spaces match the option's own entry in the list, not a mention of it in other
  // text.
  EXPECT_EQ(help.out.find("\n  --png ") != std::string::npos, png.status == 0) << png.err;
  Result version = RunCommand({HELLO_PATH, "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.out.find("TAZU"), std::string::npos);
}

TEST(Startup, WavRecordsTheSpeaker) {
  std::string wav = TempPath("hello.wav");
  Result r = RunCommand({HELLO_PATH, "--headless", "--wav", wav, "--keys", "1=x"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string data = ReadFile(wav);
  // A canonical WAV header takes 44 bytes, so more than that means there are samples; it also
  // keeps the substr calls below within the data.
  ASSERT_GT(data.size(), 44u);
  EXPECT_EQ(data.substr(0, 4), "RIFF");
  EXPECT_EQ(data.substr(8, 8), "WAVEfmt ");
  bool loud = false;
  // Samples are two bytes each; one byte that is not zero in any of them is enough. The bound i +
  // 1 keeps a lone last byte from being read as a pair.
  for (std::size_t i = 44; i + 1 < data.size(); i += 2) loud |= data[i] != 0 || data[i + 1] != 0;
  EXPECT_TRUE(loud);
}

// A message shows a mark that would turn the text around (U+202E) as what
// it is, as it shows control characters.
TEST(Messages, ShowDirectionMarksEscaped) {
  // The bytes E2 80 AE are U+202E in UTF-8. The \x01 escape ends before the t, which is no hex
  // digit, so the key name is the mark, one control character and "txt".
  Result r = RunCommand({TAZUDEMO_PATH, "--headless", "--keys", "1=\xE2\x80\xAE\x01txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tazudemo: --keys: unknown key '\\u202E\\x01txt'\n");
}

// The library's state is the whole process's: a program that calls
// RunProgram again is told so, and its own run goes on.
TEST(RunProgram, DoesNotNest) {
  // The refusal goes to standard error while the outer run still ends with 0. Only the first row
  // of the printed screen is compared.
  Result r = RunCommand({PROBE_PATH, "--headless", "--until", "2", "--print", "--", "nested"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "tazu_probe: RunProgram was called by a program it runs; a PC runs one program at a time\n");
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "nested: 2");
}

// A routine called where no PC runs is the program's mistake: one line,
// status 2, not a crash.
TEST(ARoutine, CalledOutsideRunProgramEndsWithAMessage) {
  // Without a run there is no program name to report, so the message starts with the library's
  // own.
  Result r = RunCommand({PROBE_PATH, "outside"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tazu: a library routine was called outside RunProgram, where no PC runs\n");
}

}  // namespace
