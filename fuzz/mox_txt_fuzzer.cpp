// MOX's .txt reader (and SAUCE) on any bytes: a design whose text reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/text.h"
#include "mox_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  mox::Design design, again;
  std::string error;
  if (!fuzz::Read(mox::ReadText(file, &design, &error), design, error)) return 0;
  const std::string written = mox::WriteText(design);
  FUZZ_CHECK(mox::ReadText(written, &again, &error));
  // Every character kept but 00h, which is a blank; each row ends in its last character.
  for (mox::Cell& cell : design.canvas.cells)
    if (mox::CharacterOf(cell) == 0) cell = mox::MakeCell(' ', mox::AttributeOf(cell));
  FUZZ_CHECK(fuzz::SameCells(design, again));
  FUZZ_CHECK(mox::WriteText(again) == written);
  return 0;
}
