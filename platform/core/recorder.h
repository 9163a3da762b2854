// What a recorder sees of a run: the program reading the clock or the
// keyboard, writes to the speaker's ports, keys typed.
#pragma once

#include "core/types.h"

namespace pc {

class Machine;

class Recorder {
 public:
  virtual ~Recorder() = default;
  virtual void ProgramRead(const Machine&) {}
  virtual void Out(const Machine&, Word /*port*/, Byte /*value*/) {}
  virtual void Key(const Machine&, Word /*code*/) {}
  // The next machine time at which it writes something on its own (a
  // frame it holds back); kForever for none. A program's waits are not
  // cut short over it.
  virtual std::uint64_t NextMoment(const Machine&) const { return ~std::uint64_t{0}; }
};

}  // namespace pc
