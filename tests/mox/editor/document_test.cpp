// The editor's commands on a design, each held against the library's own
// routine where there is one, and each undone and redone.
#include "mox/editor/document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mox/editor/cursor.h"
#include "mox/editor/sidefile.h"
#include "screen/cp437.h"
#include "support/machine_fixture.h"
#include "tazu.h"
#include "tests/mox/editor/designs.h"

namespace mox {
namespace {

using testing::FirstDifference;
using testing::ScreenOf;

// Every cell different from its neighbours: characters and attributes of
// all kinds, so that a shadow's recolouring and a move show.
Canvas Pattern(int rows = kScreenRows) {
  // The characters run from 21h to 7Eh, so the pattern holds no blank: row 1, column 2 gets 21h +
  // 9 = 2Ah with attribute 16 + 6 = 16h. A test that needs a blank, as an insert does at the row's
  // end, must make one first.
  Canvas canvas;
  canvas.Resize(rows);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < kColumns; ++column)
      canvas.at(row, column) = MakeCell(static_cast<std::uint8_t>(0x21 + (row * 7 + column) % 94),
                                        static_cast<std::uint8_t>(row * 16 + column * 3));
  return canvas;
}

// Only the canvas is set; the design's other members keep their defaults, so a document made this
// way starts with no frames, menus or forms for a test to trip over.
Design WithCanvas(Canvas canvas) {
  Design design;
  design.canvas = std::move(canvas);
  return design;
}

// The code page 437 bytes of a UTF-8 text of its glyphs.
std::string Glyphs(const std::u32string& text) {
  std::string out;
  // Each glyph becomes the lowest byte whose table entry equals it. A glyph the table does not
  // hold adds nothing, which would shorten the text and shift what follows, so callers that index
  // the result by column must keep to code page 437.
  for (char32_t c : text)
    for (int b = 0; b < 256; ++b)
      if (pc::kCp437[b] == c) {
        out += static_cast<char>(b);
        break;
      }
  return out;
}

std::string RowOf(const Canvas& canvas, int row, int from, int to) {
  // Both ends are included: columns 10 to 14 give five characters. Attributes are left out, so a
  // test that cares about colour has to look at the cells as well.
  std::string text;
  for (int column = from; column <= to; ++column)
    text += static_cast<char>(CharacterOf(canvas.at(row, column)));
  return text;
}

// The library's routines on a screen that holds a canvas first.
class LibraryTest : public tazu::testing::MachineTest {
 protected:
  // Paints the start canvas through the library's own WriteChar, lets the caller's routines draw
  // over it, then reads the whole screen back. The result can be held cell for cell against a
  // document that began with the same canvas.
  Screen Run(const Canvas& start, const std::function<void()>& calls) {
    // Loops over the 25 rows of the screen whatever the canvas has, so the canvas passed in must
    // have at least that many.
    for (int row = 0; row < kScreenRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        // The type is qualified because inside this fixture the plain name is the function that
        // reads a screen cell, used further down.
        mox::Cell c = start.at(row, column);
        tazu::WriteChar(AttributeOf(c), row, column, 1, CharacterOf(c));
      }
    calls();
    Screen screen;
    // Row by row, the order a canvas keeps its cells in: index 81 is row 1, column 1.
    for (int i = 0; i < kScreenCells; ++i)
      screen[static_cast<std::size_t>(i)] = Cell(i / kColumns, i % kColumns);
    return screen;
  }
};

// The blocks at the screen's edges and corners, and the narrow ones.
const Rect kEdgeBlocks[] = {{0, 0, 24, 79},   {0, 0, 0, 1},     {24, 78, 24, 79}, {0, 0, 2, 1},
                            {22, 70, 24, 79}, {10, 40, 10, 42}, {0, 77, 5, 79},   {19, 0, 24, 3},
                            {3, 5, 4, 60},    {12, 12, 20, 13}};

TEST_F(LibraryTest, TheTwelveBoxesAroundBlocksAtTheEdgesAreWhatBoxStores) {
  // Twelve types by ten blocks, each pair on a new document and a repainted screen, so nothing one
  // case draws can hide a difference in the next. The pattern underneath also shows a cell written
  // outside the frame.
  for (int type = 0; type < 12; ++type) {
    for (const Rect& r : kEdgeBlocks) {
      SCOPED_TRACE("type " + std::to_string(type) + " at " + std::to_string(r.top) + "," +
                   std::to_string(r.left) + "-" + std::to_string(r.bottom) + "," + std::to_string(r.right));
      Document document(WithCanvas(Pattern()));
      ASSERT_TRUE(document.DrawBox(r, type, 0x4E));
      // The library takes the attribute first and the block as four numbers; the editor takes the
      // block, the type and then the attribute. Both calls must name the same box.
      Screen want = Run(Pattern(), [&] { tazu::Box(0x4E, type, r.top, r.left, r.bottom, r.right); });
      EXPECT_EQ(FirstDifference(ScreenOf(document.canvas()), want), "");
    }
  }
  // One document takes all three refused calls, so the last check shows that none of them left a
  // step to undo. One row is no obstacle for a box, as the block 0,0-0,1 above shows; one column
  // is.
  Document document(WithCanvas(Pattern()));
  EXPECT_FALSE(document.DrawBox({3, 7, 9, 7}, 0, 0x1E)) << "one column has no frame";
  EXPECT_FALSE(document.DrawBox({3, 7, 9, 9}, 12, 0x1E)) << "no type 12";
  EXPECT_FALSE(document.DrawBox({20, 7, 25, 9}, 0, 0x1E)) << "off the canvas";
  EXPECT_FALSE(document.CanUndo());
}

TEST_F(LibraryTest, ShadowsAtTheRightAndBottomEdgesAreWhatShadowDraws) {
  // The second member is what DrawShadow must return. A shadow needs a column to the right of the
  // block and a row below it: a right edge of 78 or a bottom of 23 still leaves that room, while
  // 79 or 24 does not.
  struct Case {
    Rect block;
    bool drawn;
  } cases[] = {
      {{5, 70, 10, 78}, true}, {{5, 70, 10, 79}, false}, {{20, 10, 23, 20}, true}, {{20, 10, 24, 20}, false},
      {{0, 0, 0, 1}, true},    {{23, 77, 23, 78}, true}, {{6, 40, 9, 40}, true},   {{0, 0, 23, 78}, true},
  };
  for (std::uint8_t attribute : {0x00, 0x4E}) {
    for (const Case& c : cases) {
      const Rect& r = c.block;
      SCOPED_TRACE(std::to_string(attribute) + " at " + std::to_string(r.top) + "," + std::to_string(r.left) +
                   "-" + std::to_string(r.bottom) + "," + std::to_string(r.right));
      Document document(WithCanvas(Pattern()));
      EXPECT_EQ(document.DrawShadow(r, attribute), c.drawn);
      // Compared for the refused blocks too: there the library has to leave the pattern untouched,
      // and so has the editor.
      Screen want = Run(Pattern(), [&] { tazu::Shadow(attribute, r.top, r.left, r.bottom, r.right); });
      EXPECT_EQ(FirstDifference(ScreenOf(document.canvas()), want), "");
    }
  }
}

// On an empty screen a window is what DrawWindow draws; on cells, the same
// frame and shadow around what the block held.
TEST_F(LibraryTest, AWindowIsWhatDrawWindowDrawsAroundWhatTheBlockHeld) {
  // The full screen and the block ending on row 24 leave no room for a shadow; the block 3,5-4,6
  // is two cells by two and has no inside, so the loops over the inside below do nothing for it.
  const Rect blocks[] = {{0, 0, 24, 79}, {3, 5, 4, 6}, {10, 20, 16, 60}, {18, 60, 23, 78}, {20, 60, 24, 78}};
  for (int type : {0, 4, 6, 11}) {
    for (bool shadow : {false, true}) {
      for (const Rect& r : blocks) {
        SCOPED_TRACE("type " + std::to_string(type) + (shadow ? " shadowed" : "") + " at " +
                     std::to_string(r.top) + "," + std::to_string(r.left));
        for (const Canvas& start : {Canvas{}, Pattern()}) {
          Document document(WithCanvas(start));
          // Must succeed even where a shadow is asked for and has no room: the window is made all
          // the same.
          ASSERT_TRUE(document.MakeWindow(r, type, 0x1F, true, false, shadow));
          // The last three arguments are explode, sound and shadow, matching the true, false and
          // shadow given to MakeWindow. The screen is read after the call returns, so an exploding
          // window is compared as it ends up.
          Screen want = Run(
              start, [&] { tazu::DrawWindow(0x1F, type, r.top, r.left, r.bottom, r.right, 1, 0, shadow); });
          const bool empty = start.cells == Canvas{}.cells;
          // Over the pattern the two differ inside by intent, since the editor keeps what the
          // block held. The inside of the expected screen is therefore filled from the document
          // itself, which leaves the frame, the shadow and the surroundings to be compared. Over
          // an empty canvas the inside is compared as well.
          for (int row = r.top + 1; row < r.bottom && !empty; ++row)
            for (int column = r.left + 1; column < r.right; ++column)
              want[static_cast<std::size_t>(row * kColumns + column)] = document.canvas().at(row, column);
          EXPECT_EQ(FirstDifference(ScreenOf(document.canvas()), want), "");
          // Makes up for the inside taken from the document above, but for characters alone; which
          // colours they take is tested in the next test.
          for (int row = r.top + 1; row < r.bottom; ++row)
            for (int column = r.left + 1; column < r.right; ++column)
              EXPECT_EQ(CharacterOf(document.canvas().at(row, column)), CharacterOf(start.at(row, column)))
                  << "the inside keeps its characters";
          ASSERT_EQ(document.extras().frames.size(), 1u);
          const Frame& f = document.extras().frames[0];
          EXPECT_EQ(f.kind, Frame::Kind::window);
          // The record keeps what was asked for, so the shadow flag is set even where the screen's
          // edge left no shadow to draw.
          EXPECT_TRUE(f.rect == r && f.type == type && f.attribute == 0x1F && f.explode && !f.sound &&
                      f.shadow == shadow);
        }
      }
    }
  }
  // Unlike a box, a window of a single row is refused.
  Document document(WithCanvas(Pattern()));
  EXPECT_FALSE(document.MakeWindow({4, 4, 4, 20}, 0, 0x1F, false, false, false)) << "one row";
}

// What a window is made around is laid on its panel: the blanks and texts
// on the inside's commonest background take the window's, a bar of another
// colour stays, and a window reaching in from outside lies behind it.
TEST(Document, AWindowKeepsWhatItIsMadeAround) {
  Document d;
  // Its left frame stands in column 50 and its bottom frame in row 8, both on the inside of the
  // window made below, which spans rows 5 to 9 and columns 41 to 59.
  d.MakeWindow({2, 50, 8, 70}, 0, 0x4E, false, false, false);  // reaches into the block below
  const std::string text = "Load";
  for (std::size_t i = 0; i < text.size(); ++i) d.Write(5, 42 + static_cast<int>(i), text[i], 0x0E, false);
  // Keeping its foreground would give 11h, blue on blue, so this cell has to end as 1Fh instead of
  // following the rule that turns the yellow 0Eh into 1Eh.
  d.Write(6, 42, 'x', 0x01, false);  // blue on black: on a blue panel, the window's colour
  // Five blanks on cyan, fewer than those on black, so black counts as the block's background and
  // this bar as something drawn on it.
  d.Fill({7, 42, 7, 46}, 0x20, 0x30);
  ASSERT_TRUE(d.MakeWindow({4, 40, 10, 60}, 1, 0x1F, false, false, false));
  EXPECT_EQ(d.canvas().at(5, 41), MakeCell(0x20, 0x1F));
  EXPECT_EQ(d.canvas().at(5, 42), MakeCell('L', 0x1E)) << "yellow, on the window's blue";
  EXPECT_EQ(d.canvas().at(6, 42), MakeCell('x', 0x1F));
  EXPECT_EQ(d.canvas().at(7, 44), MakeCell(0x20, 0x30)) << "the bar keeps its colour";
  EXPECT_EQ(d.canvas().at(5, 50), MakeCell(0x20, 0x1F)) << "the window behind it is covered";
  EXPECT_EQ(d.canvas().at(8, 55), MakeCell(0x20, 0x1F));
  EXPECT_EQ(d.canvas().at(3, 55), MakeCell(0x20, 0x4E)) << "and shows outside it";
  // One step: undone, the cells and the record as they were.
  ASSERT_TRUE(d.Undo());
  EXPECT_EQ(d.canvas().at(5, 42), MakeCell('L', 0x0E));
  // BAh is the older window's left frame, covered a moment ago: undo has to bring back characters
  // as well as colours.
  EXPECT_EQ(d.canvas().at(5, 50), MakeCell(0xBA, 0x4E));
  ASSERT_EQ(d.extras().frames.size(), 1u);
  EXPECT_TRUE((d.extras().frames[0].rect == Rect{2, 50, 8, 70}));
}

// Moves and copies, overlapping their block each way and partly off the
// canvas, against a copy made from the cells as they were.
TEST(Document, MovesAndCopiesThatOverlapTakeTheCellsAsTheyWere) {
  // Five rows by 21 columns. Offsets such as 1,1 and -1,-1 lay the target over the source from
  // opposite sides, so a copy made in place in one fixed direction would read cells it had already
  // overwritten in one of them.
  const Rect block{5, 10, 9, 30};
  const int offsets[][2] = {{1, 1},  {-1, -1}, {0, 3},   {0, -3},   {2, 0},
                            {-2, 0}, {3, -5},  {18, 60}, {-8, -15}, {0, 1}};
  for (bool move : {true, false}) {
    for (const auto& o : offsets) {
      SCOPED_TRACE(std::string(move ? "move" : "copy") + " by " + std::to_string(o[0]) + "," +
                   std::to_string(o[1]));
      const Canvas before = Pattern();
      Document document(WithCanvas(before));
      ASSERT_TRUE(move ? document.Move(block, block.top + o[0], block.left + o[1])
                       : document.Copy(block, block.top + o[0], block.left + o[1]));
      Canvas want = before;
      // The source is blanked before the target is written, because where the two overlap the
      // moved cells must win. For a move by 0,1 just column 10 is left blank.
      if (move)
        for (int r = block.top; r <= block.bottom; ++r)
          for (int c = block.left; c <= block.right; ++c) want.at(r, c) = kBlank;
      for (int r = block.top; r <= block.bottom; ++r)
        for (int c = block.left; c <= block.right; ++c) {
          int tr = r + o[0], tc = c + o[1];
          // Cells that land off the canvas are lost. By 18,60 the block would cover rows 23 to 27
          // and columns 70 to 90, so two rows of ten columns arrive; a move still blanks the whole
          // source.
          if (tr >= 0 && tr < kScreenRows && tc >= 0 && tc < kColumns) want.at(tr, tc) = before.at(r, c);
        }
      EXPECT_EQ(FirstDifference(ScreenOf(document.canvas()), ScreenOf(want)), "");
      ASSERT_TRUE(document.Undo());
      EXPECT_EQ(document.canvas().cells, before.cells);
    }
  }
  // Neither call would change anything, so both return false and leave no undo step.
  Document document(WithCanvas(Pattern()));
  EXPECT_FALSE(document.Move(block, block.top, block.left)) << "in place";
  EXPECT_FALSE(document.Copy(block, 40, 10)) << "wholly off the canvas";
  EXPECT_FALSE(document.CanUndo());
}

TEST(Document, FlipsMirrorTheBlockAndItsGlyphs) {
  Document document;
  // Six glyphs each, one per column from 3 to 8: corners, lines, half blocks, a slash, a bracket
  // and an arrow, so that both flips meet glyphs they must change and glyphs they must keep.
  const std::string top = Glyphs(U"┌─┐▌/("), bottom = Glyphs(U"└═╛▀▄→");
  for (int i = 0; i < 6; ++i) {
    document.Write(2, 3 + i, static_cast<std::uint8_t>(top[i]), static_cast<std::uint8_t>(0x10 + i), false);
    document.Write(3, 3 + i, static_cast<std::uint8_t>(bottom[i]), static_cast<std::uint8_t>(0x20 + i),
                   false);
  }
  const Rect block{2, 3, 3, 8};
  // The order of the cells is reversed and each glyph mirrored: the bracket from column 8 arrives
  // in column 3 as its opposite, and the left corner from column 3 arrives in column 8 as a right
  // one.
  ASSERT_TRUE(document.FlipLeftRight(block));
  EXPECT_EQ(RowOf(document.canvas(), 2, 3, 8), Glyphs(U")\\▐┌─┐"));
  EXPECT_EQ(RowOf(document.canvas(), 3, 3, 8), Glyphs(U"←▄▀╘═┘"));
  // 15h was written at column 8, as 10h + 5, and has moved to column 3.
  EXPECT_EQ(AttributeOf(document.canvas().at(2, 3)), 0x15) << "attributes go with their cells";
  EXPECT_EQ(AttributeOf(document.canvas().at(2, 2)), 0x07) << "nothing outside the block";
  // Works on the result of the first flip. The rows change places, the lower half block becomes
  // the upper one and the backslash a slash, while the left arrow stays as it is.
  ASSERT_TRUE(document.FlipUpDown(block));
  EXPECT_EQ(RowOf(document.canvas(), 2, 3, 8), Glyphs(U"←▀▄╒═┐"));
  EXPECT_EQ(RowOf(document.canvas(), 3, 3, 8), Glyphs(U")/▐└─┘"));
  // Odd sizes keep their middle in place, mirrored; twice is as before.
  for (const Rect& r : {Rect{0, 0, 24, 79}, Rect{4, 4, 8, 10}, Rect{7, 7, 7, 7}}) {
    Document d(WithCanvas(Pattern()));
    // The pattern holds every character from 21h to 7Eh, so this also requires the mirroring of
    // glyphs to be its own inverse: a pair mapped one way only would not come back.
    d.FlipLeftRight(r), d.FlipLeftRight(r), d.FlipUpDown(r), d.FlipUpDown(r);
    EXPECT_EQ(d.canvas().cells, Pattern().cells);
  }
  Document d;
  d.Write(7, 7, '(', 0x07, false);
  d.FlipLeftRight({7, 7, 7, 7});
  EXPECT_EQ(CharacterOf(d.canvas().at(7, 7)), ')') << "a one-cell block mirrors its glyph";
}

TEST(Document, WritingDeletingAndTheCursorAsAnEditor) {
  Document document;
  Cursor cursor{3, 10};
  // The cursor returned by one call is the place for the next, so five letters from column 10
  // leave it at 15.
  for (char c : std::string("Hello"))
    cursor = Type(document, cursor, static_cast<std::uint8_t>(c), 0x1E, false);
  EXPECT_EQ(RowOf(document.canvas(), 3, 10, 14), "Hello");
  EXPECT_EQ(AttributeOf(document.canvas().at(3, 12)), 0x1E);
  EXPECT_TRUE((cursor == Cursor{3, 15}));
  // Insert: the rest of the row moves right into the blank at its end;
  // with none left, nothing is typed and nothing falls off.
  document.Write(3, 79, 'Z', 0x07, false);
  // A refused insert hands back the cursor it was given; unchanged, it tells the caller that
  // nothing was typed.
  EXPECT_TRUE((Type(document, {3, 10}, '>', 0x07, true) == Cursor{3, 10}));
  EXPECT_EQ(RowOf(document.canvas(), 3, 10, 15), "Hello ");
  EXPECT_EQ(InsertRefusal(document, {3, 10}), "No room to insert: no blank is left at the row's end");
  // A blank in column 79 is the room an insert needs: the cells from column 10 on move one to the
  // right, and that blank is what drops out.
  document.Write(3, 79, ' ', 0x07, false);
  cursor = Type(document, {3, 10}, '>', 0x07, true);
  EXPECT_EQ(RowOf(document.canvas(), 3, 10, 15), ">Hello");
  // Del: shifting in insert mode, blanking in overwrite mode.
  document.Delete(3, 10, true);
  EXPECT_EQ(RowOf(document.canvas(), 3, 10, 15), "Hello ");
  document.Delete(3, 11, false);
  EXPECT_EQ(RowOf(document.canvas(), 3, 10, 15), "H llo ");
  // Backspace deletes behind the cursor.
  cursor = Backspace(document, {3, 13}, true);
  EXPECT_TRUE((cursor == Cursor{3, 12}));
  EXPECT_EQ(RowOf(document.canvas(), 3, 10, 15), "H lo  ");
  // In overwrite mode the H in column 10 is blanked and nothing shifts, so the letters after it
  // keep their columns.
  cursor = Backspace(document, {3, 11}, false);
  EXPECT_EQ(RowOf(document.canvas(), 3, 10, 15), "  lo  ");
  EXPECT_TRUE((Backspace(document, {3, 0}, true) == Cursor{3, 0})) << "nothing before column 0";
  // Typing at the last column stays there.
  EXPECT_TRUE((Type(document, {0, 79}, 'x', 0x07, false) == Cursor{0, 79}));
  EXPECT_FALSE(document.Write(25, 0, 'x', 0x07, false));
  EXPECT_FALSE(document.Write(0, 80, 'x', 0x07, false));
}

TEST(Document, TheCursorMovesAsInAScreenEditor) {
  Canvas tall;
  tall.Resize(100);
  Document document(WithCanvas(tall));
  // Three kinds of row for the End key: row 5 ends in column 9, row 6 is full and row 7 is empty.
  document.Write(5, 9, 'x', 0x07, false);
  for (int column = 0; column < kColumns; ++column) document.Write(6, column, '-', 0x07, false);
  struct Case {
    Cursor from;
    Motion motion;
    Cursor to;
  } cases[] = {
      {{5, 40}, Motion::end, {5, 10}},       {{6, 3}, Motion::end, {6, 79}},
      {{7, 3}, Motion::end, {7, 0}},         {{5, 40}, Motion::home, {5, 0}},
      {{0, 0}, Motion::up, {0, 0}},          {{0, 0}, Motion::left, {0, 0}},
      {{0, 79}, Motion::right, {0, 79}},     {{99, 4}, Motion::down, {99, 4}},
      {{10, 4}, Motion::page_down, {35, 4}}, {{90, 4}, Motion::page_down, {99, 4}},
      {{10, 4}, Motion::page_up, {0, 4}},    {{10, 4}, Motion::enter, {11, 0}},
      {{99, 4}, Motion::enter, {99, 0}},     {{10, 4}, Motion::down, {11, 4}},
  };
  for (const Case& c : cases) {
    Cursor got = Moved(c.from, c.motion, document.canvas());
    EXPECT_TRUE(got == c.to) << static_cast<int>(c.motion) << " from " << c.from.row << "," << c.from.column
                             << " gives " << got.row << "," << got.column;
  }
}

TEST(Document, TheBackgroundGoesBehindEverythingOnTheOldOne) {
  Document document;
  document.Write(0, 0, 'A', 0x0E, false);
  // A blank that is already on blue before blue becomes the background; it shows how the two
  // changes below treat a colour that merely matches.
  document.Write(1, 1, ' ', 0x1F, false);
  document.Write(1, 2, '\0', 0x07, false);
  // Cells whose background is the old one, black here, take the new one in the high four bits and
  // keep the low four: 0Eh becomes 1Eh and 07h becomes 17h. The zero character is recoloured like
  // the others and not turned into a blank.
  ASSERT_TRUE(document.SetBackground(1));
  EXPECT_EQ(document.canvas().at(10, 10), 0x1720);
  EXPECT_EQ(document.Empty(), 0x1720);
  EXPECT_EQ(document.canvas().at(0, 0), MakeCell('A', 0x1E)) << "text keeps its foreground";
  EXPECT_EQ(document.canvas().at(1, 1), MakeCell(' ', 0x1F)) << "already on the new background";
  EXPECT_EQ(document.canvas().at(1, 2), MakeCell(0, 0x17));
  // Now blue is the old background, so the blank written as 1Fh is matched and becomes CFh. The
  // design does not remember which cells were coloured by hand.
  ASSERT_TRUE(document.SetBackground(12));
  EXPECT_EQ(document.canvas().at(10, 10), 0xC720) << "a bright background sets bit 7";
  EXPECT_EQ(document.canvas().at(1, 1), MakeCell(' ', 0xCF)) << "the user's blank was on the old one too";
  EXPECT_FALSE(document.SetBackground(12)) << "no change, no step";
  EXPECT_FALSE(document.SetBackground(16));
  // Erasing and deleting leave the empty screen's cell.
  document.Delete(0, 0, false);
  EXPECT_EQ(document.canvas().at(0, 0), 0xC720);
  // Takes back the delete, the change to 12 and the change to 1, in that order. The two refused
  // changes in between added no step, or three undos would not reach the black screen.
  ASSERT_TRUE(document.Undo() && document.Undo() && document.Undo());
  EXPECT_EQ(document.canvas().at(10, 10), kBlank);
  EXPECT_EQ(document.canvas().at(0, 0), MakeCell('A', 0x0E));
  EXPECT_EQ(document.extras().background, 0x07);
}

TEST(Document, TheCurrentColoursParts) {
  struct Case {
    // A background takes the whole high half of the attribute, so 12 sets the blink bit (1Eh to
    // CEh) and a later 3 clears it (CEh to 3Eh). Bright is bit 3 and blink bit 7; toggling either
    // leaves the rest alone.
    std::uint8_t got, want;
  } cases[] = {
      {WithForeground(0x17, 14), 0x1E}, {WithForeground(0x9F, 0), 0x90}, {WithBackground(0x1E, 4), 0x4E},
      {WithBackground(0x1E, 12), 0xCE}, {WithBackground(0xCE, 3), 0x3E}, {ToggleBright(0x17), 0x1F},
      {ToggleBright(0x1F), 0x17},       {ToggleBlink(0x1E), 0x9E},       {ToggleBlink(0xCE), 0x4E},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Document, RecolourFillAndErase) {
  Document document(WithCanvas(Pattern()));
  const Rect block{2, 3, 4, 9};
  ASSERT_TRUE(document.Recolour(block, 0x2F));
  EXPECT_EQ(document.canvas().at(3, 5), MakeCell(CharacterOf(Pattern().at(3, 5)), 0x2F));
  EXPECT_EQ(document.canvas().at(3, 10), Pattern().at(3, 10));
  ASSERT_TRUE(document.Fill(block, 0xB1, 0x4E));
  EXPECT_EQ(document.canvas().at(4, 9), MakeCell(0xB1, 0x4E));
  // Erase leaves the design's empty cell, so with background 3 the block becomes 20h in 37h and
  // not a blank in 07h.
  document.SetBackground(3);
  ASSERT_TRUE(document.Erase(block));
  EXPECT_EQ(document.canvas().at(2, 3), MakeCell(0x20, 0x37));
  // The cell at 1,3 has attribute 19h, a blue background, so the change from black to 3 passed it
  // by. A cell such as 0,3, with 09h, would not do for this check.
  EXPECT_EQ(document.canvas().at(1, 3), Pattern().at(1, 3));
  EXPECT_FALSE(document.Recolour({0, 0, 25, 0}, 0x07));
}

// Every command, undone and redone alone and all in a row.
TEST(Document, EveryCommandIsUndoneAndRedone) {
  using Command = std::function<bool(Document&)>;
  // The order matters: each command runs on what those before it left. The box is the block that
  // is recoloured, shadowed and moved; the erase makes the blank the insert needs; and the menu
  // must be added before it can be removed.
  const std::vector<std::pair<const char*, Command>> commands = {
      {"delete", [](Document& d) { return d.Delete(7, 0, true); }},
      {"background", [](Document& d) { return d.SetBackground(5); }},
      {"box",
       [](Document& d) {
         return d.DrawBox({1, 1, 6, 20}, 3, 0x70);
       }},
      {"recolour",
       [](Document& d) {
         return d.Recolour({1, 1, 6, 20}, 0x07);
       }},
      {"shadow",
       [](Document& d) {
         return d.DrawShadow({1, 1, 6, 20}, 0);
       }},
      {"move",
       [](Document& d) {
         // The target, rows 2 to 7 and columns 3 to 22, overlaps the source, and the box's frame
         // record has to move and come back along with the cells.
         return d.Move({1, 1, 6, 20}, 2, 3);
       }},
      {"copy",
       [](Document& d) {
         return d.Copy({1, 1, 6, 20}, 10, 50);
       }},
      {"fill",
       [](Document& d) {
         return d.Fill({12, 0, 14, 79}, 0xDB, 0x04);
       }},
      {"erase",
       [](Document& d) {
         return d.Erase({0, 0, 3, 79});
       }},
      // On the rows erased, where a blank is left for an insert.
      {"write", [](Document& d) { return d.Write(3, 4, 'q', 0x1E, false); }},
      {"insert", [](Document& d) { return d.Write(3, 2, 'r', 0x1E, true); }},
      {"flip",
       [](Document& d) {
         return d.FlipLeftRight({0, 0, 24, 40});
       }},
      {"flip up",
       [](Document& d) {
         return d.FlipUpDown({5, 5, 20, 70});
       }},
      {"window",
       [](Document& d) {
         return d.MakeWindow({8, 8, 16, 40}, 1, 0x1F, true, true, true);
       }},
      {"menu",
       [](Document& d) {
         // Built from the canvas of the document it is handed, so the command makes the same menu
         // on the single document and on the chain.
         return d.AddMenu(MenuFromBlock(d.canvas(), {17, 41, 23, 79}));
       }},
      {"form",
       [](Document& d) {
         return d.AddForm(FormFromBlock(d.canvas(), {17, 0, 20, 60}));
       }},
      {"remove menu", [](Document& d) { return d.RemoveMenu(0); }},
      {"taller", [](Document& d) { return d.Resize(40); }},
      {"shorter", [](Document& d) { return d.Resize(12); }},
  };
  // What undo must restore, in a form that can be compared: the cells, and the extras written out
  // as text. With the cells alone, a command that changes just a menu, form or frame record would
  // seem to do nothing.
  auto state = [](const Document& d) { return std::make_pair(d.canvas().cells, WriteSideFile(d.extras())); };
  Document chain(WithCanvas(Pattern()));
  // Entry i is the state after i commands, entry 0 the start, so command i - 1 leads from entry i
  // - 1 to entry i.
  std::vector<decltype(state(chain))> states = {state(chain)};
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    // Starts from the chain's present cells and extras but with an empty history, so one undo must
    // restore the start and a second must find nothing.
    Document alone(WithCanvas(chain.canvas()), chain.extras());
    auto before = state(alone);
    ASSERT_TRUE(command(alone));
    auto after = state(alone);
    EXPECT_NE(before, after);
    ASSERT_TRUE(alone.Undo());
    EXPECT_EQ(state(alone), before);
    EXPECT_FALSE(alone.Undo());
    ASSERT_TRUE(alone.Redo());
    EXPECT_EQ(state(alone), after);
    EXPECT_FALSE(alone.Redo());
    // The same command again, this time on the document that keeps the whole history for the loops
    // below.
    ASSERT_TRUE(command(chain));
    states.push_back(state(chain));
  }
  // Counts down to 1, not 0: the index is unsigned, and entry 0 is reached as i - 1.
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(chain.Undo());
    EXPECT_EQ(state(chain), states[i - 1]) << "undoing " << commands[i - 1].first;
  }
  EXPECT_FALSE(chain.CanUndo());
  // Goes forward again over the history just undone, which also shows that undoing to the very
  // start loses none of the steps.
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(chain.Redo());
    EXPECT_EQ(state(chain), states[i]) << "redoing " << commands[i - 1].first;
  }
}

TEST(Document, ANewEditDropsWhatCouldBeRedoneAndTheSavedStateIsKnownAgain) {
  Document document;
  EXPECT_FALSE(document.Modified());
  document.Write(0, 0, 'a', 0x07, false);
  document.Write(0, 1, 'b', 0x07, false);
  // The saved state lies two steps in. Undoing one leaves it and redoing that one returns to it,
  // so being modified is a matter of place in the history and not of having been edited since.
  document.MarkSaved();
  EXPECT_FALSE(document.Modified());
  document.Undo();
  EXPECT_TRUE(document.Modified());
  document.Redo();
  EXPECT_FALSE(document.Modified()) << "back at the saved state";
  document.Undo();
  // The history is two steps long again, as it was at the save, but its second step is another
  // one. Comparing the number of steps alone would wrongly report the document as saved.
  document.Write(0, 1, 'c', 0x07, false);
  EXPECT_FALSE(document.CanRedo());
  EXPECT_TRUE(document.Modified());
  document.Undo();
  EXPECT_TRUE(document.Modified()) << "the saved state was dropped with the redo";
  EXPECT_EQ(RowOf(document.canvas(), 0, 0, 1), "a ");
  Info info;
  info.title = "t";
  Document fresh;
  // Info is outside the undo history: changing it makes the document modified yet gives nothing to
  // undo.
  fresh.SetInfo(info);
  EXPECT_TRUE(fresh.Modified());
  EXPECT_FALSE(fresh.CanUndo());
}

TEST(Document, ResizingKeepsTheDroppedRowsForAnUndo) {
  Document document(WithCanvas(Pattern()));
  document.SetBackground(2);
  // The five new rows, 25 to 29, take the design's empty cell in the background set before, 27h.
  ASSERT_TRUE(document.Resize(30));
  EXPECT_EQ(document.rows(), 30);
  EXPECT_EQ(document.canvas().at(29, 79), MakeCell(0x20, 0x27)) << "new rows are empty";
  ASSERT_TRUE(document.Resize(10));
  // Ten rows of 80 cells: the rows cut off are really gone from the canvas, and the undo that
  // follows has to bring them back from the history.
  EXPECT_EQ(document.canvas().cells.size(), 800u);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(document.rows(), 30);
  // This cell's attribute is 8Fh, whose background is not black, so the earlier change to 2 left
  // it as the pattern made it.
  EXPECT_EQ(document.canvas().at(24, 5), Pattern().at(24, 5));
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(document.rows(), 25);
  // A design has from 1 to 1000 rows; the values just outside are refused and the upper limit
  // itself is accepted.
  EXPECT_FALSE(document.Resize(0));
  EXPECT_FALSE(document.Resize(1001));
  EXPECT_TRUE(document.Resize(1000));
}

TEST(Document, FramesMenusAndFormsGoWithTheirBlock) {
  Document document;
  document.MakeWindow({2, 2, 6, 20}, 0, 0x1F, false, false, true);
  document.DrawBox({10, 10, 12, 30}, 1, 0x07);
  document.DrawBox({10, 10, 12, 30}, 2, 0x07);
  ASSERT_EQ(document.extras().frames.size(), 2u) << "boxing a block again replaces its record";
  EXPECT_EQ(document.extras().frames[1].type, 2);
  document.Write(3, 4, 'M', 0x1F, false);
  // The menu's block is the inside of the window, so it lies wholly within the blocks moved,
  // copied and erased below and has to go with them.
  ASSERT_TRUE(document.AddMenu(MenuFromBlock(document.canvas(), {3, 3, 5, 19})));
  // By 12 rows and 38 columns: the option goes from row 3 to 15 and the bar's left end from column
  // 3 to 41.
  ASSERT_TRUE(document.Move({2, 2, 6, 20}, 14, 40));
  EXPECT_TRUE((document.extras().frames[0].rect == Rect{14, 40, 18, 58}))
      << "in its place in the order drawn";
  EXPECT_TRUE((document.extras().frames[1].rect == Rect{10, 10, 12, 30})) << "what is outside stays";
  ASSERT_EQ(document.extras().menus.size(), 1u);
  EXPECT_EQ(document.extras().menus[0].options[0].row, 15);
  EXPECT_EQ(document.extras().menus[0].bar_left, 41);
  // A copy brings its own records: three frames and two menus now exist.
  ASSERT_TRUE(document.Copy({14, 40, 18, 58}, 0, 0));
  EXPECT_EQ(document.extras().frames.size(), 3u);
  EXPECT_EQ(document.extras().menus.size(), 2u);
  // One cell more on each side than the moved window. The window and its menu lie inside and are
  // dropped, while the copy at the top and the box at 10,10 stay.
  ASSERT_TRUE(document.Erase({13, 39, 19, 59}));
  EXPECT_EQ(document.extras().frames.size(), 2u);
  EXPECT_EQ(document.extras().menus.size(), 1u);
  ASSERT_TRUE(document.FlipLeftRight({0, 0, 24, 79}));
  // Flipped over 80 columns, left becomes 79 - right and right becomes 79 - left: columns 0 to 18
  // turn into 61 to 79, and 10 to 30 into 49 to 69. The copied window's record comes before the
  // box's.
  EXPECT_TRUE((document.extras().frames[0].rect == Rect{0, 61, 4, 79}));
  EXPECT_TRUE((document.extras().frames[1].rect == Rect{10, 49, 12, 69}));
  EXPECT_TRUE(document.extras().menus.empty()) << "a flipped menu reads backwards";
}

TEST(Document, MenusAndFormsFromTheDemonstrationsScreens) {
  // The screens are taken by position: 3 is the menu and 4 the form, in the order NamedDemoScreens
  // lists them.
  std::vector<testing::NamedDesign> screens = testing::NamedDemoScreens();
  const Canvas& menu_screen = screens[3].canvas;
  Menu menu = MenuFromBlock(menu_screen, {7, 32, 17, 45});
  EXPECT_EQ(Problem(menu, menu_screen), "");
  ASSERT_EQ(menu.options.size(), 5u);
  const char keys[] = "LSPNE";
  const int lengths[] = {9, 9, 10, 3, 4};
  // The options stand on rows 8, 10, 12, 14 and 16; the blank rows between them must not become
  // options.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(menu.options[i].row, 8 + 2 * i);
    EXPECT_EQ(menu.options[i].column, 34);
    EXPECT_EQ(menu.options[i].length, lengths[i]);
    EXPECT_EQ(menu.options[i].key, keys[i]);
  }
  // The bar spans the full width of the block, 32 to 45, although the options begin in column 34.
  EXPECT_EQ(menu.bar_left, 32);
  EXPECT_EQ(menu.bar_right, 45);
  EXPECT_EQ(menu.text_attribute, 0x02) << "the options' colour";
  EXPECT_EQ(menu.key_attribute, 0x0A) << "the key letters'";
  EXPECT_EQ(menu.bar_attribute, 0x70);

  const Canvas& form_screen = screens[4].canvas;
  Form form = FormFromBlock(form_screen, {7, 14, 17, 69});
  EXPECT_EQ(Problem(form, form_screen), "");
  ASSERT_EQ(form.fields.size(), 5u);
  const int label_columns[] = {21, 18, 21, 18, 16}, bars[] = {30, 40, 20, 20, 16};
  for (int i = 0; i < 5; ++i) {
    const FormField& f = form.fields[i];
    EXPECT_EQ(f.label_row, 8 + 2 * i);
    EXPECT_EQ(f.label_column, label_columns[i]);
    // The labels are right-aligned, so the first starts in column 21 and is 5 long, and the second
    // starts in 18 and is 8 long. Column 26 is the blank before the fields in 27.
    EXPECT_EQ(f.label_column + f.label_length, 26) << "the labels end with their colons in column 25";
    EXPECT_EQ(f.column, 27);
    EXPECT_EQ(f.length, bars[i]);
  }
  EXPECT_EQ(form.field_attribute, 0x30) << "as the demonstration draws its bars";
}

// A label, then its field: one blank after the label's colon unless the
// user drew the field in a colour of its own; the fields' colour one that
// shows beside the labels.
TEST(Document, AFormsFieldsBeginOneBlankAfterTheirLabelsInAColourThatShows) {
  struct Case {
    const char* name;
    std::uint8_t screen, label;
    const char* text;    // at column 5 of row 2, in the label's colour up to the first blank
    std::uint8_t drawn;  // the colour of the cells from column 12, 0: none drawn
    int column, length;
    std::uint8_t fields;
  } cases[] = {
      {"one colour", 0x07, 0x07, "Name: Ada", 0, 11, 20, 0x70},
      {"labels of their own colour", 0x30, 0x3E, "Name:", 0, 11, 20, 0x63},
      {"on a grey screen", 0x70, 0x70, "Name:", 0, 11, 20, 0x07},
      {"a field drawn", 0x17, 0x17, "Name:", 0x30, 12, 6, 0x30},
      {"a field drawn that would not show", 0x17, 0x17, "Name:", 0x1E, 12, 6, 0x71},
      {"labels typed in grey on a cyan screen", 0x37, 0x07, "Name:", 0, 11, 20, 0x70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    for (Cell& cell : canvas.cells) cell = MakeCell(0x20, c.screen);
    for (int i = 0; c.text[i]; ++i)
      canvas.at(2, 5 + i) =
          MakeCell(static_cast<std::uint8_t>(c.text[i]), c.text[i] == ' ' ? c.screen : c.label);
    if (c.drawn)
      for (int column = 12; column < 18; ++column) canvas.at(2, column) = MakeCell(0x20, c.drawn);
    // The block has a row above and below the label, and column 30 is its right edge, from which
    // the undrawn field's length follows.
    const Form form = FormFromBlock(canvas, {1, 5, 3, 30});
    ASSERT_EQ(form.fields.size(), 1u);
    EXPECT_EQ(form.fields[0].label_length, 5);
    EXPECT_EQ(form.fields[0].column, c.column);
    EXPECT_EQ(form.fields[0].length, c.length);
    EXPECT_EQ(form.field_attribute, c.fields);
    EXPECT_EQ(Unseen(form, canvas), "");
  }
}

// Labels typed on a grey panel and a bar of white on blue filled beside
// each: the bars are the fields, however tightly the block is drawn around
// them, though their blanks outnumber the panel's.
TEST(Document, AFormsFieldsAreTheBarsDrawnBesideItsLabelsWhateverTheBlock) {
  const std::vector<std::string> colons = {"Title:", "Tags:", "Text:"}, words = {"Title", "Tags", "Text"};
  struct Case {
    const char* name;
    std::vector<std::string> labels;  // from `at`, on rows 7, 9, 11
    std::uint8_t label;               // their colour
    int at;
    bool bars;  // from `at` + 7, 51 long
    Rect block;
    std::vector<int> columns;  // the fields', from `at`; each as long as the block leaves
    std::uint8_t fields;
  } cases[] = {
      {"a tight block", colons, 0x70, 11, true, {7, 10, 11, 69}, {7, 7, 7}, 0x1F},
      {"the labels' and bars' own edges", colons, 0x70, 11, true, {7, 11, 11, 68}, {7, 7, 7}, 0x1F},
      {"a row more each way", colons, 0x70, 11, true, {6, 10, 12, 69}, {7, 7, 7}, 0x1F},
      {"one row", {"Title:"}, 0x70, 11, true, {7, 10, 7, 69}, {7}, 0x1F},
      {"labels at the screen's edge", colons, 0x70, 0, true, {7, 0, 11, 57}, {7, 7, 7}, 0x1F},
      {"one row at the screen's edge", {"Title:"}, 0x70, 0, true, {7, 0, 7, 60}, {7}, 0x1F},
      {"labels of their own colour", colons, 0x74, 11, true, {7, 11, 11, 68}, {7, 7, 7}, 0x1F},
      {"labels without colons", words, 0x70, 11, true, {7, 10, 11, 69}, {7, 7, 7}, 0x1F},
      {"no bars", colons, 0x70, 11, false, {7, 10, 11, 69}, {7, 6, 6}, 0x07},
      {"no bars, one row", {"Title:"}, 0x70, 11, false, {7, 11, 7, 68}, {7}, 0x07},
      {"no bars, labels of their own colour", colons, 0x74, 0, false, {7, 0, 11, 57}, {7, 6, 6}, 0x47},
      {"no bars nor colons", words, 0x70, 11, false, {7, 10, 11, 69}, {6, 5, 5}, 0x07},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    for (Cell& cell : canvas.cells) cell = MakeCell(0x20, 0x70);
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      const int row = 7 + 2 * static_cast<int>(i);
      for (std::size_t k = 0; k < c.labels[i].size(); ++k)
        canvas.at(row, c.at + static_cast<int>(k)) =
            MakeCell(static_cast<std::uint8_t>(c.labels[i][k]), c.label);
      // With labels from column 11 the bar covers 18 to 68, so the block that ends at 68 has no
      // panel to the right of the bars by which to tell the two backgrounds apart.
      if (c.bars)
        for (int column = c.at + 7; column < c.at + 58; ++column)
          canvas.at(row, column) = MakeCell(0x20, 0x1F);
    }
    const Form form = FormFromBlock(canvas, c.block);
    ASSERT_EQ(form.fields.size(), c.labels.size());
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      const FormField& f = form.fields[i];
      EXPECT_EQ(f.label_column, c.at);
      EXPECT_EQ(f.label_length, static_cast<int>(c.labels[i].size()));
      EXPECT_EQ(f.column, c.at + c.columns[i]) << c.labels[i];
      // A drawn bar ends the field even if the block goes on: 51 cells up to column 68 in a block
      // reaching 69. With no bar the field runs to the block's edge, 52 cells from column 18.
      EXPECT_EQ(f.length, c.bars ? 51 : c.block.right - f.column + 1) << c.labels[i];
    }
    EXPECT_EQ(form.field_attribute, c.fields);
    EXPECT_EQ(Unseen(form, canvas), "");
  }
}

// A menu's bar and key letters, a form's fields, follow a recolour of
// their block with the contrast they had; a frame wholly inside takes it.
TEST(Document, MenusFormsAndFramesFollowARecolourOfTheirBlock) {
  Document d;
  const std::string options[] = {"Load", "Save"};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 4; ++k) d.Write(3 + i, 4 + k, static_cast<std::uint8_t>(options[i][k]), 0x07, false);
  d.DrawBox({2, 2, 5, 12}, 1, 0x07);
  Menu menu = MenuFromBlock(d.canvas(), {3, 3, 4, 11});
  // Bright white on black, the text's 07h with bit 3 set, so that the recolour has this relation
  // to keep as well as the bar's reversed one.
  menu.key_attribute = 0x0F;
  ASSERT_EQ(menu.bar_attribute, 0x70) << "made over 07h text";
  ASSERT_TRUE(d.AddMenu(menu));
  ASSERT_TRUE(d.Recolour({2, 2, 5, 12}, 0x70));
  // Refers into the document's own records; after the undo below the menu is fetched anew rather
  // than read through this name.
  const Menu& m = d.extras().menus[0];
  EXPECT_EQ(m.text_attribute, 0x70);
  EXPECT_EQ(m.bar_attribute, 0x07) << "the bar was the text reversed, and stays so";
  EXPECT_EQ(m.key_attribute, 0x78) << "the key letters were the text's bright twin";
  EXPECT_EQ(Unseen(m), "");
  EXPECT_EQ(d.extras().frames[0].attribute, 0x70);
  ASSERT_TRUE(d.Undo());
  EXPECT_TRUE(d.extras().menus[0] == menu);
  EXPECT_EQ(d.extras().frames[0].attribute, 0x07);
  // Part of it recoloured: the menu keeps its colours.
  ASSERT_TRUE(d.Recolour({3, 3, 3, 11}, 0x70));
  EXPECT_TRUE(d.extras().menus[0] == menu);
  EXPECT_EQ(Unseen(d.extras().menus[0]), "") << "its colours are its own, which MouseMenu draws it in";

  std::vector<testing::NamedDesign> screens = testing::NamedDemoScreens();
  Document f(Design{screens[4].canvas, {}, {}, {}});
  ASSERT_TRUE(f.AddForm(FormFromBlock(f.canvas(), {7, 14, 17, 69})));
  // One cell larger than the form's block on each side, so the form lies wholly inside and its
  // fields follow.
  ASSERT_TRUE(f.Recolour({6, 13, 18, 70}, 0x1F));
  EXPECT_EQ(f.extras().forms[0].field_attribute, 0x31)
      << "black on cyan by green on black: the labels' black behind them is blue now";
  EXPECT_EQ(Unseen(f.extras().forms[0], f.canvas()), "");
}

TEST(Document, AColourFollowingAnotherKeepsWhetherItCanBeToldFromIt) {
  struct Case {
    std::uint8_t colour, from, to, want;
  } cases[] = {
      {0x70, 0x07, 0x70, 0x07}, {0x0F, 0x07, 0x70, 0x78}, {0x70, 0x07, 0x1E, 0x61}, {0x0F, 0x07, 0x1E, 0x16},
      {0x70, 0x1F, 0x4E, 0x60}, {0x1E, 0x1F, 0x4E, 0x4F}, {0x07, 0x07, 0x1E, 0x1E}, {0x30, 0x02, 0x02, 0x30},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Following(c.colour, c.from, c.to), c.want)
        << std::hex << +c.colour << " by " << +c.from << " to " << +c.to;
  // The counter is an int because an eight-bit one would wrap from 255 to 0 and never end the
  // loop. The table gives exact results; here 256 colours by five and six others are held to the
  // rule alone, that a colour which could be told from the old one can be told from the new, and
  // one which could not still cannot.
  for (int colour = 0; colour < 256; ++colour)
    for (std::uint8_t from : {0x07, 0x70, 0x1F, 0x8E, 0x30})
      for (std::uint8_t to : {0x07, 0x70, 0x1E, 0x4F, 0xF1, 0x00}) {
        const auto a = static_cast<std::uint8_t>(colour);
        EXPECT_EQ(Indistinct(Following(a, from, to), to), Indistinct(a, from))
            << std::hex << colour << " by " << +from << " to " << +to;
      }
}

TEST(Document, AMenuBarOrFieldsThatCannotBeSeenAreNamed) {
  // The bar and the options are both 70h, so the chosen option would look like the others.
  Menu menu{{5, 10, 9, 30}, 10, 30, 0x70, {{6, 12, 5, 'a'}}, 0x70, 0x7F};
  EXPECT_EQ(Unseen(menu),
            "the menu at row 5, column 10: its bar (70h) cannot be told from its options (70h)");
  // F0h differs from 70h by bit 7 alone, which does not count as a difference.
  menu.bar_attribute = 0xF0;
  EXPECT_NE(Unseen(menu), "") << "blinking or brightened, the same colours";
  menu.bar_attribute = 0x07;
  EXPECT_EQ(Unseen(menu), "");
  // A field is seen by its bar, on what lies beside it.
  Form form{{5, 0, 9, 79}, kKeyF10, {{6, 0, 5, 6, 7, 20, FieldKind::letter, ""}}, 0x3E};
  Canvas canvas;
  EXPECT_EQ(Unseen(form, canvas), "");
  // 30h has the same cyan background as the fields' 3Eh, so the field's bar would have no visible
  // start. The message names the field's column, 7, not the column of the cell put here.
  canvas.at(6, 6) = MakeCell(0x20, 0x30);
  EXPECT_EQ(
      Unseen(form, canvas),
      "the form at row 5, column 0: its fields (3Eh) cannot be seen on what lies beside them (30h at row 6, "
      "column 7)");
  // Now the label reaches through column 6, so what lies beside the field is label. Its colour is
  // taken from the label's first cell, 17h, and no longer from the 30h still standing in column 6.
  form.fields[0].label_length = 7;
  canvas.at(6, 0) = MakeCell('N', 0x17);
  EXPECT_EQ(Unseen(form, canvas), "") << "beside its label, which Fields draws in the labels' colour";
}

TEST(Document, MenusAndFormsThatCannotBeAreRefused) {
  Canvas canvas;
  // A menu that passes, so that each case below fails for the one thing it spoils. Its option
  // covers columns 12 to 16 inside the block's 10 to 30; moved to column 28 it would reach 32.
  Menu menu{{5, 10, 9, 30}, 10, 30, 0x70, {{6, 12, 5, 'a'}}};
  EXPECT_EQ(Problem(menu, canvas), "");
  struct Case {
    const char* name;
    std::function<void(Menu&)> spoil;
  } menus[] = {
      {"off the screen", [](Menu& m) { m.block.bottom = 25; }},
      {"no options", [](Menu& m) { m.options.clear(); }},
      {"a bar off the screen", [](Menu& m) { m.bar_right = 80; }},
      {"an option outside", [](Menu& m) { m.options[0].column = 28; }},
      {"an option on no row", [](Menu& m) { m.options[0].row = 4; }},
      {"no key", [](Menu& m) { m.options[0].key = 0; }},
  };
  // Shared by all the refused menus and forms, so the final check covers every one of them: none
  // may leave an undo step.
  Document document;
  for (const Case& c : menus) {
    // A fresh copy each time, or the faults would add up and hide a case that is not caught by
    // itself.
    Menu m = menu;
    c.spoil(m);
    EXPECT_NE(Problem(m, canvas), "") << c.name;
    EXPECT_FALSE(document.AddMenu(m)) << c.name;
  }
  Form form{{5, 0, 9, 79}, kKeyF10, {{6, 0, 5, 6, 7, 20, FieldKind::letter, ""}}};
  EXPECT_EQ(Problem(form, canvas), "");
  Form long_field = form;
  long_field.block = {5, 0, 9, 79};
  // From column 7, 73 cells end in column 79, the block's right edge; 74 would end in 80.
  long_field.fields[0].length = 73;
  EXPECT_EQ(Problem(long_field, canvas), "") << "to the block's edge";
  long_field.fields[0].length = 74;
  EXPECT_NE(Problem(long_field, canvas), "");
  Form label_out = form;
  // One row below the block's bottom, 9, while the field itself stays inside: the label is held to
  // the block too.
  label_out.fields[0].label_row = 10;
  EXPECT_NE(Problem(label_out, canvas), "");
  EXPECT_FALSE(document.AddForm(label_out));
  // A form without fields is refused, just as a menu without options is.
  EXPECT_FALSE(document.AddForm(Form{{5, 0, 9, 79}, kKeyF10, {}}));
  EXPECT_FALSE(document.CanUndo());
}

}  // namespace
}  // namespace mox
