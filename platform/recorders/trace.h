// The trace: JSON Lines of what the machine showed, played and heard, with
// machine time in microseconds since power-on. Each line is written whole.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "machine/machine.h"
#include "core/recorder.h"
#include "recorders/recording_file.h"
#include "screen/snapshot.h"

namespace pc {

class Trace : public Recorder {
 public:
  // Null with a one-line error when the file cannot be written.
  static std::unique_ptr<Trace> Open(const std::string& path, std::string* error);

  // Each line written as it comes (a run a person may follow), or in
  // blocks of whole lines.
  void FlushEachLine(bool on) { file_->FlushEach(on); }
  // The start line. The arguments are written as UTF-8 where they are; a
  // byte that is not part of well-formed UTF-8 is written as \u00XX.
  // `args` as the program gets them; the first is recorded as `name`, the
  // program's name without the folder it was started from.
  void Start(const Machine& machine, const std::string& name, const std::vector<char*>& args);
  // A frame when the screen differs from the last one written: the mode,
  // the cursor shape ("cursor", start line then end line), the cursor's
  // place ("pos", row then column, two hex digits each) unless it is row 0
  // column 0, "blink":false while bit 7 brightens backgrounds, the cells.
  void ProgramRead(const Machine& machine) override;
  std::uint64_t NextMoment(const Machine&) const override { return ~std::uint64_t{0}; }  // screens only
  void Out(const Machine& machine, Word port, Byte value) override;
  void Key(const Machine& machine, Word code) override;
  // The last frame and the end line; false with an error when the file
  // could not be written in full (a full disk, say).
  bool End(const Machine& machine, int status, std::string* error);

 private:
  explicit Trace(std::unique_ptr<RecordingFile> file) : file_(std::move(file)) {}
  // A line begun with its type and, for a record of the run, its time;
  // finished and written whole.
  void Begin(const char* type, const Machine* machine);
  void Finish();
  std::unique_ptr<RecordingFile> file_;
  std::string line_;
  std::string hex_ = std::string(2 * kPageBytes, '0');  // a frame's cells, made once a frame
  ScreenWatch watch_;
  bool have_frame_ = false;
  ScreenSnapshot written_;  // the last frame written
};

}  // namespace pc
