// Flipped glyphs: every line-drawing and half-block glyph of code page 437
// and the others that have a mirror image, and the box types flipped.
#include "mox/editor/mirror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "tazu.h"

namespace mox {
namespace {

// The code page 437 bytes of a UTF-8 text.
std::vector<std::uint8_t> Cp437(const std::u32string& text) {
  std::vector<std::uint8_t> out;
  for (char32_t c : text) {
    int code = -1;
    for (int b = 0; b < 256; ++b)
      if (pc::kCp437[b] == c) code = b;
    EXPECT_GE(code, 0) << "no such glyph: U+" << std::hex << static_cast<unsigned>(c);
    out.push_back(static_cast<std::uint8_t>(code));
  }
  return out;
}

// Each glyph, then its mirror image.
struct Mirrors {
  const char* name;
  std::uint8_t (*mirror)(std::uint8_t);
  std::u32string pairs;
};

const Mirrors kMirrors[] = {
    {"left to right", MirrorLeftRight,
     U"││──║║══┼┼╬╬┬┬┴┴╦╦╩╩╤╤╧╧╥╥╨╨╫╫╪╪"  // symmetric ones, doubled: each its own mirror
     U"┌┐└┘├┤╔╗╚╝╠╣╒╕╓╖╘╛╙╜╞╡╟╢"          // the pairs
     U"▌▐►◄→←()[]{}<>/\\«»⌐¬≥≤"
     U"██▀▀▄▄░░▒▒▓▓↑↑↓↓▲▲▼▼"},
    {"upside down", MirrorUpDown,
     U"││──║║══┼┼╬╬├├┤┤╠╠╣╣╞╞╡╡╟╟╢╢╫╫╪╪"
     U"┌└┐┘┬┴╔╚╗╝╦╩╒╘╕╛╓╙╖╜╤╧╥╨"
     U"▀▄↑↓▲▼/\\!¡"
     U"████▌▌▐▐░░▒▒▓▓►►◄◄→→←←(())<<>>"},
};

TEST(Mirror, EveryGlyphGivenTurnsIntoItsMirrorImageAndBack) {
  for (const Mirrors& m : kMirrors) {
    SCOPED_TRACE(m.name);
    std::vector<std::uint8_t> codes = Cp437(m.pairs);
    for (std::size_t i = 0; i + 1 < codes.size(); i += 2) {
      EXPECT_EQ(m.mirror(codes[i]), codes[i + 1]) << std::hex << +codes[i];
      EXPECT_EQ(m.mirror(codes[i + 1]), codes[i]) << std::hex << +codes[i + 1];
    }
  }
}

TEST(Mirror, EveryLineAndBlockGlyphIsCoveredAndEachMirrorUndoesItself) {
  for (const Mirrors& m : kMirrors) {
    SCOPED_TRACE(m.name);
    std::vector<std::uint8_t> codes = Cp437(m.pairs);
    for (int c = 0xB0; c <= 0xDF; ++c)
      EXPECT_NE(std::find(codes.begin(), codes.end(), c), codes.end()) << std::hex << c << " has no case";
    for (int c = 0; c < 256; ++c) EXPECT_EQ(m.mirror(m.mirror(static_cast<std::uint8_t>(c))), c) << c;
  }
  // Letters and digits have no mirror image in the code page.
  for (char c : std::string("AZaz09bdpq")) {
    EXPECT_EQ(MirrorLeftRight(static_cast<std::uint8_t>(c)), c);
    EXPECT_EQ(MirrorUpDown(static_cast<std::uint8_t>(c)), c);
  }
}

// A frame flipped is a frame of the same type, but for the one whose top
// edge differs from its bottom edge upside down.
TEST(Mirror, BoxTypesFlippedStayTheirType) {
  enum { kTopLeft, kTopRight, kBottomRight, kBottomLeft, kTopEdge, kBottomEdge, kRight, kLeft };
  for (int type = 0; type < 12; ++type) {
    const std::uint8_t* b = tazu::BoxTypes[type];
    SCOPED_TRACE(type);
    EXPECT_EQ(MirrorLeftRight(b[kTopLeft]), b[kTopRight]);
    EXPECT_EQ(MirrorLeftRight(b[kBottomLeft]), b[kBottomRight]);
    EXPECT_EQ(MirrorLeftRight(b[kLeft]), b[kRight]);
    EXPECT_EQ(MirrorLeftRight(b[kTopEdge]), b[kTopEdge]);
    bool upside_down = MirrorUpDown(b[kTopLeft]) == b[kBottomLeft] &&
                       MirrorUpDown(b[kTopRight]) == b[kBottomRight] &&
                       MirrorUpDown(b[kTopEdge]) == b[kBottomEdge] && MirrorUpDown(b[kLeft]) == b[kLeft];
    EXPECT_EQ(upside_down, type != 4);
  }
}

}  // namespace
}  // namespace mox
