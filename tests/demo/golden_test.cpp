// Whole traces of the demonstration, held byte for byte: a hash and the
// length of each, per option set. A change anywhere in the PC model, the
// library or the scenes that moves a single byte of any of these shows here.
// When a change is meant to move them, the new figures come from
//   tazudemo --headless --trace t.jsonl ARGS...
// with the FNV-1a hash below, the program named "tazudemo" in the start line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "support/trace_reader.h"

namespace {

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001B3ull;
  }
  return hash;
}

struct Golden {
  const char* name;
  std::vector<std::string> args;
  std::uint64_t hash;
  std::size_t size;
};
void PrintTo(const Golden& g, std::ostream* os) { *os << g.name; }

class GoldenTrace : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenTrace, IsByteForByteAsBefore) {
  const Golden& g = GetParam();
  const tazu::testing::TracedRun& run = tazu::testing::RunTraced(TAZUDEMO_PATH, g.args);
  ASSERT_EQ(run.error, "") << run.result.err;
  EXPECT_EQ(run.trace.status, 0) << run.result.err;
  // The start line names the program, not the folder it was started from,
  // so a trace is the same wherever the program lies.
  const std::string& text = run.text;
  EXPECT_NE(text.substr(0, text.find('\n')).find("\"args\":[\"tazudemo\""), std::string::npos)
      << text.substr(0, text.find('\n'));
  char got[32];
  std::snprintf(got, sizeof got, "0x%016llX", static_cast<unsigned long long>(Fnv1a(text)));
  EXPECT_EQ(text.size(), g.size) << "hash " << got;
  EXPECT_EQ(Fnv1a(text), g.hash) << "hash " << got << ", " << text.size() << " bytes";
}

// A script with keys typed before any prompt, Ctrl-C and Ctrl-Break at
// prompts, and the prompts answered by hand rather than by auto-key.
const char* const kScript =
    "0.5=Space,1=a,4=Ctrl-C,4.5=Ctrl-Break,9=Enter,12=Esc,15=Space,20=x,26=F1,40=Tab,"
    "55=Enter,70=Enter,90=Enter,110=Enter,130=Enter";

INSTANTIATE_TEST_SUITE_P(
    OptionSets, GoldenTrace,
    ::testing::Values(Golden{"plain", {}, 0xF706135B3C79F28Cull, 1380782},
                      Golden{"mda", {"--adapter", "mda"}, 0x2967785B1337A1F5ull, 888756},
                      Golden{"cga_snow", {"--adapter", "cga", "/S"}, 0x4A11C2D3629AC713ull, 1380798},
                      Golden{"ega_snow", {"--adapter", "ega", "/S"}, 0x17F2F12C6B0009A7ull, 1380796},
                      Golden{"auto_key_1", {"--auto-key", "1"}, 0x596D7ADDC6E8EC7Bull, 1372471},
                      Golden{"script", {"--keys", kScript}, 0xD4FC821D5FFA4272ull, 1372774},
                      Golden{"mode_7", {"--mode", "7"}, 0x202248EC6A2307E7ull, 888756},
                      Golden{"midnight", {"--clock", "23:59:57.00"}, 0x508840E06990F51Eull, 1380782}),
    [](const ::testing::TestParamInfo<Golden>& info) { return std::string(info.param.name); });

}  // namespace
