#include "sound/tone_stream.h"

#include <algorithm>
#include <cmath>

namespace pc::sound {

ToneStream::ToneStream(int rate, int block)
    : rate_(rate),
      block_(block),
      slack_(static_cast<std::int64_t>(kSlackSeconds * rate)),
      tone_slack_(static_cast<std::int64_t>(kToneSlackSeconds * rate)),
      ramp_step_(1.0 / (kRampSeconds * rate)) {
  placed_.reserve(kCapacity);
}

std::int64_t ToneStream::Samples(std::uint64_t ns) const {
  return static_cast<std::int64_t>(ns / 1'000'000'000ull * static_cast<std::uint64_t>(rate_) +
                                   ns % 1'000'000'000ull * static_cast<std::uint64_t>(rate_) / 1'000'000'000ull);
}

void ToneStream::Add(const ToneChange& change, std::uint64_t now) {
  // A tone beyond half the rate cannot be played; a speaker that high is
  // silent to the ear anyway.
  double hz = change.hz > 0 && change.hz < rate_ / 2.0 ? change.hz : 0;
  const auto rendered = static_cast<std::int64_t>(rendered_);
  std::int64_t age = now > change.host_ns ? Samples(now - change.host_ns) : 0;
  std::int64_t at = std::max(rendered + block_ - age, rendered);
  bool keep_anchor = false;
  if (anchored_) {
    std::int64_t by_machine = static_cast<std::int64_t>(anchor_sample_) +
                              (change.machine_ns >= anchor_machine_ ? Samples(change.machine_ns - anchor_machine_)
                                                                    : -Samples(anchor_machine_ - change.machine_ns));
    if (last_hz_ > 0) {
      // Within a tone (a change of pitch, or its end) the tone's length
      // wins over a drifting device clock, and a change told too late to
      // keep it is played at once.
      if (std::llabs(by_machine - at) <= tone_slack_) {
        keep_anchor = by_machine >= rendered;
        at = std::max(by_machine, rendered);
      }
    } else if (by_machine >= at && by_machine - at <= slack_) {
      // Where a tone starts the stream catches up with the host, and never
      // starts it earlier than the host's moment says: a tone placed early
      // on a device that runs fast would play past its end before it is
      // told of it.
      at = by_machine;
      keep_anchor = true;
    }
  }
  if (!keep_anchor) {
    anchored_ = true;
    anchor_sample_ = static_cast<std::uint64_t>(at);
    anchor_machine_ = change.machine_ns;
  }
  auto sample = std::max(static_cast<std::uint64_t>(at), last_placed_);
  last_placed_ = sample;
  last_hz_ = hz;
  if (placed_.size() == kCapacity)
    placed_.back().hz = hz;
  else
    placed_.push_back(Placed{sample, hz});
}

void ToneStream::Render(std::int16_t* out, int count) {
  for (int i = 0; i < count; ++i, ++rendered_) {
    for (; next_ < placed_.size() && placed_[next_].sample <= rendered_; ++next_) {
      target_hz_ = placed_[next_].hz;
      if (target_hz_ > 0) hz_ = target_hz_;
    }
    gain_ = target_hz_ > 0 ? std::min(1.0, gain_ + ramp_step_) : std::max(0.0, gain_ - ramp_step_);
    if (gain_ <= 0) {
      phase_ = 0;
      out[i] = 0;
      continue;
    }
    phase_ += hz_ / rate_;
    phase_ -= std::floor(phase_);
    out[i] = static_cast<std::int16_t>(std::lround(gain_ * kAmplitude * (phase_ < 0.5 ? 1 : -1)));
  }
  placed_.erase(placed_.begin(), placed_.begin() + static_cast<std::ptrdiff_t>(next_));
  next_ = 0;
}

}  // namespace pc::sound
