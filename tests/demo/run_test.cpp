// A whole run: the keys it asks for, the break keys, the snow option, the
// end, and the same trace for the same options.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demo/demo_trace.h"
#include "support/trace_reader.h"

namespace {

using tazu::testing::kMs;
using tazu::testing::kS;
using tazu::testing::RunTraced;
using tazu::testing::RunTracedOnce;
using tazu::testing::Trace;
using tazu::testing::TracedRun;
using tazu::testing::TraceFrame;
using tazu::testing::TraceKey;

// A key code is a BIOS keyboard word, with the scan code in the high byte and the ASCII code in
// the low byte: Enter is scan code 1Ch with 0Dh.
constexpr std::uint16_t kEnter = 0x1C0D;

// Checks only that the run could be traced. The exit status is left to the caller, so a run that
// is meant to end with another status than 0 can use this too.
const TracedRun& DemoRun(const std::vector<std::string>& args = {}) {
  const TracedRun& run = RunTraced(TAZUDEMO_PATH, args);
  EXPECT_EQ(run.error, "") << run.result.err;
  return run;
}

// Adds the check of a normal end to DemoRun. It uses EXPECT since gtest's ASSERT macros return
// without a value and do not compile in a function that returns one.
const Trace& Demo(const std::vector<std::string>& args = {}) {
  const TracedRun& run = DemoRun(args);
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  return run.trace;
}

// Keeps only the cells of each frame, in order. Times, cursor and mode are dropped, so a slow and
// a fast run compare equal when they show the same sequence of screens.
std::vector<std::string> Screens(const Trace& trace) {
  std::vector<std::string> screens;
  for (const TraceFrame& f : trace.frames) screens.push_back(f.cells);
  return screens;
}

struct End {
  const char* adapter;
  int mode;
  std::uint16_t cursor;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of its type.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const End& c, std::ostream* os) { *os << c.adapter; }

class Shutdown : public ::testing::TestWithParam<End> {};

TEST_P(Shutdown, LeavesABlankScreenIn07hWithTheCursorBack) {
  const Trace& trace = Demo({"--adapter", GetParam().adapter});
  // The loop below leaves out the first and the last frame, so it needs three frames to check at
  // least one.
  ASSERT_GE(trace.frames.size(), 3u);
  EXPECT_EQ(trace.status, 0);
  const TraceFrame& last = trace.frames.back();
  EXPECT_EQ(last.mode, GetParam().mode);
  EXPECT_EQ(last.cursor, GetParam().cursor);
  for (int row = 0; row < 25; ++row) EXPECT_TRUE(last.AttrsAre(0x07, row, 0, row, 79)) << last.Picture();
  EXPECT_EQ(last.Text(12), std::string(80, ' '));
  // Comparing i + 1 with the size, rather than i with the size less one, avoids an unsigned wrap
  // on an empty list. 2000h sets bit 5 of the start line, which hides the cursor.
  for (std::size_t i = 1; i + 1 < trace.frames.size(); ++i)
    ASSERT_EQ(trace.frames[i].cursor, 0x2000) << "the cursor stays hidden during the run, frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Adapters, Shutdown,
                         ::testing::Values(End{"vga", 3, 0x0607}, End{"ega", 3, 0x0607},
                                           End{"cga", 3, 0x0607}, End{"mda", 7, 0x0B0C}),
                         [](const auto& info) { return std::string(info.param.adapter); });

TEST(Run, AsksForEightKeysEachAnsweredAtOnce) {
  const Trace& trace = Demo();
  ASSERT_EQ(trace.keys.size(), 8u);
  for (const TraceKey& key : trace.keys) {
    EXPECT_EQ(key.code, kEnter);
    // The frame on the screen when the key arrives. The one after it is the answer, so both bounds
    // are asserted before it is indexed.
    int shown = trace.ShownAt(key.t);
    ASSERT_GE(shown, 0);
    ASSERT_LT(shown + 1, static_cast<int>(trace.frames.size()));
    EXPECT_LT(trace.frames[static_cast<std::size_t>(shown) + 1].t - key.t, 50 * kMs)
        << "the key at " << key.t << " µs is answered by a new screen";
  }
}

TEST(Run, WaitsAtTheFirstPromptForAKeyThatNeverComes) {
  // With the auto-key off and no key scheduled, nothing can answer the prompt. DemoRun is called
  // directly because the run ends with status 3, which Demo would report as a failure.
  const TracedRun& run = DemoRun({"--auto-key", "0"});
  EXPECT_EQ(run.result.status, 3);
  ASSERT_FALSE(run.trace.frames.empty());
  EXPECT_TRUE(run.trace.frames.back().Shows(19, 19, "Throught out this demo"))
      << run.trace.frames.back().Picture();
  EXPECT_TRUE(run.trace.keys.empty());
}

// Eight Enters well after each prompt has come, with no auto-key, and the
// break keys in between: at the title, during the pass count and at four
// prompts.
const std::vector<std::string> kBreakKeys = {
    "--auto-key", "0", "--keys",
    "1=Ctrl-Break,2=Ctrl-C,5=Ctrl-Break,5.5=Ctrl-C,10=Enter,11=Ctrl-Break,12=Enter,13=Ctrl-C,14=Enter,16="
    "Enter,"
    "25=Ctrl-Break,30=Enter,80=Enter,110=Enter,111=Ctrl-C,112=Enter"};
// The break keys of kBreakKeys that fall while a prompt waits. Those at 1, 2, 5 and 5.5 seconds
// come earlier, where the screen changes by itself. Keep both lists in step when a time changes.
constexpr std::uint64_t kPromptBreaks[] = {11 * kS, 13 * kS, 25 * kS, 111 * kS};

TEST(Run, CtrlBreakAndCtrlCAnswerNoPromptAndEndNothing) {
  const Trace& trace = Demo(kBreakKeys);
  EXPECT_EQ(trace.status, 0);
  // The two runs answer their prompts at different times, so only the sequence of screens can be
  // compared, not the traces.
  EXPECT_EQ(Screens(trace), Screens(Demo())) << "the same screens as a run without them";
  int breaks = 0, ctrl_cs = 0, enters = 0;
  for (const TraceKey& key : trace.keys) {
    // Each comparison adds 0 or 1. Ctrl-Break arrives as the word 0000h, Ctrl-C as scan code 2Eh
    // with ASCII 03h.
    breaks += key.code == 0x0000;
    ctrl_cs += key.code == 0x2E03;
    enters += key.code == kEnter;
    if (key.code != kEnter) continue;
    int shown = trace.ShownAt(key.t);
    ASSERT_GE(shown, 0);
    ASSERT_LT(shown + 1, static_cast<int>(trace.frames.size()));
    EXPECT_LT(trace.frames[static_cast<std::size_t>(shown) + 1].t - key.t, 50 * kMs)
        << "the Enter at " << key.t << " µs answers a prompt";
  }
  EXPECT_EQ(breaks, 4);
  EXPECT_EQ(ctrl_cs, 4);
  EXPECT_EQ(enters, 8);
  // At a prompt, the screen stays until the next Enter.
  for (std::uint64_t t : kPromptBreaks) {
    int shown = trace.ShownAt(t);
    ASSERT_GE(shown, 0);
    ASSERT_LT(shown + 1, static_cast<int>(trace.frames.size()));
    // In kBreakKeys the next Enter follows each of these keys by at least a second: after the one
    // at 11 s it comes at 12 s, so a new screen before 11.99 s fails.
    EXPECT_GE(trace.frames[static_cast<std::size_t>(shown) + 1].t, t + kS - 10 * kMs)
        << "the break key at " << t << " µs changed the screen";
  }
}

// Arguments against the run without any, on the same adapter.
struct Snow {
  const char* name;
  const char* adapter;
  std::vector<std::string> args;
  // Whether the arguments must slow the run down against the same adapter without them. It is
  // false for cga with /S, whose plain run already waits.
  bool synchronised;
};
void PrintTo(const Snow& c, std::ostream* os) { *os << c.name; }

class SnowOption : public ::testing::TestWithParam<Snow> {};

TEST_P(SnowOption, SynchronisesStoresWithoutChangingTheScreens) {
  const Snow& s = GetParam();
  std::vector<std::string> args = {"--adapter", s.adapter};
  // This reference is still read after the second DemoRun call, so RunTraced must keep the earlier
  // run alive.
  const TracedRun& plain = DemoRun(args);
  args.insert(args.end(), s.args.begin(), s.args.end());
  const TracedRun& run = DemoRun(args);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  ASSERT_EQ(plain.result.status, 0) << plain.result.err;
  EXPECT_EQ(Screens(run.trace), Screens(plain.trace));
  // Leaves the first line of each text out of the comparison. A text without a newline would make
  // substr throw, as find then returns npos.
  std::string body = run.text.substr(run.text.find('\n')),
              plain_body = plain.text.substr(plain.text.find('\n'));
  if (s.synchronised) {
    // Each store waits for a retrace: the same run takes longer.
    EXPECT_GT(run.trace.end_t, plain.trace.end_t + 100 * kMs);
  } else {
    EXPECT_EQ(body, plain_body) << "the same trace, time included";
  }
}

// A slash followed by S in either case counts, with more letters behind it or as the second
// argument. A dash, a bare S, a bare slash and another letter leave the trace as it was, and so
// does /S on mda.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SnowOption,
    ::testing::Values(Snow{"EgaSlashS", "ega", {"/S"}, true}, Snow{"EgaSlashSmallS", "ega", {"/s"}, true},
                      Snow{"EgaSlashSfast", "ega", {"/Sfast"}, true},
                      Snow{"VgaSecondArgument", "vga", {"x", "/s"}, true},
                      Snow{"EgaDashS", "ega", {"-S"}, false}, Snow{"EgaS", "ega", {"S"}, false},
                      Snow{"EgaSlash", "ega", {"/"}, false}, Snow{"EgaSlashX", "ega", {"/X"}, false},
                      Snow{"MdaSlashS", "mda", {"/S"}, false},
                      Snow{"CgaIsSynchronisedAlready", "cga", {"/S"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Run, CgaStoresAreSynchronisedWithoutTheOption) {
  EXPECT_EQ(Screens(Demo({"--adapter", "cga"})), Screens(Demo({"--adapter", "ega"})));
  // The ega run without /S serves as the measure of a run that does not wait.
  EXPECT_GT(Demo({"--adapter", "cga"}).end_t, Demo({"--adapter", "ega"}).end_t + 100 * kMs);
}

TEST(Run, TheSameOptionsGiveTheSameTrace) {
  const std::vector<std::string> args = {"--adapter", "cga", "--keys", "5=x,40=Ctrl-Break", "/S"};
  // Two separate runs, compared by their whole text, first line included.
  TracedRun a = RunTracedOnce(TAZUDEMO_PATH, args), b = RunTracedOnce(TAZUDEMO_PATH, args);
  ASSERT_EQ(a.error, "");
  EXPECT_EQ(a.trace.status, 0);
  // Keeps the comparison from passing on two runs that both stopped early.
  EXPECT_GT(a.trace.frames.size(), 100u);
  // A plain truth check, so a failure does not print both long texts.
  EXPECT_TRUE(a.text == b.text) << "the traces differ";
}

}  // namespace
