#include "terminal/terminfo.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

#include <cstdlib>

#include <term.h>  // tputs; it names every capability as a macro, so it comes last

namespace pc::term {

namespace {

// Where tputs puts what it sends.
std::string* g_sent = nullptr;
int Keep(int c) {
  *g_sent += static_cast<char>(c);
  return c;
}

// What is sent for a terminfo string: tputs strips the padding, or sends
// it, as the terminal's description and the line's speed want.
std::string Sent(const char* value) {
  std::string sent;
  g_sent = &sent;
  tputs(value, 1, Keep);
  g_sent = nullptr;
  return sent;
}

}  // namespace

bool Present(const char* value) { return value != nullptr && value != reinterpret_cast<const char*>(-1); }

std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  return Present(value) ? Sent(value) : std::string();
}

std::string Capability(const char* name, int argument) {
  const char* value = tigetstr(name);
  return Present(value) ? Sent(tiparm(value, argument)) : std::string();
}

int Number(const char* name) { return tigetnum(name); }

bool Flag(const char* name) { return tigetflag(name) > 0; }

ansi::TerminalFacts ReadFacts(bool utf8) {
  auto env = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  ansi::TerminalFacts f;
  f.term = env("TERM");
  f.colorterm = env("COLORTERM");
  f.no_color = env("NO_COLOR");
  f.tmux = env("TMUX");
  f.sty = env("STY");
  f.xterm_version = env("XTERM_VERSION");
  f.vte_version = env("VTE_VERSION");
  f.term_program = env("TERM_PROGRAM");
  f.utf8 = utf8;
  f.colors = Number("colors");
  f.bce = Flag("bce");
  f.civis = Capability("civis");
  f.cnorm = Capability("cnorm");
  f.ech_12 = Capability("ech", 12);
  f.el = Capability("el");
  f.hpa_12 = Capability("hpa", 12);
  f.rep = Capability("rep");
  f.acsc = Capability("acsc");
  f.smacs = Capability("smacs");
  f.rmacs = Capability("rmacs");
  return f;
}

}  // namespace pc::term
