// The terminal's input, through ncurses: the keys and mouse reports it
// sends, decoded into what the PC's keyboard and mouse deliver. Opening it
// also sets up the terminal's description (terminal/terminfo.h).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "terminal/keys.h"

namespace pc::term {

class TerminalInput {
 public:
  TerminalInput() = default;
  ~TerminalInput() { Close(); }
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  // ncurses on the terminal: raw input, no echo, keys and (with `mouse`)
  // mouse reports decoded. Nothing is drawn through ncurses. False with a
  // one-line error when the terminal type is not known or its terminal
  // cannot place the cursor; nothing is sent to it then. `first` is written
  // to the terminal once it is known to do, before ncurses takes its screen.
  bool Open(std::FILE* in, std::FILE* out, bool mouse, const std::string& first, std::string* error);
  // The terminal's modes and ncurses' state as they were before Open.
  void Close();

  // Reads all that waits and appends what it means for the PC, in order.
  // Mouse reports come in virtual pixels of the screen placed at terminal
  // row `top`, column `left`. False when nothing could be read at all.
  bool Read(int top, int left, std::vector<Input>* input);

 private:
  struct Curses;
  Curses* curses_ = nullptr;
  bool mouse_ = false;
  ExtendedKeys extended_;
  Pointer pointer_;
  std::vector<InputEvent> events_;
};

}  // namespace pc::term
