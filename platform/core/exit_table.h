// The run-time's table of routines to run at program exit (atexit).
#pragma once

#include <array>
#include <cstddef>

namespace pc {

class ExitTable {
 public:
  static constexpr std::size_t kCapacity = 32;
  using Routine = void (*)();

  int Add(Routine routine);  // 0, or -1 when full
  void RunAll();             // most recently added first; empties the table
  std::size_t Size() const { return size_; }

 private:
  std::array<Routine, kCapacity> routines_{};
  std::size_t size_ = 0;
};

}  // namespace pc
