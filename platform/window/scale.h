// The renderer's picture spread over the window's area with sharp pixels
// (the taps of layout.h), as the texture takes it: 32-bit XRGB pixels
// (SDL_PIXELFORMAT_RGB888), the format of a 24-bit X display, so the
// software renderer copies it to the window as it is. Only the rows of the
// output that a change of the picture reaches are spread again.
#pragma once

#include <cstdint>
#include <vector>

#include "window/layout.h"

namespace pc::window {

// Rows of the output, top to bottom - 1; none when top == bottom.
struct Lines {
  int top = 0, bottom = 0;
};

class Scaler {
 public:
  // An output of width x height pixels; the next picture is spread whole.
  void Resize(int width, int height);
  int width() const { return static_cast<int>(across_.size()); }
  int height() const { return static_cast<int>(down_.size()); }

  // The picture (render::kPictureBytes of RGBA) is the next to show: the
  // rows of the output where it differs from the one before.
  Lines Changed(const std::uint8_t* rgba);
  // Those rows of the picture into `out`, the first of them at `out`, rows
  // `pitch` bytes apart.
  void Scale(const std::uint8_t* rgba, Lines lines, void* out, int pitch);

 private:
  const std::uint32_t* Row(const std::uint8_t* rgba, int row);

  std::vector<Tap> across_, down_;
  bool one_to_one_ = false;          // across: each pixel as it is
  std::vector<std::uint8_t> shown_;  // the picture last spread; empty: none yet
  // The picture's rows spread across, two at a time: row r in slot r % 2.
  std::vector<std::uint32_t> rows_[2];
  int row_in_[2] = {-1, -1};
};

}  // namespace pc::window
