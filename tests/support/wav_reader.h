// A WAV as the recorder writes it, read back: the header's counts against
// what the file holds, and the samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tazu::testing {

struct WavFile {
  std::string problem;  // empty for a well-formed 16-bit mono WAV at 22,050 Hz
  std::uint32_t data_bytes = 0;  // as the header says
  std::vector<std::int16_t> samples;  // as the file holds them
  bool Loud() const {
    for (std::int16_t s : samples)
      if (s != 0) return true;
    return false;
  }
};

// `streamed`: written into a pipe, where the header claims all a WAV may hold.
inline WavFile ReadWav(const std::string& bytes, bool streamed = false) {
  WavFile wav;
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 8, "WAVEfmt ") != 0 ||
      bytes.compare(36, 4, "data") != 0) {
    wav.problem = "no WAV header (" + std::to_string(bytes.size()) + " bytes)";
    return wav;
  }
  if (u32(16) != 16 || u16(20) != 1 || u16(22) != 1 || u32(24) != 22050 || u16(34) != 16)
    wav.problem = "not 16-bit mono PCM at 22050 Hz";
  wav.data_bytes = u32(40);
  if (u32(4) != 36 + wav.data_bytes) wav.problem = "the RIFF size does not match the data size";
  std::size_t held = bytes.size() - 44;
  if (streamed ? held % 2 != 0 : wav.data_bytes != held)
    wav.problem = "the header counts " + std::to_string(wav.data_bytes) + " bytes of samples, the file holds " +
                  std::to_string(held);
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) wav.samples.push_back(static_cast<std::int16_t>(u16(at)));
  return wav;
}

}  // namespace tazu::testing
