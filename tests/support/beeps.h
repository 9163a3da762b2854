// The beeps in recorded sound, measured from the samples themselves: where
// each begins, how long it lasts, and its pitch from its zero crossings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tazu::testing {

struct Beep {
  double start = 0, length = 0;  // seconds from the first sample
  double hz = 0;
};

// Runs of sound (samples louder than a tenth of full scale) with less than
// 5 ms of quiet inside them.
std::vector<Beep> FindBeeps(const std::vector<std::int16_t>& samples, int rate);

// A 16-bit mono PCM WAV file; false with a reason.
bool ReadWav(const std::string& path, std::vector<std::int16_t>* samples, int* rate, std::string* error);

// Raw 16-bit little-endian samples, as SDL's disk audio driver writes them.
std::vector<std::int16_t> ReadRawSamples(const std::string& path);

}  // namespace tazu::testing
