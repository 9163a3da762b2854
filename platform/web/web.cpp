// The web front end: the renderer's picture on the page's canvas, keys and
// the mouse from the page's events, the speaker through Web Audio, real
// time from the browser's clock. Every wait yields to the browser
// (Asyncify), until the next moment something is due (a frame, a turn of
// the blink, the end of the wait) or input arrives, so a program at a
// prompt costs the page nothing to speak of.
#include "web/web.h"

#include <algorithm>
#include <vector>

#include "machine/machine.h"
#include "render/frames.h"
#include "realtime/pacing.h"
#include "web/host.h"
#include "web/input.h"

namespace pc {

namespace {

constexpr std::uint64_t kMillisecond = 1'000'000;
// A browser's timers, once they nest, wake no sooner than this.
constexpr std::uint64_t kTimerGrain = 4 * kMillisecond;
// A program that never waits still gives the page a turn this often.
constexpr std::uint64_t kLongestBusy = 50 * kMillisecond;
// Far more than an 8x16 console font needs.
constexpr int kMaxFontBytes = 64 * 1024;

double Milliseconds(std::uint64_t ns) { return static_cast<double>(ns) / 1e6; }

class Web final : public FrontEnd {
 public:
  Web(const WebConfig& config, render::Font font) : sound_(config.sound), frames_(std::move(font)) {}

  bool RealTime() const override { return true; }
  std::uint64_t Now() override { return MonotonicNs() - epoch_; }
  void PowerOn(Machine& machine) override;
  void Poll(Machine& machine) override;
  void Wait(Machine& machine, std::uint64_t until) override;
  void Present(const Machine& machine) override;
  void SpeakerChanged(const Machine& machine) override;
  void Bell() override;
  void PowerOff(const Machine& machine) override;

 private:
  void DrawDue(std::uint64_t now);
  void Sleep(std::uint64_t now, std::uint64_t until);
  void Deliver(Machine& machine);

  bool sound_;  // --no-sound: the page stays silent
  render::Frames frames_;
  std::uint64_t epoch_ = MonotonicNs();
  Pacer pacer_{kTimerGrain};
  int pointer_ = -1;       // the driver's pointer: -1 unknown, 0 hidden, 1 shown
  std::uint64_t last_yield_ = 0;
  Pointer mouse_cell_;  // the cell the driver was last told of
};

void Web::PowerOn(Machine& machine) {
  epoch_ = MonotonicNs();
  pacer_.Reset();
  last_yield_ = 0;
  frames_.Start(machine, Now());
  tz_present(frames_.rgba());
}

void Web::DrawDue(std::uint64_t now) {
  if (frames_.DrawDue(now)) tz_present(frames_.rgba());
}

void Web::Present(const Machine& machine) {
  if (machine.MouseDriverLoaded()) {
    int shown = machine.PointerShown() ? 1 : 0;
    if (shown != pointer_) tz_pointer(shown);
    pointer_ = shown;
  }
  if (frames_.Present(machine, Now())) tz_present(frames_.rgba());
}

void Web::Sleep(std::uint64_t now, std::uint64_t until) {
  tz_sleep(until == kForever ? __builtin_inf() : Milliseconds(until > now ? until - now : 0));
  last_yield_ = Now();
}

void Web::Deliver(Machine& machine) {
  char code[32], key[32];
  int values[3] = {};
  // One at a time: a key can run the program's handlers, which make
  // platform calls of their own.
  while (int kind = tz_take_input(code, sizeof code, key, sizeof key, values)) {
    if (kind == web::kMouseInput) {
      // The page gives the half row: the cell's row, and its half.
      int column = std::clamp(values[1], 0, 79), half = std::clamp(values[2], 0, 49);
      if (Word condition = mouse_cell_.Condition(static_cast<Word>(values[0]), column, half / 2, half % 2))
        machine.Deliver(Input::Mouse(condition, column, half / 2, half % 2));
    } else if (std::optional<Input> in = web::Translate(code, key, values[0])) {
      machine.Deliver(*in);
    }
  }
}

void Web::Poll(Machine& machine) {
  std::uint64_t now = Now();
  DrawDue(now);
  if (tz_input_waiting()) Deliver(machine);
  if (now >= last_yield_ + kLongestBusy) Sleep(now, now);
}

void Web::Wait(Machine&, std::uint64_t until) {
  std::uint64_t start = Now();
  std::uint64_t end = kForever;
  if (!pacer_.BeginWait(start, until, &end)) return;
  std::uint64_t now;
  for (;;) {
    now = Now();
    DrawDue(now);
    if (tz_input_waiting()) break;  // Poll delivers it
    if (end != kForever && now >= end) break;
    Sleep(now, std::min(end, frames_.NextDue(now)));
  }
  pacer_.EndWait(start, now, until);
}

void Web::SpeakerChanged(const Machine& machine) {
  if (sound_) tz_speaker(machine.SpeakerSounding() ? machine.ToneHz() : 0, Milliseconds(Now()));
}

void Web::Bell() {
  if (sound_) tz_bell();
}

void Web::PowerOff(const Machine& machine) {
  if (frames_.Finish(machine, Now())) tz_present(frames_.rgba());
  tz_speaker(0, Milliseconds(Now()));
}

}  // namespace

namespace web {

std::optional<render::Font> PageFont(std::string* error) {
  std::vector<std::uint8_t> bytes(kMaxFontBytes);
  int size = tz_font(bytes.data(), kMaxFontBytes);
  if (size <= 0) {
    *error = size < 0 ? "font.psf: too large for a console font" : "font.psf: could not be loaded";
    return std::nullopt;
  }
  return render::ParsePsf(bytes.data(), static_cast<std::size_t>(size), "font.psf", error);
}

}  // namespace web

std::unique_ptr<FrontEnd> MakeWeb(const WebConfig& config, std::string* error) {
  std::optional<render::Font> font = web::PageFont(error);
  if (!font) return nullptr;
  return std::make_unique<Web>(config, std::move(*font));
}

}  // namespace pc
