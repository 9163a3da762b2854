// The frames a program's screen owes whoever shows it — the terminal, the
// window, the page, the cast — at most 70 a second: the screen as the
// program left it at its last clock or keyboard read, shown at once where
// its frame is due, or held until it is.
#pragma once

#include <cstdint>
#include <limits>

#include "screen/snapshot.h"

namespace pc {

class FrameSchedule {
 public:
  static constexpr std::uint64_t kFramePeriod = 1'000'000'000 / 70;  // ns
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

  // The screen as it is now, to be shown at once (power-on, a resize, the
  // terminal taken back): no frame is owed for it.
  void Take(const Machine& machine) { watch_.Update(machine); }
  // The program read the clock or the keyboard: a new snapshot where the
  // screen moved on, and then a frame is owed. True when it moved on.
  bool Update(const Machine& machine) {
    if (!watch_.Update(machine)) return false;
    owed_ = true;
    return true;
  }
  bool Owed() const { return owed_; }
  // A frame is owed and its time has come.
  bool Due(std::uint64_t now) const { return owed_ && (!shown_once_ || now >= NextFrame()); }
  // When the next frame may be shown, and when the one owed is due.
  std::uint64_t NextFrame() const { return last_ + kFramePeriod; }
  std::uint64_t NextDue() const { return owed_ ? NextFrame() : kNever; }
  // The screen was shown at `now`.
  void Shown(std::uint64_t now) {
    owed_ = false;
    last_ = now;
    shown_once_ = true;
  }
  // The end of the run: whether anything is left to show.
  bool Last(const Machine& machine) { return Update(machine) || owed_; }
  // The next frame may come at once, whatever was shown before.
  void Restart() { shown_once_ = false; }

  const ScreenSnapshot& screen() const { return watch_.screen(); }

 private:
  ScreenWatch watch_;
  bool owed_ = false;
  std::uint64_t last_ = 0;
  bool shown_once_ = false;
};

}  // namespace pc
