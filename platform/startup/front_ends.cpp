/*
 * Turns the front end named in the options into a running object through a table whose rows depend
 * on the build's TAZU_ macros. A lookup resolves the automatic choice and finds the row; the row's
 * function then picks the few options its front end needs. Asking whether a kind is built in uses
 * the same lookup, so the two answers cannot disagree.
 */
#include "startup/front_ends.h"

#include "headless/headless.h"
#include "realtime/pacing.h"
#if TAZU_TERMINAL
#include "terminal/terminal.h"
#endif
#if TAZU_WINDOW
#include "window/window.h"
#endif
#if TAZU_WEB
#include "web/web.h"
#endif

namespace pc {

namespace {

// Each front end takes a configuration of its own, made here from the
// options: what it needs of them and nothing more.
struct Entry {
  FrontEndKind kind;
  // Takes the host's time of day as the machine's clock unless the options give one.
  bool real_time;
  std::unique_ptr<FrontEnd> (*make)(const Options& options, std::string* error);
};

const Entry kFrontEnds[] = {
    {FrontEndKind::headless, false,
     [](const Options& o, std::string*) -> std::unique_ptr<FrontEnd> {
       // The lambda spells out its return type because it must convert to the plain function
       // pointer in Entry, and make_unique alone would give a unique_ptr<Headless>.
       return std::make_unique<Headless>(o.keys, o.auto_key_ns, o.until_ns);
     }},
#if TAZU_TERMINAL
    {FrontEndKind::terminal, true, [](const Options& o, std::string* error) {
       return MakeTerminal(TerminalConfig{o.machine.mouse}, error);
     }},
#endif
#if TAZU_WINDOW
    {FrontEndKind::window, true, [](const Options& o, std::string* error) {
       // The last path component: "/usr/bin/tazu" gives "tazu". Without a slash rfind gives npos,
       // and npos + 1 wraps to 0, which keeps the whole name.
       std::string path = o.program_args.empty() || !o.program_args[0] ? "tazu" : o.program_args[0];
       return MakeWindow(
           WindowConfig{o.machine.mouse, o.loaded_font, path.substr(path.rfind('/') + 1), o.scale, o.gpu}, error);
     }},
#endif
#if TAZU_WEB
    {FrontEndKind::web, true,
     [](const Options& o, std::string* error) { return MakeWeb(WebConfig{!o.no_sound}, error); }},
#endif
};

#if TAZU_WEB
constexpr FrontEndKind kDefault = FrontEndKind::web;  // in a page there is nothing but the page
#else
constexpr FrontEndKind kDefault = FrontEndKind::terminal;
#endif

// For error messages. Automatic can read "terminal" because a web build always finds its default
// in the table and never gets as far as the message.
const char* Name(FrontEndKind kind) {
  switch (kind) {
    case FrontEndKind::terminal:
    case FrontEndKind::automatic:
      return "terminal";
    case FrontEndKind::window:
      return "window";
    case FrontEndKind::headless:
      return "headless";
    case FrontEndKind::web:
      return "web";
  }
  return "?";
}

const Entry* Find(FrontEndKind kind) {
  // No row has the kind automatic, so it must be replaced before the search.
  if (kind == FrontEndKind::automatic) kind = kDefault;
  for (const Entry& e : kFrontEnds)
    if (e.kind == kind) return &e;
  return nullptr;
}

}  // namespace

bool FrontEndBuiltIn(FrontEndKind kind) { return Find(kind) != nullptr; }

std::unique_ptr<FrontEnd> MakeFrontEnd(Options* options, std::string* error) {
  const Entry* entry = Find(options->front_end);
  if (!entry) {
    *error = std::string("the ") + Name(options->front_end) + " front end is not built in (run with --headless)";
    return nullptr;
  }
  // Written into the caller's own options, so only what reads them after this call sees the host's
  // time; it stays there even if make then fails.
  if (entry->real_time && !options->clock_given) options->machine.clock = HostTimeOfDay();
  return entry->make(*options, error);
}

}  // namespace pc
