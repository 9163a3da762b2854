// Programs on the library that misbehave on purpose, for tests of the
// start-up as a user meets it:
//   tazu_probe [MACHINE OPTIONS] [--] MODE [N]
// busy        draws and sounds for ever
// raise N     draws and sounds for a second, sends itself signal N, goes on
// keys        reads keys, for ever
// catch       waits for keys with every exception caught, for ever
// catch-once  waits for a key, catches what ends the wait, returns 0
// unwind      waits for a key; an object on the way out redraws the screen
// snow        sets SnowCheck and writes (on mda: a retrace that never comes)
// masked      peeks at the keyboard with interrupts disabled, for ever
// hold N      shows "holding", waits N seconds with interrupts disabled, shows
//             "waiting", returns the low byte of the next key
// window T L B R  draws DrawWindow(1Eh, 0, T, L, B, R, 0, 0, 0) on a blue screen
// explode     exploding windows with shadows, one after another, for ever
// marker N    draws N frames, says "drawn" on standard error, draws on for a second
// recurse     draws deeper and deeper until the stack overflows
// delays      waits a second at a time with Delay(100), for ever
// nested      runs itself with RunProgram, shows what that returned, waits for keys
// waitkey     sets the text mode and returns the key a WaitKey gets
// field N     a form of one field of N characters; once F10 or Esc ends it,
//             shows "ended: TEXT" and waits for keys
// outside     (before any machine options) calls Cls with no RunProgram around it
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc.h"
#include "tazu.h"

using namespace tazu;

namespace {

void Frame(unsigned i) {
  std::string text = "frame " + std::to_string(i);
  WriteScreen(0x1F, i % 25, (i / 25) % 60, text.c_str());
  Sound(400 + i % 400, 2);
  Delay(1);
}

void Busy(unsigned from, unsigned frames) {
  for (unsigned i = from; frames == 0 || i < from + frames; ++i) Frame(i);
}

struct Redraws {
  ~Redraws() { CursorOn(); }
};

// Each call keeps a frame's worth of stack in use, so the overflow comes
// after a few thousand calls, never optimised into a loop.
unsigned Recurse(unsigned depth) {
  volatile char frame[512];
  frame[depth % sizeof frame] = static_cast<char>(depth);
  if (depth % 64 == 0) WriteScreen(0x1F, 0, 0, "recursing");
  if (depth == ~0u) return 0;  // never: the stack ends long before
  return Recurse(depth + 1) + frame[depth % sizeof frame];
}

int Probe(int argc, char** argv);

int Probe(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  unsigned n = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 0;
  if (mode == "busy") {
    Busy(0, 0);
  } else if (mode == "raise") {
    Busy(0, 33);
    std::raise(static_cast<int>(n));
    Busy(33, 0);
  } else if (mode == "keys") {
    for (;;) GetKey();
  } else if (mode == "catch") {
    for (;;) {
      try {
        WaitKey();
      } catch (...) {
      }
    }
  } else if (mode == "catch-once") {
    try {
      WaitKey();
    } catch (...) {
    }
    return 0;
  } else if (mode == "unwind") {
    Redraws on_the_way_out;
    WaitKey();
  } else if (mode == "snow") {
    VideoSegment();  // which finds no snow on a monochrome adapter
    SnowCheck = 1;
    for (unsigned i = 0;; ++i) WriteScreen(0x07, i % 25, 0, "snow");
  } else if (mode == "masked") {
    pc::DisableInterrupts();
    for (;;) KeyReady();
  } else if (mode == "hold") {
    WriteScreen(0x07, 0, 0, "holding");
    Timer(0);
    pc::DisableInterrupts();
    while (Timer(1) < n * 100) {
    }
    pc::RestoreInterrupts(true);
    WriteScreen(0x07, 0, 0, "waiting");
    return static_cast<int>(GetKey() & 0xFF);
  } else if (mode == "window" && argc > 5) {
    Cls(0x11, 0, 0, 24, 79);
    DrawWindow(0x1E, 0, static_cast<unsigned>(std::atoi(argv[2])), static_cast<unsigned>(std::atoi(argv[3])),
               static_cast<unsigned>(std::atoi(argv[4])), static_cast<unsigned>(std::atoi(argv[5])), 0, 0, 0);
    Timer(0);  // a clock read: the trace takes the frame
  } else if (mode == "explode") {
    for (unsigned i = 0;; ++i) {
      if (i % 8 == 0) Cls(0x11, 0, 0, 24, 79);
      unsigned top = i * 3 % 12, left = i * 7 % 40;
      DrawWindow(0x1E + (i % 6) * 0x10, i % 12, top, left, top + 10, left + 36, 1, 0, 1);
    }
  } else if (mode == "delays") {
    for (;;) Delay(100);
  } else if (mode == "recurse") {
    return static_cast<int>(Recurse(0));
  } else if (mode == "nested") {
    char inner_mode[] = "busy";
    char* inner[] = {argv[0], inner_mode, nullptr};
    std::string shown = "nested: " + std::to_string(RunProgram(2, inner, Probe));
    WriteScreen(0x1F, 0, 0, shown.c_str());
    for (;;) GetKey();
  } else if (mode == "waitkey") {
    SetTextMode();
    return static_cast<int>(WaitKey() & 0xFF);
  } else if (mode == "field") {
    static char text[256];
    InputFields field{10, 10, "Field:", 10, 17, text, static_cast<unsigned char>(n), FieldAny, "Paste here", nullptr};
    Cls(0x17, 0, 0, 24, 79);
    Fields(0x1F, 0x30, 1, &field, KeyF10, 0);
    WriteScreen(0x1F, 12, 10, ("ended: " + std::string(text)).c_str());
    for (;;) GetKey();
  } else if (mode == "marker") {
    Busy(0, n);
    std::fputs("drawn\n", stderr);
    Busy(n, 33);
  } else {
    std::fprintf(stderr, "probe: no mode '%s'\n", mode.c_str());
    return 64;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "outside") == 0) Cls(0x07, 0, 0, 24, 79);
  return RunProgram(argc, argv, Probe);
}
