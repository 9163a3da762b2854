#include "recorders/wav.h"


#include "core/machine.h"

namespace pc {

namespace {

void Put32(std::string* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) *out += static_cast<char>(v >> (8 * i) & 0xFF);
}
void Put16(std::string* out, std::uint16_t v) {
  *out += static_cast<char>(v & 0xFF);
  *out += static_cast<char>(v >> 8);
}

}  // namespace

std::unique_ptr<Wav> Wav::Open(const std::string& path, std::string* error) {
  std::unique_ptr<RecordingFile> file = RecordingFile::Open("--wav", path, error);
  if (!file) return nullptr;
  return std::unique_ptr<Wav>(new Wav(std::move(file)));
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
  std::string out;
  out += "RIFF";
  Put32(&out, 36 + data_bytes);
  out += "WAVEfmt ";
  Put32(&out, 16);
  Put16(&out, 1);  // PCM
  Put16(&out, 1);  // mono
  Put32(&out, kRate);
  Put32(&out, kRate * 2);
  Put16(&out, 2);
  Put16(&out, 16);
  out += "data";
  Put32(&out, data_bytes);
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
    Put16(&out, static_cast<std::uint16_t>(sample));
    if (out.size() >= 1 << 16) {
      file_->Write(out);
      out.clear();
    }
  }
  file_->Write(out);
  return file_->Close(error);
}

}  // namespace pc
