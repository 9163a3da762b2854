// MOX's own TheDraw fonts (mox/fonts/), built into the editor so that it
// offers them on every front end, a page's included.
#pragma once

#include <string_view>
#include <vector>

namespace mox::app {

struct ShippedFont {
  const char* file;        // its name in mox/fonts/
  std::string_view bytes;  // the .tdf file
};
const std::vector<ShippedFont>& ShippedFonts();

}  // namespace mox::app
