// MOX's .bin reader (and SAUCE) on any bytes: a design that writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/bin.h"
#include "mox_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  // The first byte, where there is one, is also tried as a --width.
  for (int width : {0, size > 0 ? data[0] % 100 : 0}) {
    mox::Design design, again;
    std::string error;
    if (!fuzz::Read(mox::ReadBin(file, width, &design, &error), design, error)) continue;
    const std::string written = mox::WriteBin(design);
    FUZZ_CHECK(mox::ReadBin(written, 0, &again, &error));
    FUZZ_CHECK(fuzz::SameCells(design, again));
    FUZZ_CHECK(mox::WriteBin(again) == written);
  }
  return 0;
}
