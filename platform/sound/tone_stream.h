// The speaker as a stream of samples for a sound device: the tone changes
// the machine made, each placed at the sample its machine time gives, and a
// square wave that ramps up and down over a few milliseconds where it starts
// and stops, so that neither clicks.
//
// The device asks for blocks of samples from a thread of its own. A change
// is placed one block after the moment it was made, as the host's clock
// tells it; the changes that follow keep the spacing of their machine times,
// so a tone lasts what the machine gave it. Where the two disagree by more
// than kSlack (the machine was paused, or the device's clock drifts), the
// host's moment wins where a tone starts: a tone starts no later than that
// and never earlier than the host's moment. Within a tone the limit is
// kToneSlack, so that a drifting clock never cuts a tone short. A change is
// never placed before the samples already played.
#pragma once

#include <cstdint>
#include <vector>

namespace pc::sound {

struct ToneChange {
  std::uint64_t machine_ns = 0;  // machine time of the change
  std::uint64_t host_ns = 0;     // when it was made, on the host's monotonic clock
  double hz = 0;                 // 0: silent
};

class ToneStream {
 public:
  static constexpr int kAmplitude = 8000;
  static constexpr double kRampSeconds = 0.003;
  static constexpr double kSlackSeconds = 0.020;
  static constexpr double kToneSlackSeconds = 0.250;
  // Changes placed and not yet played; more are merged into the last one.
  static constexpr std::size_t kCapacity = 4096;

  // `rate` samples a second, asked for in blocks of `block` samples.
  ToneStream(int rate, int block);

  // A change, told at host time `now`, before the block that Render will
  // give next.
  void Add(const ToneChange& change, std::uint64_t now);
  // The next `count` samples.
  void Render(std::int16_t* out, int count);

  // Samples rendered so far; where the change last added was placed.
  std::uint64_t rendered() const { return rendered_; }
  std::uint64_t last_placed() const { return last_placed_; }

 private:
  struct Placed {
    std::uint64_t sample;
    double hz;
  };
  std::int64_t Samples(std::uint64_t ns) const;

  int rate_, block_;
  std::int64_t slack_, tone_slack_;
  double ramp_step_;
  std::vector<Placed> placed_;
  std::size_t next_ = 0;
  std::uint64_t rendered_ = 0;
  std::uint64_t last_placed_ = 0;
  double last_hz_ = 0;  // the speaker as the change last added left it
  bool anchored_ = false;
  std::uint64_t anchor_sample_ = 0, anchor_machine_ = 0;

  double target_hz_ = 0;  // what the speaker is doing now
  double hz_ = 0;         // the tone played, kept while it ramps down
  double gain_ = 0, phase_ = 0;
};

}  // namespace pc::sound
