// The whole demonstration, in this process, on a headless machine shaped by
// the input. The input's NUL bytes split it into fields:
//   KEYS, ADAPTER, MODE, CLOCK, AUTO-KEY, UNTIL, FLAGS, then PROGRAM ARGUMENTS
// An empty field leaves its option out. FLAGS may hold m (--mouse), p
// (--print) and n (--no-sound). UNTIL is at most 999.99 seconds; anything
// else ends the run at 300, so that every run is short in machine time.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "demo_run.h"
#include "fuzz.h"

namespace {

// DIGITS[.DIGITS], up to three digits before the point and two after.
bool ShortTime(const std::string& text) {
  std::size_t point = text.find('.');
  std::string whole = text.substr(0, point),
              fraction = point == std::string::npos ? "" : text.substr(point + 1);
  auto digits = [](const std::string& s, std::size_t most) {
    return s.size() <= most && s.find_first_not_of("0123456789") == std::string::npos;
  };
  return !whole.empty() && digits(whole, 3) && digits(fraction, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> fields = fuzz::Split(data, size);
  fields.resize(std::max<std::size_t>(fields.size(), 7));
  const std::string& flags = fields[6];

  std::vector<std::string> args = {"tazudemo", "--headless"};
  const char* const kValued[] = {"--keys", "--adapter", "--mode", "--clock", "--auto-key"};
  for (int i = 0; i < 5; ++i)
    if (!fields[i].empty()) args.insert(args.end(), {kValued[i], fields[i]});
  args.insert(args.end(), {"--until", ShortTime(fields[5]) ? fields[5] : "300"});
  if (flags.find('m') != std::string::npos) args.push_back("--mouse");
  if (flags.find('p') != std::string::npos) args.push_back("--print");
  if (flags.find('n') != std::string::npos) args.push_back("--no-sound");
  args.push_back("--");
  args.insert(args.end(), fields.begin() + 7, fields.end());

  const int status = fuzz::RunDemo(args);
  // The demonstration's 0, bad options' 2, a run left waiting 3, or DOS
  // ending it on a Ctrl-C before it takes the break over; never a machine
  // error (70).
  FUZZ_CHECK(status == 0 || status == 2 || status == 3 || status == 130);
  return 0;
}
