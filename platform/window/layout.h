// Where the window puts the picture: a monitor's 4:3 shape, centred on
// black, 720x540 pixels or a whole multiple of it where one fits, so every
// column of the 720-pixel picture is a whole number of pixels wide.
#pragma once

#include <algorithm>

#include "render/renderer.h"

namespace pc::window {

inline constexpr int kShownWidth = render::kWidth;           // 720
inline constexpr int kShownHeight = render::kWidth * 3 / 4;  // 540

struct Area {
  int x = 0, y = 0, w = 0, h = 0;
};

inline Area PictureArea(int width, int height) {
  int n = std::min(width / kShownWidth, height / kShownHeight);
  Area a;
  if (n >= 1) {
    a.w = kShownWidth * n;
    a.h = kShownHeight * n;
  } else if (width * 3 > height * 4) {
    a.h = std::max(height, 1);
    a.w = a.h * 4 / 3;
  } else {
    a.w = std::max(width, 1);
    a.h = a.w * 3 / 4;
  }
  a.w = std::max(a.w, 1);
  a.h = std::max(a.h, 1);
  a.x = (width - a.w) / 2;
  a.y = (height - a.h) / 2;
  return a;
}

// The cell under a pixel of the output, the nearest one from outside the area.
struct Cell {
  int column = 0, row = 0;
};
inline Cell CellAt(const Area& a, int x, int y) {
  return Cell{std::clamp((x - a.x) * render::kColumns / a.w, 0, render::kColumns - 1),
              std::clamp((y - a.y) * render::kRows / a.h, 0, render::kRows - 1)};
}

// The picture is first enlarged by whole pixels, this many times across and
// down, as far as the area takes; only what remains is smoothed.
inline int WholeTimes(int shown, int picture) { return std::max(1, shown / picture); }

}  // namespace pc::window
