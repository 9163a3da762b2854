// The showcase: the attribute chart with its captions, the sample menu and
// form, the code generated for them, the summary and the credits.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../../demo/chart.h"
#include "demo/demo_trace.h"
#include "support/trace_reader.h"

namespace {

using tazu::testing::Demo;
using tazu::testing::At;
using tazu::testing::Shown;
using tazu::testing::LastsHundredths;
using tazu::testing::RunTraced;
using tazu::testing::Trace;
using tazu::testing::TraceFrame;

// Trace times are in microseconds.
constexpr std::uint64_t kS = 1000000;

// Looks only at the four corners, in code page 437 the double-line ones. A title or other text in
// an edge therefore does not matter, and a box of two rows by two columns passes as well.
bool DoubleFrameAt(const TraceFrame& f, int top, int left, int bottom, int right) {
  return f.Char(top, left) == 0xC9 && f.Char(top, right) == 0xBB && f.Char(bottom, left) == 0xC8 &&
         f.Char(bottom, right) == 0xBC;
}

// Each line of a Text written at (row, column) stands on its own row.
void ExpectLines(const TraceFrame& f, int row, int column, const std::vector<std::string>& lines) {
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // An empty line checks nothing but still counts as a row, so the lines after it stay aligned:
    // the third line of a text written at row 2 is looked for on row 4.
    if (lines[n].empty()) continue;
    EXPECT_TRUE(f.Shows(row + static_cast<int>(n), column, lines[n]))
        << "row " << row + n << " shows '" << f.Text(row + static_cast<int>(n), column, 78) << "'\n"
        << f.Picture();
  }
}

struct Scheme {
  const char* adapter;
  // Text attributes, with the background in the high digit and the foreground in the low one: 17h
  // is light grey on blue, 30h black on cyan.
  std::uint8_t back, note, accent, text, panel, highlight, bar;
};
void PrintTo(const Scheme& c, std::ostream* os) { *os << c.adapter; }
const Scheme kColour{"vga", 0x17, 0x1F, 0x70, 0x0E, 0x02, 0x0A, 0x30};
// Monochrome has only normal, bright and reverse here. As text and panel are both 07h, a border
// between those two colours shows in the vga run alone.
const Scheme kMono{"mda", 0x07, 0x0F, 0x70, 0x07, 0x07, 0x0F, 0x70};

class Showcase : public ::testing::TestWithParam<Scheme> {
 protected:
  const Trace& trace() { return Demo({"--adapter", GetParam().adapter}); }
  // Gives the index of a frame that shows the text at this place. The tests take a negative result
  // as not found and assert on it before they use the index.
  int Find(int row, int column, const std::string& text) {
    return trace().Find([&](const TraceFrame& f) { return f.Shows(row, column, text); });
  }
};

// All four edges belong to the rectangle.
bool Covered(int row, int column, int top, int left, int bottom, int right) {
  return row >= top && row <= bottom && column >= left && column <= right;
}

TEST_P(Showcase, TheChartFillsTheScreenUnderTwoShadowedWindows) {
  const Scheme& s = GetParam();
  int i = Find(5, 41, "MOX will help you design complex");
  ASSERT_GE(i, 0);
  const Trace& t = trace();
  ASSERT_TRUE(At(t, i + 1).Shows(11, 8, "And will generate the source code"));
  // Frame i has the first window, frame i + 1 both. The chart must show unchanged around them in
  // each.
  for (int n = 0; n < 2; ++n) {
    const TraceFrame& f = At(t, i + n);
    for (int row = 0; row < 25; ++row) {
      for (int column = 0; column < 80; ++column) {
        // Each rectangle is a window with its shadow, one column to the right and one row below:
        // the first window ends at 7,74 and its shadow at 8,75. The second one counts only in the
        // second frame.
        if (Covered(row, column, 4, 39, 8, 75) || (n == 1 && Covered(row, column, 10, 6, 20, 43))) continue;
        // A chart row takes 161 bytes, one more than its 80 cells of character and attribute. Row
        // 2, column 3 is therefore at 2 * 161 + 6 = 328, with its attribute at 329.
        std::size_t at = static_cast<std::size_t>(row) * 161 + static_cast<std::size_t>(column) * 2;
        auto character = static_cast<std::uint8_t>(demo::AttributeChart[at]);
        auto attribute = static_cast<std::uint8_t>(demo::AttributeChart[at + 1]);
        if (f.Char(row, column) != character || f.Attr(row, column) != attribute) {
          ADD_FAILURE() << "frame " << n << ": the chart differs at " << row << "," << column << "\n"
                        << f.Picture();
          // The break leaves only the inner loop. Setting row ends the outer one too, so a wrong
          // chart gives one failure and one picture instead of one for each cell.
          row = 25;
          break;
        }
      }
    }
    // The first window and its shadow of blanks in BackColor.
    EXPECT_TRUE(DoubleFrameAt(f, 4, 39, 7, 74));
    EXPECT_TRUE(f.AttrsAre(s.text, 4, 39, 7, 74));
    EXPECT_TRUE(f.Shows(6, 41, "screens like this one."));
    // The shadow starts one row below the window's top and two columns in from its left edge, so
    // the cells at 8,39 and 8,40 are still the chart's.
    EXPECT_TRUE(f.AttrsAre(s.back, 5, 75, 8, 75));
    EXPECT_TRUE(f.AttrsAre(s.back, 8, 41, 8, 74));
    EXPECT_EQ(f.Text(8, 41, 75), std::string(35, ' '));
    EXPECT_EQ(f.Char(8, 40), 0xC8) << "the chart shows left of the shadow row";
  }
  EXPECT_TRUE(LastsHundredths(Shown(t, i), 400));
  const TraceFrame& f = At(t, i + 1);
  EXPECT_TRUE(DoubleFrameAt(f, 10, 6, 19, 42)) << f.Picture();
  // The second window casts its shadow in another colour than the first, with the same offsets.
  EXPECT_TRUE(f.AttrsAre(s.accent, 11, 43, 20, 43));
  EXPECT_TRUE(f.AttrsAre(s.accent, 20, 8, 20, 42));
  EXPECT_EQ(f.Text(20, 8, 43), std::string(36, ' '));
  ExpectLines(
      f, 11, 8,
      {"And will generate the source code", "for many TAZU's functions:", "", "   \xF9 Box",
       "   \xF9 Keyboard Input", "   \xF9 Menus", "   \xF9 Windows", "   \xF9 and many others...   <KEY>"});
  // The auto-key answers after five seconds, so a screen that stays at least that long is one that
  // waits for a key rather than one with a timed pause.
  EXPECT_GE(Shown(t, i + 1), 5 * kS) << "waits for a key";
}

TEST_P(Showcase, TheMenuScreen) {
  const Scheme& s = GetParam();
  int i = Find(2, 3, "Using MOX you can go from this:");
  ASSERT_GE(i, 0);
  const TraceFrame& f = At(trace(), i);
  EXPECT_EQ(f.Text(0), "\xD6" + std::string(78, '\xC4') + "\xB7") << f.Picture();
  EXPECT_EQ(f.Text(24), "\xD3" + std::string(78, '\xC4') + "\xBD");
  EXPECT_EQ(f.Attr(0, 0), 0x1E) << "BorderColor is 1Eh on every adapter";
  EXPECT_EQ(f.Attr(12, 79), 0x1E);
  // The title lies in the top edge, so the edge and the title are compared as one string of 16
  // cells, columns 31 to 46.
  EXPECT_EQ(f.Text(6, 31, 46), "\xD6\xC4\xC4MAIN MENU\xC4\xC4\xC4\xB7");
  EXPECT_TRUE(f.AttrsAre(s.highlight, 6, 34, 6, 42));
  EXPECT_EQ(f.Attr(6, 31), s.panel);
  EXPECT_EQ(f.Text(18, 31, 46), "\xD3" + std::string(14, '\xC4') + "\xBD");
  const char* options[] = {"Load File", "Save File", "Print File", "New", "Exit"};
  for (int n = 0; n < 5; ++n) {
    int row = 8 + 2 * n;
    std::string option = options[n];
    EXPECT_TRUE(f.Shows(row, 34, option)) << row;
    EXPECT_EQ(f.Attr(row, 34), s.highlight) << "the hot letter of " << option;
    // The option's last letter is at column 33 plus its length: "Load File" has 9 letters and ends
    // at 42, so column 43 must be back in the colour of the menu's inside.
    EXPECT_TRUE(f.AttrsAre(s.panel, row, 35, row, 33 + static_cast<int>(option.size()))) << option;
    EXPECT_EQ(f.Attr(row, 34 + static_cast<int>(option.size())), s.text) << "the menu's inside";
  }
  EXPECT_EQ(f.Attr(7, 32), s.text);
  EXPECT_TRUE(f.AttrsAre(s.note, 2, 3, 2, 33));
  // A cell holds the character in its low byte and the attribute in its high byte. The shift binds
  // tighter than the or, which gives 1720h on vga.
  EXPECT_EQ(f.Cell(3, 10), 0x20 | s.back << 8);
  EXPECT_TRUE(LastsHundredths(Shown(trace(), i), 300));
}

TEST_P(Showcase, TheFormScreenIsDrawnOverTheMenu) {
  const Scheme& s = GetParam();
  int i = Find(2, 3, "Or this: ");
  ASSERT_GE(i, 0);
  const TraceFrame& f = At(trace(), i);
  EXPECT_EQ(f.Attr(2, 11), s.note) << "the caption's last blank is written too";
  // The menu's caption reached column 33 and this one ends at 11, so without a wipe the rest of
  // the longer caption would still show.
  EXPECT_EQ(f.Text(2, 12, 40), std::string(29, ' ')) << "the menu's caption is wiped";
  EXPECT_TRUE(f.AttrsAre(s.back, 2, 12, 2, 40));
  EXPECT_EQ(f.Text(6, 13, 70), "\xD6" + std::string(56, '\xC4') + "\xB7") << f.Picture();
  EXPECT_EQ(f.Char(0, 0), 0xD6) << "the border of the menu screen stays";
  struct Field {
    int row;
    const char* label;
    // The width of the input bar in cells.
    int bar;
  };
  for (Field field : {Field{8, "     Name:", 30}, Field{10, "  Address:", 40}, Field{12, "     City:", 20},
                      Field{14, "  Country:", 20}, Field{16, "Telephone:", 16}}) {
    EXPECT_TRUE(f.Shows(field.row, 16, field.label)) << field.label;
    EXPECT_EQ(f.Char(field.row, 25), ':');
    EXPECT_EQ(f.Attr(field.row, 26), s.panel) << "one blank column after the label";
    // The bar starts at column 27: for Name, 30 cells wide, it covers 27 to 56, and column 57 is
    // panel again.
    EXPECT_TRUE(f.AttrsAre(s.bar, field.row, 27, field.row, 26 + field.bar)) << field.label;
    EXPECT_EQ(f.Text(field.row, 27, 26 + field.bar), std::string(static_cast<std::size_t>(field.bar), ' '));
    EXPECT_EQ(f.Attr(field.row, 27 + field.bar), s.panel) << field.label;
  }
  // The menu box had its sides at columns 31 and 46 on this row, so a blank row shows that the
  // form's panel wiped it.
  EXPECT_EQ(f.Text(9, 14, 69), std::string(56, ' '));
  EXPECT_TRUE(LastsHundredths(Shown(trace(), i), 300));
}

// Expected from row 2 on, so its 21 lines end on row 22, above the border. The blanks inside the
// quotes are part of what is compared.
const std::vector<std::string> kMenuListing = {
    "        /* GLOBAL DATA */",
    "",
    "char Title[]=\"MAIN MENU\";",
    "",
    "struct MenuOpt MainMenu[]={",
    "   8,34,\"Load File \",'L',",
    "   10,34,\"Save File \",'S',",
    "   12,34,\"Print File\",'P',",
    "   14,34,\"New       \",'N',",
    "   16,34,\"Exit      \",'E',",
    "   };",
    "",
    "       /* CODE */",
    "",
    "CursorOff();",
    "Cls(Color1,0,0,24,79);",
    "Box(Color1,2,0,0,24,79);",
    "Cls(Color2,6,31,18,46);",
    "Box(Color3,2,6,31,18,46);",
    "WriteScreen(Color3,6,34,Title);",
    "MouseMenu(Color3,Color4,Color5,5,MainMenu,32,44,7,17);",
};

// Expected from row 1 on, beside the caption: 23 lines fill rows 1 to 23, all there is between the
// border's top and bottom.
const std::vector<std::string> kFormListing = {
    "        /* GLOBAL DATA */",
    "",
    "char fld0[31],fld1[41],fld2[23],fld3[23],fld4[16];",
    "struct InputFields fld[]={",
    "   8,21,\"Name:\",",
    "   8,27,fld0,30,letter,0,0,",
    "   10,18,\"Address:\",",
    "   10,27,fld1,40,any,0,0,",
    "   12,21,\"City:\",",
    "   12,27,fld2,22,any,0,0,",
    "   14,18,\"Country:\",",
    "   14,27,fld3,22,any,0,0,",
    "   16,16,\"Telephone:\",",
    "   16,27,fld4,15,number,0,0,",
    "   };",
    "",
    "       /* CODE */",
    "",
    "Cls(NColor1,0,0,24,79);",
    "Box(NColor1,2,0,0,24,79);",
    "Cls(NColor1,6,13,18,70);",
    "Box(NColor1,2,6,13,18,70);",
    "Fields(NColor1,RColor1,5,fld,F10,0);",
};

TEST_P(Showcase, TheTwoListingsOfGeneratedCode) {
  const Scheme& s = GetParam();
  int menu = Find(1, 3, "To This:");
  ASSERT_GE(menu, 0);
  const TraceFrame& m = At(trace(), menu);
  ExpectLines(m, 2, 17, kMenuListing);
  // Row 3 belongs to the listing's empty second line. Columns 0 and 79 are left out because the
  // border stands there.
  EXPECT_EQ(m.Text(3, 1, 78), std::string(78, ' ')) << "an empty line writes nothing";
  EXPECT_EQ(m.Text(0), "\xD6" + std::string(78, '\xC4') + "\xB7");
  EXPECT_TRUE(m.AttrsAre(s.highlight, 1, 3, 1, 10));
  EXPECT_TRUE(m.AttrsAre(s.text, 2, 0, 24, 79));
  EXPECT_TRUE(LastsHundredths(Shown(trace(), menu), 600));

  int form = Find(1, 3, "Or This:");
  // The form's listing must be the very next frame, with no screen between the two.
  ASSERT_EQ(form, menu + 1);
  const TraceFrame& f = At(trace(), form);
  ExpectLines(f, 1, 17, kFormListing);
  // The menu's listing had its first line on this row, while the form's has its empty second one,
  // so leftovers would show here.
  EXPECT_EQ(f.Text(2, 1, 78), std::string(78, ' ')) << "the menu listing is cleared";
  EXPECT_EQ(f.Text(24), "\xD3" + std::string(78, '\xC4') + "\xBD") << "the border stays";
  EXPECT_TRUE(LastsHundredths(Shown(trace(), form), 600));
}

TEST_P(Showcase, TheSummaryExplodesWithARecolouredShadow) {
  const Scheme& s = GetParam();
  const Trace& t = trace();
  int form = Find(1, 3, "Or This:");
  ASSERT_GE(form, 0);
  struct Rect {
    int top, left, bottom, right;
  };
  int i = form + 1;
  // The box grows from the middle: four columns on each side per step, with the full height
  // reached in the second step. The last step, checked after the loop, adds only two columns on
  // each side and brings the text and the shadow.
  for (Rect r : {Rect{12, 39, 13, 40}, Rect{10, 35, 14, 44}, Rect{10, 31, 14, 48}, Rect{10, 27, 14, 52}}) {
    const TraceFrame& f = At(t, i);
    EXPECT_TRUE(DoubleFrameAt(f, r.top, r.left, r.bottom, r.right)) << f.Picture();
    EXPECT_TRUE(f.AttrsAre(s.bar, r.top, r.left, r.bottom, r.right));
    // Each step stays for 5 hundredths, and the frames must follow each other directly for the
    // index to hold.
    EXPECT_TRUE(LastsHundredths(Shown(t, i), 5));
    ++i;
  }
  const TraceFrame& f = At(t, i);
  EXPECT_TRUE(DoubleFrameAt(f, 10, 25, 14, 54)) << f.Picture();
  EXPECT_TRUE(f.Shows(12, 27, "In very little time! <KEY>"));
  EXPECT_TRUE(f.AttrsAre(s.bar, 10, 25, 14, 54));
  // The bright and blink bits are dropped and the remaining colours inverted: 0Eh becomes 06h and
  // then 71h on vga, 07h becomes 70h on mda.
  std::uint8_t shade = static_cast<std::uint8_t>((s.text & 0x77) ^ 0x77);
  EXPECT_TRUE(f.AttrsAre(shade, 11, 55, 15, 55));
  EXPECT_TRUE(f.AttrsAre(shade, 15, 27, 15, 54));
  EXPECT_EQ(f.Attr(15, 26), s.text);
  // The box is drawn over the form's listing, so that frame tells which characters must still be
  // readable under the shadow.
  EXPECT_EQ(f.Text(15, 27, 55), At(t, form).Text(15, 27, 55)) << "the shadow keeps the characters";
  EXPECT_EQ(f.Text(11, 55, 55), At(t, form).Text(11, 55, 55));
  EXPECT_GE(Shown(t, i), 5 * kS) << "waits for a key";
}

TEST_P(Showcase, TheCreditsCloseTheShow) {
  const Scheme& s = GetParam();
  int i = Find(7, 5, "This Demo was produced with the help of TAZU Screen Generator (MOX).");
  ASSERT_GE(i, 0);
  const TraceFrame& f = At(trace(), i);
  ExpectLines(f, 7, 2,
              {"   This Demo was produced with the help of TAZU Screen Generator (MOX).", "",
               "   You will receive MOX free when you order a copy of TAZU Library.", "",
               "   To obtain a copy of TAZU library for Medium and Small memory models",
               "   send $25.00 (or $50.00 to get also the source code) to:"});
  // The lines of our own wording, by their lengths.
  struct Line {
    // The first and last column that hold a character.
    int row, first, last;
  };
  // Only the ends of these lines and the blanks around them are checked, so the words may change
  // as long as the place and the length stay.
  for (Line l : {Line{2, 2, 77}, Line{16, 25, 45}, Line{17, 25, 53}, Line{18, 25, 52}}) {
    EXPECT_NE(f.Char(l.row, l.first), ' ') << l.row;
    EXPECT_NE(f.Char(l.row, l.last), ' ') << l.row;
    // Column 1 is the first inside the border, so first - 1 blanks come before the line: one for
    // the line that starts at column 2.
    EXPECT_EQ(f.Text(l.row, 1, l.first - 1), std::string(static_cast<std::size_t>(l.first - 1), ' '))
        << l.row;
    EXPECT_EQ(f.Text(l.row, l.last + 1, 78), std::string(static_cast<std::size_t>(78 - l.last), ' '))
        << l.row;
  }
  for (int row : {3, 4, 5, 6, 8, 10, 13, 14, 15, 19, 20, 21, 22})
    EXPECT_EQ(f.Text(row, 1, 78), std::string(78, ' ')) << "row " << row;
  // 36 blanks, the 5 characters of the prompt and 37 blanks make up the 78 columns inside the
  // border.
  EXPECT_EQ(f.Text(23, 1, 78), std::string(36, ' ') + "<KEY>" + std::string(37, ' '));
  EXPECT_EQ(f.Text(0), "\xD6" + std::string(78, '\xC4') + "\xB7");
  EXPECT_TRUE(f.AttrsAre(s.text, 0, 0, 24, 79));
  EXPECT_GE(Shown(trace(), i), 5 * kS) << "waits for the closing key";
}

INSTANTIATE_TEST_SUITE_P(Adapters, Showcase, ::testing::Values(kColour, kMono),
                         [](const auto& info) { return std::string(info.param.adapter); });

}  // namespace
