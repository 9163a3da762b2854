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
};

}  // namespace pc
