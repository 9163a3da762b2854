// What the screen shows at one moment, and a watch that takes a new
// snapshot only when the machine's screen may have changed. The terminal
// draws from it, the trace writes its frames from it, --print prints it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/memory.h"
#include "core/types.h"

namespace pc {

class Machine;

struct ScreenSnapshot {
  Byte mode = 0;
  Word cursor_shape = 0;  // start line high, end line low
  Byte cursor_row = 0, cursor_column = 0;
  bool blink = true;  // bit 7 blinks; false: it brightens the background
  std::array<Byte, kPageBytes> cells{};  // the shown page: character, attribute, ...

  void Take(const Machine& machine);
  bool Monochrome() const { return mode == 7; }
  // The same frame as a trace sees it: mode, cursor shape and place,
  // blink and cells.
  bool SameFrame(const ScreenSnapshot& other) const;
  bool SameCursor(const ScreenSnapshot& other) const;
  // The characters as UTF-8, one line a row, each without its trailing blanks.
  std::string Text() const;
};

class ScreenWatch {
 public:
  // A new snapshot when stores, a mode set, the cursor or blink moved on
  // since the last one; false (and the old one kept) otherwise.
  bool Update(const Machine& machine);
  const ScreenSnapshot& screen() const { return screen_; }

 private:
  std::uint64_t version_ = ~std::uint64_t{0};
  ScreenSnapshot screen_;
};

}  // namespace pc
