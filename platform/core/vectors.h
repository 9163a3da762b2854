// The interrupt vector table at 0000:0000 and the far addresses handed out
// for program routines that the machine calls at interrupt time.
#pragma once

#include <variant>
#include <vector>

#include "core/memory.h"

namespace pc {

class Vectors {
 public:
  explicit Vectors(Memory& memory) : memory_(memory) {}
  FarPtr Get(Byte number) const;
  void Set(Byte number, FarPtr address);

 private:
  Memory& memory_;
};

// Program routines by far address, in the program's code segment. The first
// byte of each routine is stored in memory at its address.
class Routines {
 public:
  static constexpr Word kCodeSegment = 0x1000;
  using Routine = std::variant<InterruptRoutine, MouseRoutine>;

  explicit Routines(Memory& memory) : memory_(memory) {}
  FarPtr Add(Routine routine, Byte first_byte);  // same routine, same address
  const Routine* Find(FarPtr address) const;     // null for no program routine

 private:
  struct Entry {
    Routine routine;
    FarPtr address;
  };
  Memory& memory_;
  std::vector<Entry> entries_;
};

}  // namespace pc
