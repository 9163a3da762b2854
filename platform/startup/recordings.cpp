/*
 * Opens the recordings the options name and gives the different recorders one interface.
 * OpenRecordings walks kRecordings and, for each row whose path is set, calls its open function,
 * which wraps the opened recorder or file in a Recording. The start-up then hands each recorder()
 * that is not null to the machine, calls Start, and calls Finish after the program's end. Each
 * wrapper owns what it wraps, so the list must outlive the machine's use of those recorders.
 */
#include "startup/recordings.h"

#include "recorders/cast.h"
#include "recorders/trace.h"
#include "recorders/wav.h"
#include "screen/snapshot.h"
#if TAZU_PNG
#include "pictures/picture.h"
#endif

namespace pc {

namespace {

class TraceRecording final : public Recording {
 public:
  explicit TraceRecording(std::unique_ptr<Trace> trace) : trace_(std::move(trace)) {}
  Recorder* recorder() override { return trace_.get(); }
  void Start(const Machine& machine, const RunInfo& run) override {
    // Set before Start, so that it already holds for what Start writes.
    trace_->FlushEachLine(run.real_time);  // a run a person may follow, line by line
    trace_->Start(machine, run.name, *run.args);
  }
  bool Finish(const Machine& machine, int status, std::string* error) override {
    return trace_->End(machine, status, error);
  }

 private:
  std::unique_ptr<Trace> trace_;
};

// Needs no Start, so the base's empty one serves; the exit status is not used.
class WavRecording final : public Recording {
 public:
  explicit WavRecording(std::unique_ptr<Wav> wav) : wav_(std::move(wav)) {}
  Recorder* recorder() override { return wav_.get(); }
  bool Finish(const Machine& machine, int, std::string* error) override { return wav_->Finish(machine, error); }

 private:
  std::unique_ptr<Wav> wav_;
};

class CastRecording final : public Recording {
 public:
  explicit CastRecording(std::unique_ptr<Cast> cast) : cast_(std::move(cast)) {}
  Recorder* recorder() override { return cast_.get(); }
  void Start(const Machine& machine, const RunInfo& run) override { cast_->Start(machine, run.name); }
  bool Finish(const Machine& machine, int, std::string* error) override { return cast_->Finish(machine, error); }

 private:
  std::unique_ptr<Cast> cast_;
};

#if TAZU_PNG
// The last screen as the window draws it, into a file taken at the start.
class PictureRecording final : public Recording {
 public:
  PictureRecording(std::unique_ptr<RecordingFile> file, const render::Font& font)
      : file_(std::move(file)), font_(font) {}
  // Works from the machine's state at the end, so there is no recorder. A failed encoding is
  // reported here and nothing is written.
  bool Finish(const Machine& machine, int, std::string* error) override {
    ScreenSnapshot last;
    last.Take(machine);
    std::string picture;
    bool encoded = EncodePicture(last, font_, machine.Now(), &picture, error);
    if (encoded)
      file_->Write(picture);
    else
      RecordingFile::Report(*error);
    // Close stands first so that it runs even when the encoding failed; the other way round, &&
    // would skip it.
    return file_->Close(error) && encoded;
  }

 private:
  std::unique_ptr<RecordingFile> file_;
  // A reference, not a copy: the font must outlive this recording.
  const render::Font& font_;
};
#endif

// One row a recording: its option's file, and how it is opened.
struct Row {
  // A pointer to member, so that one loop can test the path of every row.
  std::string Options::*path;
  std::unique_ptr<Recording> (*open)(const Options& options, std::string* error);
};

template <typename Made, typename Opened>
std::unique_ptr<Recording> Wrap(Opened opened) {
  // A null from Open stays null, which OpenRecordings takes as failure; the message was left to
  // Open, which was given error.
  return opened ? std::make_unique<Made>(std::move(opened)) : nullptr;
}

const Row kRecordings[] = {
    {&Options::trace,
     [](const Options& o, std::string* error) { return Wrap<TraceRecording>(Trace::Open(o.trace, error)); }},
    {&Options::wav, [](const Options& o, std::string* error) { return Wrap<WavRecording>(Wav::Open(o.wav, error)); }},
    {&Options::cast,
     [](const Options& o, std::string* error) { return Wrap<CastRecording>(Cast::Open(o.cast, error)); }},
#if TAZU_PNG
    {&Options::png,
     [](const Options& o, std::string* error) -> std::unique_ptr<Recording> {
       std::unique_ptr<RecordingFile> file = RecordingFile::Open("--png", o.png, error);
       if (!file) return nullptr;
       // loaded_font must be set by now; the start-up loads the font before opening recordings
       // whenever --png is given.
       return std::make_unique<PictureRecording>(std::move(file), *o.loaded_font);
     }},
#endif
};

}  // namespace

// Stops at the first that cannot be opened, leaving those already opened in *recordings. The list
// keeps the order of the table, in which the start-up also starts and finishes them.
bool OpenRecordings(const Options& options, Recordings* recordings, std::string* error) {
  for (const Row& row : kRecordings) {
    if ((options.*row.path).empty()) continue;
    std::unique_ptr<Recording> recording = row.open(options, error);
    if (!recording) return false;
    recordings->push_back(std::move(recording));
  }
  return true;
}

}  // namespace pc
