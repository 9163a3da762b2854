/*
 * Makes a square wave's samples up to a given machine time and writes them in blocks behind a WAV
 * header. Advance uses the tone set so far, so Out calls it before changing hz_; ProgramRead and
 * Finish call it to catch up. Flush writes the samples first and the header's new count after
 * them, so the header does not run ahead of the data.
 */
#include "recorders/wav.h"

#include <algorithm>

#include "machine/machine.h"

namespace pc {

namespace {

constexpr std::uint64_t kSecondNs = 1'000'000'000ull;
constexpr std::size_t kFlushBytes = 64 * 1024;

void Put32(std::string* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) *out += static_cast<char>(v >> (8 * i) & 0xFF);
}
void Put16(std::string* out, std::uint16_t v) {
  *out += static_cast<char>(v & 0xFF);
  *out += static_cast<char>(v >> 8);
}

// Whole sample periods before machine time t, without overflow for any t.
std::uint64_t SamplesBefore(std::uint64_t t) {
  // Seconds and remainder are scaled apart, as t * kRate would pass 64 bits after some ten days;
  // 1.5 s gives 22050 + 11025 = 33075.
  return t / kSecondNs * Wav::kRate + t % kSecondNs * Wav::kRate / kSecondNs;
}

}  // namespace

std::unique_ptr<Wav> Wav::Open(const std::string& path, std::string* error, std::uint64_t most_samples) {
  std::unique_ptr<RecordingFile> file = RecordingFile::Open("--wav", path, error);
  if (!file) return nullptr;
  return std::unique_ptr<Wav>(new Wav(std::move(file), std::min(most_samples, kMostSamples)));
}

Wav::Wav(std::unique_ptr<RecordingFile> file, std::uint64_t most_samples)
    : file_(std::move(file)), most_samples_(most_samples) {
  // An empty WAV from the start; one that streams into a pipe claims all it may hold.
  file_->Write(Header(file_->Seekable() ? 0 : most_samples_));
  // The header must be in the file before it can be rewritten in place.
  file_->Flush();
}

std::string Wav::Header(std::uint64_t samples) const {
  auto data_bytes = static_cast<std::uint32_t>(samples * 2);
  std::string out;
  out += "RIFF";
  // 36 is what follows this size in the 44-byte header; kMostSamples keeps the sum within 32 bits.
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
  return out;
}

void Wav::Advance(std::uint64_t t) {
  std::uint64_t until = std::min(SamplesBefore(t), most_samples_);
  // Once full, until equals samples_, so the notice below is not told again.
  if (until <= samples_ || file_->failed()) return;
  bool full = until == most_samples_;
  while (samples_ < until) {
    auto count = static_cast<std::size_t>(std::min<std::uint64_t>(until - samples_, kFlushBytes / 2));
    if (hz_ == 0) {
      kept_.append(2 * count, '\0');
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        phase_ += hz_ / kRate;
        // Only the fraction stays, and it carries over from tone to tone; 441 Hz steps by 0.02, a
        // cycle of 50 samples.
        phase_ -= static_cast<int>(phase_);
        Put16(&kept_, static_cast<std::uint16_t>(phase_ < 0.5 ? 8000 : -8000));
      }
    }
    samples_ += count;
    if (kept_.size() >= kFlushBytes) Flush();
  }
  if (full) {
    Flush();
    file_->Tell("is full (a WAV holds at most 4 GiB): the rest of the run is not in it");
  }
}

void Wav::Flush() {
  file_->Write(kept_);
  file_->Flush();
  kept_.clear();
  file_->Rewrite(0, Header(samples_));
}

void Wav::ProgramRead(const Machine& machine) { Advance(machine.Now()); }

// When the samples kept reach a flush's worth.
std::uint64_t Wav::NextMoment(const Machine&) const {
  if (file_->failed() || samples_ >= most_samples_) return ~std::uint64_t{0};
  std::uint64_t flush_at = samples_ + (kFlushBytes - std::min(kept_.size(), kFlushBytes)) / 2;
  // Rounded up, as a nanosecond too early would find one sample short: with nothing made yet,
  // 32768 samples are complete at 1,486,077,098 ns.
  return (flush_at * kSecondNs + kRate - 1) / kRate;
}

void Wav::Out(const Machine& machine, Word port, Byte) {
  if (port != 0x42 && port != 0x43 && port != 0x61) return;
  Advance(machine.Now());
  hz_ = machine.SpeakerSounding() ? machine.ToneHz() : 0.0;
}

bool Wav::Finish(const Machine& machine, std::string* error) {
  Advance(machine.Now());
  Flush();
  return file_->Close(error);
}

}  // namespace pc
