// The fuzz targets' checks: a broken promise prints itself and aborts, which
// libFuzzer keeps as a crash input and a replay reports as a failure.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

namespace fuzz {

// A message for standard error is one line: no control characters at all.
inline bool OneLine(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return !text.empty();
}

}  // namespace fuzz
