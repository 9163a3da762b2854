// .txt: the screen as UTF-8 text, code page 437 as Unicode (00h as a
// blank, as the screen shows it), one line a row without its trailing
// blanks; and code page 437 text from UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "canvas.h"

namespace mox {

// Every row as a line ending in "\n".
std::string WriteText(const Design& design);

// Lines of at most 80 characters (tabs to the next multiple of 8; CR LF as
// LF), every cell's attribute 07h. A file that is not UTF-8 is taken as
// code page 437 bytes, as DOS wrote text. A SAUCE after 1Ah at the end is read.
// False with a one-line error.
bool ReadText(std::string_view file, Design* design, std::string* error);

// UTF-8 as code page 437 bytes. False with a one-line error naming the
// first character that has no code.
bool Cp437FromUtf8(std::string_view utf8, std::string* cp437, std::string* error);

}  // namespace mox
