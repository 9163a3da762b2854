// One whole frame of the renderer: 2,000 cells into 720×400 pixels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "render/renderer.h"

namespace {

// Debian's font where installed, otherwise a PSF made here (the glyphs'
// bits do not change the work).
pc::render::Font BenchFont() {
  std::string error;
  if (auto font = pc::render::LoadFont("", &error)) return *font;
  std::vector<std::uint8_t> psf = {0x36, 0x04, 0x00, 16};
  for (int i = 0; i < 256 * 16; ++i) psf.push_back(static_cast<std::uint8_t>(i * 37));
  return *pc::render::ParsePsf(psf.data(), psf.size(), "bench", &error);
}

void BM_RenderFullScreen(benchmark::State& state) {
  pc::render::Font font = BenchFont();
  pc::ScreenSnapshot screen;
  for (int i = 0; i < pc::render::kRows * pc::render::kColumns; ++i) {
    screen.cells[2 * i] = static_cast<pc::Byte>(i * 13);
    screen.cells[2 * i + 1] = static_cast<pc::Byte>(i * 7);  // some blinking
  }
  screen.cursor_row = 12;
  screen.cursor_column = 40;
  std::vector<std::uint8_t> rgba(pc::render::kPictureBytes);
  std::uint64_t frame = 0;
  for (auto _ : state) {
    pc::render::Render(screen, font, pc::render::PhasesAtFrame(frame++), rgba.data());
    benchmark::DoNotOptimize(rgba.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
