// What MOX's readers promise whatever the bytes, for their fuzz targets.
#pragma once

#include <string>
#include <string_view>

#include "formats/canvas.h"
#include "fuzz.h"

namespace fuzz {

// A design read: 1 to 1,000 rows of 80 cells.
inline void CheckDesign(const mox::Design& design) {
  FUZZ_CHECK(design.canvas.rows >= 1 && design.canvas.rows <= mox::kMostRows);
  FUZZ_CHECK(design.canvas.cells.size() == static_cast<std::size_t>(design.canvas.rows) * mox::kColumns);
  FUZZ_CHECK(design.font.empty() || design.font.size() == mox::kFontBytes);
  FUZZ_CHECK(design.palette.empty() || design.palette.size() == mox::kPaletteBytes);
}

// A read either gives a design or says why in one line of its own words.
inline bool Read(bool ok, const mox::Design& design, const std::string& error) {
  if (ok)
    CheckDesign(design);
  else
    FUZZ_CHECK(OneLine(error, ""));
  return ok;
}

inline bool SameCells(const mox::Design& a, const mox::Design& b) {
  return a.canvas.rows == b.canvas.rows && a.canvas.cells == b.canvas.cells;
}

}  // namespace fuzz
