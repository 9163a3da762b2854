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
  // ProgramRead is called where the screen moved on since the last read,
  // and otherwise once machine time reaches this (0, the default: at every
  // read; never for a recorder that keeps only screens). It is when the
  // recorder has something of its own to do: a frame it held back, samples
  // to flush. A prompt's skipped peeks stop short of it too.
  virtual std::uint64_t NextMoment(const Machine&) const { return 0; }
};

}  // namespace pc
