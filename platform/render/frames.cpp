#include "render/frames.h"

#include <algorithm>

#include "core/frontend.h"

namespace pc::render {

void Frames::Start(const Machine& machine, std::uint64_t now) {
  frames_.Reset();
  watch_.Update(machine);
  Draw(now);
}

void Frames::Draw(std::uint64_t now) {
  pending_ = false;
  frames_.FrameShown(now);
  blinking_ = Blinks(watch_.screen());
  phases_ = PhasesAtFrame(FrameAt(now));
  Render(watch_.screen(), font_, phases_, picture_.data());
}

bool Frames::Present(const Machine& machine, std::uint64_t now) {
  if (!watch_.Update(machine)) return false;
  pending_ = true;
  return DrawDue(now);
}

bool Frames::DrawDue(std::uint64_t now) {
  if (pending_ && frames_.FrameDue(now)) {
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
  return pending_ ? std::min(next, frames_.NextFrame()) : next;
}

bool Frames::Finish(const Machine& machine, std::uint64_t now) {
  if (!watch_.Update(machine) && !pending_) return false;
  Draw(now);
  return true;
}

}  // namespace pc::render
