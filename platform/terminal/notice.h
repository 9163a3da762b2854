// What the terminal shows instead of the screen while it is too small.
#pragma once

#include <string>

namespace pc::term {

// Short lines centred in a terminal of `rows` by `columns`, as a complete
// redraw (clears first).
std::string SmallTerminalNotice(int rows, int columns);

}  // namespace pc::term
