// The screen writer: colours, renditions, glyphs, and what it sends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "screen/cp437.h"
#include "ansi/screen_writer.h"
#include "support/fake_terminal.h"

namespace pc::ansi {
namespace {

using tazu::testing::CodePoints;
using tazu::testing::IsControl;

// ---- colours ------------------------------------------------------------------------

TEST(TerminalColour, DepthFromTheEnvironmentAndTheTerminal) {
  struct Case {
    const char* what;
    TerminalFacts facts;
    ColourDepth want;
  };
  // The fields not given here keep the defaults of TerminalFacts, so each row of the table states
  // just what matters to it.
  auto facts = [](int colors, std::string colorterm = "") {
    TerminalFacts f;
    f.colors = colors;
    f.colorterm = std::move(colorterm);
    return f;
  };
  // The facts come in by value and go back changed, so `xterm` itself stays as it is and calls can
  // be nested: the row for GNU screen inside xterm sets two fields that way.
  auto with = [](TerminalFacts f, std::string TerminalFacts::*field, const char* value) {
    f.*field = value;
    return f;
  };
  const TerminalFacts xterm = facts(8);  // TERM=xterm: 8 colours in its entry
  // The rows also fix what outweighs what. A COLORTERM that names direct colour wins even over a
  // count of -1, and its case does not matter. The environment raises a count of 8 but not one of
  // -1, and where both GNU screen's and xterm's variables are set, screen's decides.
  const Case cases[] = {
      {"truecolor", facts(8, "truecolor"), ColourDepth::direct},
      {"24bit", facts(256, "24bit"), ColourDepth::direct},
      {"TrueColor", facts(-1, "TrueColor"), ColourDepth::direct},
      {"256 in the entry", facts(256), ColourDepth::c256},
      {"more than 256", facts(0x10000), ColourDepth::c256},
      {"88, COLORTERM=yes", facts(88, "yes"), ColourDepth::c16},
      {"16", facts(16), ColourDepth::c16},
      {"8, nothing more known: bold", xterm, ColourDepth::c8},
      {"2", facts(2), ColourDepth::none},
      {"none", facts(-1), ColourDepth::none},
      {"8 inside xterm: its 256", with(xterm, &TerminalFacts::xterm_version, "XFree86(379)"), ColourDepth::c256},
      {"8 inside GNU screen: sixteen", with(xterm, &TerminalFacts::sty, "1234.pts-0.host"), ColourDepth::c16},
      {"GNU screen inside xterm: screen's sixteen",
       with(with(xterm, &TerminalFacts::xterm_version, "XFree86(379)"), &TerminalFacts::sty, "1.pts-0.h"),
       ColourDepth::c16},
      {"8 inside tmux", with(xterm, &TerminalFacts::tmux, "/tmp/tmux-0/default,1,0"), ColourDepth::c16},
      {"8 inside VTE", with(xterm, &TerminalFacts::vte_version, "7006"), ColourDepth::c16},
      {"8, TERM_PROGRAM", with(xterm, &TerminalFacts::term_program, "iTerm.app"), ColourDepth::c16},
      {"8, COLORTERM of any kind", facts(8, "yes"), ColourDepth::c16},
      {"no colours stay none, wherever", with(facts(-1), &TerminalFacts::xterm_version, "XFree86(379)"),
       ColourDepth::none},
  };
  for (const Case& c : cases) EXPECT_EQ(PickColourDepth(c.facts), c.want) << c.what;
  // The same facts without no_color give c8 in the table above, so it is this one field that takes
  // the colours away. It is checked on the result of Describe, not of PickColourDepth.
  TerminalFacts off = with(xterm, &TerminalFacts::no_color, "1");
  EXPECT_EQ(Describe(off).depth, ColourDepth::none) << "NO_COLOR";
}

TEST(TerminalErase, TmuxFromTheEnvironment) {
  struct Case {
    const char *tmux, *sty, *term;
    bool want;
  };
  const char* in_tmux = "/tmp/tmux-0/default,1234,0";
  // Three things must hold at once: tmux is set, sty is empty, and term is a tmux or screen
  // description. Each false row breaks exactly one of them.
  const Case cases[] = {
      {in_tmux, "", "tmux-256color", true},
      {in_tmux, "", "screen-256color", true},
      {in_tmux, "", "screen", true},
      {"", "", "tmux-256color", false},  // TERM alone says nothing of where it runs
      {in_tmux, "", "xterm-256color", false},  // another terminal's description
      {in_tmux, "1234.pts-0.host", "screen", false},  // GNU screen run inside tmux
      {in_tmux, "", "", false},
  };
  for (const Case& c : cases) {
    TerminalFacts f;
    f.tmux = c.tmux;
    f.sty = c.sty;
    f.term = c.term;
    EXPECT_EQ(InTmux(f), c.want) << c.tmux << " " << c.sty << " " << c.term;
  }
}

TEST(TerminalColour, TheSixteenColoursAmongTheFixed256) {
  // Worked out from the 6x6x6 cube (0, 95, 135, 175, 215, 255) and the grey
  // ramp (8 + 10k): brown stays brown (175, 95, 0), not a yellow.
  const std::uint8_t want[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  // A cube index is 16 + 36r + 6g + b, with levels 0 to 5. Brown (170, 85, 0) is nearest (175, 95,
  // 0), levels 3, 1, 0, so 16 + 108 + 6 = 130. Light grey 170 lies 5 from the cube's 175 but 2
  // from the ramp's 168, entry k = 16, so it takes 232 + 16 = 248.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Nearest256(kCgaPalette[i]), want[i]) << "CGA colour " << i;
}

TEST(TerminalColour, CgaToAnsiSwapsRedAndBlue) {
  // CGA has blue in bit 0 and red in bit 2, ANSI the other way round, while green and the
  // intensity bit keep their places. So cyan 3 (011) becomes 6 (110), and bright blue 9 becomes
  // 12.
  const int want[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(AnsiColour(i), want[i]) << i;
}

Colour Rgb24(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Colour c;
  c.kind = Colour::rgb;
  c.value = {r, g, b};
  return c;
}
// Serves both for the sixteen ANSI colours and for entries of the 256. The cast keeps the low
// eight bits, so i must lie within 0 to 255.
Colour Index(int i) {
  Colour c;
  c.kind = Colour::indexed;
  c.index = static_cast<std::uint8_t>(i);
  return c;
}

TEST(TerminalColour, AttributesInColour) {
  struct Case {
    Byte attribute;
    ColourDepth depth;
    Colour fg, bg;
    bool bold, blink;
  };
  // The low four bits are the foreground, bits 4 to 6 the background. 0x9E in sixteen colours is
  // yellow 14, ANSI 11, on blue 1, ANSI 4, and bit 7 makes it blink. With eight colours yellow has
  // to be sent as brown, ANSI 3, plus bold.
  const Case cases[] = {
      {0x1E, ColourDepth::direct, Rgb24(0xFF, 0xFF, 0x55), Rgb24(0x00, 0x00, 0xAA), false, false},
      {0x06, ColourDepth::direct, Rgb24(0xAA, 0x55, 0x00), Rgb24(0, 0, 0), false, false},
      {0xF0, ColourDepth::direct, Rgb24(0, 0, 0), Rgb24(0xAA, 0xAA, 0xAA), false, true},  // bit 7 blinks
      {0x06, ColourDepth::c256, Index(130), Index(16), false, false},
      {0x9E, ColourDepth::c16, Index(11), Index(4), false, true},
      {0x4F, ColourDepth::c16, Index(15), Index(1), false, false},
      {0x0E, ColourDepth::c256, Index(227), Index(16), false, false},  // bright without bold
      {0x1E, ColourDepth::c8, Index(3), Index(4), true, false},        // bright by bold
      {0x06, ColourDepth::c8, Index(3), Index(0), false, false},
  };
  for (const Case& c : cases) {
    // The last argument is false for a colour mode; the monochrome tests pass true.
    Look look = LookOf(c.attribute, c.depth, false);
    SCOPED_TRACE(testing::Message() << "attribute " << std::hex << int{c.attribute});
    EXPECT_FALSE(look.blank);
    EXPECT_TRUE(look.style.fg == c.fg);
    EXPECT_TRUE(look.style.bg == c.bg);
    EXPECT_EQ(look.style.bold, c.bold);
    EXPECT_EQ(look.style.blink, c.blink);
    // In a colour mode with colours to send, the colours carry the whole attribute, so neither
    // reverse nor underline may appear.
    EXPECT_FALSE(look.style.reverse || look.style.underline);
  }
}

// Blink off: bit 7 is the background's intensity and nothing blinks.
TEST(TerminalColour, BlinkOffGivesBrightBackgrounds) {
  struct Case {
    Byte attribute;
    ColourDepth depth;
    Colour bg;
    const char* sgr;  // from the terminal's own rendition
  };
  // With blink off the background has four bits. 0x9E then has background 9, bright blue, ANSI 12,
  // sent as 100 + 4 = 104, and its yellow, ANSI 11, is sent as 90 + 3 = 93. 0xC7 has background
  // 12, bright red, ANSI 9, hence 101.
  const Case cases[] = {
      {0xF0, ColourDepth::direct, Rgb24(0xFF, 0xFF, 0xFF), "\x1b[38;2;0;0;0;48;2;255;255;255m"},
      {0x9E, ColourDepth::c16, Index(12), "\x1b[93;104m"},
      {0xC7, ColourDepth::c16, Index(9), "\x1b[37;101m"},
      {0x9E, ColourDepth::c256, Index(63), "\x1b[38;5;227;48;5;63m"},
      {0x9E, ColourDepth::c8, Index(4), "\x1b[1;33;44m"},  // eight colours: no bright background to give
      {0x1E, ColourDepth::c16, Index(4), "\x1b[93;44m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attribute " << std::hex << int{c.attribute});
    // The fourth argument turns blink off. Calls that leave it out, as in the tests above, expect
    // bit 7 to blink.
    Look look = LookOf(c.attribute, c.depth, false, false);
    EXPECT_FALSE(look.style.blink);
    EXPECT_TRUE(look.style.bg == c.bg);
    std::string sgr;
    // Starting from a default style rather than from nullptr keeps the leading reset out of the
    // expected strings.
    Style plain;
    AppendSgr(&plain, look.style, &sgr);
    EXPECT_EQ(sgr, c.sgr);
  }
  // All 256 monochrome attributes, with blink off and on. With blink on, bit 7 counts unless the
  // other bits that 0x77 selects are all zero: 0x80 and 0x88 are invisible and do not blink, while
  // 0x87 does.
  for (int a = 0; a < 256; ++a) {
    EXPECT_FALSE(LookOf(static_cast<Byte>(a), ColourDepth::direct, true, false).style.blink) << a;
    EXPECT_EQ(LookOf(static_cast<Byte>(a), ColourDepth::direct, true, true).style.blink, (a & 0x80) && (a & 0x77))
        << a;
  }
}

TEST(TerminalColour, MonochromeRules) {
  struct Case {
    Byte attribute;
    bool blank, bold, underline, reverse, blink;
  };
  // Underline needs a foreground of blue, with or without intensity, on black: 0x01 and 0x09 have
  // it, 0x11 and 0x71 do not. Reverse needs black on grey, where intensity and blink may be added.
  // The other colour pairs show as plain text, bold where the intensity bit is set.
  const Case cases[] = {
      {0x07, false, false, false, false, false}, {0x0F, false, true, false, false, false},
      {0x01, false, false, true, false, false},  {0x09, false, true, true, false, false},
      {0x70, false, false, false, true, false},  {0xF0, false, false, false, true, true},
      {0x78, false, true, false, true, false},   {0x00, true, false, false, false, false},
      {0x08, true, false, false, false, false},  {0x80, true, false, false, false, false},
      {0x87, false, false, false, false, true},  {0x17, false, false, false, false, false},
      {0x1F, false, true, false, false, false},  {0x71, false, false, false, false, false},
      {0x11, false, false, false, false, false},  // underline wants black behind it
  };
  // The monochrome look must not depend on the depth, so a terminal with many colours and one with
  // eight are held to the same table.
  for (ColourDepth depth : {ColourDepth::direct, ColourDepth::c8}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "attribute " << std::hex << int{c.attribute});
      Look look = LookOf(c.attribute, depth, true);
      EXPECT_EQ(look.blank, c.blank);
      EXPECT_EQ(look.style.bold, c.bold);
      EXPECT_EQ(look.style.underline, c.underline);
      EXPECT_EQ(look.style.reverse, c.reverse);
      EXPECT_EQ(look.style.blink, c.blink);
      EXPECT_TRUE(look.style.fg == Colour{} && look.style.bg == Colour{});  // the terminal's own
    }
  }
  // And on a terminal without colours.
  EXPECT_TRUE(LookOf(0x08, ColourDepth::none, true).blank);
  EXPECT_TRUE(LookOf(0x01, ColourDepth::none, true).style.underline);
}

TEST(TerminalColour, AColourModeWithoutColoursStaysVisible) {
  struct Case {
    Byte attribute;
    bool blank, bold, reverse, blink;
  };
  // With no colours to send, reverse marks a background lighter than the glyph. Red on green
  // (0x24) is reversed and green on red (0x42) is not. Bold stands for the foreground's intensity
  // bit, so 0x08 stays visible here, although the monochrome rules above make it blank.
  const Case cases[] = {
      {0x07, false, false, false, false},  // grey on black
      {0x0E, false, true, false, false},   // yellow on black: bright
      {0x08, false, true, false, false},   // dark grey on black: bright, not invisible
      {0x70, false, false, true, false},   // black on grey
      {0x78, false, true, true, false},    // dark grey on grey
      {0x1F, false, true, false, false},   // white on blue: the foreground is lighter
      {0x17, false, false, false, false},  // grey on blue
      {0x71, false, false, true, false},   // blue on grey
      {0x30, false, false, true, false},   // black on cyan
      {0x3F, false, true, false, false},   // white on cyan
      {0x4E, false, true, false, false},   // yellow on red
      {0x24, false, false, true, false},   // red on green: green is lighter
      {0x42, false, false, false, false},  // green on red
      {0x68, false, true, true, false},    // dark grey on brown: brown is lighter
      {0xE8, false, true, true, true},     // ... blinking: the marked block
      {0x01, false, false, false, false},  // blue on black: no underline outside mode 7
      {0x00, true, false, false, false},   // black on black: nothing shows
      {0x80, true, false, false, true},
      {0x11, true, false, true, false},    // a glyph in its background's colour: the colour shows
      {0x77, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attribute " << std::hex << int{c.attribute});
    Look look = LookOf(c.attribute, ColourDepth::none, false);
    EXPECT_EQ(look.blank, c.blank);
    EXPECT_EQ(look.style.bold, c.bold);
    EXPECT_EQ(look.style.reverse, c.reverse);
    EXPECT_EQ(look.style.blink, c.blink);
    EXPECT_FALSE(look.style.underline);
    EXPECT_TRUE(look.style.fg == Colour{} && look.style.bg == Colour{});  // the terminal's own
  }
  // Every attribute whose glyph shows in colour shows its glyph, and every
  // one that shows a coloured block shows a block: reverse, or a blank bold.
  for (int a = 0; a < 256; ++a) {
    SCOPED_TRACE(testing::Message() << "attribute " << std::hex << a);
    Look look = LookOf(static_cast<Byte>(a), ColourDepth::none, false);
    // Bit 7 is left out of the background, while the foreground keeps its intensity bit. A bright
    // foreground is 8 or more and can therefore never equal the background: 0x88 shows its glyph,
    // while 0x91, blue on blue, is blank.
    int fg = a & 0x0F, bg = a >> 4 & 7;
    EXPECT_EQ(look.blank, fg == bg);
    if (fg == bg) {
      // Without reverse a blue block (0x11) would look like empty screen; black on black (0x00)
      // has to look like that.
      EXPECT_EQ(look.style.reverse, bg != 0);
    }
  }
}

TEST(TerminalSgr, SendsOnlyTheDifference) {
  Style plain;
  Style bold = plain;
  bold.bold = true;
  Style red = plain;
  red.fg = Index(1);
  Style deep = plain;
  deep.fg = Rgb24(0xAA, 0x55, 0x00);
  deep.bg = Index(130);
  Style all = deep;
  // Added on top of the colours of `deep`, so this one style needs every kind of parameter.
  all.blink = all.underline = all.reverse = true;

  struct Case {
    const Style* from;
    Style to;
    const char* want;
  };
  // A null `from` means the terminal's rendition is not known, so the sequence begins with a reset
  // and then states everything. From bold to red the reset is needed to lose the bold, and the red
  // has to follow it; from red to plain, 39 puts back the default foreground without touching
  // anything else.
  const Case cases[] = {
      {nullptr, plain, "\x1b[0m"},
      {nullptr, deep, "\x1b[0;38;2;170;85;0;48;5;130m"},
      {&plain, plain, ""},
      {&plain, bold, "\x1b[1m"},
      {&bold, plain, "\x1b[0m"},  // renditions go off only by a reset
      {&bold, red, "\x1b[0;31m"},
      {&red, plain, "\x1b[39m"},
      {&plain, all, "\x1b[4;5;7;38;2;170;85;0;48;5;130m"},
      {&deep, Style{}, "\x1b[39;49m"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendSgr(c.from, c.to, &out);
    EXPECT_EQ(out, c.want);
  }
  // Indexes 8 to 15 have short codes, so 12 is sent as 90 + 4 = 94. Index 200 needs the long form
  // 48;5;200.
  Style bright;
  bright.fg = Index(12);
  bright.bg = Index(200);
  std::string out;
  AppendSgr(&plain, bright, &out);
  EXPECT_EQ(out, "\x1b[94;48;5;200m");
}

// ---- glyphs -------------------------------------------------------------------------


TEST(TerminalGlyphs, EveryCodeIsItsGlyphAndNeverAControl) {
  Glyphs g = Utf8Glyphs();
  for (int code = 0; code < 256; ++code) {
    std::vector<long> points = CodePoints(g.text[code]);
    // A code that gave two characters would push the rest of the row one column on. ASSERT is used
    // because points[0] is read next and needs the vector not to be empty.
    ASSERT_EQ(points.size(), 1u) << "code " << code;
    EXPECT_EQ(points[0], static_cast<long>(kCp437[code])) << "code " << code;
    EXPECT_FALSE(IsControl(points[0])) << "code " << code;
    EXPECT_FALSE(g.alternate[code]);
  }
  // Code 0x00 has to show as a blank. The codes 0x01, 0x1B and 0x7F would be control characters if
  // sent as raw bytes, and 0x1B would even start an escape sequence.
  EXPECT_EQ(g.text[0x00], " ");
  EXPECT_EQ(g.text[0x01], "\u263A");
  EXPECT_EQ(g.text[0x1B], "\u2190");
  EXPECT_EQ(g.text[0x7F], "\u2302");
  EXPECT_EQ(g.text[0xC9], "\u2554");
}

TEST(TerminalGlyphs, WithoutUtf8LinesComeFromTheAlternateSet) {
  // The string is made of pairs: the standard letter of a line glyph, then the byte that selects
  // it on this terminal. Here both are the same. There is no pair for '0', the solid block, which
  // is why 0xDB falls back to '#' below.
  const char* xterm_acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  Glyphs g = PlainGlyphs(xterm_acsc, "\x1b(0", "\x1b(B");
  for (int code = 0; code < 256; ++code) {
    // Glyphs of the alternate set are chosen by printable bytes too, so both kinds must be a
    // single byte from 0x20 to 0x7E.
    ASSERT_EQ(g.text[code].size(), 1u) << code;
    char c = g.text[code][0];
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "code " << code;
  }
  struct Case {
    Byte code;
    char sent;
    bool alternate;
  };
  const Case cases[] = {
      {0xC4, 'q', true},  {0xCD, 'q', true},  {0xB3, 'x', true},  {0xC9, 'l', true},
      {0xBC, 'j', true},  {0xC5, 'n', true},  {0xB1, 'a', true},  {'A', 'A', false},
      {0x82, 'e', false}, {0x00, ' ', false}, {0xDB, '#', false},  // xterm's acsc here has no block
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.text[c.code], std::string(1, c.sent)) << int{c.code};
    EXPECT_EQ(g.alternate[c.code], c.alternate) << int{c.code};
  }
  // No usable alternate set: plain stand-ins only.
  Glyphs plain = PlainGlyphs("", nullptr, nullptr);
  // Double and single lines fall together here as well, with '+' for a corner.
  EXPECT_EQ(plain.text[0xC4], "-");
  EXPECT_EQ(plain.text[0xBA], "|");
  EXPECT_EQ(plain.text[0xC9], "+");
  for (bool a : plain.alternate) EXPECT_FALSE(a);
}

// ---- the writer, against a small terminal that applies what it is sent ----------------

using tazu::testing::Cell;
using tazu::testing::FakeTerminal;


// How the fake terminal names the rendition of an attribute.
std::string RenditionOf(Byte attribute, ColourDepth depth, bool mda) {
  // The full rendition is sent to a terminal of one cell, which then names it. Expectations built
  // this way stay in step with the fake terminal's own wording.
  std::string params;
  AppendSgr(nullptr, LookOf(attribute, depth, mda).style, &params);
  FakeTerminal t(1, 1);
  t.Apply(params);
  return t.Rendition();
}

// Holds a text page, the writer under test and a cache of expected cells. A test calls Make first,
// as writer_ is null and the cache has no entries before it, then changes page_ with Put, sends
// the difference with Render and compares the whole screen with ExpectShows. page_ survives from
// one Make to the next, so a test that needs a known page fills it again.
class WriterTest : public ::testing::Test {
 protected:
  static constexpr const char* kHide = "\x1b[?25l";
  static constexpr const char* kShow = "\x1b[?12l\x1b[?25h";

  void Make(Glyphs glyphs, ColourDepth depth, Controls controls = {}) {
    // Copied, because the original is moved into the writer below and Expected still needs the
    // glyphs.
    glyphs_ = glyphs;
    depth_ = depth;
    // One entry for each of 256 attributes times 256 codes. The strings depend on the glyphs and
    // the depth, so a new writer empties them.
    for (std::vector<std::string>& e : expected_) e.assign(65536, "");
    controls.hide_cursor = kHide;
    controls.show_cursor = kShow;
    writer_ = std::make_unique<ScreenWriter>(Description{std::move(glyphs), depth, std::move(controls)});
  }

  // Renders, strips the cursor controls (noting them) and applies the rest.
  int Render(FakeTerminal* t, bool mda, int top, int left, bool cursor = false, int row = 0, int column = 0) {
    // Cleared for each frame, so that a test can compare out_ with exactly what the last Render
    // sent.
    out_.clear();
    int sent = writer_->Render(page_, mda, top, left, cursor, row, column, &out_);
    std::string rest = out_;
    for (const char* control : {kShow, kHide}) {
      std::size_t at;
      while ((at = rest.find(control)) != std::string::npos) {
        // This compares pointers, which works because the loop runs over these same two constants.
        t->Cursor(control == kShow);
        rest.erase(at, std::strlen(control));
      }
    }
    t->Apply(rest);
    return sent;
  }

  // What the fake terminal should show for a cell: what a terminal sent
  // that cell alone shows (a blank: only its background).
  const std::string& Expected(Byte code, Byte attribute, bool mda) {
    // The index puts the attribute in the high byte: 'A' in 0x1E is entry 0x1E41. An empty string
    // means the cell has not been worked out yet; tests compare thousands of cells, and each pair
    // needs a terminal of its own just once.
    std::string& shows = expected_[mda][attribute << 8 | code];
    if (!shows.empty()) return shows;
    Look look = LookOf(attribute, depth_, mda);
    // An invisible look shows a space whatever the code is.
    Byte shown = look.blank ? 0x20 : code;
    std::string bytes;
    AppendSgr(nullptr, look.style, &bytes);
    if (glyphs_.alternate[shown]) bytes += glyphs_.enter_alternate;
    FakeTerminal t(1, 1);
    t.Apply(bytes + glyphs_.text[shown]);
    return shows = t.Shows(0, 0);
  }

  // A failed ASSERT leaves this function but not the test that called it. A caller that must stop
  // there wraps the call in ASSERT_NO_FATAL_FAILURE.
  void ExpectShows(const FakeTerminal& t, bool mda, int top, int left) {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        // The page stores the code and then the attribute of each cell, row by row. Row 1, column
        // 2 is at (80 + 2) * 2 = 164, and its attribute at 165.
        Byte code = page_[(r * kColumns + c) * 2], attribute = page_[(r * kColumns + c) * 2 + 1];
        ASSERT_EQ(t.Shows(top + r, left + c), Expected(code, attribute, mda)) << "row " << r << " column " << c;
      }
  }

  void Put(int row, int column, Byte code, Byte attribute) {
    page_[(row * kColumns + column) * 2] = code;
    page_[(row * kColumns + column) * 2 + 1] = attribute;
  }

  Glyphs glyphs_;
  ColourDepth depth_ = ColourDepth::direct;
  std::vector<std::string> expected_[2];  // by attribute and code
  std::unique_ptr<ScreenWriter> writer_;
  Byte page_[kRows * kColumns * 2] = {};
  std::string out_;
};

TEST_F(WriterTest, AFullScreenOfEveryCodeAndAttributeArrivesIntact) {
  for (ColourDepth depth : {ColourDepth::direct, ColourDepth::c256, ColourDepth::c16, ColourDepth::c8}) {
    for (bool mda : {false, true}) {
      SCOPED_TRACE(testing::Message() << "depth " << static_cast<int>(depth) << " mda " << mda);
      Make(Utf8Glyphs(), depth);
      // Codes and attributes both wrap at 256. As 7 is odd, i * 7 passes through all 256
      // attributes before it repeats, so the 2000 cells cover every code and every attribute,
      // though not every pair.
      for (int i = 0; i < kRows * kColumns; ++i)
        Put(i / kColumns, i % kColumns, static_cast<Byte>(i), static_cast<Byte>(i * 7));
      // Larger than the screen on all sides: placed at 2, 5 it covers rows 2 to 26 and columns 5
      // to 84, and the cells probed below lie just above, left of and below its first cell's row
      // and column.
      FakeTerminal t(30, 90);
      EXPECT_EQ(Render(&t, mda, 2, 5), kRows * kColumns);
      ExpectShows(t, mda, 2, 5);
      // Nothing outside the screen's place was written.
      EXPECT_EQ(t.glyphs(), kRows * kColumns);
      EXPECT_EQ(t.At(1, 5).text, " ");
      EXPECT_EQ(t.At(2, 4).text, " ");
      EXPECT_EQ(t.At(27, 5).text, " ");
    }
  }
}

TEST_F(WriterTest, OnlyWhatChangedIsSent) {
  Make(Utf8Glyphs(), ColourDepth::direct);
  for (int i = 0; i < kRows * kColumns; ++i) Put(i / kColumns, i % kColumns, 0x20, 0x17);
  FakeTerminal t(25, 80);
  Render(&t, false, 0, 0);
  // The cursor's state is unknown to a new writer, so the first frame has to hide it explicitly.
  EXPECT_NE(out_.find(kHide), std::string::npos);
  EXPECT_EQ(Render(&t, false, 0, 0), 0);
  EXPECT_EQ(out_, "") << "nothing changed, and the cursor is hidden already";

  Put(12, 40, 'X', 0x17);
  EXPECT_EQ(Render(&t, false, 0, 0), 1);
  // Positions are sent counting from 1, so row 12, column 40 is 13;41. Blue is still the
  // background from the blanks, and only the grey foreground has to be added.
  EXPECT_EQ(out_, "\x1b[13;41H\x1b[38;2;170;170;170mX") << "the blanks needed only their background";
  Put(12, 42, 'Y', 0x17);  // one unchanged cell between: sent again, no move
  Put(12, 41, 'Z', 0x17);
  // The writer compares pages when it renders, so the Z, overwritten before that, leaves no trace.
  Put(12, 41, ' ', 0x17);
  EXPECT_EQ(Render(&t, false, 0, 0), 1);
  // After the X the cursor stands in column 41. Printing the blank there again takes one byte,
  // less than a move, and the unchanged cell does not count as sent.
  EXPECT_EQ(out_, " Y");
  Put(12, 50, 'A', 0x17);
  Put(12, 52, 'B', 0x17);
  EXPECT_EQ(Render(&t, false, 0, 0), 2);
  // The Y left the cursor in column 43, so column 50 is 7 to the right. Between A and B the blank
  // is again printed, not skipped.
  EXPECT_EQ(out_, "\x1b[7CA B");
  Put(12, 60, 'C', 0x1E);
  Put(12, 70, 'D', 0x1E);
  EXPECT_EQ(Render(&t, false, 0, 0), 2);
  // From column 53 to 60 is 7, and after the C from 61 to 70 is 9. The D needs no rendition, as it
  // shares the C's.
  EXPECT_EQ(out_, "\x1b[7C\x1b[38;2;255;255;85mC\x1b[9CD");
  Put(0, 0, 'E', 0x1E);
  EXPECT_EQ(Render(&t, false, 0, 0), 1);
  // The top left corner has the short form without numbers, and the yellow on blue is still in
  // force.
  EXPECT_EQ(out_, "\x1b[HE");
  ExpectShows(t, false, 0, 0);
}

// What terminals offer: nothing but moves; tmux-256color's entry; xterm's.
Controls Offered(int terminal) {
  Controls c;
  // Each level keeps what the one before it offers: level 1 erases to the end of the line and
  // addresses columns, level 2 adds erasing in colour, erasing characters and repeating.
  c.erase_line = c.column_address = terminal > 0;
  c.erase_paints = c.erase_chars = c.repeat = terminal > 1;
  return c;
}

TEST_F(WriterTest, RandomChangesKeepTheTerminalInStep) {
  // A fixed seed, so a failing frame comes back on the next run.
  std::mt19937 random(1234);
  for (ColourDepth depth : {ColourDepth::direct, ColourDepth::c8})
  for (int terminal : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "depth " << static_cast<int>(depth) << " terminal " << terminal);
    Make(Utf8Glyphs(), depth, Offered(terminal));
    std::memset(page_, 0, sizeof page_);
    // The terminal must treat erasing as the controls given to the writer say, or an erased run
    // would show another background than the writer counts on.
    FakeTerminal t(27, 84, Offered(terminal).erase_paints);
    for (int frame = 0; frame < 200; ++frame) {
      int changes = static_cast<int>(random() % 40);
      for (int k = 0; k < changes; ++k) {
        int at = static_cast<int>(random() % (kRows * kColumns));
        // Runs along a row, as text and boxes store them.
        int run = static_cast<int>(random() % 6) + 1;
        // Three runs in four share the attribute 0x1F, so that frames hold stretches of one
        // rendition as well as sudden changes.
        Byte code = static_cast<Byte>(random()),
             attribute = static_cast<Byte>(random() % 4 == 0 ? random() : 0x1F);
        for (int r = 0; r < run && at + r < kRows * kColumns; ++r)
          Put((at + r) / kColumns, (at + r) % kColumns, code, attribute);
      }
      bool mda = frame >= 150;  // a switch to mode 7 sends everything again
      // A copy of the writer, invalidated, gives the cost of sending the same frame whole. The
      // real writer keeps its memory of the terminal and is rendered afterwards.
      ScreenWriter whole = *writer_;
      whole.Invalidate();
      std::string everything;
      whole.Render(page_, mda, 1, 2, frame % 3 == 0, frame % kRows, frame % kColumns, &everything);
      Render(&t, mda, 1, 2, frame % 3 == 0, frame % kRows, frame % kColumns);
      EXPECT_LE(out_.size(), everything.size()) << "never more than the whole screen, frame " << frame;
      ASSERT_NO_FATAL_FAILURE(ExpectShows(t, mda, 1, 2)) << "frame " << frame;
      // Every third frame shows the cursor, at a place that moves with the frame number, and the
      // screen's offset of 1, 2 is added to it. The others hide it, so showing and hiding are both
      // exercised.
      if (frame % 3 == 0) {
        EXPECT_EQ(t.cursor_shown(), 1);
        EXPECT_EQ(t.row(), 1 + frame % kRows);
        EXPECT_EQ(t.column(), 2 + frame % kColumns);
      } else {
        EXPECT_EQ(t.cursor_shown(), 0);
      }
    }
  }
}

TEST_F(WriterTest, AChangeOfBlinkSendsTheCellsItChangesAndNoBlink) {
  Make(Utf8Glyphs(), ColourDepth::c16);
  for (int i = 0; i < kRows * kColumns; ++i) Put(i / kColumns, i % kColumns, 0x20, 0x17);
  Put(3, 4, 'A', 0x9E);
  Put(3, 5, 'B', 0x1E);
  Put(3, 6, ' ', 0xC7);
  FakeTerminal t(25, 80);
  // Used in place of the fixture's Render because it passes the blink setting on. The cursor
  // controls are not taken out here and go to Apply with the rest.
  auto render = [&](bool blink) {
    out_.clear();
    int sent = writer_->Render(page_, false, 0, 0, false, 0, 0, &out_, blink);
    t.Apply(out_);
    return sent;
  };
  render(true);
  EXPECT_EQ(t.At(3, 4).sgr, "blink fg=11 bg=4");
  // CGA red 4 is ANSI 1. With blink off the same cell has background 12, ANSI 9, so even a blank
  // has to be sent again.
  EXPECT_EQ(t.Shows(3, 6), " |bg=1");
  EXPECT_EQ(render(false), 2) << "the two cells with bit 7";
  // Blink is parameter 5, and none of the colours in these cells has a code ending in 5 (93, 104,
  // 101), so a match would mean that blink was sent.
  EXPECT_EQ(out_.find("5;"), std::string::npos) << out_;
  EXPECT_EQ(t.At(3, 4).sgr, "fg=11 bg=12");
  EXPECT_EQ(t.At(3, 5).sgr, "fg=11 bg=4");
  EXPECT_EQ(t.Shows(3, 6), " |bg=9");
  EXPECT_EQ(render(false), 0);
  EXPECT_EQ(render(true), 2);
  EXPECT_EQ(t.At(3, 4).sgr, "blink fg=11 bg=4");
}

TEST_F(WriterTest, InvalidateSendsEverythingAgain) {
  Make(Utf8Glyphs(), ColourDepth::c256);
  for (int i = 0; i < kRows * kColumns; ++i) Put(i / kColumns, i % kColumns, 'a' + i % 26, 0x07);
  FakeTerminal first(25, 80);
  Render(&first, false, 0, 0, true, 5, 6);
  EXPECT_EQ(first.cursor_shown(), 1);
  writer_->Invalidate();
  // A new terminal has received nothing, so it shows the page only if the writer has really
  // dropped what it remembered of the first.
  FakeTerminal second(25, 80);
  EXPECT_EQ(Render(&second, false, 0, 0, true, 5, 6), kRows * kColumns);
  ExpectShows(second, false, 0, 0);
  EXPECT_EQ(second.cursor_shown(), 1) << "the cursor's state is sent again too";
  EXPECT_EQ(second.row(), 5);
  EXPECT_EQ(second.column(), 6);
}

TEST_F(WriterTest, TheAlternateSetIsLeftAtTheEndOfEachFrame) {
  Make(PlainGlyphs("qqxxllkkmmjj", "\x1b(0", "\x1b(B"), ColourDepth::c16);
  for (int i = 0; i < kRows * kColumns; ++i) Put(i / kColumns, i % kColumns, i % 2 ? 0xC4 : 'x', 0x07);
  // The last cell is a line glyph, so the frame ends while the alternate set is in use.
  Put(24, 79, 0xCD, 0x07);
  FakeTerminal t(25, 80);
  Render(&t, false, 0, 0);
  ExpectShows(t, false, 0, 0);
  EXPECT_EQ(t.At(0, 1).text, "alt:q");
  EXPECT_EQ(t.At(0, 0).text, "x");
  ASSERT_GE(out_.size(), 3u);
  // The hidden cursor's control closes the frame; the three bytes before it must be the return to
  // the normal set.
  EXPECT_EQ(out_.substr(out_.size() - 3 - std::strlen(kHide), 3), "\x1b(B");
}

// A terminal that fakes bold strikes a glyph twice, one pixel apart, into the
// cell to its right; that cell is sent again when the bold glyph is replaced.
TEST_F(WriterTest, ACellRightOfAReplacedBoldGlyphIsSentAgain) {
  struct Case {
    ColourDepth depth;
    bool mda;
    Byte before, before_attribute, after, after_attribute;
    int sent;  // the changed cell, and again its right neighbour where it was a bold glyph
  };
  const Case cases[] = {
      {ColourDepth::c8, false, 0xDB, 0x0E, ' ', 0x0E, 2},  // the logo cleared: bright is bold here
      {ColourDepth::c8, false, 'A', 0x0E, 'B', 0x0E, 2},
      {ColourDepth::c8, false, 0xDB, 0x0E, 0xDB, 0x06, 2},
      {ColourDepth::c8, false, ' ', 0x0E, 'A', 0x0E, 1},    // a bold blank strikes nothing
      {ColourDepth::c8, false, 0xDB, 0x06, ' ', 0x0E, 1},   // not bold
      {ColourDepth::c16, false, 0xDB, 0x0E, ' ', 0x0E, 1},  // bright without bold
      {ColourDepth::direct, false, 0xDB, 0x0E, ' ', 0x0E, 1},
      {ColourDepth::direct, true, 0xDB, 0x0F, ' ', 0x07, 2},  // monochrome bright is bold
      {ColourDepth::direct, true, 0xDB, 0x08, ' ', 0x07, 0},  // invisible: it showed a blank already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << static_cast<int>(c.depth) << " mda " << c.mda << " "
                                    << std::hex << int{c.before} << "/" << int{c.before_attribute} << " to "
                                    << int{c.after} << "/" << int{c.after_attribute});
    Make(Utf8Glyphs(), c.depth);
    // The blanks have the attribute that the cell gets later, so the cell at 5, 10 is the one
    // difference between the two frames, and a second cell sent can only come from the bold rule.
    for (int i = 0; i < kRows * kColumns; ++i) Put(i / kColumns, i % kColumns, ' ', c.after_attribute);
    Put(5, 10, c.before, c.before_attribute);
    FakeTerminal t(25, 80);
    Render(&t, c.mda, 0, 0);
    Put(5, 10, c.after, c.after_attribute);
    int glyphs = t.glyphs();
    EXPECT_EQ(Render(&t, c.mda, 0, 0), c.sent) << out_;
    // The count returned by the writer is checked against the glyphs that arrived, so the
    // neighbour is really written, and written once.
    EXPECT_EQ(t.glyphs() - glyphs, c.sent) << out_;
    ExpectShows(t, c.mda, 0, 0);
  }
}

TEST_F(WriterTest, ABoldGlyphReplacedInTheLastColumnSendsTheMarginBlank) {
  for (int left : {0, 3}) {
    SCOPED_TRACE(testing::Message() << "left margin " << left);
    // With eight colours the yellow of 0x1E is made with bold, which the rule needs.
    Make(Utf8Glyphs(), ColourDepth::c8);
    for (int i = 0; i < kRows * kColumns; ++i) Put(i / kColumns, i % kColumns, ' ', 0x1E);
    Put(7, 79, 0xDB, 0x1E);
    Put(8, 78, 0xDB, 0x1E);  // its neighbour changes too: sent once
    Put(8, 79, 'x', 0x17);
    FakeTerminal t(27, 80 + 2 * left);
    Render(&t, false, 1, left);
    Put(7, 79, ' ', 0x1E);
    Put(8, 78, ' ', 0x1E);
    Put(8, 79, 'y', 0x17);
    int glyphs = t.glyphs();
    // Three cells change: the last one of row 7 and the last two of row 8. The last cell of row 8
    // is also the neighbour of a replaced bold glyph, yet counts once. The margin's blank, where
    // there is one, is not part of this count.
    EXPECT_EQ(Render(&t, false, 1, left), 3);
    ExpectShows(t, false, 1, left);
    // Beside a centred screen the margin's cell, blank in the margins'
    // black; nothing past an 80-column terminal.
    EXPECT_EQ(t.glyphs() - glyphs, left > 0 ? 4 : 3) << out_;
    if (left > 0) {
      // Row 7 of the page is row 8 of the terminal, as the screen starts at row 1. Its right
      // margin begins at column left + 80.
      EXPECT_EQ(t.At(8, left + 80).text + "|" + t.At(8, left + 80).sgr, " |" + RenditionOf(0x00, depth_, false));
      EXPECT_EQ(t.At(9, left + 80).sgr, "") << "row 8's last cell was not bold, so nothing past it";
    }
  }
}

TEST_F(WriterTest, BlanksNeedOnlyTheirBackground) {
  Make(Utf8Glyphs(), ColourDepth::c256);
  for (int i = 0; i < kRows * kColumns; ++i) Put(i / kColumns, i % kColumns, ' ', 0x0E);
  FakeTerminal t(25, 80);
  Render(&t, false, 0, 0);
  // Yellow blanks become grey ones, as a Cls in another colour leaves them:
  // black on the screen before and after.
  for (int i = 0; i < kRows * kColumns; ++i) Put(i / kColumns, i % kColumns, ' ', 0x07);
  EXPECT_EQ(Render(&t, false, 0, 0), 0);
  EXPECT_EQ(out_, "");
  // A blank on another background changes; its foreground is left as it is.
  Put(3, 4, ' ', 0x1E);
  EXPECT_EQ(Render(&t, false, 0, 0), 1);
  // Blue is entry 19 of the 256. The new yellow foreground is not sent, because a blank does not
  // show it.
  EXPECT_EQ(out_, "\x1b[4;5H\x1b[48;5;19m ");
  ExpectShows(t, false, 0, 0);
}

// Runs of blanks erased or repeated, runs of a glyph repeated, moves by
// column address: where the terminal's description offers them.
TEST_F(WriterTest, WhatTheTerminalOffersIsUsed) {
  // A terminal that can repeat but not erase, to show that blanks are then repeated like any other
  // glyph.
  Controls repeat_only;
  repeat_only.repeat = true;
  struct Case {
    const char* name;
    Controls offered;
    int top, left, columns;  // the screen's place in a terminal that wide
    Byte code, attribute;    // a run of them, row 5 from column 10
    int count;
    const char* want;
  };
  // All runs start at column 10, sent as 11. A repeated run is one glyph and a count of the
  // others, so 12 blanks are a space and 11 more. A run of 70 reaches the screen's edge; beside a
  // margin, erasing to the end of the line would paint the margin blue, so the erase is limited to
  // 70 cells. Black blanks match the margin and may use the short form.
  const Case cases[] = {
      {"blanks, nothing offered", Offered(0), 0, 0, 80, ' ', 0x17, 12, "\x1b[6;11H            "},
      {"blanks, tmux: no erase in colour", Offered(1), 0, 0, 80, ' ', 0x17, 12, "\x1b[6;11H            "},
      {"blanks, xterm: erased", Offered(2), 0, 0, 80, ' ', 0x17, 12, "\x1b[6;11H\x1b[12X"},
      {"blanks, repeated", repeat_only, 0, 0, 80, ' ', 0x17, 12, "\x1b[6;11H \x1b[11b"},
      {"blanks to the end, xterm: erased to the end", Offered(2), 0, 0, 80, ' ', 0x17, 70, "\x1b[6;11H\x1b[K"},
      {"blanks to the end beside a margin: not past it", Offered(2), 1, 3, 86, ' ', 0x17, 70,
       "\x1b[7;14H\x1b[70X"},
      {"black blanks to the end beside a margin", Offered(2), 1, 3, 86, ' ', 0x07, 70, "\x1b[7;14H\x1b[K"},
      {"a line, xterm: repeated", Offered(2), 0, 0, 80, 0xCD, 0x17, 20, "\x1b[6;11H\xE2\x95\x90\x1b[19b"},
      {"a line, tmux", Offered(1), 0, 0, 80, 0xCD, 0x17, 3, "\x1b[6;11H\xE2\x95\x90\xE2\x95\x90\xE2\x95\x90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Controls& offered = c.offered;
    Make(Utf8Glyphs(), ColourDepth::c256, offered);
    // The x's already have the run's attribute, so the second frame needs no rendition and the
    // expected strings show only moves and the run itself.
    for (int i = 0; i < kRows * kColumns; ++i) Put(i / kColumns, i % kColumns, 'x', c.attribute);
    FakeTerminal t(27, c.columns, offered.erase_paints);
    out_.clear();
    // Clear comes before the first frame: it paints the margins, which Render leaves alone and
    // which the loop at the end looks at.
    writer_->Clear("\x1b[H\x1b[2J", offered.erase_paints, 27, c.columns, c.top, c.left, false, &out_);
    t.Apply(out_);
    Render(&t, false, c.top, c.left);
    for (int i = 0; i < c.count; ++i) Put(5, 10 + i, c.code, c.attribute);
    Render(&t, false, c.top, c.left);
    // This is the second frame alone. The cursor was hidden in the first, so that control is
    // absent too.
    EXPECT_EQ(out_, c.want);
    ExpectShows(t, false, c.top, c.left);
    for (int row = 0; row < 27; ++row) {
      for (int column = 0; column < c.columns; ++column) {
        bool margin = row < c.top || row >= c.top + kRows || column < c.left || column >= c.left + kColumns;
        if (!margin) continue;
        ASSERT_EQ(t.Shows(row, column), " |bg=16") << "the margin at " << row << "," << column;
      }
    }
  }
}

// The background colour a cell shows.
std::string Background(const Cell& cell) {
  // Takes the rest of the string after "bg=", which works because the background comes last in it.
  std::size_t at = cell.sgr.find("bg=");
  return at == std::string::npos ? "default" : cell.sgr.substr(at + 3);
}

TEST_F(WriterTest, TheMarginsAreBlackAsAMonitorsBorder) {
  const char* kErase = "\x1b[H\x1b[2J";
  struct Case {
    ColourDepth depth;
    bool mda;
    const char* black;  // the margins' background
  };
  // Each depth names black in its own way: as an RGB value, as entry 16 of the 256, or as ANSI
  // colour 0.
  const Case cases[] = {
      {ColourDepth::direct, false, "#0,0,0"}, {ColourDepth::c256, false, "16"}, {ColourDepth::c16, false, "0"},
      {ColourDepth::c8, false, "0"},
      // Where the screen shows in the terminal's own colours, so do the margins.
      {ColourDepth::direct, true, "default"},  {ColourDepth::none, false, "default"},
  };
  for (const Case& c : cases) {
    for (bool erase_paints : {false, true}) {
      SCOPED_TRACE(testing::Message() << "depth " << static_cast<int>(c.depth) << " mda " << c.mda
                                      << " erase paints " << erase_paints);
      Make(Utf8Glyphs(), c.depth);
      for (int i = 0; i < kRows * kColumns; ++i) Put(i / kColumns, i % kColumns, 'x', 0x1E);
      // With the screen at 3, 10 this leaves three rows above and below, ten columns on the left
      // and eleven on the right, so uneven margins are covered too.
      FakeTerminal t(31, 101, erase_paints);
      // The white background left in force here would colour the margins if Clear did not set its
      // own rendition first.
      t.Apply("x\x1b[47m");  // something to erase, and a rendition to leave
      out_.clear();
      writer_->Clear(kErase, erase_paints, 31, 101, 3, 10, c.mda, &out_);
      t.Apply(out_);
      // If the erase uses the current background, or the margins want the default one, no blanks
      // need to be written and the output stays short. In the remaining cases the length is not
      // checked, but the margins must come out the same.
      if (erase_paints || std::string(c.black) == "default") {
        EXPECT_LE(out_.size(), std::strlen(kErase) + 40) << "the erase alone paints";
      }
      Render(&t, c.mda, 3, 10);
      ExpectShows(t, c.mda, 3, 10);
      for (int row = 0; row < 31; ++row)
        for (int column = 0; column < 101; ++column) {
          // The screen's own cells, rows 3 to 27 and columns 10 to 89, were compared by
          // ExpectShows.
          if (row >= 3 && row < 28 && column >= 10 && column < 90) continue;
          ASSERT_EQ(t.At(row, column).text + "|" + Background(t.At(row, column)), std::string(" |") + c.black)
              << "row " << row << " column " << column;
        }
    }
  }
  // A terminal of the screen's size has no margins: the erase alone.
  Make(Utf8Glyphs(), ColourDepth::direct);
  out_.clear();
  writer_->Clear(kErase, false, 25, 80, 0, 0, false, &out_);
  // The rendition is that of black on black, after a reset. It is sent although there are no
  // margins and this terminal does not paint when erasing.
  EXPECT_EQ(out_, std::string("\x1b[0;38;2;0;0;0;48;2;0;0;0m") + kErase);
}

}  // namespace
}  // namespace pc::ansi
