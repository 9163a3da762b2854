// The terminal's description and its input, through ncurses: terminfo
// capabilities, and the keys and mouse reports it sends, decoded into what
// the PC's keyboard and mouse deliver.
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
  // cannot place the cursor; nothing is sent to it then.
  bool Open(std::FILE* in, std::FILE* out, bool mouse, std::string* error);
  // The terminal's modes and ncurses' state as they were before Open.
  void Close();

  // A terminfo string capability as it is sent (padding done as terminfo
  // says), empty where the terminal has none.
  std::string Capability(const char* name) const;
  // A parameterised capability with one argument, empty where absent.
  std::string Capability(const char* name, int argument) const;
  // A terminfo number, -1 where the terminal has none.
  int Number(const char* name) const;
  // A terminfo flag.
  bool Flag(const char* name) const;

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
