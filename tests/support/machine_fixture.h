// A fresh PC for every test: headless, virtual time, the library's data as
// at program load.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "detail.h"
#include "headless/headless.h"

namespace tazu::testing {

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }

  // Power on a new machine (the previous one is switched off first). With
  // no script and auto_key_ns 0, a wait for a key that never comes ends the
  // call with pc::RunEnded.
  void Boot(pc::MachineConfig config = {}, std::vector<pc::ScriptEvent> script = {},
            std::uint64_t auto_key_ns = 0) {
    machine_.reset();
    front_end_ = std::make_unique<pc::Headless>(std::move(script), auto_key_ns);
    machine_ = std::make_unique<pc::Machine>(config, *front_end_);
    tazu::detail::ResetState();
  }

  pc::Machine& machine() { return *machine_; }

  // Keys typed at a machine time, in seconds from power-on.
  static pc::ScriptEvent KeyAt(double seconds, pc::Word code) {
    pc::ScriptEvent e;
    e.t = static_cast<std::uint64_t>(seconds * 1e9);
    e.input = pc::Input::Key(code);
    return e;
  }

  // The Cell at (row, column) of the shown page.
  pc::Word Cell(int row, int column) const {
    const pc::Byte* page = machine_->ShownPage();
    int at = row * 160 + column * 2;
    return static_cast<pc::Word>(page[at] | page[at + 1] << 8);
  }
  pc::Byte Char(int row, int column) const { return static_cast<pc::Byte>(Cell(row, column)); }
  pc::Byte Attr(int row, int column) const { return static_cast<pc::Byte>(Cell(row, column) >> 8); }

  // Characters of a row (or of columns [from, to]) as raw code page 437
  // bytes, so that a failing comparison prints what the screen holds.
  std::string RowText(int row, int from = 0, int to = 79) const {
    std::string text;
    for (int c = from; c <= to; ++c) text += static_cast<char>(Char(row, c));
    return text;
  }

  // Fill the whole shown page with one Cell, bypassing the library.
  void FillScreen(pc::Word cell) {
    machine_->FillWords(machine_->ShownSegment(), 0, cell, 2000);
  }

  std::unique_ptr<pc::Headless> front_end_;
  std::unique_ptr<pc::Machine> machine_;
};

}  // namespace tazu::testing
