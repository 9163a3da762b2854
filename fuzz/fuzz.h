// What the fuzz targets share: their checks (a broken promise prints itself
// and aborts, which libFuzzer keeps as a crash input and a replay reports as
// a failure) and the argument lists they build from an input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

namespace fuzz {

// A message says something, and its own words are one line: a control
// character in it can only be one the input gave, quoted back (the start-up
// shows those escaped when it prints the message).
inline bool OneLine(const std::string& text, std::string_view input) {
  for (unsigned char c : text)
    if ((c < 0x20 || c == 0x7F) && input.find(static_cast<char>(c)) == std::string_view::npos) return false;
  return !text.empty();
}

// The input split at its NUL bytes: one piece more than it has NULs.
inline std::vector<std::string> Split(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      pieces.emplace_back();
    else
      pieces.back() += static_cast<char>(data[i]);
  }
  return pieces;
}

// An argv over the strings, ending with a null pointer.
inline std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace fuzz
