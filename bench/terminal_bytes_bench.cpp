// The demonstration's frames sent to a terminal: the screen writer's bytes
// against a full repaint of every frame and against the reference encoder,
// each replay checked in a terminal model; and the CPU of one full-screen
// render.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo_frames.h"
#include "reference_encoder.h"
#include "ansi/screen_writer.h"
#include "support/fake_terminal.h"

namespace {

using pc::ansi::ColourDepth;
using pc::ansi::kColumns;
using pc::ansi::kRows;

constexpr const char* kHide = "\x1b[?25l";
constexpr const char* kShow = "\x1b[?12l\x1b[?25h";  // xterm's civis and cnorm

const std::vector<pc::ScreenSnapshot>& Frames() {
  static const std::vector<pc::ScreenSnapshot> frames = bench::DemoFrames();
  return frames;
}

bench::Capabilities CapabilitiesOf(int entry) {
  switch (entry) {
    case 0:
      return bench::TmuxCapabilities();
    case 1:
      return bench::XtermCapabilities();
    default:
      return bench::InTmuxCapabilities();
  }
}

pc::ansi::ScreenWriter MakeWriter(ColourDepth depth, const bench::Capabilities& terminal) {
  pc::ansi::Controls controls{kHide, kShow};
  controls.erase_paints = terminal.erase_paints;
  controls.erase_chars = terminal.ech;
  controls.erase_line = terminal.el;
  controls.column_address = terminal.hpa;
  controls.repeat = terminal.rep;
  return pc::ansi::ScreenWriter(pc::ansi::Description{pc::ansi::Utf8Glyphs(), depth, controls});
}

bool CursorVisible(const pc::ScreenSnapshot& s) { return (s.cursor_shape & 0x2000) == 0; }

// The yardstick: a frame sent whole, each row from a cursor move, every cell
// with the renditions that change from the cell before.
std::size_t PlainRepaint(const pc::ScreenSnapshot& f, ColourDepth depth) {
  static const pc::ansi::Glyphs glyphs = pc::ansi::Utf8Glyphs();
  std::string out;
  pc::ansi::Style style;
  for (int row = 0; row < kRows; ++row) {
    pc::ansi::ScreenWriter::AppendMove(row, 0, &out);
    for (int column = 0; column < kColumns; ++column) {
      int i = row * kColumns + column;
      pc::ansi::Look look = pc::ansi::LookOf(f.cells[2 * i + 1], depth, f.Monochrome());
      pc::ansi::AppendSgr(i == 0 ? nullptr : &style, look.style, &out);
      style = look.style;
      out += glyphs.text[look.blank ? 0x20 : f.cells[2 * i]];
    }
  }
  return out.size();
}

// What the model must show for each cell, as a terminal that was sent the
// cell alone shows it.
class Expected {
 public:
  Expected(ColourDepth depth, bool erase_paints) : depth_(depth), erase_paints_(erase_paints) {}
  const std::string& Of(pc::Byte code, pc::Byte attribute, bool mda) {
    std::string& shows = cache_[mda][attribute << 8 | code];
    if (shows.empty()) {
      pc::ansi::Look look = pc::ansi::LookOf(attribute, depth_, mda);
      std::string bytes;
      pc::ansi::AppendSgr(nullptr, look.style, &bytes);
      bytes += glyphs_.text[look.blank ? 0x20 : code];
      tazu::testing::FakeTerminal t(1, 1, erase_paints_);
      t.Apply(bytes);
      shows = t.Shows(0, 0);
    }
    return shows;
  }

 private:
  ColourDepth depth_;
  bool erase_paints_;
  pc::ansi::Glyphs glyphs_ = pc::ansi::Utf8Glyphs();
  std::vector<std::string> cache_[2] = {std::vector<std::string>(65536), std::vector<std::string>(65536)};
};

// A terminal model that is sent every frame, and checked against it.
class Replay {
 public:
  Replay(ColourDepth depth, bool erase_paints) : terminal_(kRows, kColumns, erase_paints), expected_(depth, erase_paints) {}

  // False (and the first wrong cell in *error) when the model does not show the frame.
  bool Apply(const std::string& bytes, const pc::ScreenSnapshot& frame, std::string* error) {
    terminal_.Apply(bytes);
    if (::testing::UnitTest::GetInstance()->Failed()) {
      *error = "the terminal model refused the bytes";
      return false;
    }
    for (int i = 0; i < kRows * kColumns; ++i) {
      const std::string& want = expected_.Of(frame.cells[2 * i], frame.cells[2 * i + 1], frame.Monochrome());
      std::string got = terminal_.Shows(i / kColumns, i % kColumns);
      if (got != want) {
        *error = "row " + std::to_string(i / kColumns) + " column " + std::to_string(i % kColumns) + " shows " +
                 got + ", not " + want;
        return false;
      }
    }
    return true;
  }

 private:
  tazu::testing::FakeTerminal terminal_;
  Expected expected_;
};

// Args: colour depth (0: 256 colours, 1: 24-bit), terminal entry (0: tmux-256color, 1: xterm-256color,
// 2: tmux-256color inside tmux, as the terminal front end takes it there).
void BM_DemoTerminalBytes(benchmark::State& state) {
  ColourDepth depth = state.range(0) == 0 ? ColourDepth::c256 : ColourDepth::direct;
  bench::Capabilities terminal = CapabilitiesOf(static_cast<int>(state.range(1)));
  const std::vector<pc::ScreenSnapshot>& frames = Frames();
  double bytes = 0, full = 0, reference = 0, worst = 0, worst_whole = 0, over_whole = 0;
  for (auto _ : state) {
    pc::ansi::ScreenWriter writer = MakeWriter(depth, terminal), repaint = MakeWriter(depth, terminal);
    bench::ReferenceEncoder encoder(depth, terminal, kHide, kShow);
    Replay sent(depth, terminal.erase_paints), referred(depth, terminal.erase_paints);
    std::string out, error;
    bytes = full = reference = worst = worst_whole = over_whole = 0;
    for (const pc::ScreenSnapshot& f : frames) {
      bool mda = f.Monochrome();
      out.clear();
      writer.Render(f.cells.data(), mda, 0, 0, CursorVisible(f), f.cursor_row, f.cursor_column, &out);
      if (!sent.Apply(out, f, &error)) return state.SkipWithError(("screen writer: " + error).c_str());
      std::string whole;
      repaint.Invalidate();
      repaint.Render(f.cells.data(), mda, 0, 0, CursorVisible(f), f.cursor_row, f.cursor_column, &whole);
      bytes += static_cast<double>(out.size());
      full += static_cast<double>(PlainRepaint(f, depth));
      if (out.size() > whole.size()) ++over_whole;
      if (static_cast<double>(out.size()) > worst) {
        worst = static_cast<double>(out.size());
        worst_whole = static_cast<double>(whole.size());
      }
      out.clear();
      encoder.Encode(f.cells.data(), mda, CursorVisible(f), f.cursor_row, f.cursor_column, &out);
      if (!referred.Apply(out, f, &error)) return state.SkipWithError(("reference: " + error).c_str());
      reference += static_cast<double>(out.size());
    }
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["bytes"] = bytes;
  state.counters["full"] = full;
  state.counters["of_full"] = bytes / full;
  state.counters["reference"] = reference;
  // The largest frame sent, and what the writer sends for it from nothing.
  state.counters["worst"] = worst;
  state.counters["worst_whole"] = worst_whole;
  state.counters["frames_over_whole"] = over_whole;
}
BENCHMARK(BM_DemoTerminalBytes)->ArgsProduct({{0, 1}, {0, 1, 2}})->Iterations(1)->Unit(benchmark::kMillisecond);

// The frame whose full repaint is the largest: the attribute chart.
const pc::ScreenSnapshot& BusiestFrame() {
  static const pc::ScreenSnapshot busiest = [] {
    pc::ansi::ScreenWriter writer = MakeWriter(ColourDepth::c256, bench::XtermCapabilities());
    std::size_t most = 0;
    pc::ScreenSnapshot pick;
    for (const pc::ScreenSnapshot& f : Frames()) {
      std::string out;
      writer.Invalidate();
      writer.Render(f.cells.data(), f.Monochrome(), 0, 0, false, 0, 0, &out);
      if (out.size() > most) most = out.size(), pick = f;
    }
    return pick;
  }();
  return busiest;
}

void BM_FullRender256(benchmark::State& state) {
  const pc::ScreenSnapshot& f = BusiestFrame();
  pc::ansi::ScreenWriter writer = MakeWriter(ColourDepth::c256, bench::XtermCapabilities());
  std::string out;
  for (auto _ : state) {
    out.clear();
    writer.Invalidate();
    writer.Render(f.cells.data(), false, 0, 0, true, 12, 40, &out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_FullRender256)->Unit(benchmark::kMicrosecond);

}  // namespace
