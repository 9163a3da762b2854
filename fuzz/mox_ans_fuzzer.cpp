// MOX's .ans reader (and SAUCE) on any bytes, as each reader would read it:
// a design that both profiles write so that it reads back the same, the
// safe one alike in ANSI.SYS and in terminals of any width.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/ansi.h"
#include "mox_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  using mox::AnsWrap;
  for (AnsWrap wrap : {AnsWrap::guess, AnsWrap::at_once, AnsWrap::next_character, AnsWrap::runs_on}) {
    mox::Design design;
    std::string error;
    const bool ice = size > 0 && data[0] & 1;
    if (!fuzz::Read(mox::ReadAns(file, ice, &design, &error, wrap), design, error)) continue;
    if (wrap != AnsWrap::guess) continue;  // the writers once is enough

    mox::Design expected = design;
    for (mox::Cell& cell : expected.canvas.cells)
      cell = mox::MakeCell(mox::LookAlike(mox::CharacterOf(cell)), mox::AttributeOf(cell));
    for (mox::AnsProfile profile : {mox::AnsProfile::safe, mox::AnsProfile::compact}) {
      int replaced = 0;
      const std::string written = mox::WriteAns(design, profile, &replaced);
      for (AnsWrap reader : {AnsWrap::guess, AnsWrap::at_once, AnsWrap::next_character, AnsWrap::runs_on}) {
        if (profile == mox::AnsProfile::compact && reader != AnsWrap::guess) continue;
        mox::Design again;
        FUZZ_CHECK(mox::ReadAns(written, false, &again, &error, reader));
        FUZZ_CHECK(fuzz::SameCells(expected, again));
        FUZZ_CHECK(again.info.ice == design.info.ice);
      }
    }
    const std::string utf8 = mox::WriteUtf8Ans(design);
    FUZZ_CHECK(utf8.find('\x1a') == std::string::npos);
  }
  return 0;
}
