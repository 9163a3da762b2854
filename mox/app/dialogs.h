// MOX's own windows: messages, questions, menus drawn with MouseMenu,
// dialogs of fields drawn with Fields, the colour chart and the table of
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

// Until a key (its code), or a click once its button is up again (0).
unsigned WaitForKeyOrClick(Input& input);

// A one-line message in a window until a key or a click; `error` shows it
// as one.
void Message(Input& input, const std::string& text, bool error = false);

// A question answered Y or N (y, n, Alt-Y and Alt-N count; a terminal may
// send Esc and y together as Alt-Y), or Esc when `escape` allows it; any
// other key is ignored. Returns 'y', 'n' or 0 for Esc.
char Ask(Input& input, const std::string& question, bool escape);

// A menu in a window with its top-left corner at (top, left): each option
// is chosen by its key letter, the arrows and Enter, or the mouse. The
// option's number from 1, 0 when the user gave up. `before` draws what the
// window shows beside the options (samples), once the window is open.
struct Option {
  std::string text;
  char key;
};
int Choose(Input& input, const std::string& title, const std::vector<Option>& options, int top, int left,
           const std::function<void(int top, int left)>& before = {});

// A dialog of fields: each a label and a field of `length` characters of a
// kind (tazu's FieldAny, FieldLetter, FieldNumber). Enter ends it (true),
// Esc gives up (false); `value` holds what was typed.
struct Entry {
  std::string label;
  std::string value;
  int length = 20;
  unsigned kind = 0;
  std::string help;
};
bool Dialog(Input& input, const std::string& title, std::vector<Entry>& entries);

// The attributes 00h-7Fh as the demonstration's attribute chart shows
// them, bit 7 switched with B: arrows, Enter or a click choose.
bool PickColour(Input& input, Display& display, std::uint8_t* attribute, bool blink);
// The 256 characters in a table: arrows or two hexadecimal digits, Enter
// or a click choose.
bool PickCharacter(Input& input, Display& display, std::uint8_t colour, std::uint8_t* character);
// One of the sixteen colours, for the empty screen's background.
bool PickBackground(Input& input, int* colour);

}  // namespace mox::app
