// The speaker's sound as a 16-bit mono WAV: a square wave at the tone of
// timer channel 2 while port 61h gates it through.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/recorder.h"
#include "recorders/recording_file.h"

namespace pc {

class Wav : public Recorder {
 public:
  static constexpr int kRate = 22050;

  // Null with a one-line error when the file cannot be written.
  static std::unique_ptr<Wav> Open(const std::string& path, std::string* error);

  void Out(const Machine& machine, Word port, Byte value) override;
  // Write the samples up to the end of the run; false with an error.
  bool Finish(const Machine& machine, std::string* error);

 private:
  struct Change {
    std::uint64_t t;  // ns
    double hz;        // 0: silent
  };
  explicit Wav(std::unique_ptr<RecordingFile> file) : file_(std::move(file)) {}
  std::unique_ptr<RecordingFile> file_;
  std::vector<Change> changes_;
};

}  // namespace pc
