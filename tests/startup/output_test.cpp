// What a run writes reaches its file, or says at once why not: two
// recordings never share a file, a failing recording names itself and the
// reason as it fails, lost standard output is a failure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/subprocess.h"

namespace {

using namespace tazu::testing;

// Starts the built programs as child processes with output files, key scripts and streams that are
// wrong or cannot be written, then checks the exit status, standard error and the files left
// behind. Status 2 marks a refused command line as well as a failed write. Lines splits captured
// standard error so that tests can count messages; a closing newline adds no empty line, and empty
// text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(OneFileTwice, IsRefusedAndLeftAlone) {
  std::string file = TempPath("kept.txt"), link = TempPath("kept-link.txt");
  std::string fresh = TempPath("fresh.jsonl");
  // Another spelling of a file that does not exist yet, so the clash must be found from the path,
  // with no file there to compare.
  std::string relative = fresh.substr(0, fresh.rfind('/')) + "/./fresh.jsonl";
  // The text is a valid key script, because one case also reads this file through --keys; it lets
  // the check below notice a truncated or rewritten file.
  WriteFile(file, "1=x\n");
  symlink(file.c_str(), link.c_str());
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--trace", file, "--wav", file}, "--trace and --wav name one file"},
      {{"--trace", file, "--wav", link}, "--trace and --wav name one file"},
      {{"--trace", fresh, "--wav", relative}, "--trace and --wav name one file"},
      {{"--wav", file, "--keys", "@" + link}, "--wav and --keys name one file"},
      {{"--trace", file, "--png", file}, "--trace and --png name one file"},
      {{"--cast", link, "--trace", file}, "--trace and --cast name one file"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {HELLO_PATH, "--headless"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Result r = RunCommand(argv);
    EXPECT_EQ(r.status, 2) << c.says;
    ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(file), "1=x\n");
    // A refused run must not leave even an empty recording behind.
    EXPECT_NE(access(fresh.c_str(), F_OK), 0);
  }
}

// Writes that fail say so as they fail, before the program's own "drawn".
TEST(ARecordingThatFails, SaysWhichAndWhyAtOnce) {
  // Every write to /dev/full fails for lack of space. Comparing the whole of standard error also
  // fixes the order: the failure comes before the probe's "drawn".
  Result full = RunCommand({PROBE_PATH, "--headless", "--wav", "/dev/full", "--", "marker", "10"});
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err,
            "tazu_probe: --wav: writing '/dev/full' failed: No space left on device\n"
            "drawn\n");

  // Both recordings past a limit on file sizes (ulimit -f, in blocks of 512 bytes).
  std::string trace = TempPath("limited.jsonl"), wav = TempPath("limited.wav");
  // 64 blocks of 512 bytes allow 32768 bytes a file. Ignoring XFSZ, which lasts through exec,
  // turns the fatal signal into a write error the program can report. The word after the script
  // becomes $0, so exec starts the probe with the rest as its arguments.
  Result both = RunCommand({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 64; exec \"$0\" \"$@\"", PROBE_PATH,
                            "--headless", "--trace", trace, "--wav", wav, "--", "marker", "100"});
  EXPECT_EQ(both.status, 2);
  std::vector<std::string> lines = Lines(both.err);
  ASSERT_EQ(lines.size(), 3u) << both.err;
  // Either recording may reach the limit first, so just those two lines are sorted; "drawn" must
  // already be third. The size check above keeps begin() + 2 within the vector.
  std::sort(lines.begin(), lines.begin() + 2);
  EXPECT_EQ(lines[0], "tazu_probe: --trace: writing '" + trace + "' failed: File too large");
  EXPECT_EQ(lines[1], "tazu_probe: --wav: writing '" + wav + "' failed: File too large");
  EXPECT_EQ(lines[2], "drawn");
}

TEST(StandardOutputLost, IsAFailure) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"--version"}, {"--headless", "--print", "--keys", "1=x"}}) {
    // The shell redirects standard output alone, which leaves standard error to be captured with
    // the message.
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/full", HELLO_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    Result r = RunCommand(argv);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.err, "hello: writing standard output failed: No space left on device\n") << args[0];
  }
}

// A message is one line, whatever it quotes.
TEST(Messages, ShowControlCharactersEscaped) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--keys", "1=Enter\n2=Esc"}, "hello: --keys: unknown key 'Enter\\n2=Esc'\n"},
      {{"--keys", "1=\x1b[2J"}, "hello: --keys: unknown key '\\x1B[2J'\n"},
      {{"--trace", "/nonexistent\r\t/t"}, "hello: --trace: cannot write '/nonexistent\\r\\t/t': No such file or directory\n"},
      {{"--mode\x7f"}, "hello: unknown option --mode\\x7F (did you mean --mode?)\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {HELLO_PATH, "--headless"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Result r = RunCommand(argv);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.says);
  }
}

// --keys @FILE, and @- for standard input.
TEST(KeysFromAFile, ReadLineByLine) {
  std::string script = TempPath("keys.txt");
  // Covers commas within a line, a line ending in CR LF and an empty line; a stray carriage return
  // or the gap must not be taken for a key.
  WriteFile(script, "0.5=a,0.7=b\r\n\n2=x\n");
  Result file = RunCommand({HELLO_PATH, "--headless", "--print", "--keys", "@" + script});
  EXPECT_EQ(file.status, 0) << file.err;
  Result input = RunCommand({HELLO_PATH, "--headless", "--keys", "@-"}, "1=Esc\n");
  EXPECT_EQ(input.status, 1) << input.err;  // Esc
  WriteFile(script, "1=a\n2=Nope\n");
  Result bad = RunCommand({HELLO_PATH, "--headless", "--keys", "@" + script});
  EXPECT_EQ(bad.status, 2);
  // A bad key in a file is reported with the file's name and its line, counted from 1.
  EXPECT_EQ(bad.err, "hello: --keys: " + script + " line 2: unknown key 'Nope'\n");
  Result missing = RunCommand({HELLO_PATH, "--headless", "--keys", "@/nonexistent/keys"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "hello: --keys: cannot read '/nonexistent/keys': No such file or directory\n");
}

}  // namespace
