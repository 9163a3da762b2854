// Half blocks: every pair of colours for the two halves of a cell, where
// bit 7 blinks and where it gives bright backgrounds, stored and read back.
#include "mox/editor/half_blocks.h"

#include <gtest/gtest.h>

namespace mox {
namespace {

// DFh shows the foreground above and the background below, DCh the other way round, and DBh the
// foreground in both halves.
constexpr std::uint8_t kUpper = 0xDF, kLower = 0xDC, kFull = 0xDB;
constexpr Cell kEmpty = 0x0720;  // the empty screen: blanks, grey on black

// Goes through the 256 pairs twice, once with bit 7 as blink and once as a bright background, and
// checks the glyph and attribute chosen as well as the colours read back.
TEST(HalfBlocks, EveryPairOfColoursIsStoredAsTheGlyphThatShowsIt) {
  for (bool bright : {false, true}) {
    for (int upper = 0; upper < 16; ++upper) {
      for (int lower = 0; lower < 16; ++lower) {
        SCOPED_TRACE(std::to_string(upper) + " over " + std::to_string(lower) +
                     (bright ? ", bright backgrounds" : ", blink"));
        const Halves h{static_cast<std::uint8_t>(upper), static_cast<std::uint8_t>(lower)};
        const std::optional<Cell> cell = CellOf(h, kEmpty, bright);
        // Where bit 7 blinks a background is 0 to 7, so one of two different colours has to be
        // below 8. 12 over 14 has no cell, while 12 over 12 has one: a full block needs its
        // foreground alone.
        if (!bright && upper >= 8 && lower >= 8 && upper != lower) {
          EXPECT_FALSE(cell) << "two bright colours need a bright background";
          continue;
        }
        ASSERT_TRUE(cell);
        EXPECT_EQ(HalvesOf(*cell, bright), h);
        const std::uint8_t c = CharacterOf(*cell), a = AttributeOf(*cell);
        if (!bright) {
          EXPECT_LT(a, 0x80) << "nothing blinks";
        }
        // Black over black is the blank in 07h and not a full block in black, so a cell cleared by
        // painting equals one never touched.
        if (upper == 0 && lower == 0) {
          EXPECT_EQ(*cell, kEmpty) << "the empty screen's own cell";
        } else if (upper == lower) {
          // The background of a full block does not show, so its attribute is not pinned down
          // here.
          EXPECT_EQ(c, kFull);
        } else if (upper < 8 && lower >= 8 && !bright) {
          EXPECT_EQ(c, kLower) << "a bright colour below a dark one: ▄ on the dark background";
          // 1 over 14 gives DCh in 1Eh: 14 in the foreground, 1 shifted into the background.
          EXPECT_EQ(a, lower | upper << 4);
        } else {
          EXPECT_EQ(c, kUpper);
          // 14 over 1 gives DFh in 1Eh. With bright backgrounds 1 over 14 is an upper half too, in
          // E1h.
          EXPECT_EQ(a, upper | lower << 4);
        }
      }
    }
  }
}

// A cell that is no half block, such as a blank, 00h or the letter A, counts as its background in
// both halves: A in 4Fh is 4 and 4. The same 9Eh has background 1 where bit 7 blinks and 9 where
// it is bright.
TEST(HalfBlocks, WhatACellShowsAsHalves) {
  struct Case {
    Cell cell;
    bool bright;
    Halves halves;
  } cases[] = {
      {MakeCell(kUpper, 0x1E), false, {14, 1}},  {MakeCell(kLower, 0x1E), false, {1, 14}},
      {MakeCell(kFull, 0x1E), false, {14, 14}},  {MakeCell(' ', 0x1E), false, {1, 1}},
      {MakeCell('A', 0x4F), false, {4, 4}},      {MakeCell(kUpper, 0x9E), false, {14, 1}},
      {MakeCell(kUpper, 0x9E), true, {14, 9}},   {MakeCell(0x00, 0xC0), true, {12, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cell));
    EXPECT_EQ(HalvesOf(c.cell, c.bright), c.halves);
  }
}

// The flag after the cell picks the half, true being the lower. The steps build on each other
// except after the refusal, which leaves no cell, so the next two start again from 12 over 1.
TEST(HalfBlocks, APaintedHalfKeepsTheOtherAndClearingBothGivesTheEmptyCellBack) {
  const Cell blue_empty = MakeCell(' ', 0x17);
  std::optional<Cell> cell = Painted(blue_empty, false, 12, blue_empty, false);
  ASSERT_TRUE(cell);
  EXPECT_EQ(*cell, MakeCell(kUpper, 0x1C));
  cell = Painted(*cell, true, 14, blue_empty, false);
  EXPECT_FALSE(cell) << "light red over yellow where backgrounds blink";
  cell = Painted(MakeCell(kUpper, 0x1C), true, 14, blue_empty, true);
  ASSERT_TRUE(cell);
  EXPECT_EQ(*cell, MakeCell(kUpper, 0xEC));
  cell = Painted(MakeCell(kUpper, 0x1C), true, 4, blue_empty, false);
  EXPECT_EQ(*cell, MakeCell(kUpper, 0x4C));
  // Blue above makes 1 over 4, and blue below then 1 over 1, which is what the blue empty cell
  // shows; so that cell comes back, not a full block.
  cell = Painted(*cell, false, 1, blue_empty, false);
  cell = Painted(*cell, true, 1, blue_empty, false);
  EXPECT_EQ(*cell, blue_empty);
}

TEST(HalfBlocks, TheCursorsHalfAlwaysShowsAndTheOtherHalfIsKept) {
  for (bool bright : {false, true})
    for (int upper = 0; upper < 16; ++upper)
      for (int lower = 0; lower < 16; ++lower)
        for (bool on_lower : {false, true}) {
          const Halves h{static_cast<std::uint8_t>(upper), static_cast<std::uint8_t>(lower)};
          // Made with bright backgrounds even when read with blink, so that bit 7 occurs in both
          // modes, as in a design from elsewhere.
          const std::optional<Cell> cell = CellOf(h, kEmpty, true);
          if (!cell) continue;
          const Halves shown = HalvesOf(WithHalfCursor(*cell, on_lower, bright), bright);
          // The comparison is with what the cell shows in this mode, not with h: 1 over 14 is
          // stored in E1h and shows 6 below where bit 7 blinks.
          const Halves under = HalvesOf(*cell, bright);
          SCOPED_TRACE(std::to_string(upper) + "/" + std::to_string(lower));
          EXPECT_NE(on_lower ? shown.lower : shown.upper, on_lower ? under.lower : under.upper);
          EXPECT_EQ(on_lower ? shown.upper : shown.lower, on_lower ? under.upper : under.lower);
        }
}

}  // namespace
}  // namespace mox
