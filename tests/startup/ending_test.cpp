// Runs that must end, and end when they are told: --until and the hour
// limit exactly, a program that catches the power-off, a program that
// waits with interrupts disabled for what can never come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/subprocess.h"
#include "support/trace_reader.h"

namespace {

using namespace tazu::testing;

struct Ends {
  const char* name;
  std::string program;
  std::vector<std::string> args;
  int status;
  std::uint64_t end_us;  // when the trace's end line says the run ended
  const char* says;      // on standard error, one line; "" for nothing
  bool exact = true;     // or up to a millisecond later, where a rule found the end
};
void PrintTo(const Ends& e, std::ostream* os) { *os << e.name; }

class RunEnds : public ::testing::TestWithParam<Ends> {};

TEST_P(RunEnds, AtTheTimeAskedFor) {
  const Ends& e = GetParam();
  std::string trace_path = TempPath(std::string(e.name) + ".jsonl");
  std::vector<std::string> argv = {e.program, "--headless", "--trace", trace_path};
  argv.insert(argv.end(), e.args.begin(), e.args.end());
  Result r = RunCommand(argv);
  EXPECT_EQ(r.status, e.status) << r.err;
  if (*e.says)
    EXPECT_EQ(r.err, std::string(e.program.substr(e.program.rfind('/') + 1)) + ": " + e.says + "\n");
  else
    EXPECT_EQ(r.err, "");
  Trace trace;
  std::string error;
  ASSERT_TRUE(ParseTrace(ReadFile(trace_path), &trace, &error)) << error;
  ASSERT_TRUE(trace.ended);
  if (e.exact) {
    EXPECT_EQ(trace.end_t, e.end_us);
  } else {
    EXPECT_GE(trace.end_t, e.end_us);
    EXPECT_LE(trace.end_t, e.end_us + 1000);
  }
  EXPECT_EQ(trace.status, e.status);
}

const char* const kHour = "the run did not end within an hour of machine time";

INSTANTIATE_TEST_SUITE_P(
    Deadlines, RunEnds,
    ::testing::Values(
        Ends{"until_in_a_delay", TAZUDEMO_PATH, {"--until", "7"}, 0, 7'000'000, ""},
        Ends{"until_before_the_auto_key", TAZUDEMO_PATH, {"--until", "10", "--auto-key", "100"}, 0, 10'000'000, ""},
        Ends{"until_before_the_next_key",
             TAZUDEMO_PATH,
             {"--until", "10", "--keys", "50=Enter", "--auto-key", "0"},
             0,
             10'000'000,
             ""},
        Ends{"hour_limit_in_a_key_wait", PROBE_PATH, {"--auto-key", "7", "--", "keys"}, 3, 3'600'000'000, kHour}),
    [](const ::testing::TestParamInfo<Ends>& info) { return std::string(info.param.name); });

const char* const kNoKey = "the program waits at the keyboard and no key is left to type";

// Once off, the machine stays off: a program that catches the power-off
// still ends, with the power-off's status.
INSTANTIATE_TEST_SUITE_P(
    CaughtPowerOff, RunEnds,
    ::testing::Values(
        Ends{"caught_in_a_loop", PROBE_PATH, {"--auto-key", "0", "--", "catch"}, 3, 60'000'000, kNoKey, false},
        Ends{"caught_until", PROBE_PATH, {"--until", "2", "--", "catch"}, 0, 2'000'000, ""},
        Ends{"caught_ctrl_c", PROBE_PATH, {"--keys", "1=Ctrl-C", "--", "catch"}, 130, 1'000'000, "", false},
        Ends{"caught_then_returned", PROBE_PATH, {"--auto-key", "0", "--", "catch-once"}, 3, 60'000'000, kNoKey,
             false},
        Ends{"called_while_unwinding", PROBE_PATH, {"--auto-key", "0", "--", "unwind"}, 3, 60'000'000, kNoKey,
             false}),
    [](const ::testing::TestParamInfo<Ends>& info) { return std::string(info.param.name); });

// A key of the script comes however long the program waited for it, and a
// wait with no key left is stuck a minute after the script's last key.
INSTANTIATE_TEST_SUITE_P(
    LateKeys, RunEnds,
    ::testing::Values(
        Ends{"key_at_59_s", PROBE_PATH, {"--keys", "59=Enter", "--auto-key", "0", "--", "waitkey"}, 13, 59'000'000, "",
             false},
        Ends{"key_at_61_s", PROBE_PATH, {"--keys", "61=Enter", "--auto-key", "0", "--", "waitkey"}, 13, 61'000'000, "",
             false},
        Ends{"key_at_100_s", PROBE_PATH, {"--keys", "100=Enter", "--auto-key", "0", "--", "waitkey"}, 13, 100'000'000,
             "", false},
        Ends{"key_at_3000_s", PROBE_PATH, {"--keys", "3000=Enter", "--auto-key", "0", "--", "waitkey"}, 13,
             3'000'000'000, "", false},
        Ends{"stuck_after_the_last_key", PROBE_PATH, {"--keys", "100=a", "--auto-key", "0", "--", "catch"}, 3,
             160'000'000, kNoKey, false}),
    [](const ::testing::TestParamInfo<Ends>& info) { return std::string(info.param.name); });

// A wait with interrupts disabled for what can never come is found within
// ten seconds of machine time.
INSTANTIATE_TEST_SUITE_P(
    Stuck, RunEnds,
    ::testing::Values(
        Ends{"retrace_on_mda", PROBE_PATH, {"--adapter", "mda", "--", "snow"}, 3, 10'000'000,
             "the program waits with interrupts disabled on port 3DAh, which never changes", false},
        Ends{"keyboard_masked", PROBE_PATH, {"--", "masked"}, 3, 10'000'000,
             "the program waits at the keyboard with interrupts disabled, where no key can come", false}),
    [](const ::testing::TestParamInfo<Ends>& info) { return std::string(info.param.name); });

}  // namespace
