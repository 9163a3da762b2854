// The editing rules a designer leans on, each on a table of cases: typing
// in insert mode never breaks a frame, the keys that mark a block, and a
// change of background that leaves no patches.
#include <gtest/gtest.h>

#include <string>

#include "mox/editor/cursor.h"
#include "mox/editor/document.h"

namespace mox {
namespace {

// A text written at a row and column.
void Put(Document& d, int row, const std::string& text, int column = 0) {
  for (std::size_t i = 0; i < text.size(); ++i)
    d.Write(row, column + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), 0x07, false);
}

std::string Row(const Document& d, int row) {
  std::string text;
  for (int column = 0; column < kColumns; ++column)
    text += static_cast<char>(CharacterOf(d.canvas().at(row, column)));
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// What a row reads with its frame's right edge at column 79.
std::string Framed(const std::string& inside) {
  return "\xBA" + inside + std::string(78 - inside.size(), ' ') + "\xBA";
}

TEST(Insert, MovesTheTextUpToTheNextFrameAndNeverPastIt) {
  struct Case {
    const char* name;
    std::string row;
    int column;
    bool insert;          // else Del in insert mode
    std::string after;    // the row after it; unchanged when refused
    std::string refusal;  // why it was refused; empty when it was not
  } cases[] = {
      {"the blank before the frame taken", "\xBA XY ACME  \xBA", 2, true, "\xBA QXY ACME \xBA", ""},
      {"the frame at column 79 stays", Framed(" XYACME Inventory 1.0"), 3, true,
       Framed(" XQYACME Inventory 1.0"), ""},
      {"no blank before the frame", "\xBA XY ACME\xBA  end", 2, true, "\xBA XY ACME\xBA  end",
       "No room to insert: no blank is left before the frame"},
      {"the next frame counts, not the row's end",
       "\xB3"
       "ab \xB3"
       "cd\xB3",
       1, true,
       "\xB3"
       "Qab\xB3"
       "cd\xB3",
       ""},
      {"on the frame itself", "\xBA XY \xBA", 0, true, "\xBA XY \xBA",
       "No room to insert on a frame (Ins: overwrite)"},
      {"no frame: up to the row's end", "XY", 0, true, "QXY", ""},
      {"the row full to its end", std::string(80, '-'), 10, true, std::string(80, '-'),
       "No room to insert: no blank is left at the row's end"},
      {"at the last column, on a blank", std::string(79, '-'), 79, true, std::string(79, '-') + "Q", ""},
      {"Del pulls the text up to the frame", "\xBA XY ACME \xBA", 2, false, "\xBA Y ACME  \xBA", ""},
      {"Del with no frame: the whole row", "ab", 0, false, "b", ""},
      {"Del before a frame at column 79", Framed("XY"), 1, false, Framed("Y"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document d;
    Put(d, 5, c.row);
    Document before = d;
    EXPECT_EQ(InsertRefusal(d, {5, c.column}), c.insert ? c.refusal : std::string());
    if (c.insert) {
      const Cursor moved = Type(d, {5, c.column}, 'Q', 0x07, true);
      EXPECT_EQ(moved.column, c.refusal.empty() ? std::min(c.column + 1, kColumns - 1) : c.column);
    } else {
      d.Delete(5, c.column, true);
    }
    EXPECT_EQ(Row(d, 5), c.after);
    if (!c.refusal.empty()) {
      EXPECT_EQ(d.canvas().cells, before.canvas().cells) << "nothing written";
    }
  }
}

// A frame drawn with a block command stops an insert whatever its type's
// characters are (light shade here, no box-drawing glyph).
TEST(Insert, StopsAtTheEdgeOfABoxDrawnWithABlockCommand) {
  Document d;
  ASSERT_TRUE(d.DrawBox({4, 0, 6, 20}, 7, 0x07));
  Put(d, 5, "\xB0 XY");
  EXPECT_TRUE(d.FrameAt(5, 20));
  EXPECT_EQ(d.StretchEnd(5, 2), 19);
  Type(d, {5, 2}, 'Q', 0x07, true);
  EXPECT_EQ(CharacterOf(d.canvas().at(5, 20)), 0xB0) << "the frame's edge stays";
  EXPECT_EQ(Row(d, 5).substr(0, 5), "\xB0 QXY");
  EXPECT_EQ(d.StretchEnd(5, 25), kColumns - 1) << "outside the box, the row's end";
}

TEST(Typing, ABlankOnTheEmptyScreensBackgroundIsTheEmptyScreens) {
  struct Case {
    std::uint8_t background, colour;
    Cell typed;
  } cases[] = {
      {0x07, 0x0E, 0x0720},  // yellow on black: the blank is the black screen's
      {0x17, 0x1E, 0x1720},  // on a blue screen
      {0x07, 0x4E, 0x4E20},  // on a red bar: the bar's blank
      {0x17, 0x9E, 0x9E20},  // bit 7 is a background of its own
  };
  for (const Case& c : cases) {
    Document d;
    d.SetBackground(c.background >> 4);
    Type(d, {0, 0}, ' ', c.colour, false);
    EXPECT_EQ(d.canvas().at(0, 0), c.typed) << std::hex << int(c.colour);
    Type(d, {0, 1}, 'x', c.colour, false);
    EXPECT_EQ(AttributeOf(d.canvas().at(0, 1)), c.colour) << "other characters are in the colour";
  }
}

// Marking keys on a design holding a box from (2, 10) to (6, 30) with
// "Hello" inside it at (4, 14), on a canvas of 60 rows.
TEST(Marking, KeysGoToTheRowsEndsTheViewsEdgesTabStopsAndEdges) {
  Canvas tall;
  tall.Resize(60);
  Document d(Design{tall, {}, {}, {}});
  ASSERT_TRUE(d.DrawBox({2, 10, 6, 30}, 0, 0x07));
  Put(d, 4, "Hello", 14);
  struct Case {
    Cursor from;
    MarkMotion motion;
    int first_row;  // of the view
    Cursor to;
  } cases[] = {
      {{4, 40}, MarkMotion::row_start, 0, {4, 0}},
      {{4, 3}, MarkMotion::row_end, 0, {4, 79}},
      {{7, 3}, MarkMotion::row_end, 0, {7, 79}},  // an empty row too
      {{9, 5}, MarkMotion::view_top, 0, {0, 5}},
      {{9, 5}, MarkMotion::view_bottom, 0, {24, 5}},
      {{24, 5}, MarkMotion::view_bottom, 0, {49, 5}},  // from there a page on
      {{40, 5}, MarkMotion::view_bottom, 30, {54, 5}},
      {{54, 5}, MarkMotion::view_bottom, 30, {59, 5}},
      {{40, 5}, MarkMotion::view_top, 30, {30, 5}},
      {{30, 5}, MarkMotion::view_top, 30, {5, 5}},
      {{0, 0}, MarkMotion::next_tab, 0, {0, 8}},
      {{0, 3}, MarkMotion::next_tab, 0, {0, 8}},
      {{0, 75}, MarkMotion::next_tab, 0, {0, 79}},
      {{0, 12}, MarkMotion::previous_tab, 0, {0, 8}},
      {{0, 8}, MarkMotion::previous_tab, 0, {0, 0}},
      {{0, 0}, MarkMotion::previous_tab, 0, {0, 0}},
      // Across the row of the text: the frame, the text's ends, the frame.
      {{4, 0}, MarkMotion::edge_right, 0, {4, 10}},
      {{4, 10}, MarkMotion::edge_right, 0, {4, 14}},
      {{4, 14}, MarkMotion::edge_right, 0, {4, 18}},
      {{4, 18}, MarkMotion::edge_right, 0, {4, 30}},
      {{4, 30}, MarkMotion::edge_right, 0, {4, 79}},  // nothing further: the last column
      {{4, 79}, MarkMotion::edge_left, 0, {4, 30}},
      {{4, 29}, MarkMotion::edge_left, 0, {4, 18}},
      // Along the box's top edge its corners, not each of its cells.
      {{2, 0}, MarkMotion::edge_right, 0, {2, 10}},
      {{2, 10}, MarkMotion::edge_right, 0, {2, 30}},
      // Down a column: the box's top edge, the text, the bottom edge.
      {{0, 15}, MarkMotion::edge_down, 0, {2, 15}},
      {{2, 15}, MarkMotion::edge_down, 0, {4, 15}},
      {{4, 15}, MarkMotion::edge_down, 0, {6, 15}},
      {{6, 15}, MarkMotion::edge_down, 0, {59, 15}},
      {{6, 15}, MarkMotion::edge_up, 0, {4, 15}},
      {{2, 10}, MarkMotion::edge_down, 0, {6, 10}},  // down the box's side, corner to corner
      {{1, 15}, MarkMotion::edge_up, 0, {0, 15}},
  };
  for (const Case& c : cases) {
    const Cursor got = MarkMoved(c.from, c.motion, d, c.first_row);
    EXPECT_TRUE(got == c.to) << static_cast<int>(c.motion) << " from " << c.from.row << "," << c.from.column
                             << " gives " << got.row << "," << got.column;
  }
}

TEST(Background, EveryCellOnTheOldOneTakesTheNewOneAsOneStep) {
  struct Case {
    std::uint8_t before, after;  // a cell's attribute, the screen 07h going to blue
  } cases[] = {
      {0x07, 0x17}, {0x0E, 0x1E}, {0x00, 0x10}, {0x0F, 0x1F},  // on black: text, frames, blanks alike
      {0x70, 0x70}, {0x4E, 0x4E}, {0x1F, 0x1F},                // on other backgrounds: kept
      {0x87, 0x87},                                            // bit 7's background is another one
  };
  Document d;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    d.Write(1, static_cast<int>(i), 'x', cases[i].before, false);
  ASSERT_TRUE(d.DrawBox({10, 10, 14, 30}, 1, 0x0F));
  ASSERT_TRUE(d.DrawShadow({10, 10, 14, 30}, 0));
  ASSERT_TRUE(d.DrawShadow({16, 10, 18, 30}, 0x07));
  ASSERT_TRUE(d.DrawBox({16, 40, 18, 60}, 1, 0x4E));
  const Document before = d;
  ASSERT_TRUE(d.SetBackground(1));
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(d.canvas().at(1, static_cast<int>(i)), MakeCell('x', cases[i].after))
        << std::hex << int(cases[i].before);
  EXPECT_EQ(d.canvas().at(20, 70), 0x1720);
  EXPECT_EQ(d.canvas().at(10, 10), MakeCell(0xDA, 0x1F));
  // The frames kept with the design follow their cells.
  ASSERT_EQ(d.extras().frames.size(), 4u);
  EXPECT_EQ(d.extras().frames[0].attribute, 0x1F);
  EXPECT_EQ(d.extras().frames[1].attribute, 0x00) << "a recoloured shadow has no colour of its own";
  EXPECT_EQ(d.extras().frames[2].attribute, 0x17);
  EXPECT_EQ(d.extras().frames[3].attribute, 0x4E);
  ASSERT_TRUE(d.Undo());
  EXPECT_EQ(d.canvas().cells, before.canvas().cells) << "one step";
  EXPECT_EQ(d.extras().frames, before.extras().frames);
  EXPECT_EQ(d.extras().background, 0x07);
}

}  // namespace
}  // namespace mox
