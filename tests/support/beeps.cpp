/*
 * Turns recorded sound into a list of beeps that tests can compare. Both readers decode 16-bit
 * samples through one helper, and FindBeeps then walks them once, handing each loud run to
 * Measure. Positions become seconds only through the rate: a WAV file brings its own, while for
 * raw samples the caller must know it.
 */
#include "support/beeps.h"

#include <cstdlib>
#include <cstring>

#include "support/subprocess.h"

namespace tazu::testing {

namespace {

constexpr int kLoud = 3277;  // a tenth of full scale

// The caller makes sure four bytes are there. The cast keeps bytes from 80h up from being
// sign-extended over the others. Bytes 22 56 00 00 give 5622h, 22050.
std::uint32_t Le32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}
std::uint16_t Le16(const std::string& s, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}

// The range must lie within bytes; an odd last byte is dropped.
std::vector<std::int16_t> Samples(const std::string& bytes, std::size_t from, std::size_t size) {
  std::vector<std::int16_t> samples(size / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data() + from, samples.size() * 2);  // little-endian host
  return samples;
}

// Both first and last belong to the beep. At rate 22050, 21 crossings spread over 441 samples
// (0.02 s) make 10 periods, so 500 Hz. With fewer than two crossings hz stays 0.
Beep Measure(const std::vector<std::int16_t>& s, std::size_t first, std::size_t last, int rate) {
  Beep beep;
  beep.start = static_cast<double>(first) / rate;
  beep.length = static_cast<double>(last + 1 - first) / rate;
  std::size_t first_crossing = 0, last_crossing = 0, crossings = 0;
  for (std::size_t i = first + 1; i <= last; ++i) {
    if ((s[i - 1] >= 0) == (s[i] >= 0)) continue;
    if (crossings++ == 0) first_crossing = i;
    last_crossing = i;
  }
  // Two crossings a period.
  if (crossings > 1)
    beep.hz = static_cast<double>(crossings - 1) / 2 / (static_cast<double>(last_crossing - first_crossing) / rate);
  return beep;
}

}  // namespace

std::vector<Beep> FindBeeps(const std::vector<std::int16_t>& s, int rate) {
  std::vector<Beep> beeps;
  const std::size_t quiet = static_cast<std::size_t>(rate) / 200;  // 5 ms
  bool in = false;
  std::size_t first = 0, last = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) < kLoud) {
      // Shorter gaps stay inside the beep: at 22050 the limit is 110 samples. Since last marks the
      // last loud sample, the quiet tail adds no length.
      if (in && i - last > quiet) {
        beeps.push_back(Measure(s, first, last, rate));
        in = false;
      }
      continue;
    }
    if (!in) first = i;
    in = true;
    last = i;
  }
  // Sound that lasts to the final sample has no quiet after it to close it.
  if (in) beeps.push_back(Measure(s, first, last, rate));
  return beeps;
}

// On failure the rate may already have been set.
bool ReadWav(const std::string& path, std::vector<std::int16_t>* samples, int* rate, std::string* error) {
  std::string bytes = ReadFile(path);
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    *error = "not a RIFF WAVE file";
    return false;
  }
  bool have_format = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::string id = bytes.substr(at, 4);
    std::size_t size = Le32(bytes, at + 4), body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > bytes.size() || Le16(bytes, body) != 1 || Le16(bytes, body + 2) != 1 ||
          Le16(bytes, body + 14) != 16) {
        *error = "not 16-bit mono PCM";
        return false;
      }
      *rate = static_cast<int>(Le32(bytes, body + 4));
      have_format = true;
    } else if (id == "data") {
      if (!have_format) {
        *error = "data before the format";
        return false;
      }
      *samples = Samples(bytes, body, std::min(size, bytes.size() - body));
      return true;
    }
    // RIFF pads chunks to an even length, so a size of 5 moves on by 6.
    at = body + size + (size & 1);
  }
  *error = "no data chunk";
  return false;
}

std::vector<std::int16_t> ReadRawSamples(const std::string& path) {
  std::string bytes = ReadFile(path);
  return Samples(bytes, 0, bytes.size());
}

}  // namespace tazu::testing
