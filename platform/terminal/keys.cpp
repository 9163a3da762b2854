#include "terminal/keys.h"

#include <string>

#include "shared/cp437.h"
#include "shared/key_table.h"

namespace pc::term {

InputEvent InputEvent::Character(char32_t c) {
  InputEvent e;
  e.kind = Kind::character;
  e.character = c;
  return e;
}

InputEvent InputEvent::Key(std::string name) {
  InputEvent e;
  e.kind = Kind::key;
  e.name = std::move(name);
  return e;
}

InputEvent InputEvent::Mouse(Word condition, Word x, Word y) {
  InputEvent e;
  e.kind = Kind::mouse;
  e.condition = condition;
  e.x = x;
  e.y = y;
  return e;
}

namespace {

constexpr char32_t kEscape = 0x1B;

using keys::Modifier;

struct NamedKey {
  const char* ncurses;  // ncurses' own names, and terminfo's extended ones
  const char* key;
  Modifier modifier;
};

// xterm-style terminals give the extended names for Shift (2), Alt (3) and
// Ctrl (5).
constexpr NamedKey kNamedKeys[] = {
    {"KEY_UP", "Up", Modifier::none},          {"KEY_DOWN", "Down", Modifier::none},
    {"KEY_LEFT", "Left", Modifier::none},      {"KEY_RIGHT", "Right", Modifier::none},
    {"KEY_HOME", "Home", Modifier::none},      {"KEY_END", "End", Modifier::none},
    {"KEY_PPAGE", "PgUp", Modifier::none},     {"KEY_NPAGE", "PgDn", Modifier::none},
    {"KEY_IC", "Ins", Modifier::none},         {"KEY_DC", "Del", Modifier::none},
    {"KEY_BACKSPACE", "Backspace", Modifier::none},
    {"KEY_ENTER", "Enter", Modifier::none},    {"KEY_BTAB", "Tab", Modifier::shift},
    {"KEY_FIND", "Home", Modifier::none},      {"KEY_SELECT", "End", Modifier::none},
    {"KEY_A1", "Home", Modifier::none},        {"KEY_A3", "PgUp", Modifier::none},
    {"KEY_C1", "End", Modifier::none},         {"KEY_C3", "PgDn", Modifier::none},
    {"KEY_B2", "Keypad5", Modifier::none},     {"KEY_SR", "Up", Modifier::shift},
    {"KEY_SF", "Down", Modifier::shift},       {"KEY_SLEFT", "Left", Modifier::shift},
    {"KEY_SRIGHT", "Right", Modifier::shift},  {"KEY_SHOME", "Home", Modifier::shift},
    {"KEY_SEND", "End", Modifier::shift},      {"KEY_SPREVIOUS", "PgUp", Modifier::shift},
    {"KEY_SNEXT", "PgDn", Modifier::shift},    {"KEY_SIC", "Ins", Modifier::shift},
    {"KEY_SDC", "Del", Modifier::shift},       {"kUP", "Up", Modifier::none},
    {"kDN", "Down", Modifier::none},           {"kUP5", "Up", Modifier::ctrl},
    {"kDN5", "Down", Modifier::ctrl},          {"kLFT5", "Left", Modifier::ctrl},
    {"kRIT5", "Right", Modifier::ctrl},        {"kHOM5", "Home", Modifier::ctrl},
    {"kEND5", "End", Modifier::ctrl},          {"kPRV5", "PgUp", Modifier::ctrl},
    {"kNXT5", "PgDn", Modifier::ctrl},         {"kIC5", "Ins", Modifier::ctrl},
    {"kDC5", "Del", Modifier::ctrl},           {"kUP3", "Up", Modifier::alt},
    {"kDN3", "Down", Modifier::alt},           {"kLFT3", "Left", Modifier::alt},
    {"kRIT3", "Right", Modifier::alt},         {"kHOM3", "Home", Modifier::alt},
    {"kEND3", "End", Modifier::alt},           {"kPRV3", "PgUp", Modifier::alt},
    {"kNXT3", "PgDn", Modifier::alt},          {"kIC3", "Ins", Modifier::alt},
    {"kDC3", "Del", Modifier::alt},            {"kUP2", "Up", Modifier::shift},
    {"kDN2", "Down", Modifier::shift},         {"kLFT2", "Left", Modifier::shift},
    {"kRIT2", "Right", Modifier::shift},       {"kHOM2", "Home", Modifier::shift},
    {"kEND2", "End", Modifier::shift},         {"kPRV2", "PgUp", Modifier::shift},
    {"kNXT2", "PgDn", Modifier::shift},        {"kIC2", "Ins", Modifier::shift},
    {"kDC2", "Del", Modifier::shift},
};

Word Code(const char* key, Modifier m) { return keys::Named(key)->With(m); }

// The ncurses number of "KEY_F(n)"; 0 for any other name.
int FunctionNumber(const std::string& name) {
  if (name.size() < 8 || name.compare(0, 6, "KEY_F(") != 0 || name.back() != ')') return 0;
  int n = 0;
  for (std::size_t i = 6; i + 1 < name.size(); ++i) {
    char c = name[i];
    if (c < '0' || c > '9' || n > 100) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The character with Alt, as the key that types it unshifted (or a letter
// in either case) gives it; 0 where it gives none.
Word AltCharacter(char32_t c) {
  switch (c) {
    case '\r':
      return Code("Enter", Modifier::alt);
    case '\t':
      return Code("Tab", Modifier::alt);
    case 0x7F:
    case 0x08:
      return Code("Backspace", Modifier::alt);
    default:
      break;
  }
  if (c >= 0x80) return 0;
  const keys::KeyCodes* key = keys::KeyOf(static_cast<char>(c));
  return key ? key->alt : 0;
}

// A control character: the character key whose Ctrl code it is.
Word ControlCharacter(char32_t c) {
  for (const keys::KeyCodes* k = keys::begin(); k != keys::end(); ++k)
    if (k->Character() && k->ctrl != 0 && (k->ctrl & 0xFF) == c) return k->ctrl;
  return 0;
}

// A character on its own: what the PC's keyboard gives for it.
KeyAction CharacterAction(char32_t c) {
  KeyAction a;
  switch (c) {
    case 0x03:
      a.kind = KeyAction::Kind::ctrl_c;
      a.code = keys::kCtrlC;
      return a;
    case 0x09:
      a.code = keys::kTab;
      return a;
    case 0x0D:
      a.code = keys::kEnter;
      return a;
    case kEscape:
      a.code = keys::kEsc;
      return a;
    case 0x1C:
      a.kind = KeyAction::Kind::ctrl_break;  // Ctrl-\ stands for Ctrl-Break
      return a;
    case 0x7F:
      a.code = keys::kBackspace;
      return a;
    default:
      break;
  }
  if (c < 0x20) {
    a.code = ControlCharacter(c);
  } else if (c < 0x7F) {
    a.code = keys::Printable(static_cast<char>(c));
  } else {
    // Typed as a character alone, as Alt and the keypad digits type it.
    for (int code = 0x80; code < 0x100; ++code)
      if (kCp437[code] == c) a.code = static_cast<Word>(code);
  }
  return a;
}

}  // namespace

Word FunctionKeyCode(const std::string& name) {
  if (int n = FunctionNumber(name)) {
    // ncurses counts on past F12: Shift, Ctrl, Ctrl-Shift (as Ctrl), Alt.
    static constexpr Modifier kBlocks[] = {Modifier::none, Modifier::shift, Modifier::ctrl, Modifier::ctrl,
                                           Modifier::alt};
    if (n > 60) return 0;
    std::string key = "F" + std::to_string((n - 1) % 12 + 1);
    return Code(key.c_str(), kBlocks[(n - 1) / 12]);
  }
  for (const NamedKey& k : kNamedKeys)
    if (name == k.ncurses) return Code(k.key, k.modifier);
  return 0;
}

std::vector<KeyAction> DecodeInput(const std::vector<InputEvent>& events) {
  std::vector<KeyAction> actions;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const InputEvent& e = events[i];
    switch (e.kind) {
      case InputEvent::Kind::mouse: {
        KeyAction a;
        a.kind = KeyAction::Kind::mouse;
        a.condition = e.condition;
        a.x = e.x;
        a.y = e.y;
        actions.push_back(a);
        break;
      }
      case InputEvent::Kind::key: {
        if (e.name == "KEY_F(33)") {  // Ctrl-F9: the machine's own key
          KeyAction a;
          a.kind = KeyAction::Kind::power_off;
          actions.push_back(a);
          break;
        }
        if (Word code = FunctionKeyCode(e.name)) {
          KeyAction a;
          a.code = code;
          actions.push_back(a);
        }
        break;
      }
      case InputEvent::Kind::character: {
        if (e.character == kEscape && i + 1 < events.size() &&
            events[i + 1].kind == InputEvent::Kind::character) {
          if (Word code = AltCharacter(events[i + 1].character)) {
            KeyAction a;
            a.code = code;
            actions.push_back(a);
            ++i;
            break;
          }
        }
        KeyAction a = CharacterAction(e.character);
        if (a.code != 0 || a.kind != KeyAction::Kind::key) actions.push_back(a);
        break;
      }
    }
  }
  return actions;
}

bool CtrlCPresses::Press(std::uint64_t now) {
  if (count_ == 2 && now - earlier_[0] <= kWithin) {
    count_ = 0;
    return true;
  }
  if (count_ == 2) {
    earlier_[0] = earlier_[1];
    count_ = 1;
  }
  earlier_[count_++] = now;
  return false;
}

void MousePixels(int x, int y, int left, int top, Word* px, Word* py) {
  int column = x - left, row = y - top;
  column = column < 0 ? 0 : column >= 80 ? 79 : column;
  row = row < 0 ? 0 : row >= 25 ? 24 : row;
  *px = static_cast<Word>(column * 8);
  *py = static_cast<Word>(row * 8);
}

}  // namespace pc::term
