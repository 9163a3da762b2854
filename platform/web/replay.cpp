// What the page's replay of a trace asks of the machine's own code: the
// renderer, so a replay shows the pixels the window and --png show, and
// the speaker device, so `out` records sound as they did in the run. The
// part's link options export these calls to the page.
#include <optional>
#include <string>
#include <vector>

#include "devices/speaker.h"
#include "render/renderer.h"
#include "web/host.h"
#include "web/web.h"

namespace {

pc::ScreenSnapshot g_screen;
std::optional<pc::render::Font> g_font;
std::vector<std::uint8_t> g_picture;
pc::Speaker g_speaker;

}  // namespace

extern "C" {

// Where the page puts a frame's 4,000 bytes of cells before drawing it.
std::uint8_t* tz_replay_cells() { return g_screen.cells.data(); }

// Draws those cells in `mode` with the BIOS cursor shape `cursor` at `pos`
// (row high, column low), `blink` 0 for bright backgrounds, blinking as at
// `us` microseconds of machine time. 0 when the page has no font.
int tz_replay_draw(int mode, int cursor, int pos, int blink, double us) {
  if (!g_font) {
    std::string error;
    if (!(g_font = pc::web::PageFont(&error))) return 0;
    g_picture.resize(pc::render::kPictureBytes);
  }
  g_screen.mode = static_cast<pc::Byte>(mode);
  g_screen.cursor_shape = static_cast<pc::Word>(cursor);
  g_screen.cursor_row = static_cast<pc::Byte>(pos >> 8);
  g_screen.cursor_column = static_cast<pc::Byte>(pos);
  g_screen.blink = blink != 0;
  auto ns = static_cast<std::uint64_t>(us) * 1000;
  pc::render::Render(g_screen, *g_font, pc::render::PhasesAtFrame(pc::render::FrameAt(ns)), g_picture.data());
  tz_present(g_picture.data());
  return 1;
}

// The speaker as at power-on.
void tz_replay_speaker_reset() { g_speaker = pc::Speaker{}; }

// An `out` record: the tone the speaker sounds after it, 0 when silent.
double tz_replay_out(int port, int value) {
  g_speaker.Out(static_cast<pc::Word>(port), static_cast<pc::Byte>(value));
  return g_speaker.Sounding() ? g_speaker.ToneHz() : 0;
}
}
