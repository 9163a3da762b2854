// .bin: the cells as video memory holds them, character then attribute,
// row after row, usually with a SAUCE record after them.
#pragma once

#include <string>
#include <string_view>

#include "canvas.h"

namespace mox {

// The width is SAUCE's (FileType is half of it), else `width` when it is
// not 0, else 80 where the cells make whole rows of 80, else 160 as the
// other readers assume. Narrower designs take the left columns; wider ones
// and those taller than 1,000 rows are refused. False with a one-line error.
bool ReadBin(std::string_view file, int width, Design* design, std::string* error);

// The cells, 1Ah, the comments, then SAUCE (BinaryText, 80 columns).
std::string WriteBin(const Design& design);

}  // namespace mox
