// The headless front end: no screen, virtual time, keys from a script and
// the auto-key rule.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/frontend.h"
#include "headless/key_script.h"

namespace pc {

class Headless : public FrontEnd {
 public:
  // auto_key_ns 0: no auto-key; a run left waiting then ends with status 3.
  // until_ns: the run ends there with status 0.
  Headless(std::vector<ScriptEvent> script, std::uint64_t auto_key_ns,
           std::uint64_t until_ns = kForever);

  bool RealTime() const override { return false; }
  void PowerOn(Machine& machine) override;
  void Poll(Machine& machine) override;
  std::uint64_t QuietUntil(const Machine& machine) const override;
  void Wait(Machine& machine, std::uint64_t until) override;

  // A run that has not ended by this machine time is stopped (status 3).
  static constexpr std::uint64_t kTimeLimit = 3600ull * 1'000'000'000ull;
  // With auto-key off, a keyboard wait this long with no key left to come
  // ends the run (status 3).
  static constexpr std::uint64_t kStuckAfter = 60ull * 1'000'000'000ull;

 private:
  std::uint64_t AutoKeyDue(const Machine& machine) const;
  std::uint64_t StuckAt(const Machine& machine) const;

  std::vector<ScriptEvent> script_;
  std::size_t next_ = 0;
  std::uint64_t auto_key_ns_;
  std::uint64_t until_ns_;
  bool auto_due_ = false;
  std::uint64_t last_delivered_ = 0;  // machine time of the script's last event
};

}  // namespace pc
