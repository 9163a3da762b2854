// Library internals shared by its sources and its tests.
#pragma once

namespace tazu::detail {

// Every piece of library state back to its value at program load.
void ResetState();

}  // namespace tazu::detail
