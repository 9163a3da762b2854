// The introduction: the exploding window, the pass count and its "<KEY>"
// hint, and the empty-screen window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demo/demo_trace.h"
#include "support/trace_reader.h"

namespace {

using tazu::testing::Demo;
using tazu::testing::At;
using tazu::testing::kMs;
using tazu::testing::kS;
using tazu::testing::k800Hz;
using tazu::testing::LastsHundredths;
using tazu::testing::RunTraced;
using tazu::testing::Trace;
using tazu::testing::TraceFrame;
using tazu::testing::TraceTone;


// Looks for the first text line, not the frame, so the growing frames before the text is written
// do not match.
bool IsWindow(const TraceFrame& f) {
  return f.Shows(9, 15, "TAZU's Screen Generator is a full screen Extended");
}
bool IsHint(const TraceFrame& f) { return f.Shows(19, 19, "Throught out this demo the prompt \"<KEY>\","); }
bool IsEmptyScreen(const TraceFrame& f) { return f.Shows(6, 20, "When you start MOX you'll have an empty "); }

// Compares the corners alone, because the first frame of the explosion is two by two cells and has
// no edge between them.
bool FrameAt(const TraceFrame& f, int top, int left, int bottom, int right) {
  return f.Char(top, left) == 0xC9 && f.Char(top, right) == 0xBB && f.Char(bottom, left) == 0xC8 &&
         f.Char(bottom, right) == 0xBC;
}

// Expects the first growth frame directly after the title frame and one rectangle per frame from
// there.
TEST(Introduction, TheWindowExplodesFromItsCentre) {
  const Trace& trace = Demo();
  int title = trace.Find([](const TraceFrame& f) { return f.Shows(24, 8, "TAZU Library"); });
  ASSERT_GE(title, 0);
  struct Rect {
    int top, left, bottom, right;
  };
  // Each step adds four columns on either side, while the height stops growing at rows 8 to 15.
  // The full window then adds only what is left, two columns on the left and one on the right.
  const Rect growth[] = {{11, 39, 12, 40}, {9, 35, 14, 44}, {8, 31, 15, 48}, {8, 27, 15, 52},
                         {8, 23, 15, 56},  {8, 19, 15, 60}, {8, 15, 15, 64}};
  int i = title + 1;
  for (const Rect& r : growth) {
    const TraceFrame& f = At(trace, i);
    EXPECT_TRUE(FrameAt(f, r.top, r.left, r.bottom, r.right)) << f.Picture();
    EXPECT_FALSE(IsWindow(f));
    std::uint64_t shown = At(trace, i + 1).t - f.t;
    EXPECT_TRUE(LastsHundredths(shown, 5)) << "Delay(5) after each frame";
    ++i;
  }
  const TraceFrame& whole = At(trace, i);
  EXPECT_TRUE(FrameAt(whole, 8, 13, 15, 65)) << whole.Picture();
  EXPECT_TRUE(IsWindow(whole)) << whole.Picture();
}

// Reads the first frame that has the text and checks characters and attributes separately, since
// the shadow differs from its surroundings by attribute alone.
TEST(Introduction, TheWindowHasItsTextAndARecolouredShadow) {
  const Trace& trace = Demo();
  int i = trace.Find(IsWindow);
  ASSERT_GE(i, 0);
  const TraceFrame& f = At(trace, i);
  const char* lines[] = {"TAZU's Screen Generator is a full screen Extended",
                         "Ascii Editor with color and mouse support.",
                         "",
                         "Once you have designed your screens you can save",
                         "them to disk or generate the source code using",
                         "TAZU's Screen Related Functions.     <KEY>"};
  for (int n = 0; n < 6; ++n) {
    std::string line = lines[n];
    // Columns 15 to 63 are 49 cells and the longest line fills them exactly; shorter ones are
    // padded, so remains to the right of the text would fail. A longer line would make the
    // subtraction wrap.
    EXPECT_EQ(f.Text(9 + n, 15, 63), line + std::string(49 - line.size(), ' ')) << "row " << 9 + n;
  }
  EXPECT_TRUE(f.AttrsAre(0x0E, 8, 13, 15, 65));
  // 0Eh with blink and intensity cleared and the colours inverted: 71h.
  EXPECT_TRUE(f.AttrsAre(0x71, 9, 66, 16, 66)) << "the shadow column";
  EXPECT_TRUE(f.AttrsAre(0x71, 16, 15, 16, 65)) << "the shadow row";
  // The shadow begins one row below the window's top and two columns right of its left side, so
  // these two cells keep the normal colour.
  EXPECT_EQ(f.Attr(8, 66), 0x0E);
  EXPECT_EQ(f.Attr(16, 14), 0x0E);
  EXPECT_EQ(f.Text(16, 13, 67), std::string(55, ' '));
}

// One way of running the introduction and whether the hint should follow. The two attributes
// default to the colour values, so only the monochrome case has to give its own.
struct HintCase {
  const char* name;
  std::vector<std::string> args;
  bool hint;
  std::uint8_t highlight = 0x0A, text = 0x0E;
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class Hint : public ::testing::TestWithParam<HintCase> {};

// Places the first window, the hint and the second window in the trace, then follows one of two
// paths: with a key during the count there is neither hint nor beep, otherwise both must lie
// between the windows.
TEST_P(Hint, AppearsOnlyWhenTheCountRunsOut) {
  const Trace& trace = Demo(GetParam().args);
  int window = trace.Find(IsWindow), second = trace.Find(IsEmptyScreen);
  ASSERT_GE(window, 0);
  ASSERT_GT(second, window);
  int hint = trace.Find(IsHint);
  std::vector<TraceTone> beeps;
  // Later scenes may beep too, so only tones that start before the second window are kept.
  for (const TraceTone& t : trace.Tones())
    if (t.on < At(trace, second).t) beeps.push_back(t);
  if (!GetParam().hint) {
    // The message is evaluated only when the check fails, so At is not called with -1 on success.
    EXPECT_EQ(hint, -1) << At(trace, hint).Picture();
    EXPECT_TRUE(beeps.empty());
    // The key that ended the count is the one the window waits for.
    ASSERT_FALSE(trace.keys.empty());
    // The times are unsigned: a window that came before the key would give a huge difference and
    // fail as well.
    EXPECT_LT(At(trace, second).t - trace.keys.front().t, 50 * kMs);
    return;
  }
  ASSERT_GT(hint, window);
  ASSERT_LT(hint, second);
  const TraceFrame& f = At(trace, hint);
  EXPECT_EQ(f.Text(18, 17, 62), "\xDA" + std::string(44, '\xC4') + "\xBF") << f.Picture();
  EXPECT_EQ(f.Text(21, 17, 62), "\xC0" + std::string(44, '\xC4') + "\xD9");
  EXPECT_TRUE(f.Shows(20, 19, "means to press any key to continue."));
  EXPECT_TRUE(f.AttrsAre(GetParam().highlight, 18, 17, 21, 17));
  // The highlight covers exactly the 42 characters of the text, columns 19 to 60; the second line
  // has 35 and ends at column 53.
  EXPECT_TRUE(f.AttrsAre(GetParam().highlight, 19, 19, 19, 60));
  EXPECT_TRUE(f.AttrsAre(GetParam().highlight, 20, 19, 20, 53));
  EXPECT_EQ(f.Attr(19, 18), GetParam().text) << "inside the frame the blanks keep their colour";
  // The count: some 65,000 keyboard checks of about 50 µs each.
  std::uint64_t count = f.t - At(trace, window).t;
  // 65,000 checks of 50 µs come to 3.25 s, and the bounds leave some room on both sides.
  EXPECT_GE(count, 3 * kS);
  EXPECT_LE(count, 3600 * kMs);
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_EQ(beeps[0].divisor, k800Hz);
  EXPECT_GE(beeps[0].on, At(trace, window).t);
  EXPECT_TRUE(LastsHundredths(beeps[0].off - beeps[0].on, 10));
  // The beep has to be over before the hint is drawn.
  EXPECT_LE(beeps[0].off, f.t);
}

// A key at one second comes too early to end the count and Ctrl-Break at five seconds does not end
// it either, so both still expect the hint; an ordinary key at five seconds suppresses it.
INSTANTIATE_TEST_SUITE_P(Keys, Hint,
                         ::testing::Values(HintCase{"NoKey", {}, true},
                                           HintCase{"KeyAtTheTitleIsDiscarded", {"--keys", "1=Space"}, true},
                                           HintCase{"KeyDuringTheCount", {"--keys", "5=x"}, false},
                                           HintCase{
                                               "CtrlBreakDuringTheCount", {"--keys", "5=Ctrl-Break"}, true},
                                           HintCase{"Monochrome", {"--adapter", "mda"}, true, 0x0F, 0x07}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks the second window, then uses the key times to show that it did not leave on the key that
// closed the first one.
TEST(Introduction, TheEmptyScreenWindowWaitsForItsOwnKey) {
  const Trace& trace = Demo();
  int i = trace.Find(IsEmptyScreen);
  ASSERT_GE(i, 0);
  const TraceFrame& f = At(trace, i);
  EXPECT_EQ(f.Text(5, 18, 61), "\xDA" + std::string(42, '\xC4') + "\xBF") << f.Picture();
  EXPECT_EQ(f.Text(10, 18, 61), "\xC0" + std::string(42, '\xC4') + "\xD9");
  EXPECT_EQ(f.Text(7, 18, 61), "\xB3 screen. You can set the background color \xB3");
  EXPECT_EQ(f.Text(8, 18, 61), "\xB3 to any color supported by your monitor.  \xB3");
  // One side, 18 blanks, five characters of prompt, 19 blanks and the other side fill the 44
  // columns from 18 to 61.
  EXPECT_EQ(f.Text(9, 18, 61), "\xB3" + std::string(18, ' ') + "<KEY>" + std::string(19, ' ') + "\xB3");
  EXPECT_TRUE(f.AttrsAre(0x0E, 0, 0, 24, 79));
  EXPECT_EQ(f.Text(12), std::string(80, ' ')) << "the first screen is cleared";
  // Left only when a key comes: the second key of the run.
  ASSERT_GE(trace.keys.size(), 2u);
  // The key must arrive after the window is up, the next frame must not precede the key, and at
  // the key's time this frame must still be the one on the screen.
  EXPECT_GT(trace.keys[1].t, f.t);
  EXPECT_GE(At(trace, i + 1).t, trace.keys[1].t);
  EXPECT_EQ(trace.ShownAt(trace.keys[1].t), i);
}

}  // namespace
