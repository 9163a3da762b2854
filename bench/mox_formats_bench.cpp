// MOX's files: a 1,000-row design whose cells are bright and blinking in
// turn, in colours that are never the plain ones, so that every cell's SGR
// turns one off with SGR 0 and sets both colours again: a safe .ans of just
// over 1 MB (MiB), read and written; and its other formats.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "formats/ansi.h"
#include "formats/bin.h"
#include "formats/text.h"
#include "formats/xbin.h"

namespace {

const mox::Design& Tallest() {
  static const mox::Design design = [] {
    mox::Design d;
    d.canvas.Resize(mox::kMostRows);
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < d.canvas.cells.size(); ++i) {
      x = x * 1103515245u + 12345u;
      int fg = static_cast<int>(x >> 16) % 7, bg = 1 + static_cast<int>(x >> 20) % 7;
      auto attribute = static_cast<std::uint8_t>(fg | bg << 4 | (i % 2 ? 0x80 : 0x08));
      d.canvas.cells[i] = mox::MakeCell(static_cast<std::uint8_t>(x >> 8), attribute);
    }
    d.info.date = "20240101";
    return d;
  }();
  return design;
}

std::string Written(mox::AnsProfile profile) {
  int replaced;
  return mox::WriteAns(Tallest(), profile, &replaced);
}

void Done(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ReadAns(benchmark::State& state) {
  const std::string file = Written(state.range(0) ? mox::AnsProfile::compact : mox::AnsProfile::safe);
  for (auto _ : state) {
    mox::Design design;
    std::string error;
    benchmark::DoNotOptimize(mox::ReadAns(file, false, &design, &error));
    benchmark::DoNotOptimize(design.canvas.cells.data());
  }
  Done(state, file.size());
}
BENCHMARK(BM_ReadAns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);  // safe, compact

void BM_WriteAns(benchmark::State& state) {
  const auto profile = state.range(0) ? mox::AnsProfile::compact : mox::AnsProfile::safe;
  std::size_t bytes = 0;
  for (auto _ : state) {
    int replaced;
    std::string file = mox::WriteAns(Tallest(), profile, &replaced);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  Done(state, bytes);
}
BENCHMARK(BM_WriteAns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WriteUtf8Ans(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string file = mox::WriteUtf8Ans(Tallest());
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  Done(state, bytes);
}
BENCHMARK(BM_WriteUtf8Ans)->Unit(benchmark::kMillisecond);

// .bin, .xb and .txt written and read back, each in one turn.
void BM_OtherFormats(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    mox::Design design;
    std::string error, file;
    switch (state.range(0)) {
      case 0:
        file = mox::WriteBin(Tallest());
        benchmark::DoNotOptimize(mox::ReadBin(file, 0, &design, &error));
        break;
      case 1:
        file = mox::WriteXBin(Tallest());
        benchmark::DoNotOptimize(mox::ReadXBin(file, &design, &error));
        break;
      default:
        file = mox::WriteText(Tallest());
        benchmark::DoNotOptimize(mox::ReadText(file, &design, &error));
        break;
    }
    bytes = file.size();
  }
  Done(state, bytes);
}
BENCHMARK(BM_OtherFormats)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);  // .bin, .xb, .txt

}  // namespace
