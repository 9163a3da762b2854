#include "recorders/wav.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/machine.h"

namespace pc {

namespace {

void Put32(std::FILE* f, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) std::fputc(static_cast<int>(v >> (8 * i) & 0xFF), f);
}
void Put16(std::FILE* f, std::uint16_t v) {
  std::fputc(v & 0xFF, f);
  std::fputc(v >> 8, f);
}

}  // namespace

std::unique_ptr<Wav> Wav::Open(const std::string& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = "--wav: cannot write '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<Wav>(new Wav(file, path));
}

Wav::~Wav() {
  if (file_) std::fclose(file_);
}

void Wav::Out(const Machine& machine, Word port, Byte) {
  if (port != 0x42 && port != 0x43 && port != 0x61) return;
  double hz = machine.SpeakerSounding() ? machine.ToneHz() : 0.0;
  if (!changes_.empty() && changes_.back().hz == hz) return;
  changes_.push_back(Change{machine.Now(), hz});
}

bool Wav::Finish(const Machine& machine, std::string* error) {
  std::uint64_t samples = machine.Now() * kRate / 1'000'000'000ull;
  std::uint32_t data_bytes = static_cast<std::uint32_t>(samples * 2);
  std::fputs("RIFF", file_);
  Put32(file_, 36 + data_bytes);
  std::fputs("WAVEfmt ", file_);
  Put32(file_, 16);
  Put16(file_, 1);  // PCM
  Put16(file_, 1);  // mono
  Put32(file_, kRate);
  Put32(file_, kRate * 2);
  Put16(file_, 2);
  Put16(file_, 16);
  std::fputs("data", file_);
  Put32(file_, data_bytes);
  std::size_t next = 0;
  double hz = 0, phase = 0;
  for (std::uint64_t i = 0; i < samples; ++i) {
    std::uint64_t t = i * 1'000'000'000ull / kRate;
    while (next < changes_.size() && changes_[next].t <= t) hz = changes_[next++].hz;
    std::int16_t sample = 0;
    if (hz > 0) {
      phase += hz / kRate;
      phase -= static_cast<int>(phase);
      sample = phase < 0.5 ? 8000 : -8000;
    }
    Put16(file_, static_cast<std::uint16_t>(sample));
  }
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok) *error = "--wav: writing '" + path_ + "' failed";
  return ok;
}

}  // namespace pc
