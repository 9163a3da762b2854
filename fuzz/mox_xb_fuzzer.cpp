// MOX's XBin reader (and SAUCE) on any bytes: a design that writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/xbin.h"
#include "mox_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  mox::Design design, again;
  std::string error;
  if (!fuzz::Read(mox::ReadXBin(file, &design, &error), design, error)) return 0;
  const std::string written = mox::WriteXBin(design);
  FUZZ_CHECK(mox::ReadXBin(written, &again, &error));
  FUZZ_CHECK(fuzz::SameCells(design, again));
  FUZZ_CHECK(again.font == design.font && again.info.ice == design.info.ice);
  FUZZ_CHECK(mox::WriteXBin(again) == written);
  return 0;
}
