// MOX's own windows: messages, questions, menus drawn with MouseMenu,
// dialogs of fields (dialog.cpp's own loop), the colour chart and the table of
// the 256 characters (the help is help.h's). Each draws over what is
// shown; the editor draws its screen again afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen.h"

namespace mox::app {

// The colours of MOX's windows, on a colour or a monochrome adapter.
struct Theme {
  std::uint8_t window, key, bar, field, error, title;
};
const Theme& Colours();
void UseMonochrome(bool monochrome);

// A window with a frame and, where it fits, a shadow, its title on its top
// edge; the cursor off.
void Window(std::uint8_t attribute, int top, int left, int bottom, int right, const std::string& title = {});

// Whether one of these windows was drawn over the screen since the last
// call: the editor then writes every cell again.
bool WindowsDrawn();

// Until a key (its code), or a click once its button is up again (0).
unsigned WaitForKeyOrClick(Input& input);

// A one-line message in a window until a key or a click; `error` shows it
// as one.
void Message(Input& input, const std::string& text, bool error = false);

// A question in a window answered by any key: its code, or 0 for a click.
unsigned AskKey(Input& input, const std::string& question);

// A question answered Y or N (y, n, Alt-Y and Alt-N count; a terminal may
// send Esc and y together as Alt-Y), or Esc when `escape` allows it; any
// other key is ignored. Returns 'y', 'n' or 0 for Esc.
char Ask(Input& input, const std::string& question, bool escape);
// Ask's answer to a question already shown: 'y', 'n', or 0 for Esc where
// `escape` (else Esc is not an answer).
char AnswerYesNo(Input& input, bool escape);

// A menu in a window with its top-left corner at (top, left): each option
// is chosen by its key letter, the arrows and Enter, or the mouse. The
// option's number from 1, 0 when the user gave up. `before` draws what the
// window shows beside the options (samples), once the window is open: the
// window keeps `beside` columns for it right of the bar, from column left +
// 3 + the widest option on.
struct Option {
  std::string text;
  char key;
};
int Choose(Input& input, const std::string& title, const std::vector<Option>& options, int top, int left,
           const std::function<void(int top, int left)>& before = {}, int beside = 0);

// A dialog of fields, each a label and a field of `length` characters of a
// kind (tazu's FieldAny, FieldLetter, FieldNumber); `value` holds what was
// typed. Enter goes to the next field and on the last one accepts, as F10
// does anywhere; Esc gives up (false); Tab, Shift-Tab and the Up and Down
// arrows go to the next and the previous field, or a click; the field's
// help shows under the fields and the keys on the hint line, row 24. An
// entry that completes takes Tab for that: `complete` gives what the value
// completes to.
struct Entry {
  std::string label;
  std::string value;
  int length = 20;
  unsigned kind = 0;
  std::string help;
  std::function<std::string(const std::string&)> complete = {};
};
// What a dialog may offer under its fields: items to pick, into its first
// field, with the arrows (Down from the last field) or the mouse, as in a
// menu; Enter or a click on the item under the bar accepts, and Del removes
// the item once the user says Y, when `remove` does (false with why).
struct Picks {
  std::vector<std::string> items;
  std::string help;  // shown while an item is picked
  std::function<bool(const std::string& item, std::string* error)> remove = {};
};
bool Dialog(Input& input, const std::string& title, std::vector<Entry>& entries, Picks* picks = nullptr);

// The attributes 00h-7Fh as the demonstration's attribute chart shows
// them, bit 7 switched with B: arrows, two hexadecimal digits (B the first
// of them as well), Enter or a click choose.
bool PickColour(Input& input, Display& display, std::uint8_t* attribute, bool blink);
// The 256 characters in a table: arrows or two hexadecimal digits, Enter
// or a click choose.
bool PickCharacter(Input& input, Display& display, std::uint8_t colour, std::uint8_t* character);
// One of the sixteen colours, for the empty screen's background.
bool PickBackground(Input& input, int* colour);

}  // namespace mox::app
