// Video access: adapter detection, the text mode, the cursor shape, the
// retrace-synchronised store and cleared rectangles.
#include <utility>

#include "entry.h"
#include "pc.h"
#include "tazu.h"
#include "writer.h"

namespace tazu {

// Finds the video segment, sets text mode and cursor through the BIOS, and writes cells either
// straight to video memory or through a Writer. VideoSeg stays 0 until VideoSegment first runs;
// that call also settles SnowCheck, and later calls return the stored segment without asking the
// BIOS again.
std::uint16_t VideoSeg = 0;
std::uint8_t SnowCheck = 1;
std::uint16_t MousePresent = 0;

namespace {

constexpr pc::Word kColorSegment = 0xB800;
constexpr pc::Word kMonoSegment = 0xB000;
constexpr pc::Word kStatusPort = 0x3DA;

bool Monochrome(pc::Byte mode) { return mode == 7 || mode == 15; }

}  // namespace

unsigned VideoSegment() {
  return detail::Entry([]() -> unsigned {
    // A nonzero value skips detection altogether, so SnowCheck then keeps whatever it holds.
    if (VideoSeg != 0) return VideoSeg;
    VideoSeg = kColorSegment;
    if (Monochrome(pc::BiosGetVideoMode())) {
      VideoSeg = kMonoSegment;
      SnowCheck = 0;
      return VideoSeg;
    }
    // An EGA-class BIOS changes BL; such adapters do not snow.
    if (pc::BiosEgaInfo(0x10) != 0x10) SnowCheck = 0;
    return VideoSeg;
  });
}

void SetTextMode() {
  // Mode 15 also becomes 7, keeping a monochrome display on a monochrome mode; the rest go to 3.
  detail::Entry([] { pc::BiosSetVideoMode(Monochrome(pc::BiosGetVideoMode()) ? 7 : 3); });
}

void CursorOff() {
  // Bit 5 of the start line hides the cursor.
  detail::Entry([] { pc::BiosSetCursorShape(0x20, 0x00); });
}

void CursorOn() {
  detail::Entry([] {
    if (VideoSegment() == kMonoSegment)
      pc::BiosSetCursorShape(0x0B, 0x0C);
    else
      pc::BiosSetCursorShape(0x06, 0x07);
  });
}

void SetCursor(unsigned row, unsigned column) {
  detail::Entry([&] { pc::BiosSetCursorPosition(detail::Low(row), detail::Low(column)); });
}

void SetBlink(unsigned on) {
  detail::Entry([&] { pc::BiosSetBlink(static_cast<pc::Word>(on) != 0); });
}

unsigned RetracePoke(unsigned offset, unsigned cell) {
  return detail::Entry([&]() -> unsigned {
    auto at = static_cast<pc::Word>(offset);
    // An interrupt between seeing the retrace and storing could push the store past it.
    bool was = pc::DisableInterrupts();
    // Let a retrace in progress end, then store as the next one begins.
    while (pc::In(kStatusPort) & 0x01) {
    }
    while (!(pc::In(kStatusPort) & 0x01)) {
    }
    // Uses VideoSeg as it stands, so VideoSegment must have run before.
    pc::PokeWord(VideoSeg, at, static_cast<pc::Word>(cell));
    pc::RestoreInterrupts(was);
    // Offset of the next cell, wrapping at 16 bits.
    return static_cast<pc::Word>(at + 2);
  });
}

void Cls(unsigned attribute, unsigned top, unsigned left, unsigned bottom, unsigned right) {
  detail::Entry([&] {
    detail::Writer out = detail::BeginWriter(0);
    std::uint8_t t = detail::Low(top), l = detail::Low(left);
    std::uint8_t b = detail::Low(bottom), r = detail::Low(right);
    // Corners may come reversed: top 5 and bottom 4 become rows 4 to 5, so rows is 2, not 0.
    if (b < t) std::swap(t, b);
    if (r < l) std::swap(l, r);
    unsigned rows = b - t + 1u;
    auto columns = static_cast<pc::Word>(r - l + 1u);
    out.MoveTo(detail::CellOffset(t, l));
    out.Rows(detail::MakeCell(0x20, attribute), columns, rows);
    detail::EndWriter(out);
  });
}

void ShowMouse() {
  detail::Entry([] { pc::MouseShowPointer(); });
}

void HideMouse() {
  detail::Entry([] { pc::MouseHidePointer(); });
}

}  // namespace tazu
