// DrawWindow's explosion (frames, pacing, tones) and Shadow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine.h"
#include "core/recorder.h"
#include "support/machine_fixture.h"
#include "tazu.h"

namespace tazu {
namespace {

// What the screen and the speaker do while a window opens, as lines:
// "delay (12,39,13,40)" when a Delay starts with that type-0 frame on the
// screen, "tone 800 (12,39,13,40)" when channel 2 gets a divisor, "on -"
// and "off (0,0,24,79)" for the speaker gate; "-" is no frame.
class Explosion : public pc::Recorder {
 public:
  std::vector<std::string> events;

  // Keyed on the screen's version, not on the read itself: a Delay may read the clock many times,
  // but with no store in between those reads add no further event. A frame drawn with no clock
  // read after it leaves no "delay" line.
  void ProgramRead(const pc::Machine& m) override {
    // The first clock read after stores begins a Delay.
    if (m.ScreenVersion() == seen_) return;
    seen_ = m.ScreenVersion();
    events.push_back("delay " + Frame(m));
  }
  void Out(const pc::Machine& m, pc::Word port, pc::Byte value) override {
    if (port == 0x61) {
      // Bit 0 gates timer channel 2 and bit 1 lets its output through to the speaker, so sound
      // needs both. Keeping the last state in on_ means that writing "off" while already off logs
      // nothing.
      bool on = (value & 0x03) == 0x03;
      if (on != on_) events.push_back((on ? "on " : "off ") + Frame(m));
      on_ = on;
    }
    // A divisor arrives as two byte writes to port 42h. The first flips high_ to true and is
    // passed over; the second flips it back to false, and the divisor is then whole. A stray
    // single write would shift this pairing for the rest of the run.
    if (port == 0x42 && (high_ = !high_) == false) {
      unsigned divisor = m.speaker().Divisor();
      // Integer division brings back the round pitch: 1193280 / 800 gives divisor 1491, and
      // 1193280 / 1491 gives 800 again.
      events.push_back("tone " + std::to_string(1'193'280 / divisor) + " " + Frame(m));
    }
  }

 private:
  // The frame drawn in box type 0: its top-left and bottom-right corners.
  static std::string Frame(const pc::Machine& m) {
    const pc::Byte* page = m.ShownPage();
    int top = -1, left = -1, bottom = -1, right = -1;
    for (int i = 0; i < 2000; ++i) {
      pc::Byte character = page[static_cast<std::size_t>(i) * 2];
      // The first C9h and the last BCh in reading order win, so of frames nested round one centre
      // the outermost is reported.
      if (character == 0xC9 && top < 0) top = i / 80, left = i % 80;
      if (character == 0xBC) bottom = i / 80, right = i % 80;
    }
    if (top < 0) return "-";
    return "(" + std::to_string(top) + "," + std::to_string(left) + "," + std::to_string(bottom) + "," +
           std::to_string(right) + ")";
  }

  std::uint64_t seen_ = 0;
  bool on_ = false;
  bool high_ = false;
};

class WindowTest : public testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // Dots in 07h: a cell the window has not touched can be told from its blanks and from its 1Eh.
    FillScreen(0x072E);
    machine().AddRecorder(&explosion_);
  }
  void TearDown() override { machine_.reset(); }  // before the recorder goes
  std::vector<std::string>& events() { return explosion_.events; }

  Explosion explosion_;
};

TEST_F(WindowTest, ExplodingWindowGrowsFromItsCentre) {
  std::uint32_t start = machine().TimeOfDay();
  DrawWindow(0x1E, 0, 10, 25, 14, 54, 1, 0, 0);
  // The centre is row (10+14)/2 = 12, column (25+54)/2 = 39. Each step adds two rows and four
  // columns on every side, held at the window's own edges: 13+2 stops at 14. A fifth step would
  // put the left edge at 23, past 25, so four frames are delayed and the window itself follows
  // with no Delay.
  EXPECT_EQ(events(), (std::vector<std::string>{"delay (12,39,13,40)", "delay (10,35,14,44)",
                                                "delay (10,31,14,48)", "delay (10,27,14,52)"}));
  // Four delayed frames of five clock units each; the final frame adds no time.
  EXPECT_EQ(machine().TimeOfDay() - start, 4u * 5u);
  // The final frame over blanks, the surroundings untouched.
  EXPECT_EQ(RowText(10, 24, 55),
            "."
            "\xC9" +
                std::string(28, '\xCD') +
                "\xBB"
                ".");
  for (int row = 11; row <= 13; ++row)
    EXPECT_EQ(RowText(row, 24, 55), ".\xBA" + std::string(28, ' ') + "\xBA.");
  EXPECT_EQ(RowText(14, 24, 55),
            "."
            "\xC8" +
                std::string(28, '\xCD') +
                "\xBC"
                ".");
  EXPECT_EQ(Attr(12, 40), 0x1E);
  EXPECT_EQ(RowText(9, 24, 55), std::string(32, '.'));
  // Row 15 is where the second frame would have ended, 13+2, were it not held at the window's
  // bottom row 14.
  EXPECT_EQ(RowText(15, 24, 55), std::string(32, '.'));
}

TEST_F(WindowTest, WholeScreenWindowTakesTenFramesAndTonesUpTo1250) {
  DrawWindow(0x1F, 0, 0, 0, 24, 79, 1, 1, 1);
  // From (12,39,13,40) the rows reach the screen's edges at the seventh frame, while the columns
  // go on to 39-36 = 3 and 40+36 = 76. One more step would pass column 0, which ends the loop at
  // ten.
  const char* frames[] = {"(12,39,13,40)", "(10,35,15,44)", "(8,31,17,48)", "(6,27,19,52)", "(4,23,21,56)",
                          "(2,19,23,60)",  "(0,15,24,64)",  "(0,11,24,68)", "(0,7,24,72)",  "(0,3,24,76)"};
  std::vector<std::string> expect{"on -"};  // before the first frame
  for (int i = 0; i < 10; ++i) {
    // Each tone is set once its frame is drawn, before the frame's Delay.
    expect.push_back("tone " + std::to_string(800 + 50 * i) + " " + frames[i]);
    expect.push_back(std::string("delay ") + frames[i]);
  }
  expect.push_back("off (0,0,24,79)");  // after the final frame
  EXPECT_EQ(events(), expect);
  EXPECT_EQ(Cell(0, 0), 0x1FC9);
  EXPECT_EQ(Cell(24, 79), 0x1FBC);
  EXPECT_EQ(Cell(12, 40), 0x1F20);
  EXPECT_EQ(machine().speaker().Port61() & 0x03, 0);
  EXPECT_EQ(machine().speaker().Divisor(), 1'193'280 / 1250);  // the last tone stays set
}

TEST_F(WindowTest, TwoByTwoWindowIsDrawnByTheLoopOnceThenAgain) {
  // The centre is (3+4)/2 = 3 both ways, so the smallest frame, two by two, already is the whole
  // window.
  DrawWindow(0x1E, 0, 3, 3, 4, 4, 1, 1, 0);
  EXPECT_EQ(events(),
            (std::vector<std::string>{"on -", "tone 800 (3,3,4,4)", "delay (3,3,4,4)", "off (3,3,4,4)"}));
  EXPECT_EQ(RowText(3, 3, 4), "\xC9\xBB");
  EXPECT_EQ(RowText(4, 3, 4), "\xC8\xBC");
}

TEST_F(WindowTest, WithoutExplodeNoDelayNoToneButTheSpeakerIsSwitchedOff) {
  machine().RecordCalls(true);
  DrawWindow(0x1E, 0, 10, 25, 14, 54, 0, 1, 0);
  EXPECT_TRUE(events().empty()) << events().front();  // nothing was on to switch off
  std::vector<std::string> ports;
  // Port and DOS calls alone are kept; video and memory traffic would drown them.
  for (const std::string& c : machine().calls())
    if (c.rfind("in ", 0) == 0 || c.rfind("out ", 0) == 0 || c.rfind("int21", 0) == 0) ports.push_back(c);
  // The port is read, its two low bits are cleared and it is written back: 30h has both clear.
  EXPECT_EQ(ports, (std::vector<std::string>{"in 61", "out 61 30"}));
  EXPECT_EQ(RowText(12, 25, 54), "\xBA" + std::string(28, ' ') + "\xBA");
}

TEST_F(WindowTest, FlagsAreWhole16BitValues) {
  DrawWindow(0x1E, 0, 10, 25, 14, 54, 0x10000, 0x10000, 0x10000);  // all clear
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(Attr(15, 30), 0x07);
  // 100h has a zero low byte, so a flag cut down to a byte would read as clear.
  DrawWindow(0x1E, 0, 10, 25, 14, 54, 0x100, 0, 0x100);  // explode and shadow
  // The first window still stands around the small frames, so the corners in these events would be
  // its own; the count is what tells of the explosion.
  EXPECT_EQ(events().size(), 4u);
  EXPECT_EQ(Attr(15, 30), 0x70);
}

TEST_F(WindowTest, WindowShadowRecoloursAfterEverythingElse) {
  WriteScreen(0x1F, 15, 30, "kept");
  DrawWindow(0x1E, 0, 10, 25, 14, 54, 1, 0, 1);
  for (int row = 11; row <= 15; ++row) EXPECT_EQ(Attr(row, 55), 0x70) << "row " << row;
  // The row below starts two columns in from the left edge, 25+2 = 27. The text's 1Fh turns to 60h
  // and the dots' 07h to 70h.
  for (int column = 27; column <= 54; ++column)
    EXPECT_EQ(Attr(15, column), column >= 30 && column <= 33 ? 0x60 : 0x70);
  EXPECT_EQ(RowText(15, 30, 33), "kept");
  EXPECT_EQ(Attr(10, 55), 0x07);
  EXPECT_EQ(Attr(15, 25), 0x07);
  EXPECT_EQ(Attr(15, 26), 0x07);
  EXPECT_EQ(Attr(16, 55), 0x07);
}

// A window whose frame leaves no inside (one row high or one column wide)
// clears no inside: only its frame's own cells change, exploding or not,
// and nothing beyond the video page.
TEST_F(WindowTest, AWindowWithNoInsideChangesOnlyItsFrame) {
  struct Case {
    int top, left, bottom, right;
  } cases[] = {{0, 10, 0, 20}, {5, 10, 5, 20}, {24, 0, 24, 79}, {3, 40, 10, 40}, {0, 0, 0, 0}, {10, 79, 12, 79}};
  for (unsigned explode : {0u, 1u}) {
    for (const Case& c : cases) {
      Boot();
      FillScreen(0x072E);
      // The whole 64K segment is copied, so a clear that runs past the 4000 visible bytes, or
      // wraps round, shows up too.
      std::vector<pc::Byte> before(machine().ShownPage(), machine().ShownPage() + 0x10000);
      DrawWindow(0x1E, 0, c.top, c.left, c.bottom, c.right, explode, 0, 0);
      const pc::Byte* after = machine().ShownPage();
      int changed_outside = 0, framed = 0;
      for (int at = 0; at < 0x10000; at += 2) {
        int row = at / 160, column = at % 160 / 2;
        bool frame = at < 4000 && row >= c.top && row <= c.bottom && column >= c.left && column <= c.right;
        if (frame)
          framed += after[at + 1] == 0x1E;
        else
          changed_outside += after[at] != before[at] || after[at + 1] != before[at + 1];
      }
      SCOPED_TRACE(::testing::Message() << "(" << c.top << "," << c.left << "," << c.bottom << "," << c.right
                                        << ") explode " << explode);
      EXPECT_EQ(changed_outside, 0);
      // Every cell of the frame must have its attribute: (0,10)-(0,20) is 1 x 11 = 11 cells,
      // (0,0)-(0,0) just one.
      EXPECT_EQ(framed, (c.bottom - c.top + 1) * (c.right - c.left + 1));
    }
  }
}

class ShadowTest : public testing::MachineTest {};

TEST_F(ShadowTest, RecolourKeepsCharactersAndInvertsColours) {
  struct Case {
    // Blink and intensity are dropped and the other bits inverted, (a & 77h) ^ 77h: 1Fh gives 17h,
    // then 60h.
    pc::Byte before, after;
  } cases[] = {{0x17, 0x60}, {0x1F, 0x60}, {0x07, 0x70}, {0x70, 0x07},
               {0x0E, 0x71}, {0x00, 0x77}, {0xFF, 0x00}, {0x60, 0x17}};
  for (const Case& c : cases) {
    Boot();
    FillScreen(static_cast<pc::Word>(c.before << 8 | 'x'));
    Shadow(0, 4, 46, 11, 74);
    EXPECT_EQ(Cell(5, 75), c.after << 8 | 'x') << std::hex << int{c.before};
    EXPECT_EQ(Cell(12, 48), c.after << 8 | 'x') << std::hex << int{c.before};
  }
}

TEST_F(ShadowTest, BandIsTheColumnRightAndTheRowBelow) {
  FillScreen(0x1720);
  Shadow(0, 4, 46, 11, 74);
  for (int row = 0; row < 25; ++row)
    for (int column = 0; column < 80; ++column) {
      // The corner (12,75) belongs to both arms but must be recoloured once: a second pass would
      // turn 60h back into 17h.
      bool band = (column == 75 && row >= 5 && row <= 12) || (row == 12 && column >= 48 && column <= 75);
      ASSERT_EQ(Cell(row, column), band ? 0x6020 : 0x1720) << row << "," << column;
    }
}

TEST_F(ShadowTest, RecolouringTwiceClearsBlinkAndIntensity) {
  FillScreen(0x1F41);
  Shadow(0, 4, 46, 11, 74);
  Shadow(0, 4, 46, 11, 74);
  // 1Fh becomes 60h, then 17h: the colours return but the intensity bit does not.
  EXPECT_EQ(Cell(8, 75), 0x1741);
}

TEST_F(ShadowTest, SolidShadowBlanksWhateverWasThere) {
  FillScreen(0x1F41);
  Shadow(0x170, 4, 46, 11, 74);  // low byte 70h
  EXPECT_EQ(Cell(8, 75), 0x7020);
  EXPECT_EQ(Cell(12, 60), 0x7020);
  EXPECT_EQ(Cell(12, 47), 0x1F41);
}

TEST_F(ShadowTest, ScreenTest) {
  struct Case {
    int top, left, bottom, right;
    bool drawn;
    // The column runs from top+1 to bottom+1, corner included, and the row from left+2 to right:
    // for the first case rows 5-12 make 8 and columns 48-78 make 31.
    int cells;
  } cases[] = {
      {4, 46, 11, 78, true, 8 + 31},   // into column 79
      {4, 46, 23, 70, true, 20 + 23},  // into row 24
      {4, 46, 11, 79, false, 0},      {4, 46, 24, 70, false, 0},
      {4, 46, 11, 47, true, 8},  // two columns wide: the column only
      {4, 46, 4, 50, true, 1 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.top << "," << c.left << "," << c.bottom << "," << c.right);
    pc::MachineConfig config;
    config.mouse = true;
    Boot(config);
    FillScreen(0x1720);
    MouseInstalled();
    machine().RecordCalls(true);
    Shadow(0x40, c.top, c.left, c.bottom, c.right);
    int changed = 0;
    for (int i = 0; i < 2000; ++i) changed += Cell(i / 80, i % 80) != 0x1720;
    EXPECT_EQ(changed, c.cells);
    const std::vector<std::string>& calls = machine().calls();
    // The pointer is hidden before the test and shown again either way;
    // detection only comes when there is something to draw.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "int33 hide");
    EXPECT_EQ(calls.back(), "int33 show");
    if (!c.drawn) {
      EXPECT_EQ(calls.size(), 2u);
      // Still zero although earlier cases in this loop did detect the segment, so the state has to
      // start afresh with each Boot.
      EXPECT_EQ(VideoSeg, 0);
    } else {
      EXPECT_EQ(calls[1], "int10 get_mode");
    }
    if (c.right == 78) {
      EXPECT_EQ(Cell(12, 79), 0x4020);
    }
  }
}

TEST_F(ShadowTest, RecolourReadsDirectlyEvenWhenStoresWait) {
  pc::MachineConfig config;
  config.adapter = pc::Adapter::cga;
  Boot(config);
  FillScreen(0x1720);
  // Detection happens here, before recording starts, so its calls stay out of the list below.
  ASSERT_EQ(VideoSegment(), 0xB800u);
  ASSERT_EQ(SnowCheck, 1);
  machine().RecordCalls(true);
  Shadow(0, 4, 46, 5, 48);
  std::vector<std::string> calls;
  // The status polls are left out, as their number depends on where the beam happens to be.
  for (const std::string& c : machine().calls())
    if (c != "in 3DA") calls.push_back(c);
  // Offsets are row x 160 + column x 2: 382h is (5,49), 422h the corner (6,49), 420h is (6,48).
  // The column goes first, downwards, then the row. Each store sits between cli and the restored
  // flag, while the peek before it stays outside.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "peek B800:0382",
                       "cli",
                       "poke B800:0382 6020",
                       "restore_if 1",
                       "peek B800:0422",
                       "cli",
                       "poke B800:0422 6020",
                       "restore_if 1",
                       "peek B800:0420",
                       "cli",
                       "poke B800:0420 6020",
                       "restore_if 1",
                   }));
}

}  // namespace
}  // namespace tazu
