// The headless key script on any bytes, with and without the mouse.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz.h"
#include "core/seconds.h"
#include "headless/key_script.h"

namespace {

using pc::ScriptEvent;

bool Same(const ScriptEvent& a, const ScriptEvent& b) { return a.t == b.t && a.input == b.input; }

bool HasMouse(const std::vector<ScriptEvent>& events) {
  return std::any_of(events.begin(), events.end(),
                     [](const ScriptEvent& e) { return e.input.kind == pc::Input::Kind::mouse; });
}

// What a parse promises, whichever way it went.
void CheckParse(std::string_view script, bool mouse, bool ok, const std::vector<ScriptEvent>& events,
                const std::string& error) {
  if (!ok) {
    FUZZ_CHECK(fuzz::OneLine(error, script));
    return;
  }
  // Every event has its own "=".
  FUZZ_CHECK(events.size() <= static_cast<std::size_t>(std::count(script.begin(), script.end(), '=')));
  FUZZ_CHECK(std::is_sorted(events.begin(), events.end(),
                            [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; }));
  for (const ScriptEvent& e : events) {
    if (e.input.kind != pc::Input::Kind::mouse) continue;
    FUZZ_CHECK(mouse);
    // One of the five conditions, at a character cell of the 80x25 screen.
    const pc::Word condition = e.input.condition;
    FUZZ_CHECK(condition != 0 && condition <= 0x10 && (condition & (condition - 1)) == 0);
    FUZZ_CHECK(e.input.column <= 79 && e.input.row <= 24);
  }
}

// Decimal seconds: digits with at most one point, and a digit somewhere.
void CheckSeconds(std::string_view text) {
  std::uint64_t ns = 0;
  if (!pc::ParseSeconds(text, &ns)) return;
  FUZZ_CHECK(std::count(text.begin(), text.end(), '.') <= 1);
  FUZZ_CHECK(
      std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); }));
  FUZZ_CHECK(std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptEvent> plain, with_mouse;
  std::string plain_error, mouse_error;
  const bool plain_ok = pc::ParseKeyScript(script, false, &plain, &plain_error);
  const bool mouse_ok = pc::ParseKeyScript(script, true, &with_mouse, &mouse_error);
  CheckParse(script, false, plain_ok, plain, plain_error);
  CheckParse(script, true, mouse_ok, with_mouse, mouse_error);

  // --mouse only lets mouse events in: a script without them reads the same.
  FUZZ_CHECK(plain_ok == (mouse_ok && !HasMouse(with_mouse)));
  if (plain_ok)
    FUZZ_CHECK(std::equal(plain.begin(), plain.end(), with_mouse.begin(), with_mouse.end(), Same));

  CheckSeconds(script);
  return 0;
}
