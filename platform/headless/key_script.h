// The headless key script: "SECONDS=KEY,..." typed at machine times.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/input.h"

namespace pc {

struct ScriptEvent {
  std::uint64_t t = 0;  // ns since power-on
  Input input;          // a key, Ctrl-C, Ctrl-Break, or the mouse at a cell
};

// "SECONDS=KEY,..." (KEY as keys::ByName, or with mouse Move@COL:ROW,
// LeftDown@..., LeftUp@..., RightDown@..., RightUp@...; ROW.5 is the
// lower half of the row's cell). Sorted by time, ties in script order.
// False with a one-line error.
bool ParseKeyScript(std::string_view script, bool mouse,
                    std::vector<ScriptEvent>* events, std::string* error);

// The same from a text of lines (--keys @FILE): one entry a line, or
// several separated by commas; blank lines are skipped. Errors name
// `source` and the line.
bool ParseKeyScriptLines(std::string_view text, const std::string& source, bool mouse,
                         std::vector<ScriptEvent>* events, std::string* error);

}  // namespace pc
