// A program waiting at the keyboard in real time, as KeyReady polls it at a
// WaitKey prompt: the host's cost of one peek, most of them paid by the sleep
// before them, one in kPaidPeeksPerLook looking at the clock and for input.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "machine/machine.h"
#include "detail.h"
#include "realtime/pacing.h"
#include "tazu.h"

namespace {

// A real-time front end on the host's clock whose sleeps take no host time:
// each jumps its clock to the end of the sleep, so a sleep pays for all the
// peeks that follow it as the terminal's would.
class SleepingClock : public pc::FrontEnd {
 public:
  bool RealTime() const override { return true; }
  std::uint64_t Now() override { return pc::MonotonicNs() - epoch_ + slept_; }
  void Poll(pc::Machine&) override {}
  void Wait(pc::Machine& machine, std::uint64_t until) override {
    std::uint64_t now = machine.Now();
    if (until != pc::kForever && until > now) slept_ += until - now;
  }

 private:
  std::uint64_t epoch_ = pc::MonotonicNs();
  std::uint64_t slept_ = 0;
};

void BM_WaitingPeek(benchmark::State& state) {
  SleepingClock front_end;
  pc::Machine machine(pc::MachineConfig{}, front_end);
  tazu::detail::ResetState();
  for (int i = 0; i < 100; ++i) tazu::KeyReady();  // into the wait
  for (auto _ : state) benchmark::DoNotOptimize(tazu::KeyReady());
  // Machine time per peek: 50 us while the peeks keep their pace.
  state.counters["machine_us"] =
      benchmark::Counter(static_cast<double>(machine.Now()) / 1000.0 / static_cast<double>(state.iterations() + 100));
}
BENCHMARK(BM_WaitingPeek);

}  // namespace
