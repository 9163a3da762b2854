// trace_picture TRACE MICROSECONDS OUT.png: the screen a trace shows at that
// machine time, drawn by the native renderer with the blink of that time
// and written as a PNG. The browser tests hold the page's canvas against it.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/picture.h"
#include "render/renderer.h"
#include "support/trace_reader.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: trace_picture TRACE MICROSECONDS OUT.png\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  tazu::testing::Trace trace;
  std::string error;
  if (!in || !tazu::testing::ParseTrace(text.str(), &trace, &error)) {
    std::fprintf(stderr, "trace_picture: %s: %s\n", argv[1], in ? error.c_str() : "cannot be read");
    return 1;
  }
  std::uint64_t us = std::stoull(argv[2]);
  int shown = trace.ShownAt(us);
  std::optional<pc::render::Font> font = pc::render::LoadFont("", &error);
  if (shown < 0 || !font) {
    std::fprintf(stderr, "trace_picture: %s\n", shown < 0 ? "no frame by then" : error.c_str());
    return 1;
  }
  const tazu::testing::TraceFrame& frame = trace.frames[static_cast<std::size_t>(shown)];
  pc::ScreenSnapshot screen;
  screen.mode = static_cast<pc::Byte>(frame.mode);
  screen.cursor_shape = frame.cursor;
  screen.cursor_row = static_cast<pc::Byte>(frame.row);
  screen.cursor_column = static_cast<pc::Byte>(frame.column);
  screen.blink = frame.blink;
  for (std::size_t i = 0; i < screen.cells.size(); ++i) screen.cells[i] = static_cast<pc::Byte>(frame.cells[i]);
  pc::IndexedPicture picture =
      pc::ScreenPicture(screen, *font, pc::render::PhasesAtFrame(pc::render::FrameAt(us * 1000)));
  if (!pc::WritePng(argv[3], picture, {}, &error)) {
    std::fprintf(stderr, "trace_picture: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
