// A checking run's file of calls on any bytes: what is read draws on the
// screen and is written back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz.h"
#include "mox/editor/calls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<mox::Call> calls;
  std::string error;
  if (!mox::ReadCalls(text, &calls, &error)) {
    FUZZ_CHECK(fuzz::OneLine(error, text));
    FUZZ_CHECK(calls.empty());
    return 0;
  }
  mox::Screen screen{};
  mox::Drawn drawn;
  for (const mox::Call& call : calls) {
    FUZZ_CHECK(mox::Problem(call).empty());
    mox::Draw(call, screen, &drawn);
  }
  std::vector<mox::Call> again;
  FUZZ_CHECK(mox::ReadCalls(mox::WriteCalls(calls), &again, &error));
  FUZZ_CHECK(again == calls);
  return 0;
}
