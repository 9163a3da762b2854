// Menus and forms driven by a key script, as --keys gives it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/key_script.h"
#include "support/machine_fixture.h"

namespace tazu::testing {

class ScriptedTest : public MachineTest {
 protected:
  // A fresh machine whose keys and mouse come from `script` ("0.1=Down,
  // 0.2=LeftUp@36:12"); with a mouse driver when it names mouse events.
  void BootScript(const std::string& script, pc::MachineConfig config = {}) {
    config.mouse = config.mouse || script.find('@') != std::string::npos;
    std::vector<pc::ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(pc::ParseKeyScript(script, config.mouse, &events, &error)) << error;
    Boot(config, std::move(events));
  }

  // Beeps sounded: the speaker switched on and off again.
  int Beeps() const {
    int beeps = 0;
    for (const std::string& call : machine_->calls())
      if (call == "out 43 B6") ++beeps;
    return beeps;
  }
};

}  // namespace tazu::testing
