// Fields: a form of labelled fields, edited at the cursor.
#include <cstring>
#include <string>

#include "controls.h"
#include "entry.h"
#include "pc.h"
#include "tazu.h"
#include "writer.h"

namespace tazu {

namespace {

constexpr unsigned kHelpRow = 24;

// The argument is unsigned, so codes from 80h up compare as 128 and more, not as negative chars.
bool Letter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0x9A) ||
         (c >= 0xA0 && c <= 0xA5) || c == 0xE1 || c == ' ' || c == '\'' || c == '-' || c == '.';
}

// Any Kind other than FieldLetter and FieldNumber falls to the default, which refuses control
// codes and FFh.
bool Takes(unsigned kind, unsigned char c) {
  switch (kind) {
    case FieldLetter:
      return Letter(c);
    case FieldNumber:
      return c >= '0' && c <= '9';
    default:
      return c >= 0x20 && c <= 0xFE;
  }
}

// The count stops at Length, so a missing NUL cannot take the scan further; a null Buffer counts
// as empty text, which keeps the cursor at 0 and the deleting keys away from the pointer.
std::size_t TextLength(const InputFields& f) { return f.Buffer ? strnlen(f.Buffer, f.Length) : 0; }

// Characters as they are: a row break would end the row, and the program
// put it there, so it is shown.
void Show(unsigned attribute, unsigned row, unsigned column, const std::string& text) {
  // Each break is first written as a blank, which keeps the text on one row, and WriteChar then
  // puts the 0Ah glyph in its place: for A, a break and B from column 10, the glyph lands in
  // column 11.
  std::string shown = text;
  for (char& c : shown)
    if (c == '\n') c = ' ';
  WriteScreen(attribute, row, column, shown.c_str());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') WriteChar(attribute, row, column + static_cast<unsigned>(i), 1, '\n');
}

// The bar of a field with its text, blanks after it.
void DrawField(const InputFields& f, unsigned attribute) {
  // The bar keeps its Length whatever the text: with Length 10 and the text ABC, seven blanks
  // follow, which wipes the Cells a deletion has freed.
  std::string bar(f.Length, ' ');
  if (f.Buffer) bar.replace(0, TextLength(f), f.Buffer, TextLength(f));
  Show(attribute, f.Row, f.Col, bar);
}

// A help line on its row from column 1, up to the row's end.
void DrawHelp(const char* help, unsigned attribute) {
  // The whole row is blanked first, so a shorter help line leaves nothing of a longer one; 79
  // characters from column 1 end at column 79.
  WriteChar(attribute, kHelpRow, 0, 80, ' ');
  Show(attribute, kHelpRow, 1, std::string(help, strnlen(help, 79)));
}

// Insert mode's underline, overwrite mode's block, as the adapter's cell is tall.
void CursorFor(bool insert) {
  bool mono = VideoSegment() == 0xB000;
  if (insert)
    pc::BiosSetCursorShape(mono ? 0x0B : 0x06, mono ? 0x0C : 0x07);
  else
    pc::BiosSetCursorShape(0x00, mono ? 0x0D : 0x07);
}

}  // namespace

// The lambdas share at, cursor, insert and helping by reference: press gives one key its meaning,
// go and enter change the field, and the loop runs until press sets result.
unsigned Fields(unsigned color, unsigned fieldColor, unsigned count, const InputFields* fields,
                unsigned exitKey, unsigned first) {
  return detail::Entry([&]() -> unsigned {
    unsigned n = static_cast<pc::Word>(count);
    if (n == 0) return 0;
    if (fields == nullptr) detail::NoArray("Fields", n, "fields");
    // Both words are read from the BIOS data area before anything here moves or reshapes the
    // cursor; the high byte holds the start line or the row.
    const pc::Word shape = pc::PeekWord(0x40, 0x60), place = pc::PeekWord(0x40, 0x50);
    for (unsigned i = 0; i < n; ++i) {
      const InputFields& f = fields[i];
      // Cut to Length where the program left no NUL: Buffer[Length] is its own.
      if (f.Buffer && std::memchr(f.Buffer, 0, f.Length + 1u) == nullptr) f.Buffer[f.Length] = 0;
      if (f.Label) WriteScreen(color, f.LabelRow, f.LabelCol, f.Label);
      DrawField(f, fieldColor);
    }

    detail::SavedCells help_row;  // row 24 as it was under the help lines
    bool helping = false;         // a help line is on it
    unsigned at = static_cast<pc::Word>(first) < n ? static_cast<pc::Word>(first) : 0;
    std::size_t cursor = TextLength(fields[at]);
    bool insert = true;
    auto enter = [&](unsigned field, std::size_t place_at) {
      at = field;
      const InputFields& f = fields[at];
      cursor = place_at < TextLength(f) ? place_at : TextLength(f);
      if (f.Help) {
        // Saved only when no help line is up: saving again would take the previous field's help
        // for the row's own content.
        if (!helping) help_row.Save(kHelpRow, 0, 80);
        DrawHelp(f.Help, color);
      } else if (helping) {
        help_row.Restore();
      }
      helping = f.Help != nullptr;
    };
    auto show_cursor = [&] { SetCursor(fields[at].Row, fields[at].Col + static_cast<unsigned>(cursor)); };
    // Leaves the field when its Check accepts the text; beeps otherwise.
    detail::Refusal refusal;
    auto accepted = [&] {
      const InputFields& f = fields[at];
      if (!f.Check || detail::CallProgram([&] { return f.Check(f.Buffer ? f.Buffer : ""); })) return true;
      refusal.Sound();
      return false;
    };
    // Staying in the same field asks no Check, and a refusal leaves field and cursor as they were.
    // The default place is the largest size, which enter cuts to the end of the text.
    auto go = [&](unsigned field, std::size_t place_at = ~std::size_t{0}) {
      if (field != at && !accepted()) return;
      enter(field, place_at);
    };

    // One key: its meaning in the field being edited.
    unsigned result = 0;
    auto press = [&](unsigned key) {
      const InputFields& f = fields[at];
      std::size_t length = TextLength(f);
      if (key == static_cast<pc::Word>(exitKey)) {
        if (accepted()) result = key;
        return;
      }
      switch (key) {
        case KeyEsc:
          result = key;
          return;
        case KeyTab:
        case KeyEnter:
        case KeyDown:
          return go((at + 1) % n);
        case KeyShiftTab:
        case KeyUp:
          // Adding n first keeps the unsigned value from going below zero: from field 0 of 3, (0 +
          // 3 - 1) % 3 gives 2.
          return go((at + n - 1) % n);
        case KeyPgUp:
          return go(0);
        case KeyPgDn:
          return go(n - 1);
        case KeyLeft:
          if (cursor > 0) --cursor;
          return;
        case KeyRight:
          if (cursor < length) ++cursor;
          return;
        case KeyHome:
          cursor = 0;
          return;
        case KeyEnd:
          cursor = length;
          return;
        case KeyIns:
          insert = !insert;
          return CursorFor(insert);
        // Backspace steps left, then deletes as Del does: in ABC with the cursor at 2, it goes to
        // 1, C and the NUL move down, and AC is left.
        case KeyBackspace:
          if (cursor == 0) return;
          --cursor;
          [[fallthrough]];
        case KeyDel:
          if (cursor < length) {
            std::memmove(f.Buffer + cursor, f.Buffer + cursor + 1, length - cursor);  // the NUL too
            DrawField(f, fieldColor);
          }
          return;
      }
      auto character = static_cast<unsigned char>(key);
      // Inserting makes the text longer, so it needs length below Length; overwriting needs only a
      // cursor inside the bar. A full field of 5 with the cursor at 2 refuses an insertion but
      // takes an overwrite.
      bool fits = insert ? length < f.Length : cursor < f.Length;
      if (!f.Buffer || character == 0 || !Takes(f.Kind, character) || !fits) return refusal.Sound();
      if (insert)
        std::memmove(f.Buffer + cursor + 1, f.Buffer + cursor, length - cursor + 1);
      else if (cursor == length)
        f.Buffer[cursor + 1] = 0;
      f.Buffer[cursor++] = static_cast<char>(character);
      DrawField(f, fieldColor);
    };

    // The first field is entered directly, not through go, so its help appears and no Check is
    // called.
    enter(at, cursor);
    CursorFor(insert);
    show_cursor();
    detail::Pointer mouse;
    mouse.Begin();
    while (result == 0) {
      unsigned row, column;
      if (mouse.LeftClick(&row, &column)) {
        for (unsigned i = 0; i < n; ++i) {
          const InputFields& f = fields[i];
          // The Cell just after the bar counts too, since the cursor stands there when the field
          // is full.
          if (row == f.Row && column >= f.Col && column <= f.Col + f.Length) {
            go(i, column - f.Col);
            break;
          }
        }
      } else if (detail::KeyReadyOrInput(refusal)) {
        press(GetKey());
      } else {
        refusal.NoKeyWaiting();
        continue;
      }
      show_cursor();
    }
    if (helping) help_row.Restore();
    pc::BiosSetCursorShape(static_cast<pc::Byte>(shape >> 8), static_cast<pc::Byte>(shape));
    pc::BiosSetCursorPosition(static_cast<pc::Byte>(place >> 8), static_cast<pc::Byte>(place));
    return result;
  });
}

}  // namespace tazu
