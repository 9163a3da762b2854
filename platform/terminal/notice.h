// What the terminal shows instead of the screen while it is too small.
#pragma once

#include <string>

namespace pc::term {

// What to do, in lines that fit and centred in a terminal of `rows` by
// `columns`, as a complete redraw (clears first). Without `utf8`, ASCII
// only.
std::string SmallTerminalNotice(int rows, int columns, bool utf8);

}  // namespace pc::term
