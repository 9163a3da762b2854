// The headless key script: "SECONDS=KEY,..." typed at machine times.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc.h"

namespace pc {

struct ScriptEvent {
  enum class Kind { key, ctrl_break, ctrl_c, mouse };
  std::uint64_t t = 0;  // ns since power-on
  Kind kind = Kind::key;
  Word code = 0;                       // key
  Word condition = 0, x = 0, y = 0;    // mouse: INT 33h condition bits, pixels
};

// "SECONDS=KEY,..." (KEY as keys::ByName, or with mouse Move@COL:ROW,
// LeftDown@..., LeftUp@..., RightDown@..., RightUp@...). Sorted by time,
// ties in script order. False with a one-line error.
bool ParseKeyScript(std::string_view script, bool mouse,
                    std::vector<ScriptEvent>* events, std::string* error);

// The same from a text of lines (--keys @FILE): one entry a line, or
// several separated by commas; blank lines are skipped. Errors name
// `source` and the line.
bool ParseKeyScriptLines(std::string_view text, const std::string& source, bool mouse,
                         std::vector<ScriptEvent>* events, std::string* error);

// Decimal seconds ("3", "0.25") to nanoseconds; false for anything else.
bool ParseSeconds(std::string_view text, std::uint64_t* ns);

}  // namespace pc
