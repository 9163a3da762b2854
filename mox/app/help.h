// F1's help: every binding of the table (bindings.h) under its heading, and
// what the mouse does, laid out in two columns on as many pages as they
// take; no text reaches the screen's last column.
#pragma once

#include <vector>

#include "screen.h"

namespace mox::app {

// The pages as the help shows them, in MOX's window colours.
std::vector<Screen> HelpPages();

// The pages, PgDn and PgUp turning them, until any other key or a click.
void Help(Input& input, Display& display);

}  // namespace mox::app
