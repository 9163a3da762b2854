/*
 * Turns what ncurses read into PC input: BIOS key codes, mouse conditions, Ctrl-Break and the
 * request to power off. DecodeInput walks a batch of events in order and sends numbered keys
 * through fixed tables and the caller's extended list, characters through the control, ASCII and
 * code page lookups. A code of 0 means no such key throughout, and DecodeInput drops it. What must
 * outlast a batch stays with the caller, in its Pointer and CtrlCPresses.
 */
#include "terminal/keys.h"

// Both macros must be set before curses.h is read. The second keeps it from defining its functions
// as macros, whose plain names, such as erase and move, would also rewrite C++ members.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

#include <algorithm>
#include <string>

#include "screen/cp437.h"
#include "keys/key_table.h"

namespace pc::term {

// Sets only the field its kind uses and leaves the others at their defaults, so a reader must look
// at the kind first.
InputEvent InputEvent::Character(char32_t c) {
  InputEvent e;
  e.kind = Kind::character;
  e.character = c;
  return e;
}

InputEvent InputEvent::Key(int key) {
  InputEvent e;
  e.kind = Kind::key;
  e.key = key;
  return e;
}

InputEvent InputEvent::Mouse(Word buttons, int column, int row) {
  InputEvent e;
  e.kind = Kind::mouse;
  e.buttons = buttons;
  e.column = column;
  e.row = row;
  return e;
}

namespace {

constexpr char32_t kEscape = 0x1B;

using keys::Modifier;

struct NumberedKey {
  int number;  // ncurses' own
  const char* key;
  Modifier modifier;
};

// Several numbers may lead to one key: KEY_HOME, KEY_FIND and KEY_A1 all give Home.
constexpr NumberedKey kNumberedKeys[] = {
    {KEY_UP, "Up", Modifier::none},           {KEY_DOWN, "Down", Modifier::none},
    {KEY_LEFT, "Left", Modifier::none},       {KEY_RIGHT, "Right", Modifier::none},
    {KEY_HOME, "Home", Modifier::none},       {KEY_END, "End", Modifier::none},
    {KEY_PPAGE, "PgUp", Modifier::none},      {KEY_NPAGE, "PgDn", Modifier::none},
    {KEY_IC, "Ins", Modifier::none},          {KEY_DC, "Del", Modifier::none},
    {KEY_BACKSPACE, "Backspace", Modifier::none},
    {KEY_ENTER, "Enter", Modifier::none},     {KEY_BTAB, "Tab", Modifier::shift},
    {KEY_FIND, "Home", Modifier::none},       {KEY_SELECT, "End", Modifier::none},
    {KEY_A1, "Home", Modifier::none},         {KEY_A3, "PgUp", Modifier::none},
    {KEY_C1, "End", Modifier::none},          {KEY_C3, "PgDn", Modifier::none},
    {KEY_B2, "Keypad5", Modifier::none},      {KEY_SR, "Up", Modifier::shift},
    {KEY_SF, "Down", Modifier::shift},        {KEY_SLEFT, "Left", Modifier::shift},
    {KEY_SRIGHT, "Right", Modifier::shift},   {KEY_SHOME, "Home", Modifier::shift},
    {KEY_SEND, "End", Modifier::shift},       {KEY_SPREVIOUS, "PgUp", Modifier::shift},
    {KEY_SNEXT, "PgDn", Modifier::shift},     {KEY_SIC, "Ins", Modifier::shift},
    {KEY_SDC, "Del", Modifier::shift},
};

// xterm-style terminals name these with Shift (2), Alt (3) and Ctrl (5).
struct ExtendedName {
  const char* terminfo;
  const char* key;
  Modifier modifier;
};
constexpr ExtendedName kExtendedNames[] = {
    {"kUP", "Up", Modifier::none},       {"kDN", "Down", Modifier::none},    {"kUP5", "Up", Modifier::ctrl},
    {"kDN5", "Down", Modifier::ctrl},    {"kLFT5", "Left", Modifier::ctrl},  {"kRIT5", "Right", Modifier::ctrl},
    {"kHOM5", "Home", Modifier::ctrl},   {"kEND5", "End", Modifier::ctrl},   {"kPRV5", "PgUp", Modifier::ctrl},
    {"kNXT5", "PgDn", Modifier::ctrl},   {"kIC5", "Ins", Modifier::ctrl},    {"kDC5", "Del", Modifier::ctrl},
    {"kUP3", "Up", Modifier::alt},       {"kDN3", "Down", Modifier::alt},    {"kLFT3", "Left", Modifier::alt},
    {"kRIT3", "Right", Modifier::alt},   {"kHOM3", "Home", Modifier::alt},   {"kEND3", "End", Modifier::alt},
    {"kPRV3", "PgUp", Modifier::alt},    {"kNXT3", "PgDn", Modifier::alt},   {"kIC3", "Ins", Modifier::alt},
    {"kDC3", "Del", Modifier::alt},      {"kUP2", "Up", Modifier::shift},    {"kDN2", "Down", Modifier::shift},
    {"kLFT2", "Left", Modifier::shift},  {"kRIT2", "Right", Modifier::shift}, {"kHOM2", "Home", Modifier::shift},
    {"kEND2", "End", Modifier::shift},   {"kPRV2", "PgUp", Modifier::shift}, {"kNXT2", "PgDn", Modifier::shift},
    {"kIC2", "Ins", Modifier::shift},    {"kDC2", "Del", Modifier::shift},
};

// The result of Named is used unchecked, so each key name in these tables must be one the key
// table holds.
Word Code(const char* key, Modifier m) { return keys::Named(key)->With(m); }

// Ctrl-F9 is the machine's own key.
constexpr int kCtrlF9 = KEY_F(33);

// A key by ncurses' number: its BIOS code, 0 for none.
Word KeyCode(int number, const ExtendedKeys& extended) {
  // KEY_F0 itself stays out: n would be 0 and the name index -1. KEY_F(60) is the last that
  // kBlocks covers, as 59 / 12 is 4.
  if (number > KEY_F0 && number <= KEY_F(60)) {
    // ncurses counts on past F12: Shift, Ctrl, Ctrl-Shift (as Ctrl), Alt.
    static constexpr Modifier kBlocks[] = {Modifier::none, Modifier::shift, Modifier::ctrl, Modifier::ctrl,
                                           Modifier::alt};
    int n = number - KEY_F0;
    static const char* const kNames[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    // For n = 33, 32 % 12 = 8 picks F9 and 32 / 12 = 2 picks Ctrl; n = 13 gives Shift-F1.
    return Code(kNames[(n - 1) % 12], kBlocks[(n - 1) / 12]);
  }
  for (const NumberedKey& k : kNumberedKeys)
    if (number == k.number) return Code(k.key, k.modifier);
  for (const auto& [n, bios] : extended)
    if (number == n) return bios;
  return 0;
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
  // Tested before the cast to char, which would fold a wider character onto an unrelated one.
  if (c >= 0x80) return 0;
  const keys::KeyCodes* key = keys::KeyOf(static_cast<char>(c));
  return key ? key->alt : 0;
}

// A control character: the character key whose Ctrl code it is.
Word ControlCharacter(char32_t c) {
  // Compares the low byte, the character part of a BIOS code, but returns the whole code. Keys
  // without a Ctrl code are passed over, or a NUL would match the first of them and end the search
  // with 0.
  for (const keys::KeyCodes* k = keys::begin(); k != keys::end(); ++k)
    if (k->Character() && k->ctrl != 0 && (k->ctrl & 0xFF) == c) return k->ctrl;
  return 0;
}

// A character on its own: what the PC's keyboard gives for it; a key of
// code 0 for nothing.
Input CharacterInput(char32_t c) {
  // Tab and Enter share their bytes with Ctrl-I and Ctrl-M, so they are picked out before the
  // general control lookup. Ctrl-C gets a kind of its own, by which the front end counts the
  // presses.
  switch (c) {
    case 0x03:
      return {Input::Kind::ctrl_c, keys::kCtrlC};
    case 0x09:
      return Input::Key(keys::kTab);
    case 0x0D:
      return Input::Key(keys::kEnter);
    case kEscape:
      return Input::Key(keys::kEsc);
    case 0x1C:
      return Input::Of(Input::Kind::ctrl_break);  // Ctrl-\ stands for Ctrl-Break
    case 0x7F:
      return Input::Key(keys::kBackspace);
    default:
      break;
  }
  if (c < 0x20) return Input::Key(ControlCharacter(c));
  if (c < 0x7F) return Input::Key(keys::Printable(static_cast<char>(c)));
  // Typed as a character alone, as Alt and the keypad digits type it.
  for (int code = 0x80; code < 0x100; ++code)
    if (kCp437[code] == c) return Input::Key(static_cast<Word>(code));
  return Input::Key(0);
}

}  // namespace

// Gives the header's FindExtendedKeys template the table with its codes worked out, so that
// KeyCode later has only numbers to compare.
std::vector<NamedExtendedKey> ExtendedKeyNames() {
  std::vector<NamedExtendedKey> names;
  for (const ExtendedName& k : kExtendedNames) names.push_back({k.terminfo, Code(k.key, k.modifier)});
  return names;
}

std::vector<Input> DecodeInput(const std::vector<InputEvent>& events, const ExtendedKeys& extended,
                               Pointer* pointer) {
  std::vector<Input> decoded;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const InputEvent& e = events[i];
    switch (e.kind) {
      case InputEvent::Kind::mouse:
        // A condition of 0 means the report holds nothing to tell, and it is dropped.
        if (Word condition = pointer->Condition(e.buttons, e.column, e.row))
          decoded.push_back(Input::Mouse(condition, e.column, e.row));
        break;
      case InputEvent::Kind::key:
        // Must come before KeyCode, which would turn this number into an ordinary Ctrl-F9 for the
        // program.
        if (e.key == kCtrlF9) {
          decoded.push_back(Input::Of(Input::Kind::power_off));
        } else if (Word code = KeyCode(e.key, extended)) {
          decoded.push_back(Input::Key(code));
        }
        break;
      case InputEvent::Kind::character: {
        // Looks ahead only within this batch: an Esc that ends it is taken as Esc alone, even if
        // its character arrives in the next read.
        if (e.character == kEscape && i + 1 < events.size() && events[i + 1].kind == InputEvent::Kind::character) {
          if (Word code = AltCharacter(events[i + 1].character)) {
            decoded.push_back(Input::Key(code));
            // The character went into the Alt key, so it must not be decoded again. Where Alt
            // gives no code, Esc stands alone and the character has its own turn.
            ++i;
            break;
          }
        }
        Input in = CharacterInput(e.character);
        // Code 0 means nothing only for a plain key; other kinds, such as Ctrl-Break, count
        // whatever their code.
        if (in.code != 0 || in.kind != Input::Kind::key) decoded.push_back(in);
        break;
      }
    }
  }
  return decoded;
}

// Keeps the last two presses and measures from the older. Presses at 0, 1.5 and 2.5 s give false,
// as 2.5 is over two seconds; the pair is then 1.5 and 2.5, so one at 3 s gives true.
bool CtrlCPresses::Press(std::uint64_t now) {
  if (count_ == 2 && now - earlier_[0] <= kWithin) {
    count_ = 0;
    return true;
  }
  // Drops the older press to make room, which also keeps the index below within the two slots.
  if (count_ == 2) {
    earlier_[0] = earlier_[1];
    count_ = 1;
  }
  earlier_[count_++] = now;
  return false;
}

// Both bounds are inclusive and cells count from 0. With left = 10, x = 95 gives 85, held to
// column 79, and x = 5 gives -5, held to 0, so a click in the margin lands on the nearest edge.
void MouseCell(int x, int y, int left, int top, int* column, int* row) {
  *column = std::clamp(x - left, 0, 79);
  *row = std::clamp(y - top, 0, 24);
}

}  // namespace pc::term
