/*
 * Runs the demonstration once on a headless machine in the calling process, while a recorder on
 * that machine collects its screens.
 */
#include "demo_frames.h"

#include "../demo/demo.h"
#include "detail.h"
#include "headless/headless.h"

namespace bench {

namespace {

class FrameLog : public pc::Recorder {
 public:
  void ProgramRead(const pc::Machine& machine) override {
    if (!watch_.Update(machine)) return;
    const pc::ScreenSnapshot& screen = watch_.screen();
    // Only the last kept frame is compared, so a screen that comes back later is kept again.
    if (!frames.empty() && screen.SameFrame(frames.back()) && screen.SameCursor(frames.back())) return;
    frames.push_back(screen);
  }
  std::vector<pc::ScreenSnapshot> frames;

 private:
  pc::ScreenWatch watch_;
};

}  // namespace

std::vector<pc::ScreenSnapshot> DemoFrames(const pc::MachineConfig& config) {
  pc::Headless front_end({}, 333'000'000);
  pc::Machine machine(config, front_end);
  FrameLog log;
  machine.AddRecorder(&log);
  tazu::detail::ResetState();
  char name[] = "tazudemo";
  char* argv[] = {name, nullptr};
  try {
    demo::DemoMain(1, argv);
  } catch (const pc::RunEnded&) {
  }
  // Whether DemoMain returned or RunEnded cut it short, a screen changed since the last read is
  // still taken here.
  log.ProgramRead(machine);
  return log.frames;
}

}  // namespace bench
