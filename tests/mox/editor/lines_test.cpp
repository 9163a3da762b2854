// Lines that join: every glyph of code page 437's lines met by a line of
// every shape and weight, a line drawn step by step and taken back, and a
// box joining the lines it meets.
#include "mox/editor/lines.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/cp437.h"

namespace mox {
namespace {

constexpr Heading kHeadings[] = {Heading::up, Heading::down, Heading::left, Heading::right};

bool Across(Heading h) { return h == Heading::left || h == Heading::right; }

// The code page 437 byte of a glyph given as UTF-8.
std::uint8_t Cp(const char* utf8) {
  for (int b = 0; b < 256; ++b)
    if (pc::Cp437ToUtf8(static_cast<pc::Byte>(b)) == utf8) return static_cast<std::uint8_t>(b);
  ADD_FAILURE() << "no glyph " << utf8;
  return 0;
}
std::string Utf8(std::uint8_t c) { return pc::Cp437ToUtf8(c); }
std::string Utf8(const Canvas& canvas, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) text += Utf8(CharacterOf(canvas.at(row, column)));
  return text;
}

TEST(LineGlyphs, EachOfTheFortyIsItsArmsAndNothingElseHasAny) {
  for (int c = 0; c < 256; ++c) {
    const Arms arms = ArmsOf(static_cast<std::uint8_t>(c));
    if (c < 0xB3 || c > 0xDA) {
      EXPECT_TRUE(arms.empty()) << std::hex << c;
      continue;
    }
    EXPECT_EQ(GlyphOf(arms, Arm::single), c) << Utf8(static_cast<std::uint8_t>(c));
  }
  EXPECT_EQ(Utf8(GlyphOf({Arm::double_, Arm::double_, Arm::single, Arm::single}, Arm::single)), "╫");
  EXPECT_EQ(Utf8(GlyphOf({Arm::none, Arm::single, Arm::none, Arm::double_}, Arm::single)), "╒");
  EXPECT_EQ(Utf8(GlyphOf({Arm::single, Arm::none, Arm::none, Arm::none}, Arm::single)), "│") << "a lone arm";
  EXPECT_EQ(Utf8(GlyphOf({Arm::none, Arm::none, Arm::single, Arm::double_}, Arm::double_)), "═")
      << "two weights across";
}

Arm& ArmAt(Arms& arms, Heading h) {
  switch (h) {
    case Heading::up: return arms.up;
    case Heading::down: return arms.down;
    case Heading::left: return arms.left;
    case Heading::right: break;
  }
  return arms.right;
}

Heading Opposite(Heading h) {
  return h == Heading::up ? Heading::down : h == Heading::down ? Heading::up : h == Heading::left ? Heading::right : Heading::left;
}

// Every cell a line can pass (a blank, a letter and each line glyph) met
// by a line of every shape through it (an end, straight, a corner) in both
// weights: the line's arms are there in its own weight, the cell's own
// arms are there too, in their weight unless they lie along the line, and
// nothing is added but a lone arm's other half.
TEST(Join, EveryGlyphMetByEveryPairOfArmsInEachWeight) {
  std::vector<std::uint8_t> cells = {0x20, 'A'};
  for (int c = 0xB3; c <= 0xDA; ++c) cells.push_back(static_cast<std::uint8_t>(c));
  for (std::uint8_t cell : cells) {
    Arms own = ArmsOf(cell);
    for (Heading in : kHeadings)
      for (Heading out : kHeadings)
        for (Arm weight : {Arm::single, Arm::double_}) {
          Arms line;
          ArmAt(line, in) = ArmAt(line, out) = weight;
          Arms got = ArmsOf(Join(own, line, weight));
          SCOPED_TRACE(Utf8(cell) + " met by arms " + std::to_string(static_cast<int>(in)) + " and " +
                       std::to_string(static_cast<int>(out)) + (weight == Arm::single ? ", single: " : ", double: ") +
                       Utf8(Join(own, line, weight)));
          ASSERT_FALSE(got.empty());
          for (Heading h : kHeadings) {
            const bool along = ArmAt(line, h) != Arm::none || ArmAt(line, Opposite(h)) != Arm::none;
            if (ArmAt(line, h) != Arm::none) {
              EXPECT_EQ(ArmAt(got, h), weight) << "the line's own weight";
            }
            if (ArmAt(own, h) != Arm::none) {
              EXPECT_EQ(ArmAt(got, h), along ? weight : ArmAt(own, h)) << "the cell's arm";
            }
            if (ArmAt(own, h) == Arm::none && ArmAt(line, h) == Arm::none && ArmAt(got, h) != Arm::none) {
              // A lone arm going on through: nothing across it.
              const Heading side = Across(h) ? Heading::up : Heading::left;
              EXPECT_TRUE(ArmAt(own, Opposite(h)) != Arm::none || ArmAt(line, Opposite(h)) != Arm::none);
              EXPECT_TRUE(ArmAt(own, side) == Arm::none && ArmAt(own, Opposite(side)) == Arm::none &&
                          ArmAt(line, side) == Arm::none && ArmAt(line, Opposite(side)) == Arm::none)
                  << "an arm added where the line has none";
            }
          }
        }
  }
}

TEST(Join, WhatMeetsWhat) {
  const Arm s = Arm::single, d = Arm::double_, o = Arm::none;
  struct Case {
    const char* cell;
    Arms line;
    Arm weight;
    const char* joined;
  } cases[] = {
      {"│", {o, o, s, s}, s, "┼"},   // ─ crossing │
      {"║", {o, o, s, s}, s, "╫"},   // ─ crossing ║
      {"│", {o, o, d, d}, d, "╪"},   // ═ crossing │
      {"║", {o, o, o, s}, s, "╟"},   // a single line meeting a double box's left edge from inside
      {"║", {o, o, s, o}, s, "╢"},   // ... its right edge
      {"═", {o, s, o, o}, s, "╤"},   // ... its top edge from below
      {"═", {s, o, o, o}, s, "╧"},   // ... its bottom edge from above
      {"┌", {o, o, s, o}, s, "┬"},   // a corner met from the left
      {"╔", {o, o, s, o}, s, "╥"},   // a double corner met by a single line: single across
      {"═", {o, o, o, s}, s, "─"},   // a single line ending on a double one: no ╞ without arms down
      {"═", {o, o, s, s}, s, "─"},   // drawn along it: the line's weight
      {" ", {o, s, o, s}, s, "┌"},
      {"A", {d, d, o, o}, d, "║"},  // a letter is drawn over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cell) + " -> " + c.joined);
    EXPECT_EQ(Utf8(Join(ArmsOf(Cp(c.cell)), c.line, c.weight)), c.joined);
  }
}

struct Drawn {
  Document doc;
  LinePen pen;
  Cursor cursor{5, 5};
  bool Go(Heading h, int times, Arm weight = Arm::single) {
    bool all = true;
    for (int i = 0; i < times; ++i) all = pen.Step(doc, &cursor, h, weight, 0x1E) && all;
    return all;
  }
};

TEST(LinePen, ALineTurnsInCornersAndGoingBackKeepsIt) {
  Drawn d;
  d.Go(Heading::right, 4);
  d.Go(Heading::down, 2);
  d.Go(Heading::left, 4);
  d.Go(Heading::up, 2);
  EXPECT_EQ(Utf8(d.doc.canvas(), 5, 5, 9), "┌───┐");
  EXPECT_EQ(Utf8(d.doc.canvas(), 6, 5, 9), "│   │");
  EXPECT_EQ(Utf8(d.doc.canvas(), 7, 5, 9), "└───┘");
  EXPECT_EQ(AttributeOf(d.doc.canvas().at(5, 7)), 0x1E);
  EXPECT_EQ(d.cursor, (Cursor{5, 5}));
  // Along it again, right and back: nothing changes, and nothing is a step to undo.
  const Canvas before = d.doc.canvas();
  EXPECT_TRUE(d.Go(Heading::right, 2));
  EXPECT_TRUE(d.Go(Heading::left, 2));
  EXPECT_EQ(d.doc.canvas().cells, before.cells);
  // Each step that drew is one step of the document.
  int undone = 0;
  while (d.doc.Undo()) ++undone;
  EXPECT_EQ(undone, 12);
  EXPECT_EQ(d.doc.canvas().at(5, 5), kBlank);
}

TEST(LinePen, ALineCrossesAndMeetsLinesAndKeepsItsWeight) {
  Drawn d;
  d.cursor = {2, 10};
  d.Go(Heading::down, 6, Arm::double_);  // ║ from row 2 to 8
  d.cursor = {5, 6};
  d.Go(Heading::right, 8);  // ─ across it
  d.cursor = {8, 6};
  d.Go(Heading::right, 4);  // to the double line's foot
  EXPECT_EQ(Utf8(d.doc.canvas(), 5, 6, 14), "────╫────");
  EXPECT_EQ(Utf8(d.doc.canvas(), 8, 6, 10), "────╜");
  EXPECT_EQ(Utf8(d.doc.canvas(), 2, 10, 10), "║");
}

TEST(LinePen, ALineMeetingAnotherLinesEndTurnsItIntoACorner) {
  Drawn d;
  d.Go(Heading::right, 3);  // ─── ending at (5, 8), shown as ─
  Drawn again;
  again.doc = d.doc;
  again.cursor = {3, 8};
  again.Go(Heading::down, 2);
  EXPECT_EQ(Utf8(again.doc.canvas(), 5, 5, 8), "───┘") << "not ┴: the old line had no arm to the right";
  again.Go(Heading::right, 1);
  EXPECT_EQ(Utf8(again.doc.canvas(), 5, 5, 9), "───┴─");
}

TEST(LinePen, BackspaceTakesTheLastStepBackCellsAndCursor) {
  Drawn d;
  d.doc.Write(5, 7, 'x', 0x07, false);
  d.Go(Heading::right, 3);  // over the x
  d.Go(Heading::down, 1);
  EXPECT_EQ(Utf8(d.doc.canvas(), 5, 5, 8), "───┐");
  ASSERT_TRUE(d.pen.Back(d.doc, &d.cursor));
  EXPECT_EQ(d.cursor, (Cursor{5, 8}));
  EXPECT_EQ(Utf8(d.doc.canvas(), 5, 5, 8), "────");
  EXPECT_EQ(d.doc.canvas().at(6, 8), kBlank);
  ASSERT_TRUE(d.pen.Back(d.doc, &d.cursor));
  ASSERT_TRUE(d.pen.Back(d.doc, &d.cursor));
  EXPECT_EQ(Utf8(d.doc.canvas(), 5, 5, 8), "──x ") << "the cell as it was";
  ASSERT_TRUE(d.pen.Back(d.doc, &d.cursor));
  EXPECT_EQ(d.doc.canvas().at(5, 5), kBlank);
  EXPECT_EQ(d.cursor, (Cursor{5, 5}));
  EXPECT_FALSE(d.pen.Back(d.doc, &d.cursor)) << "no more steps";
  // Taking back a turn and going on the other way: the corner is forgotten.
  d.Go(Heading::right, 2);
  d.Go(Heading::down, 1);
  ASSERT_TRUE(d.pen.Back(d.doc, &d.cursor));
  d.Go(Heading::up, 1);
  EXPECT_EQ(Utf8(d.doc.canvas(), 5, 5, 7), "──┘");
  EXPECT_EQ(d.doc.canvas().at(6, 7), kBlank);
  // After another change, the steps before it stay.
  d.doc.Write(0, 0, 'y', 0x07, false);
  EXPECT_FALSE(d.pen.Back(d.doc, &d.cursor));
  EXPECT_EQ(Utf8(d.doc.canvas(), 4, 7, 7), "│");
}

TEST(LinePen, TheCanvasEdgeStopsIt) {
  Drawn d;
  d.cursor = {0, 79};
  EXPECT_FALSE(d.Go(Heading::up, 1));
  EXPECT_FALSE(d.Go(Heading::right, 1));
  EXPECT_EQ(d.cursor, (Cursor{0, 79}));
  EXPECT_FALSE(d.doc.CanUndo());
  EXPECT_TRUE(d.Go(Heading::left, 1));
  EXPECT_EQ(Utf8(d.doc.canvas(), 0, 78, 79), "──");
}

TEST(JoinedBox, ABoxJoinsTheLinesItMeetsOrDrawsOverThem) {
  Drawn d;
  d.cursor = {0, 10};
  d.Go(Heading::down, 8);  // │ from row 0 to 8, through the box's top and bottom edges
  d.cursor = {4, 2};
  d.Go(Heading::right, 4);  // ─ from column 2 to 6, into its left edge
  const Rect block{2, 6, 6, 14};

  Document joined = d.doc, over = d.doc;
  ASSERT_TRUE(joined.DrawBox(block, 0, 0x1F, true));
  ASSERT_TRUE(over.DrawBox(block, 0, 0x1F, false));
  EXPECT_EQ(Utf8(joined.canvas(), 2, 6, 14), "╔═══╪═══╗") << "a line through its edge";
  EXPECT_EQ(Utf8(joined.canvas(), 4, 2, 6), "────╢") << "a line ending on its edge";
  EXPECT_EQ(Utf8(joined.canvas(), 6, 6, 14), "╚═══╪═══╝");
  EXPECT_EQ(Utf8(over.canvas(), 2, 6, 14), "╔═══════╗");
  EXPECT_EQ(Utf8(over.canvas(), 4, 2, 6), "────║");
  EXPECT_EQ(joined.extras().frames, over.extras().frames);
  Document shade_joined = d.doc, shade_over = d.doc;
  shade_joined.DrawBox(block, 8, 0x1F, true);
  shade_over.DrawBox(block, 8, 0x1F, false);
  EXPECT_EQ(shade_joined.canvas().cells, shade_over.canvas().cells) << "a shade has no lines to join";
  // A box drawn again over its own frame, joined, is that box.
  ASSERT_TRUE(joined.DrawBox(block, 1, 0x1F, true));
  EXPECT_EQ(Utf8(joined.canvas(), 2, 6, 14), "┌───┼───┐");
  EXPECT_EQ(Utf8(joined.canvas(), 3, 6, 6), "│");
  EXPECT_EQ(Utf8(joined.canvas(), 4, 6, 6), "┤");
  joined.Undo();
  EXPECT_EQ(Utf8(joined.canvas(), 2, 6, 14), "╔═══╪═══╗") << "one step";
}

}  // namespace
}  // namespace mox
