/*
 * Records the screen as timed terminal output: a header line, then one JSON line a frame.
 * ProgramRead lets the schedule take in the machine's screen, and Frame has the writer turn a due
 * screen into the bytes to send. Start comes first, and Finish last, since it sends what still
 * waits and closes the file.
 */
#include "recorders/cast.h"

#include <cstdio>

#include "machine/machine.h"

namespace pc {

namespace {

// A JSON string of UTF-8 text: quotes, backslashes and control bytes escaped.
void AppendJson(const std::string& text, std::string* out) {
  *out += '"';
  for (char c : text) {
    // Where char is signed, UTF-8 bytes would be negative and pass for control bytes below 0x20.
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      *out += '\\';
      *out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      *out += escaped;
    } else {
      *out += c;
    }
  }
  *out += '"';
}

}  // namespace

Cast::Cast(std::unique_ptr<RecordingFile> file)
    : file_(std::move(file)),
      writer_(ansi::Description{ansi::Utf8Glyphs(), ansi::ColourDepth::direct, ansi::Controls{"\x1b[?25l", "\x1b[?25h"}}) {}

std::unique_ptr<Cast> Cast::Open(const std::string& path, std::string* error) {
  std::unique_ptr<RecordingFile> file = RecordingFile::Open("--cast", path, error);
  if (!file) return nullptr;
  return std::unique_ptr<Cast>(new Cast(std::move(file)));
}

void Cast::Start(const Machine& machine, const std::string& title) {
  line_ = "{\"version\":2,\"width\":80,\"height\":25,\"title\":";
  AppendJson(title, &line_);
  line_ += "}\n";
  file_->Write(line_);
  frames_.Take(machine);
  Frame(machine.Now());
}

void Cast::Catch(std::uint64_t now) {
  // The frame is stamped with its own due time, not `now`, so a late read does not delay it in
  // playback.
  if (frames_.Owed() && frames_.NextFrame() <= now) Frame(frames_.NextFrame());
}

void Cast::ProgramRead(const Machine& machine) {
  std::uint64_t now = machine.Now();
  // Before Update, so a screen that waited is written before a newer one is taken in.
  Catch(now);
  if (frames_.Update(machine) && frames_.Due(now)) Frame(now);
}

void Cast::Frame(std::uint64_t t) {
  frames_.Shown(t);
  const ScreenSnapshot& screen = frames_.screen();
  out_.clear();
  writer_.Render(screen.cells.data(), screen.Monochrome(), 0, 0, (screen.cursor_shape & 0x2000) == 0,
                 screen.cursor_row, screen.cursor_column, &out_, screen.blink);
  // Nothing to send means no line, though the schedule has already been told of t.
  if (out_.empty()) return;
  char time[32];
  // Integer seconds and microseconds: t = 1,234,567,890 ns gives 1.234567.
  std::snprintf(time, sizeof time, "[%llu.%06llu, \"o\", ", static_cast<unsigned long long>(t / 1'000'000'000),
                static_cast<unsigned long long>(t % 1'000'000'000 / 1000));
  line_ = time;
  AppendJson(out_, &line_);
  line_ += "]\n";
  file_->Write(line_);
}

bool Cast::Finish(const Machine& machine, std::string* error) {
  std::uint64_t now = machine.Now();
  Catch(now);
  if (frames_.Last(machine)) Frame(now);
  return file_->Close(error);
}

}  // namespace pc
