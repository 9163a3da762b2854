// The speaker's sound as a 16-bit mono WAV: a square wave at the tone of
// timer channel 2 while port 61h gates it through. Written as the run
// goes; after every flush the header counts what the file holds, so the
// file is a valid WAV at any moment (where it cannot seek, a pipe, the
// header claims all a WAV can hold).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/recorder.h"
#include "recorders/recording_file.h"

namespace pc {

class Wav : public Recorder {
 public:
  static constexpr int kRate = 22050;
  // What the 32-bit sizes of a WAV can count: a little under 4 GiB of
  // samples, 27 hours at this rate.
  static constexpr std::uint64_t kMostSamples = (0xFFFFFFFFull - 36) / 2;

  // Null with a one-line error when the file cannot be written. A file
  // that has `most_samples` stops there, saying so once.
  static std::unique_ptr<Wav> Open(const std::string& path, std::string* error,
                                   std::uint64_t most_samples = kMostSamples);

  void ProgramRead(const Machine& machine) override;
  std::uint64_t NextMoment(const Machine& machine) const override;
  void Out(const Machine& machine, Word port, Byte value) override;
  // The samples up to the end of the run; false with an error.
  bool Finish(const Machine& machine, std::string* error);

 private:
  Wav(std::unique_ptr<RecordingFile> file, std::uint64_t most_samples);
  void Advance(std::uint64_t t);  // the samples before machine time t, in the tone until then
  void Flush();
  std::string Header(std::uint64_t samples) const;

  std::unique_ptr<RecordingFile> file_;
  std::uint64_t most_samples_;
  std::uint64_t samples_ = 0;  // made so far
  double hz_ = 0, phase_ = 0;  // hz 0: silent
  std::string kept_;           // samples not yet flushed
};

}  // namespace pc
