// The symbol groups under the status box's letters: the demonstration's
// own, and what a letter key writes in each.
#include "mox/editor/symbols.h"

#include <gtest/gtest.h>

#include <string>

#include "demo/demo_trace.h"

namespace mox {
namespace {

// Each group stands under the letters in some screen of the demonstration.
TEST(Symbols, TheGroupsAreTheOnesTheDemonstrationShows) {
  const tazu::testing::Trace& trace = tazu::testing::Demo();
  for (SymbolGroup group : {SymbolGroup::one, SymbolGroup::two, SymbolGroup::three}) {
    const std::string symbols = SymbolsOf(group);
    ASSERT_EQ(symbols.size(), 52u);
    // A match is kLetters with the group's symbols one row below at the same column. Rows start at
    // 1 so that row - 1 exists, and columns end at 28, since 28 + 52 is 80. Once shown is set, the
    // inner loops no longer run for the frames that remain.
    bool shown = false;
    for (const tazu::testing::TraceFrame& f : trace.frames)
      for (int row = 1; row < 25 && !shown; ++row)
        for (int column = 0; column + 52 <= 80 && !shown; ++column)
          shown = f.Shows(row - 1, column, kLetters) && f.Shows(row, column, symbols);
    EXPECT_TRUE(shown) << "group " << static_cast<int>(group) + 1;
  }
}

TEST(Symbols, ALetterWritesTheSymbolUnderIt) {
  struct Case {
    SymbolGroup group;
    // Only letters are looked up in a group. Digits, the blank and NUL come back as they are, and
    // so does a letter in the standard set.
    char key;
    std::uint8_t written;
  } cases[] = {
      {SymbolGroup::one, 'A', 0xB3},   {SymbolGroup::one, 'B', 0xC4},     {SymbolGroup::one, 'z', 0x20},
      {SymbolGroup::one, 'w', 0x10},   {SymbolGroup::two, 'A', 0x7F},     {SymbolGroup::three, 'a', 0xFA},
      {SymbolGroup::three, 'F', 0xE5}, {SymbolGroup::standard, 'q', 'q'}, {SymbolGroup::one, '1', '1'},
      {SymbolGroup::two, ' ', ' '},    {SymbolGroup::three, '\0', '\0'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SymbolFor(c.group, static_cast<std::uint8_t>(c.key)), c.written)
        << "group " << static_cast<int>(c.group) << " key " << c.key;
}

TEST(Symbols, TheIconGoesRoundTheGroupsAndTheStandardSet) {
  SymbolGroup g = SymbolGroup::one;
  // g keeps the result of each step, so the four steps are one walk that ends where it began.
  for (SymbolGroup want : {SymbolGroup::two, SymbolGroup::three, SymbolGroup::standard, SymbolGroup::one})
    EXPECT_EQ(g = NextGroup(g), want);
  EXPECT_STREQ(SymbolsOf(SymbolGroup::standard), kLetters);
}

}  // namespace
}  // namespace mox
