// Reads a run's trace (JSON Lines: start, frame, out, key, end) back into
// screens, port writes and keys, so tests can look at what a program showed,
// played and was told.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/subprocess.h"

namespace tazu::testing {

// One screen: the 4,000 bytes of the shown page (character, attribute, ...).
struct TraceFrame {
  std::uint64_t t = 0;  // µs since power-on
  int mode = 0;
  std::uint16_t cursor = 0;  // start line high, end line low
  int row = 0, column = 0;   // the cursor's place ("pos"; row 0 column 0 without it)
  bool blink = true;         // false: bit 7 brightens backgrounds ("blink":false)
  std::string cells;

  std::uint8_t Char(int row, int column) const;
  std::uint8_t Attr(int row, int column) const;
  std::uint16_t Cell(int row, int column) const;
  // The characters of a row, columns from-to, as code page 437 bytes.
  std::string Text(int row, int from = 0, int to = 79) const;
  // True when the text's bytes stand at (row, column) onwards.
  bool Shows(int row, int column, const std::string& text) const;
  // True when every Cell of the Rectangle has this attribute.
  bool AttrsAre(std::uint8_t attribute, int top, int left, int bottom, int right) const;
  // The whole screen as UTF-8, one line a row, for failure messages.
  std::string Picture() const;
};

struct TraceOut {
  std::uint64_t t = 0;
  std::uint8_t port = 0, value = 0;
};

struct TraceKey {
  std::uint64_t t = 0;
  std::uint16_t code = 0;
};

// The speaker sounding: port 61h with bits 0 and 1 set, from on to off
// (0 while it still sounds at the end), with the last divisor written to
// port 42h before it stopped.
struct TraceTone {
  std::uint64_t on = 0, off = 0;
  std::uint16_t divisor = 0;
};

struct Trace {
  // start
  std::string adapter, clock;
  int mode = 0;
  std::vector<std::string> args;
  // in the order written
  std::vector<TraceFrame> frames;
  std::vector<TraceOut> outs;
  std::vector<TraceKey> keys;
  // end
  bool ended = false;
  std::uint64_t end_t = 0;
  int status = -1;

  // The first frame from index `from` on that pred accepts; -1 for none.
  int Find(const std::function<bool(const TraceFrame&)>& pred, int from = 0) const;
  // The index of the frame shown at time t (the last written at or before it).
  int ShownAt(std::uint64_t t) const;
  std::vector<TraceTone> Tones() const;
};

// A wait of n hundredths on the DOS clock, which ticks in hundredths, lasts
// from n - 1 to n of them; `waits` waits in a row may lose one each. The
// slack covers the work around the wait.
::testing::AssertionResult LastsHundredths(std::uint64_t us, unsigned hundredths, unsigned waits = 1,
                                           std::uint64_t slack_us = 15000);

// False with a message naming the line for anything but a well-formed trace.
bool ParseTrace(const std::string& text, Trace* trace, std::string* error);

struct TracedRun {
  Result result;     // status, standard output and error
  std::string text;  // the trace file as written
  Trace trace;
  std::string error;  // why the trace could not be read, if it could not
};

// Runs `program --headless --trace FILE args...` once and reads its trace.
TracedRun RunTracedOnce(const std::string& program, const std::vector<std::string>& args);
// The same, run once per distinct argument list in this test process and
// shared by every caller after.
const TracedRun& RunTraced(const std::string& program, const std::vector<std::string>& args);

}  // namespace tazu::testing
