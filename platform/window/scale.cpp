/*
 * Spreads an RGBA picture over an output of another size, across first and then down. Resize works
 * out the taps of both axes, Changed finds the output rows that a new picture alters, and Scale
 * fills those rows. Changed records the picture as shown before Scale has run, so a caller that
 * then cannot draw must call Resize, or the change is lost.
 */
#include "window/scale.h"

#include <algorithm>
#include <cstring>

namespace pc::window {

namespace {

constexpr std::size_t kRowBytes = static_cast<std::size_t>(render::kWidth) * render::kBytesPerPixel;

// Alpha is ignored and the top byte filled: 170, 85, 0 becomes 0xFFAA5500.
std::uint32_t Packed(const std::uint8_t* rgba) {
  return 0xFF000000u | std::uint32_t{rgba[0]} << 16 | std::uint32_t{rgba[1]} << 8 | rgba[2];
}

// `weight` 256ths of b and the rest of a, rounded, red and blue at once:
// each sum stays within its own 16 bits.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int weight) {
  auto w = static_cast<std::uint32_t>(weight), rest = kWhole - w;
  // The largest sum in a field is 255 * 256 + 128 = 65408, so blue cannot carry into red. A
  // quarter of 255 over 0 is (255 * 64 + 128) >> 8 = 64.
  std::uint32_t red_blue = (((a & 0xFF00FF) * rest + (b & 0xFF00FF) * w + 0x800080) >> 8) & 0xFF00FF;
  std::uint32_t green = (((a & 0x00FF00) * rest + (b & 0x00FF00) * w + 0x008000) >> 8) & 0x00FF00;
  return 0xFF000000u | red_blue | green;
}

}  // namespace

void Scaler::Resize(int width, int height) {
  across_ = Taps(render::kWidth, width);
  down_ = Taps(render::kHeight, height);
  one_to_one_ = width == render::kWidth;
  for (auto& row : rows_) row.assign(static_cast<std::size_t>(width), 0);
  // An empty copy makes Changed report the whole output.
  shown_.clear();
}

Lines Scaler::Changed(const std::uint8_t* rgba) {
  int first = 0, last = render::kHeight - 1;  // the picture's rows that changed
  if (!shown_.empty()) {
    auto same = [&](int row) {
      std::size_t at = static_cast<std::size_t>(row) * kRowBytes;
      return std::memcmp(rgba + at, shown_.data() + at, kRowBytes) == 0;
    };
    while (first <= last && same(first)) ++first;
    // Beyond this return row `first` is known to differ, which is what ends the backward search.
    if (first > last) return Lines{};
    while (same(last)) --last;
  }
  shown_.resize(render::kPictureBytes);
  std::memcpy(shown_.data() + first * kRowBytes, rgba + first * kRowBytes,
              static_cast<std::size_t>(last - first + 1) * kRowBytes);
  // The output rows that take any of them: the taps go down in order.
  auto reaches = [&](const Tap& tap) { return tap.from + (tap.weight ? 1 : 0) >= first; };
  auto beyond = [&](const Tap& tap) { return tap.from > last; };
  // With 800 output rows for 400, a change in picture row 10 gives rows 20 to 21, that is
  // Lines{20, 22}.
  auto top = std::find_if(down_.begin(), down_.end(), reaches);
  auto bottom = std::find_if(top, down_.end(), beyond);
  return Lines{static_cast<int>(top - down_.begin()), static_cast<int>(bottom - down_.begin())};
}

const std::uint32_t* Scaler::Row(const std::uint8_t* rgba, int row) {
  std::vector<std::uint32_t>& out = rows_[row % 2];
  // Neighbouring rows have different parity, so fetching row + 1 leaves the pointer to row intact.
  if (row_in_[row % 2] == row) return out.data();
  row_in_[row % 2] = row;
  const std::uint8_t* in = rgba + static_cast<std::size_t>(row) * kRowBytes;
  if (one_to_one_) {  // a plain loop, which the compiler vectorises
    for (std::size_t x = 0; x < out.size(); ++x) out[x] = Packed(in + x * render::kBytesPerPixel);
    return out.data();
  }
  for (std::size_t x = 0; x < out.size(); ++x) {
    const Tap& tap = across_[x];
    const std::uint8_t* p = in + tap.from * render::kBytesPerPixel;
    out[x] = tap.weight ? Mix(Packed(p), Packed(p + render::kBytesPerPixel), tap.weight) : Packed(p);
  }
  return out.data();
}

void Scaler::Scale(const std::uint8_t* rgba, Lines lines, void* out, int pitch) {
  // The slots are known by row number only, and would pass off the old picture's rows as the new
  // one's.
  row_in_[0] = row_in_[1] = -1;  // a new picture
  const std::size_t width = across_.size();
  for (int y = lines.top; y < lines.bottom; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) +
                                                  static_cast<std::size_t>(y - lines.top) * pitch);
    const Tap& tap = down_[static_cast<std::size_t>(y)];
    const std::uint32_t* a = Row(rgba, tap.from);
    // Returning early also avoids asking for a row past the picture's last, whose tap has no
    // weight.
    if (!tap.weight) {
      std::memcpy(line, a, width * sizeof *line);
      continue;
    }
    const std::uint32_t* b = Row(rgba, tap.from + 1);
    for (std::size_t x = 0; x < width; ++x) line[x] = Mix(a[x], b[x], tap.weight);
  }
}

}  // namespace pc::window
