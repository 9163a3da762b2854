// Where the window puts the picture and how its 720x400 pixels are spread
// over that area: a monitor's 4:3 shape by default, centred on black.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/renderer.h"

namespace pc::window {

// How the picture fills the window (--scale): the largest 4:3 area with
// sharp pixels, whole multiples of them only, or the whole window.
enum class Scale { sharp, integer, stretch };

inline constexpr int kShownWidth = render::kWidth;           // 720
inline constexpr int kShownHeight = render::kWidth * 3 / 4;  // 540

struct Area {
  int x = 0, y = 0, w = 0, h = 0;
};

// The largest 4:3 area of the output.
inline Area FourByThree(int width, int height) {
  Area a;
  if (width * 3 > height * 4) {
    a.h = height;
    a.w = height * 4 / 3;
  } else {
    a.w = width;
    a.h = width * 3 / 4;
  }
  return a;
}

// Whole multiples of the picture, `across` x `down`, that fit the output
// and come nearest the 4:3 shape; of two as near, the larger. An output
// smaller than the picture itself takes the 4:3 area instead.
inline Area WholeMultiples(int width, int height) {
  if (width < render::kWidth || height < render::kHeight) return FourByThree(width, height);
  // The shape of a x d against 4:3 is (400d / 720a) / (3 / 4) = 20d / 27a:
  // compared as fractions, the larger over the smaller, so no rounding
  // takes a side.
  auto off = [](int a, int d) {
    std::int64_t tall = 20LL * d, wide = 27LL * a;
    return tall >= wide ? std::pair{tall, wide} : std::pair{wide, tall};
  };
  int best_a = 1, best_d = 1;
  for (int a = 1; a * render::kWidth <= width; ++a)
    for (int d = 1; d * render::kHeight <= height; ++d) {
      auto [n, m] = off(a, d);
      auto [best_n, best_m] = off(best_a, best_d);
      if (n * best_m < best_n * m || (n * best_m == best_n * m && a * d > best_a * best_d)) {
        best_a = a;
        best_d = d;
      }
    }
  return Area{0, 0, render::kWidth * best_a, render::kHeight * best_d};
}

// The picture's place in an output of width x height, at least a pixel.
inline Area PictureArea(int width, int height, Scale scale = Scale::sharp) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  Area a = scale == Scale::stretch   ? Area{0, 0, width, height}
           : scale == Scale::integer ? WholeMultiples(width, height)
                                           : FourByThree(width, height);
  a.w = std::max(a.w, 1);
  a.h = std::max(a.h, 1);
  a.x = (width - a.w) / 2;
  a.y = (height - a.h) / 2;
  return a;
}

// The cell under a pixel of the output, the nearest one from outside the
// area, and whether the pixel is on its lower half.
struct Cell {
  int column = 0, row = 0;
  bool lower = false;
};
inline Cell CellAt(const Area& a, int x, int y) {
  const int half = std::clamp((y - a.y) * render::kRows * 2 / a.h, 0, render::kRows * 2 - 1);
  return Cell{std::clamp((x - a.x) * render::kColumns / a.w, 0, render::kColumns - 1), half / 2, half % 2 == 1};
}

// Sharp pixels: each axis is first enlarged by whole pixels, the smallest
// multiple that reaches the area, and then scaled down to it linearly, so
// at most one pixel at each edge of the picture is a blend.
inline int WholeTimes(int shown, int picture) { return std::max(1, (shown + picture - 1) / picture); }

// What one pixel of the output takes along an axis: the picture's pixel
// `from`, and `weight` 256ths of the next one.
struct Tap {
  int from = 0;
  int weight = 0;
};
inline constexpr int kWhole = 256;

// The taps of `shown` output pixels from `picture` pixels. Sampled as a
// linear filter samples the enlarged picture: at each output pixel's
// centre, between the two nearest enlarged pixels.
inline std::vector<Tap> Taps(int picture, int shown) {
  const std::int64_t times = WholeTimes(shown, picture), enlarged = times * picture;
  std::vector<Tap> taps(static_cast<std::size_t>(shown));
  for (int i = 0; i < shown; ++i) {
    // The centre, in halves of a pixel of the output: enlarged pixel
    // (2i + 1) * enlarged / (2 * shown) - 1/2, in units of 1 / (2 * shown).
    std::int64_t at = (2LL * i + 1) * enlarged - shown, whole = 2LL * shown;
    Tap& tap = taps[static_cast<std::size_t>(i)];
    if (at <= 0) continue;  // before the first pixel's centre
    std::int64_t left = at / whole, part = at % whole;
    std::int64_t right = left + 1;
    if (right >= enlarged) {  // past the last pixel's centre
      tap.from = picture - 1;
      continue;
    }
    tap.from = static_cast<int>(left / times);
    if (right / times == left / times) continue;  // both in one picture pixel
    int weight = static_cast<int>((part * kWhole + whole / 2) / whole);
    if (weight >= kWhole) {
      tap.from += 1;
    } else {
      tap.weight = weight;
    }
  }
  return taps;
}

}  // namespace pc::window
