// The pictures a front end that draws pixels shows: the screen as the
// program left it at its last clock or keyboard read, drawn by the renderer
// at most once a frame and again at each turn of the blink. The window and
// the web page show what it draws, each in its own way.
#pragma once

#include <cstdint>
#include <vector>

#include "render/renderer.h"
#include "screen/frame_schedule.h"

namespace pc {

class Machine;

namespace render {

// Times are nanoseconds on the front end's clock. The calls that return a
// bool return true when they drew a new picture, for the front end to show.
class Frames {
 public:
  explicit Frames(Font font) : font_(std::move(font)), picture_(kPictureBytes) {}

  // Power-on: the machine's screen, drawn now.
  void Start(const Machine& machine, std::uint64_t now);
  // The program read the clock or the keyboard: a changed screen, drawn now
  // or held back until its frame is due.
  bool Present(const Machine& machine, std::uint64_t now);
  // What is due by `now`: a picture held back, or a turn of the blink.
  bool DrawDue(std::uint64_t now);
  // When DrawDue next has something to draw; kForever for nothing until
  // the screen changes.
  std::uint64_t NextDue(std::uint64_t now) const;
  // The end of the run: what has not been drawn yet.
  bool Finish(const Machine& machine, std::uint64_t now);

  const std::uint8_t* rgba() const { return picture_.data(); }
  // What rgba() was drawn from.
  const ScreenSnapshot& drawn() const { return drawn_; }
  Phases phases() const { return phases_; }
  const Font& font() const { return font_; }

 private:
  void Draw(std::uint64_t now);

  Font font_;
  std::vector<std::uint8_t> picture_;
  FrameSchedule frames_;
  bool blinking_ = false;
  ScreenSnapshot drawn_;  // as last drawn
  Phases phases_;
};

}  // namespace render
}  // namespace pc
