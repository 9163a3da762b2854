/*
 * Redraws the picture when FrameSchedule has a frame due or a blink phase has turned; Draw does
 * the rendering for the other calls and records the phases and blink state that DrawDue and
 * NextDue consult later.
 */
#include "render/frames.h"

#include <algorithm>

#include "core/frontend.h"

namespace pc::render {

void Frames::Start(const Machine& machine, std::uint64_t now) {
  frames_ = FrameSchedule{};
  frames_.Take(machine);
  Draw(now);
}

void Frames::Draw(std::uint64_t now) {
  frames_.Shown(now);
  blinking_ = Blinks(frames_.screen());
  phases_ = PhasesAtFrame(FrameAt(now));
  drawn_ = frames_.screen();
  Render(drawn_, font_, phases_, picture_.data());
}

bool Frames::Present(const Machine& machine, std::uint64_t now) {
  // Update goes first, so a changed screen is captured even when its drawing is held back.
  return frames_.Update(machine) && DrawDue(now);
}

bool Frames::DrawDue(std::uint64_t now) {
  if (frames_.Due(now)) {
    Draw(now);
    return true;
  }
  if (!blinking_) return false;
  Phases phases = PhasesAtFrame(FrameAt(now));
  if (phases.text_on == phases_.text_on && phases.cursor_on == phases_.cursor_on) return false;
  Draw(now);
  return true;
}

std::uint64_t Frames::NextDue(std::uint64_t now) const {
  std::uint64_t next = blinking_ ? NextTurn(now) : kForever;
  return std::min(next, frames_.NextDue());
}

bool Frames::Finish(const Machine& machine, std::uint64_t now) {
  // Due is not asked, because no later call would draw a held frame.
  if (!frames_.Last(machine)) return false;
  Draw(now);
  return true;
}

}  // namespace pc::render
