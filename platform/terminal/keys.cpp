#include "terminal/keys.h"

#include <cstring>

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

struct NamedKey {
  const char* name;
  Word code;
};

// ncurses' own names, and the extended ones (terminfo kUP5 and the like)
// that xterm-style terminals give for Ctrl (5), Alt (3) and Shift (2).
constexpr NamedKey kNamedKeys[] = {
    {"KEY_UP", keys::kUp},
    {"KEY_DOWN", keys::kDown},
    {"KEY_LEFT", keys::kLeft},
    {"KEY_RIGHT", keys::kRight},
    {"KEY_HOME", keys::kHome},
    {"KEY_END", keys::kEnd},
    {"KEY_PPAGE", keys::kPgUp},
    {"KEY_NPAGE", keys::kPgDn},
    {"KEY_IC", keys::kIns},
    {"KEY_DC", keys::kDel},
    {"KEY_BACKSPACE", keys::kBackspace},
    {"KEY_ENTER", keys::kEnter},
    {"KEY_BTAB", 0x0F00},
    {"KEY_FIND", keys::kHome},
    {"KEY_SELECT", keys::kEnd},
    {"KEY_A1", keys::kHome},
    {"KEY_A3", keys::kPgUp},
    {"KEY_C1", keys::kEnd},
    {"KEY_C3", keys::kPgDn},
    {"KEY_B2", 0x4C00},
    {"KEY_SR", keys::kUp},
    {"KEY_SF", keys::kDown},
    {"KEY_SLEFT", keys::kLeft},
    {"KEY_SRIGHT", keys::kRight},
    {"KEY_SHOME", keys::kHome},
    {"KEY_SEND", keys::kEnd},
    {"KEY_SPREVIOUS", keys::kPgUp},
    {"KEY_SNEXT", keys::kPgDn},
    {"KEY_SIC", keys::kIns},
    {"KEY_SDC", keys::kDel},
    {"kUP5", 0x8D00},
    {"kDN5", 0x9100},
    {"kLFT5", 0x7300},
    {"kRIT5", 0x7400},
    {"kHOM5", 0x7700},
    {"kEND5", 0x7500},
    {"kPRV5", 0x8400},
    {"kNXT5", 0x7600},
    {"kIC5", 0x9200},
    {"kDC5", 0x9300},
    {"kUP3", 0x9800},
    {"kDN3", 0xA000},
    {"kLFT3", 0x9B00},
    {"kRIT3", 0x9D00},
    {"kHOM3", 0x9700},
    {"kEND3", 0x9F00},
    {"kPRV3", 0x9900},
    {"kNXT3", 0xA100},
    {"kIC3", 0xA200},
    {"kDC3", 0xA300},
    {"kUP", keys::kUp},
    {"kDN", keys::kDown},
    {"kUP2", keys::kUp},
    {"kDN2", keys::kDown},
    {"kLFT2", keys::kLeft},
    {"kRIT2", keys::kRight},
    {"kHOM2", keys::kHome},
    {"kEND2", keys::kEnd},
    {"kPRV2", keys::kPgUp},
    {"kNXT2", keys::kPgDn},
    {"kIC2", keys::kIns},
    {"kDC2", keys::kDel},
};

// F1-F12 with Shift, Ctrl and Alt: the BIOS's codes, in that order.
Word ModifiedFunction(int n, int modifier) {
  static constexpr Word kFirst[3] = {0x5400, 0x5E00, 0x6800};  // F1-F10
  static constexpr Word kEleventh[3] = {0x8700, 0x8900, 0x8B00};
  if (n <= 10) return static_cast<Word>(kFirst[modifier] + ((n - 1) << 8));
  return static_cast<Word>(kEleventh[modifier] + ((n - 11) << 8));
}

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

// The character with Alt, as an enhanced keyboard's BIOS gives it; 0 where
// it gives none.
Word AltCharacter(char32_t c) {
  if (c < 0x80) {
    if (Word code = keys::Alt(static_cast<char>(c))) return code;
  }
  switch (c) {
    case '-':
      return 0x8200;
    case '=':
      return 0x8300;
    case '\r':
      return 0x1C00;
    case '\t':
      return 0xA500;
    case 0x7F:
    case 0x08:
      return 0x0E00;
    default:
      break;
  }
  if (c < 0x80 && std::strchr("[];'`\\,./", static_cast<int>(c)) && c != 0)
    return static_cast<Word>(keys::Printable(static_cast<char>(c)) & 0xFF00);
  return 0;
}

// A character on its own: what the PC's keyboard gives for it.
KeyAction CharacterAction(char32_t c) {
  KeyAction a;
  switch (c) {
    case 0x00:
      a.code = 0x0300;  // Ctrl-@ (Ctrl-2)
      return a;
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
    case 0x1D:
      a.code = 0x1B1D;
      return a;
    case 0x1E:
      a.code = 0x071E;
      return a;
    case 0x1F:
      a.code = 0x0C1F;
      return a;
    case 0x7F:
      a.code = keys::kBackspace;
      return a;
    default:
      break;
  }
  if (c >= 0x01 && c <= 0x1A) {
    a.code = keys::Ctrl(static_cast<char>('A' + c - 1));
  } else if (c >= 0x20 && c < 0x7F) {
    a.code = keys::Printable(static_cast<char>(c));
  } else if (c >= 0x80) {
    // Typed as a character alone, as Alt and the keypad digits type it.
    for (int code = 0x80; code < 0x100; ++code)
      if (kCp437[code] == c) a.code = static_cast<Word>(code);
  }
  return a;
}

}  // namespace

Word FunctionKeyCode(const std::string& name) {
  if (int n = FunctionNumber(name)) {
    if (n <= 12) return keys::Function(n);
    if (n <= 24) return ModifiedFunction(n - 12, 0);
    if (n <= 36) return ModifiedFunction(n - 24, 1);
    if (n <= 48) return ModifiedFunction(n - 36, 1);  // Ctrl-Shift: as Ctrl
    if (n <= 60) return ModifiedFunction(n - 48, 2);
    return 0;
  }
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return k.code;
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

void MousePixels(int x, int y, int left, int top, Word* px, Word* py) {
  int column = x - left, row = y - top;
  column = column < 0 ? 0 : column >= 80 ? 79 : column;
  row = row < 0 ? 0 : row >= 25 ? 24 : row;
  *px = static_cast<Word>(column * 8);
  *py = static_cast<Word>(row * 8);
}

}  // namespace pc::term
