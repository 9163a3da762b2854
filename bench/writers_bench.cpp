// The writers on the direct path against plain memory operations that put
// the same bytes into a plain buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "machine/machine.h"
#include "detail.h"
#include "headless/headless.h"
#include "tazu.h"

namespace {

// A fresh headless PC with the library as at program load, detected on a
// VGA so stores go straight into video memory; with no time limit, as a
// benchmark runs for hours of machine time.
class Pc {
 public:
  Pc() : front_end_({}, 0), machine_(pc::MachineConfig{}, front_end_) {
    machine_.SetDeadline(pc::kForever, 0, "");
    tazu::detail::ResetState();
    tazu::VideoSegment();
  }

 private:
  pc::Headless front_end_;
  pc::Machine machine_;
};

const std::string& Line() {
  static const std::string line(80, 'x');
  return line;
}

// A full screen of text: 25 lines of 80 characters, row breaks between.
const std::string& ScreenText() {
  static const std::string text = [] {
    std::string s;
    for (int row = 0; row < 25; ++row) {
      if (row) s += '\n';
      for (int column = 0; column < 80; ++column) s += static_cast<char>('A' + column % 26);
    }
    return s;
  }();
  return text;
}

// A full-screen cell image: 25 rows of 80 entries, row breaks between.
const std::string& Image() {
  static const std::string image = [] {
    std::string s;
    for (int row = 0; row < 25; ++row) {
      if (row) s += '\n';
      for (int column = 0; column < 80; ++column) {
        s += static_cast<char>('A' + column % 26);
        s += static_cast<char>(0x17);
      }
    }
    return s;
  }();
  return image;
}

using Page = std::array<std::uint16_t, 2000>;
constexpr std::size_t kRow12 = 12 * 80;

void BM_WriteScreen(benchmark::State& state) {
  auto pc = std::make_unique<Pc>();
  for (auto _ : state) tazu::WriteScreen(0x1E, 12, 0, Line().c_str());
  state.SetBytesProcessed(state.iterations() * 160);
}
BENCHMARK(BM_WriteScreen);

void BM_MemcpyRow(benchmark::State& state) {
  Page page{};
  Page row{};
  std::fill_n(row.begin(), 80, std::uint16_t{0x1E78});
  for (auto _ : state) {
    std::memcpy(&page[kRow12], row.data(), 160);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(page);
  state.SetBytesProcessed(state.iterations() * 160);
}
BENCHMARK(BM_MemcpyRow);

void BM_WriteScreenFull(benchmark::State& state) {
  auto pc = std::make_unique<Pc>();
  for (auto _ : state) tazu::WriteScreen(0x17, 0, 0, ScreenText().c_str());
  state.SetBytesProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_WriteScreenFull);

void BM_WriteCharFull(benchmark::State& state) {
  auto pc = std::make_unique<Pc>();
  for (auto _ : state) tazu::WriteChar(0x17, 0, 0, 2000, 0xC4);
  state.SetBytesProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_WriteCharFull);

void BM_WriteChar(benchmark::State& state) {
  auto pc = std::make_unique<Pc>();
  for (auto _ : state) tazu::WriteChar(0x1E, 12, 0, 80, 0xC4);
  state.SetBytesProcessed(state.iterations() * 160);
}
BENCHMARK(BM_WriteChar);

void BM_FillRow(benchmark::State& state) {
  Page page{};
  for (auto _ : state) {
    std::fill_n(&page[kRow12], 80, std::uint16_t{0x1EC4});
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(page);
  state.SetBytesProcessed(state.iterations() * 160);
}
BENCHMARK(BM_FillRow);

void BM_WriteImage(benchmark::State& state) {
  auto pc = std::make_unique<Pc>();
  for (auto _ : state) tazu::WriteImage(0, 0, Image().c_str());
  state.SetBytesProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_WriteImage);

void BM_MemcpyScreen(benchmark::State& state) {
  Page page{};
  Page image{};
  for (std::size_t i = 0; i < image.size(); ++i)
    image[i] = static_cast<std::uint16_t>(0x1700 | ('A' + i % 80 % 26));
  for (auto _ : state) {
    std::memcpy(page.data(), image.data(), 4000);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(page);
  state.SetBytesProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_MemcpyScreen);

void BM_Cls(benchmark::State& state) {
  auto pc = std::make_unique<Pc>();
  for (auto _ : state) tazu::Cls(0x17, 0, 0, 24, 79);
  state.SetBytesProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_Cls);

void BM_FillScreen(benchmark::State& state) {
  Page page{};
  for (auto _ : state) {
    std::fill(page.begin(), page.end(), std::uint16_t{0x1720});
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(page);
  state.SetBytesProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_FillScreen);

void BM_MemsetScreen(benchmark::State& state) {
  // Blanks whose attribute byte equals the character: one byte value.
  Page page{};
  for (auto _ : state) {
    std::memset(page.data(), 0x20, 4000);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(page);
  state.SetBytesProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_MemsetScreen);

// Each full-screen writer against the plain memory operation that puts the
// same bytes in a plain buffer, timed in turns of a thousand calls, each
// the quickest of its turns: on a shared machine the two then meet the same
// conditions, and what other work adds is left out. Counters: the ratios.
void BM_WritersAgainstMemory(benchmark::State& state) {
  auto pc = std::make_unique<Pc>();
  // On a cache line, where the copy is at its quickest.
  alignas(64) Page page{};
  alignas(64) Page image{};
  for (std::size_t i = 0; i < image.size(); ++i)
    image[i] = static_cast<std::uint16_t>(0x1700 | ('A' + i % 80 % 26));
  auto memcpy_screen = [&] {
    std::memcpy(page.data(), image.data(), 4000);
    benchmark::ClobberMemory();
  };
  auto fill_screen = [&] {
    std::fill(page.begin(), page.end(), std::uint16_t{0x1720});
    benchmark::ClobberMemory();
  };
  auto write_screen = [] { tazu::WriteScreen(0x17, 0, 0, ScreenText().c_str()); };
  auto write_image = [] { tazu::WriteImage(0, 0, Image().c_str()); };
  auto cls = [] { tazu::Cls(0x17, 0, 0, 24, 79); };
  auto write_char = [] { tazu::WriteChar(0x17, 0, 0, 2000, 0xC4); };
  constexpr int kCalls = 1000;
  auto turn = [](auto&& call) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) call();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
           kCalls;
  };
  double best[6];
  std::fill(std::begin(best), std::end(best), 1e300);
  for (auto _ : state) {
    best[0] = std::min(best[0], turn(memcpy_screen));
    best[1] = std::min(best[1], turn(fill_screen));
    best[2] = std::min(best[2], turn(write_screen));
    best[3] = std::min(best[3], turn(write_image));
    best[4] = std::min(best[4], turn(cls));
    best[5] = std::min(best[5], turn(write_char));
  }
  benchmark::DoNotOptimize(page);
  state.counters["memcpy_ns"] = best[0];
  state.counters["fill_ns"] = best[1];
  state.counters["WriteScreen_x"] = best[2] / best[0];
  state.counters["WriteImage_x"] = best[3] / best[0];
  state.counters["Cls_x"] = best[4] / best[1];
  state.counters["WriteChar_x"] = best[5] / best[1];
}
BENCHMARK(BM_WritersAgainstMemory)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace
