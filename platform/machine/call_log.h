// The machine's calls and port writes in order, one line each, for tests:
// "int10 set_mode 03", "out 61 33", "fill B800:0000 0720 x80", ... Off
// until asked for, and then the bulk stores are logged store by store.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace pc {

class CallLog {
 public:
  void On(bool on) { on_ = on; }
  bool on() const { return on_; }
  template <typename... Args>
  void Add(const char* format, Args... args) {
    if (on_) Line(format, args...);
  }
  const std::vector<std::string>& lines() const { return lines_; }
  void Clear() { lines_.clear(); }

 private:
  void Line(const char* format, ...) {
    char line[96];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    lines_.emplace_back(line);
  }

  bool on_ = false;
  std::vector<std::string> lines_;
};

}  // namespace pc
