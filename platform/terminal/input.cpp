#include "terminal/input.h"

#include "terminal/terminfo.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

#include <cstdlib>

#include <term.h>  // tputs; it names every capability as a macro, so it comes last

namespace pc::term {

struct TerminalInput::Curses {
  SCREEN* screen = nullptr;
  WINDOW* window = nullptr;
};

bool TerminalInput::Open(std::FILE* in, std::FILE* out, bool mouse, const std::string& first,
                         std::string* error) {
  const char* type = std::getenv("TERM");
  if (!type || !*type) {
    *error = "TERM is not set, so the terminal type is not known (or run with --headless)";
    return false;
  }
  // Looked up on its own first: newterm keeps memory of a type it cannot
  // find, and a terminal that cannot place the cursor must be sent nothing.
  TERMINAL* before = cur_term;
  int status = 0;  // given somewhere to answer, setupterm reports instead of ending the program
  if (setupterm(type, fileno(out), &status) != OK) {
    *error = std::string("the terminal type '") + type + "' is not known (or run with --headless)";
    return false;
  }
  bool places_cursor = Present(tigetstr("cup"));
  del_curterm(cur_term);
  set_curterm(before);
  if (!places_cursor) {
    *error = std::string("the terminal type '") + type + "' cannot place the cursor (or run with --headless)";
    return false;
  }
  SCREEN* screen = newterm(nullptr, out, in);
  if (!screen) {
    *error = std::string("the terminal type '") + type + "' cannot be used (or run with --headless)";
    return false;
  }
  curses_ = new Curses{screen, nullptr};
  mouse_ = mouse;
  set_term(screen);
  raw();
  noecho();
  nonl();
  // Written once keys are raw: a Ctrl-C typed on reading it is the PC's.
  std::fputs(first.c_str(), out);
  std::fflush(out);
  set_escdelay(25);
  // Keys are read from a window that is never drawn, so reading never
  // makes ncurses refresh the screen behind our back.
  curses_->window = newwin(1, 1, 0, 0);
  keypad(curses_->window, TRUE);
  nodelay(curses_->window, TRUE);
  untouchwin(curses_->window);
  if (mouse_) {
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    mouseinterval(0);
  }
  // The keys the description names beyond ncurses' own get numbers with
  // keypad: found once, then read by number.
  extended_ = FindExtendedKeys([](const char* name) {
    const char* value = tigetstr(name);
    return Present(value) ? key_defined(value) : 0;
  });
  return true;
}

void TerminalInput::Close() {
  if (!curses_) return;
  if (mouse_) mousemask(0, nullptr);
  endwin();  // keypad, the main screen, the modes as they were
  if (curses_->window) delwin(curses_->window);
  delscreen(curses_->screen);
  delete curses_;
  curses_ = nullptr;
}

bool TerminalInput::Read(int top, int left, std::vector<Input>* input) {
  events_.clear();
  wint_t c = 0;
  int kind;
  while ((kind = wget_wch(curses_->window, &c)) != ERR) {
    if (kind != KEY_CODE_YES) {
      events_.push_back(InputEvent::Character(static_cast<char32_t>(c)));
    } else if (c == KEY_MOUSE) {
      MEVENT event{};
      if (getmouse(&event) != OK) continue;
      Word pressed = 0;  // not `buttons`: term.h names every capability
      if (event.bstate & BUTTON1_PRESSED) pressed |= 0x02;
      if (event.bstate & BUTTON1_RELEASED) pressed |= 0x04;
      if (event.bstate & BUTTON3_PRESSED) pressed |= 0x08;
      if (event.bstate & BUTTON3_RELEASED) pressed |= 0x10;
      int column = 0, row = 0;
      MouseCell(event.x, event.y, left, top, &column, &row);
      events_.push_back(InputEvent::Mouse(pressed, column, row));
    } else if (c != KEY_RESIZE) {
      events_.push_back(InputEvent::Key(static_cast<int>(c)));
    }
  }
  if (events_.empty()) return false;
  std::vector<Input> decoded = DecodeInput(events_, extended_, &pointer_);
  input->insert(input->end(), decoded.begin(), decoded.end());
  return true;
}

}  // namespace pc::term
