/*
 * Stacks exit routines; each leaves the table before its call, so one it adds runs next.
 */
#include "core/exit_table.h"

namespace pc {

int ExitTable::Add(Routine routine) {
  if (size_ == kCapacity) return -1;
  routines_[size_++] = routine;
  return 0;
}

void ExitTable::RunAll() {
  while (size_ > 0) routines_[--size_]();
}

}  // namespace pc
