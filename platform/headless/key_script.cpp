/*
 * Parses the key script into timed input events. Both entry points clear the list, let
 * AppendEntries add to it in script order, and sort by time only once everything has parsed. Each
 * entry is tried as a mouse event if it begins with a mouse name and an '@', and otherwise goes to
 * keys::ByName. The first error stops the parse; the helpers word it, and the entry points put the
 * option, and for a text the source and line, in front.
 */
#include "headless/key_script.h"

#include <algorithm>

#include "core/seconds.h"
#include "keys/key_table.h"

namespace pc {

namespace {

struct MouseName {
  const char* name;
  Word condition;
};
constexpr MouseName kMouseNames[] = {
    {"Move", 0x01}, {"LeftDown", 0x02}, {"LeftUp", 0x04}, {"RightDown", 0x08}, {"RightUp", 0x10},
};

// Reads NAME@COL:ROW, case-sensitive in the name, and sets the event's input only when every part
// is good. "LeftDown@10:5.5" gives condition 02h, column 10, row 5, lower half.
bool ParseMouse(std::string_view item, ScriptEvent* event) {
  std::size_t at = item.find('@');
  if (at == std::string_view::npos) return false;
  std::string_view name = item.substr(0, at), where = item.substr(at + 1);
  const MouseName* found = nullptr;
  for (const MouseName& m : kMouseNames)
    if (name == m.name) found = &m;
  std::size_t colon = where.find(':');
  if (!found || colon == std::string_view::npos) return false;
  auto number = [](std::string_view digits, int limit, int* out) {
    // Three digits at most, so the value cannot overflow before the limit is checked.
    if (digits.empty() || digits.size() > 3) return false;
    int value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value > limit) return false;
    *out = value;
    return true;
  };
  int column = 0, row = 0;
  std::string_view row_digits = where.substr(colon + 1);
  // More than two characters are required, so a bare ".5" is not taken as a row; it then fails as
  // a number.
  const bool lower = row_digits.size() > 2 && row_digits.substr(row_digits.size() - 2) == ".5";
  if (lower) row_digits.remove_suffix(2);
  if (!number(where.substr(0, colon), 79, &column) || !number(row_digits, 24, &row)) return false;
  event->input = Input::Mouse(found->condition, column, row, lower);
  return true;
}

// A piece of the script as an error quotes it: at most 40 characters,
// never cut inside one, then "…".
std::string Quoted(std::string_view text) {
  constexpr std::size_t kMost = 40;
  std::size_t end = 0, characters = 0;
  // Each pass takes one lead byte and the UTF-8 continuation bytes (10xxxxxx) after it, so forty
  // two-byte characters are quoted as 80 bytes.
  while (end < text.size() && characters < kMost) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  return "'" + std::string(text.substr(0, end)) + (end < text.size() ? "\u2026'" : "'");
}

// Whether an entry names a mouse event: a name of kMouseNames before its '@'.
bool MouseEntry(std::string_view item) {
  // With no '@' the whole item is compared, and a bare "Move" is left to the key lookup. The key
  // "@" has an empty name here and matches nothing.
  std::string_view name = item.substr(0, item.find('@'));
  for (const MouseName& m : kMouseNames)
    if (name == m.name) return item.find('@') != std::string_view::npos;
  return false;
}

// The entries of `script`, appended in script order; errors without the option's name.
bool AppendEntries(std::string_view script, bool mouse, std::vector<ScriptEvent>* events, std::string* error) {
  std::size_t i = 0;
  while (i < script.size()) {
    std::size_t eq = script.find('=', i);
    std::size_t comma = script.find(',', i);
    // A comma before the next '=' means this entry has no '=' of its own: in "a,1=b" the error
    // quotes only "a".
    if (eq == std::string_view::npos || (comma != std::string_view::npos && comma < eq)) {
      *error = Quoted(script.substr(i, comma == std::string_view::npos ? comma : comma - i)) + " is not SECONDS=KEY";
      return false;
    }
    ScriptEvent event;
    std::string_view seconds = script.substr(i, eq - i);
    if (!ParseSeconds(seconds, &event.t)) {
      *error = Quoted(seconds) + " is not a number of seconds";
      return false;
    }
    // The key runs to the next comma; a key that is itself a comma is one character.
    std::size_t start = eq + 1;
    // In "1=,,2=a" the first comma is the key and the second the separator. The '=' key works as
    // well, since the entry splits at its first '='.
    std::size_t end = start < script.size() && script[start] == ',' ? start + 1 : script.find(',', start);
    if (end == std::string_view::npos) end = script.size();
    std::string_view name = script.substr(start, end - start);
    if (MouseEntry(name)) {
      if (!ParseMouse(name, &event)) {
        *error = Quoted(name) + " is not a mouse event (e.g. LeftDown@10:5)";
        return false;
      }
      if (!mouse) {
        *error = "the mouse event " + Quoted(name) + " needs --mouse";
        return false;
      }
    } else if (!keys::ByName(name, &event.input)) {
      *error = "unknown key " + Quoted(name);
      return false;
    }
    events->push_back(event);
    if (end < script.size()) {
      // "1=a," fails for the comma with nothing after it, and "1=,x" because a comma key must be
      // followed by a separator or the end.
      if (script[end] != ',' || end + 1 == script.size()) {
        *error = "the script ends with a stray ','";
        return false;
      }
      ++end;
    }
    i = end;
  }
  return true;
}

// Sorted by time, ties in script order.
void SortByTime(std::vector<ScriptEvent>* events) {
  std::stable_sort(events->begin(), events->end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
}

}  // namespace

// On false the list may still hold the entries before the bad one, unsorted.
bool ParseKeyScript(std::string_view script, bool mouse, std::vector<ScriptEvent>* events,
                    std::string* error) {
  events->clear();
  if (!AppendEntries(script, mouse, events, error)) {
    *error = "--keys: " + *error;
    return false;
  }
  SortByTime(events);
  return true;
}

bool ParseKeyScriptLines(std::string_view text, const std::string& source, bool mouse,
                         std::vector<ScriptEvent>* events, std::string* error) {
  events->clear();
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without the npos case, end + 1 would wrap to 0 and the last line would be parsed forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // A CR LF text leaves a CR on each line; it has to go before the blank-line test and would
    // otherwise become part of the last key's name.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (!AppendEntries(line, mouse, events, error)) {
      *error = "--keys: " + source + " line " + std::to_string(number) + ": " + *error;
      return false;
    }
  }
  SortByTime(events);
  return true;
}

}  // namespace pc
