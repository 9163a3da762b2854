// Exploding windows and their shadows.
#include <algorithm>

#include "entry.h"
#include "pc.h"
#include "tazu.h"
#include "writer.h"

namespace tazu {

namespace {

// Blink and intensity off, the three colour bits of each half inverted.
pc::Word Recolour(pc::Word cell) {
  auto attribute = static_cast<std::uint8_t>(cell >> 8);
  attribute = static_cast<std::uint8_t>((attribute & 0x77) ^ 0x77);
  return detail::MakeCell(cell, attribute);
}

// The inside of a frame, then the frame. A frame two rows or two columns
// across has its own cells blanked by Cls, which orders the reversed
// corners itself; a frame of one row or column leaves no inside at all and
// clears nothing, not the cells around it.
void DrawFrame(unsigned attribute, unsigned type, int top, int left, int bottom, int right) {
  if (bottom > top && right > left)
    Cls(attribute, static_cast<unsigned>(top + 1), static_cast<unsigned>(left + 1),
        static_cast<unsigned>(bottom - 1), static_cast<unsigned>(right - 1));
  Box(attribute, type, static_cast<unsigned>(top), static_cast<unsigned>(left), static_cast<unsigned>(bottom),
      static_cast<unsigned>(right));
}

}  // namespace

void DrawWindow(unsigned attribute, unsigned type, unsigned top, unsigned left, unsigned bottom,
                unsigned right, unsigned explode, unsigned sound, unsigned shadow) {
  detail::Entry([&] {
    bool exploding = static_cast<pc::Word>(explode) != 0;
    bool sounding = static_cast<pc::Word>(sound) != 0;
    int t = detail::Low(top), l = detail::Low(left);
    int b = detail::Low(bottom), r = detail::Low(right);
    if (exploding) {
      // Two rows by two columns at the centre, growing 2 rows and 4 columns
      // a side per frame; never more than the window.
      int ft = t + (b - t) / 2, fl = l + (r - l) / 2;
      int fb = std::min(b, ft + 1), fr = std::min(r, fl + 1);
      unsigned frequency = 800;
      if (sounding) SpeakerOn();
      for (;;) {
        DrawFrame(attribute, type, ft, fl, fb, fr);
        if (sounding) {
          SetTone(frequency);
          frequency += 50;
        }
        Delay(5);
        ft = std::max(t, ft - 2);
        fb = std::min(b, fb + 2);
        fl = std::max(l, fl - 4);
        fr = std::min(r, fr + 4);
        if (ft <= t && fb >= b && fl <= l && fr >= r) break;
      }
    }
    DrawFrame(attribute, type, t, l, b, r);
    if (sounding) SpeakerOff();
    if (static_cast<pc::Word>(shadow) != 0) Shadow(0, top, left, bottom, right);
  });
}

void Shadow(unsigned attribute, unsigned top, unsigned left, unsigned bottom, unsigned right) {
  detail::Entry([&] {
    std::uint8_t a = detail::Low(attribute);
    int t = detail::Low(top), l = detail::Low(left);
    int b = detail::Low(bottom), r = detail::Low(right);
    detail::HidePointer();
    // A shadow that would leave the screen is not drawn at all.
    if (r < 79 && b < 24) {
      auto segment = static_cast<pc::Word>(VideoSegment());
      detail::Writer out(segment, SnowCheck != 0, 0);
      auto shade = [&](int row, int column) {
        pc::Word at = detail::CellOffset(static_cast<unsigned>(row), static_cast<unsigned>(column));
        // Read back directly: only stores wait for a retrace.
        pc::Word cell = a == 0 ? Recolour(pc::PeekWord(segment, at)) : detail::MakeCell(0x20, a);
        out.MoveTo(at);
        out.Store(cell);
        out.Flush();  // before the next cell is read
      };
      for (int row = t + 1; row <= b + 1; ++row) shade(row, r + 1);
      for (int column = l + 2; column <= r; ++column) shade(b + 1, column);
    }
    detail::ShowPointer();
  });
}

}  // namespace tazu
