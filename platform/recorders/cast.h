// An asciinema v2 recording of what the terminal front end would send: the
// screen writer's output in 24-bit colour, no more than one frame a 70th of
// a second, each at its machine time. A headless run so gives a recording
// that plays at the program's own pace.
#pragma once

#include <memory>
#include <string>

#include "core/recorder.h"
#include "recorders/recording_file.h"
#include "ansi/screen_writer.h"
#include "screen/frame_schedule.h"

namespace pc {

class Cast : public Recorder {
 public:
  // Null with a one-line error when the file cannot be written.
  static std::unique_ptr<Cast> Open(const std::string& path, std::string* error);

  // The header (80x25 and the title) and the screen at power-on.
  void Start(const Machine& machine, const std::string& title);
  void ProgramRead(const Machine& machine) override;
  std::uint64_t NextMoment(const Machine&) const override { return frames_.NextDue(); }
  // The last screen; false with an error when the file could not be written.
  bool Finish(const Machine& machine, std::string* error);

 private:
  explicit Cast(std::unique_ptr<RecordingFile> file);
  // A frame that waited for its turn goes out when the terminal would
  // have drawn it, if that is before `now`.
  void Catch(std::uint64_t now);
  void Frame(std::uint64_t t);

  std::unique_ptr<RecordingFile> file_;
  ansi::ScreenWriter writer_;
  FrameSchedule frames_;
  std::string out_, line_;
};

}  // namespace pc
