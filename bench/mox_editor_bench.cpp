// MOX's editing logic: what the undo history holds after 100,000 edits, and
// how long the code for a full screen takes to generate.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "../demo/chart.h"
#include "mox/editor/codegen.h"
#include "mox/editor/document.h"

namespace {

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// 100,000 edits held for undo. Arg 0: typing over the screen, one cell an
// edit; arg 1: a day's mix, nine in ten typed over, one in twenty typed in
// insert mode (the rest of the row moves), one in twenty a block command
// (a box, a recolouring, a move, a fill) on a block of 10 by 20 or so.
void BM_UndoHistory(benchmark::State& state) {
  constexpr int kEdits = 100000;
  const bool mixed = state.range(0) != 0;
  std::size_t history = 0, heap = 0;
  for (auto _ : state) {
    const std::size_t heap_before = HeapInUse();
    mox::Document document;
    for (int i = 0; i < kEdits; ++i) {
      const int row = i / 80 % 25, column = i % 80;
      const auto c = static_cast<std::uint8_t>('A' + i % 26), a = static_cast<std::uint8_t>(i * 7);
      if (!mixed || i % 20 < 18) {
        document.Write(row, column, c, a, false);
      } else if (i % 20 == 18) {
        document.Write(row, column / 2, c, a, true);
      } else {
        const mox::Rect block{i % 15, i % 60, i % 15 + 9, i % 60 + 19};
        switch (i / 20 % 4) {
          case 0:
            document.DrawBox(block, i % 12, a);
            break;
          case 1:
            document.Recolour(block, a);
            break;
          case 2:
            document.Move(block, block.top + 1, block.left + 1);
            break;
          default:
            document.Fill(block, c, a);
            break;
        }
      }
    }
    history = document.HistoryBytes();
    heap = HeapInUse() - heap_before;
    benchmark::DoNotOptimize(document);
  }
  state.counters["history_MB"] = static_cast<double>(history) / (1 << 20);
  state.counters["heap_MB"] = static_cast<double>(heap) / (1 << 20);
  state.counters["edit_ns"] =
      benchmark::Counter(static_cast<double>(kEdits),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoHistory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

mox::Canvas Chart() {
  mox::Canvas canvas;
  int cell = 0;
  for (std::size_t i = 0; demo::AttributeChart[i] != '\0'; ++i) {
    if (demo::AttributeChart[i] == '\n') continue;
    canvas.cells[static_cast<std::size_t>(cell++)] =
        mox::MakeCell(static_cast<std::uint8_t>(demo::AttributeChart[i]),
                      static_cast<std::uint8_t>(demo::AttributeChart[i + 1]));
    ++i;
  }
  return canvas;
}

// A screen of every character, the attribute changing every cell.
mox::Canvas Patchy() {
  mox::Canvas canvas;
  for (std::size_t i = 0; i < canvas.cells.size(); ++i)
    canvas.cells[i] = mox::MakeCell(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 256 + i));
  return canvas;
}

// Windows, shadows, boxes and text, as the editor's commands make them.
mox::Document Windows() {
  mox::Document d;
  d.SetBackground(1);
  d.MakeWindow({2, 4, 12, 40}, 0, 0x1F, true, false, true);
  d.MakeWindow({6, 30, 20, 70}, 3, 0x4E, false, false, true);
  for (int row = 0; row < 25; row += 3)
    for (int column = 0; column < 60; ++column)
      d.Write(row, column + (row % 7), static_cast<std::uint8_t>('a' + column % 26), 0x1E, false);
  d.Fill({21, 40, 23, 79}, 0xB1, 0x35);
  d.DrawShadow({21, 40, 22, 60}, 0);
  return d;
}

// The code for a full screen, generated and checked on the model of the
// routines (the checking run on the library itself is a process of its own).
void BM_GenerateFullScreen(benchmark::State& state) {
  mox::Document design;
  if (state.range(0) == 0) design = mox::Document(mox::Design{Chart(), {}, {}, {}});
  if (state.range(0) == 1) design = mox::Document(mox::Design{Patchy(), {}, {}, {}});
  if (state.range(0) == 2) design = Windows();
  std::size_t bytes = 0, calls = 0;
  for (auto _ : state) {
    mox::Generated generated;
    std::string error;
    if (!mox::Generate(design.canvas(), design.extras(), 0, "Screen", &generated, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    bytes = generated.code.size();
    calls = generated.calls.size();
    benchmark::DoNotOptimize(generated);
  }
  state.counters["calls"] = static_cast<double>(calls);
  state.counters["C_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GenerateFullScreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
