// Frames of the twelve box types.
#include "entry.h"
#include "tazu.h"
#include "writer.h"

namespace tazu {

// Top-left, top-right, bottom-right, bottom-left, top edge, bottom edge,
// right side, left side.
const std::uint8_t BoxTypes[12][8] = {
    {0xC9, 0xBB, 0xBC, 0xC8, 0xCD, 0xCD, 0xBA, 0xBA},  // double line
    {0xDA, 0xBF, 0xD9, 0xC0, 0xC4, 0xC4, 0xB3, 0xB3},  // single line
    {0xD6, 0xB7, 0xBD, 0xD3, 0xC4, 0xC4, 0xBA, 0xBA},  // single across, double down
    {0xD5, 0xB8, 0xBE, 0xD4, 0xCD, 0xCD, 0xB3, 0xB3},  // double across, single down
    {0xD5, 0xB8, 0xD9, 0xC0, 0xCD, 0xC4, 0xB3, 0xB3},  // double top edge only
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // blank
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDF, 0xDC, 0xDB, 0xDB},  // blocks, half blocks across
    {0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0},  // light shade
    {0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1},  // medium shade
    {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2},  // dark shade
    {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB},  // full block
    {0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A, 0x2A},  // asterisks
};

void Box(unsigned attribute, unsigned type, unsigned top, unsigned left, unsigned bottom, unsigned right) {
  detail::Entry([&] {
    enum { kTopLeft, kTopRight, kBottomRight, kBottomLeft, kTopEdge, kBottomEdge, kRight, kLeft };
    // There is no row past type 11 to read characters from.
    if (detail::Low(type) >= 12) return;
    const std::uint8_t* chars = BoxTypes[detail::Low(type)];
    int t = detail::Low(top), l = detail::Low(left);
    int b = detail::Low(bottom), r = detail::Low(right);
    detail::HidePointer();
    WriteChar(attribute, t, l, 1, chars[kTopLeft]);
    WriteChar(attribute, b, l, 1, chars[kBottomLeft]);
    WriteChar(attribute, t, r, 1, chars[kTopRight]);
    WriteChar(attribute, b, r, 1, chars[kBottomRight]);
    for (int row = t + 1; row < b; ++row) {
      WriteChar(attribute, row, l, 1, chars[kLeft]);
      WriteChar(attribute, row, r, 1, chars[kRight]);
    }
    // Frames narrower than three columns have no edge cells.
    if (r - l - 1 > 0) {
      auto count = static_cast<unsigned>(r - l - 1);
      WriteChar(attribute, t, l + 1, count, chars[kTopEdge]);
      WriteChar(attribute, b, l + 1, count, chars[kBottomEdge]);
    }
    detail::ShowPointer();
  });
}

}  // namespace tazu
