// The picture spread over the window's area: whole multiples pixel for
// pixel, sharp edges elsewhere, and a changed picture spread again only
// where it changed, to the same pixels as a whole one.
#include "window/scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pc::window {
namespace {

using Picture = std::vector<std::uint8_t>;

void Put(Picture& p, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::uint8_t* at = p.data() + (static_cast<std::size_t>(y) * render::kWidth + x) * render::kBytesPerPixel;
  at[0] = r;
  at[1] = g;
  at[2] = b;
  at[3] = 255;
}

// Every pixel a colour of its own, from its place.
Picture Pattern() {
  Picture p(render::kPictureBytes);
  for (int y = 0; y < render::kHeight; ++y)
    for (int x = 0; x < render::kWidth; ++x)
      Put(p, x, y, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
          static_cast<std::uint8_t>(x * 7 + y));
  return p;
}

std::uint32_t Xrgb(const Picture& p, int x, int y) {
  const std::uint8_t* at =
      p.data() + (static_cast<std::size_t>(y) * render::kWidth + x) * render::kBytesPerPixel;
  return 0xFF000000u | std::uint32_t{at[0]} << 16 | std::uint32_t{at[1]} << 8 | at[2];
}

struct Output {
  int width, height;
  std::vector<std::uint32_t> pixels;
  Output(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // What Changed gives, into the rows it names, as the window's texture takes it.
  Lines Show(Scaler& scaler, const Picture& p) {
    Lines lines = scaler.Changed(p.data());
    scaler.Scale(p.data(), lines, pixels.data() + static_cast<std::size_t>(lines.top) * width,
                 width * static_cast<int>(sizeof(std::uint32_t)));
    return lines;
  }
};

TEST(WindowScale, WholeMultiplesArePixelForPixel) {
  const Picture p = Pattern();
  for (auto [across, down] : {std::pair{1, 1}, {2, 2}, {2, 3}, {3, 4}}) {
    Scaler scaler;
    Output out(render::kWidth * across, render::kHeight * down);
    scaler.Resize(out.width, out.height);
    Lines lines = out.Show(scaler, p);
    EXPECT_EQ(lines.top, 0);
    EXPECT_EQ(lines.bottom, out.height);
    int wrong = 0;
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) wrong += out.At(x, y) != Xrgb(p, x / across, y / down);
    EXPECT_EQ(wrong, 0) << across << "x" << down;
  }
}

// The picture enlarged `times` across and down, then sampled linearly at
// each output pixel's centre: what the scaler stands for, in floating point.
double Reference(const Picture& p, int across, int down, int width, int height, int x, int y, int channel) {
  auto axis = [](int i, int times, int picture, int shown, int* j0, int* j1, double* f) {
    double u = (i + 0.5) * times * picture / shown - 0.5;
    u = std::clamp(u, 0.0, times * picture - 1.0);
    int j = static_cast<int>(u);
    *f = u - j;
    *j0 = j / times;
    *j1 = std::min(j + 1, times * picture - 1) / times;
  };
  int x0, x1, y0, y1;
  double fx, fy;
  axis(x, across, render::kWidth, width, &x0, &x1, &fx);
  axis(y, down, render::kHeight, height, &y0, &y1, &fy);
  auto at = [&](int px, int py) {
    return p[(static_cast<std::size_t>(py) * render::kWidth + px) * render::kBytesPerPixel + channel];
  };
  return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
         (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
}

TEST(WindowScale, TheSharpPictureIsTheEnlargedOneScaledDownLinearly) {
  Picture p(render::kPictureBytes);
  std::uint32_t seed = 12345;
  for (std::uint8_t& byte : p) byte = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
  for (auto [width, height] : {std::pair{720, 540}, {1000, 750}, {1280, 960}}) {
    Scaler scaler;
    Output out(width, height);
    scaler.Resize(width, height);
    out.Show(scaler, p);
    int across = WholeTimes(width, render::kWidth), down = WholeTimes(height, render::kHeight), off = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        for (int channel = 0; channel < 3; ++channel) {
          int got = static_cast<int>(out.At(x, y) >> (16 - 8 * channel) & 0xFF);
          off += std::abs(got - Reference(p, across, down, width, height, x, y, channel)) > 2;
        }
    EXPECT_EQ(off, 0) << width << "x" << height;
  }
}

TEST(WindowScale, AnEdgeBlendsOnePixelAtMost) {
  // White on black: a block 3 pixels wide and 5 high, and a lone pixel.
  Picture p(render::kPictureBytes);
  for (int y = 0; y < render::kHeight; ++y)
    for (int x = 0; x < render::kWidth; ++x) Put(p, x, y, 0, 0, 0);
  for (int y = 100; y < 105; ++y)
    for (int x = 300; x < 303; ++x) Put(p, x, y, 255, 255, 255);
  Put(p, 500, 200, 255, 255, 255);
  for (auto [width, height] : {std::pair{720, 540}, {1000, 750}, {1280, 960}}) {
    Scaler scaler;
    Output out(width, height);
    scaler.Resize(width, height);
    out.Show(scaler, p);
    // Down the block's middle column and across its middle row: black,
    // at most one grey, white, at most one grey, black.
    auto runs = [&](bool down, int at, int from, int to) {
      std::vector<int> kinds;  // 0 black, 1 grey, 2 white, each run once
      for (int i = from; i < to; ++i) {
        std::uint32_t c = (down ? out.At(at, i) : out.At(i, at)) & 0xFFFFFF;
        int kind = c == 0 ? 0 : c == 0xFFFFFF ? 2 : 1;
        EXPECT_TRUE(kind != 1 || ((c >> 16) == ((c >> 8) & 0xFF) && (c & 0xFF) == (c >> 16)))
            << std::hex << c;
        kinds.push_back(kind);
      }
      std::string shape;
      for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == 1)
          shape += '~';
        else if (i == 0 || kinds[i - 1] != kinds[i])
          shape += kinds[i] ? 'W' : 'B';
      return shape;
    };
    const int mid_x = (301 * width + width / 2) / render::kWidth,
              mid_y = (102 * height + height / 2) / render::kHeight;
    for (const std::string& shape : {runs(true, mid_x, 0, height), runs(false, mid_y, 0, width)})
      EXPECT_TRUE(shape == "BWB" || shape == "B~WB" || shape == "BW~B" || shape == "B~W~B")
          << width << "x" << height << ": " << shape;
    // The lone pixel is seen, as one or two pixels of grey or white a side.
    int lit = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) lit += (out.At(x, y) & 0xFFFFFF) != 0 && x > width / 2;
    EXPECT_GE(lit, 1);
    EXPECT_LE(lit, ((width + render::kWidth - 1) / render::kWidth + 1) *
                       ((height + render::kHeight - 1) / render::kHeight + 1));
  }
}

TEST(WindowScale, AChangedPictureIsSpreadAgainOnlyWhereItChanged) {
  for (auto [width, height] : {std::pair{720, 540}, {1280, 960}, {1440, 800}}) {
    Scaler scaler;
    Output out(width, height);
    scaler.Resize(width, height);
    Picture p = Pattern();
    out.Show(scaler, p);
    Lines same = out.Show(scaler, p);
    EXPECT_EQ(same.top, same.bottom) << "the same picture again";
    // A change on rows 120 and 180: only the output rows that take them.
    Put(p, 10, 120, 1, 2, 3);
    Put(p, 700, 180, 4, 5, 6);
    Lines lines = out.Show(scaler, p);
    EXPECT_LE(lines.top, 120 * height / render::kHeight);
    EXPECT_GE(lines.top, 120 * height / render::kHeight - 2);
    EXPECT_GE(lines.bottom, 181 * height / render::kHeight);
    EXPECT_LE(lines.bottom, 181 * height / render::kHeight + 2);
    // ... and what it shows is what a picture spread whole shows.
    Scaler fresh;
    Output whole(width, height);
    fresh.Resize(width, height);
    whole.Show(fresh, p);
    EXPECT_TRUE(out.pixels == whole.pixels) << width << "x" << height;
    // A new size spreads all of it.
    scaler.Resize(width, height);
    Lines all = out.Show(scaler, p);
    EXPECT_EQ(all.top, 0);
    EXPECT_EQ(all.bottom, height);
  }
}

}  // namespace
}  // namespace pc::window
