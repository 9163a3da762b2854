#include "web/input.h"

#include "keys/key_table.h"

namespace pc::web {

namespace {

// KeyboardEvent.code (or, on the keypad, .key) to the key table's name,
// for the keys whose code is not "KeyX", "DigitN" or "Fn".
struct CodeName {
  std::string_view code;
  const char* name;
};
constexpr CodeName kNames[] = {
    {"Minus", "-"},       {"Equal", "="},          {"BracketLeft", "["},   {"BracketRight", "]"},
    {"Semicolon", ";"},   {"Quote", "'"},          {"Backquote", "`"},     {"Backslash", "\\"},
    {"Comma", ","},       {"Period", "."},         {"Slash", "/"},         {"Space", "Space"},
    {"Enter", "Enter"},   {"NumpadEnter", "Enter"}, {"Escape", "Esc"},     {"Backspace", "Backspace"},
    {"Tab", "Tab"},       {"ArrowUp", "Up"},       {"ArrowDown", "Down"},  {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"}, {"Home", "Home"},     {"End", "End"},         {"PageUp", "PgUp"},
    {"PageDown", "PgDn"}, {"Insert", "Ins"},       {"Delete", "Del"},
    {"Clear", "Keypad5"},  // the keypad's 5 without Num Lock
};

const keys::KeyCodes* KeyOfCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return keys::KeyOf(static_cast<char>(code[3] - 'A' + 'a'));
  if (code.size() == 6 && code.substr(0, 5) == "Digit") return keys::KeyOf(code[5]);
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9')
    return keys::Named(code);
  for (const CodeName& n : kNames)
    if (n.code == code) return keys::Named(n.name);
  return nullptr;
}

keys::Modifier Column(int modifiers) {
  if (modifiers & kAlt) return keys::Modifier::alt;
  if (modifiers & kCtrl) return keys::Modifier::ctrl;
  if (modifiers & kShift) return keys::Modifier::shift;
  return keys::Modifier::none;
}

}  // namespace

std::optional<Input> Translate(std::string_view code, std::string_view key, int modifiers) {
  bool ctrl = (modifiers & kCtrl) != 0, alt = (modifiers & kAlt) != 0;
  if (ctrl && code == "Pause") return Input::Of(Input::Kind::ctrl_break);
  if (ctrl && !alt && code == "F9") return Input::Of(Input::Kind::power_off);  // the machine's own key

  const keys::KeyCodes* k = nullptr;
  if (code.substr(0, 6) == "Numpad" && code != "NumpadEnter") {
    // Num Lock on: the character the key types, whatever is held.
    if (key.size() == 1) {
      Word typed = keys::Printable(key[0]);
      return typed ? std::optional<Input>(Input::Key(typed)) : std::nullopt;
    }
    k = KeyOfCode(key);  // off: the key names itself ("ArrowUp", "Home", ...)
  } else {
    k = KeyOfCode(code);
  }
  if (!k) return std::nullopt;
  Word bios = k->With(Column(modifiers));
  if (bios == 0) return std::nullopt;  // the BIOS gives nothing for that combination
  if (bios == keys::kCtrlC) return Input{Input::Kind::ctrl_c, bios};
  return Input::Key(bios);
}

}  // namespace pc::web
