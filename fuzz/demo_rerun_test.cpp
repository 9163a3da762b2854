// The demonstration run again and again in one process, as the demo fuzz
// target runs it: every run's trace is the one a fresh tazudemo writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "demo_run.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(DemoReruns, EachRunIsAsInAFreshProcess) {
  // Colour and monochrome colours, the snow option, mouse and keys at
  // prompts; each run follows a different one.
  const std::vector<std::vector<std::string>> kRuns = {
      {},
      {"--adapter", "mda"},
      {"--adapter", "cga", "--mouse", "--keys", "1=LeftDown@3:3,9=Enter,12=Esc", "--", "/S"},
      {},
  };
  const std::string dir = ::testing::TempDir();
  for (std::size_t i = 0; i < kRuns.size(); ++i) {
    std::vector<std::string> args = {TAZUDEMO_PATH, "--headless", "--trace", dir + "tazu_rerun_in.jsonl"};
    args.insert(args.end(), kRuns[i].begin(), kRuns[i].end());
    EXPECT_EQ(fuzz::RunDemo(args), 0) << "run " << i;

    std::string command = "'" TAZUDEMO_PATH "' --headless --trace '" + dir + "tazu_rerun_fresh.jsonl'";
    for (const std::string& arg : kRuns[i]) command += " '" + arg + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::string in_process = Read(dir + "tazu_rerun_in.jsonl");
    EXPECT_FALSE(in_process.empty());
    EXPECT_TRUE(in_process == Read(dir + "tazu_rerun_fresh.jsonl"))
        << "run " << i << " differs from " << command;
  }
}

}  // namespace
