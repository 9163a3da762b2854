// A device that answers I/O ports: it says which are its own, and the
// machine routes IN and OUT to it.
#pragma once

#include <cstdint>

#include "core/types.h"

namespace pc {

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  // IN at machine time `now`: false when the port is not this device's.
  virtual bool In(Word port, std::uint64_t now, Byte* value) = 0;
  // OUT: false when the port is not this device's.
  virtual bool Out(Word port, Byte value) = 0;
};

}  // namespace pc
