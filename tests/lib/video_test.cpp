// Adapter detection, text mode, cursor shape, the retrace-synchronised
// store and Cls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine.h"
#include "devices/crt_status.h"
#include "support/machine_fixture.h"
#include "tazu.h"

namespace tazu {
namespace {

class VideoTest : public testing::MachineTest {
 protected:
  void BootOn(pc::Adapter adapter, int mode, bool mouse = false) {
    pc::MachineConfig config;
    config.adapter = adapter;
    config.mode = mode;
    config.mouse = mouse;
    Boot(config);
  }
  // Returns a copy, so a list taken here does not change when the log is cleared or grows.
  std::vector<std::string> Calls() const { return machine_->calls(); }
};

// One adapter and mode to boot with, and what three routines must make of them: segment, snow and
// asks_ega belong to VideoSegment, text_mode to SetTextMode, and cursor to CursorOn.
struct Detection {
  pc::Adapter adapter;
  int mode;
  unsigned segment;
  int snow;
  bool asks_ega;
  const char* text_mode;
  pc::Word cursor;
};

// The mode decides before the adapter does: modes 7 and 15 are monochrome and give segment B000
// without the EGA question, even on a VGA. Any other mode here gives B800, graphics modes 4 and 19
// included, and the EGA question then settles the snow flag, which stays 1 only on the CGA.
const Detection kDetections[] = {
    {pc::Adapter::mda, 7, 0xB000, 0, false, "int10 set_mode 07", 0x0B0C},
    {pc::Adapter::vga, 15, 0xB000, 0, false, "int10 set_mode 07", 0x0B0C},
    {pc::Adapter::ega, 15, 0xB000, 0, false, "int10 set_mode 07", 0x0B0C},
    {pc::Adapter::cga, 3, 0xB800, 1, true, "int10 set_mode 03", 0x0607},
    {pc::Adapter::cga, 4, 0xB800, 1, true, "int10 set_mode 03", 0x0607},
    {pc::Adapter::ega, 3, 0xB800, 0, true, "int10 set_mode 03", 0x0607},
    {pc::Adapter::vga, 3, 0xB800, 0, true, "int10 set_mode 03", 0x0607},
    {pc::Adapter::vga, 19, 0xB800, 0, true, "int10 set_mode 03", 0x0607},
};

// The first call asks the BIOS and stores its findings in VideoSeg and SnowCheck; later calls
// answer from VideoSeg.
TEST_F(VideoTest, DetectionFindsSegmentAndSnowOnce) {
  for (const Detection& c : kDetections) {
    SCOPED_TRACE(std::string(pc::AdapterName(c.adapter)) + " mode " + std::to_string(c.mode));
    BootOn(c.adapter, c.mode);
    machine().RecordCalls(true);
    EXPECT_EQ(VideoSegment(), c.segment);
    EXPECT_EQ(VideoSeg, c.segment);
    EXPECT_EQ(SnowCheck, c.snow);
    std::vector<std::string> expect{"int10 get_mode"};
    if (c.asks_ega) expect.push_back("int10 ega_info");
    EXPECT_EQ(Calls(), expect);

    // Later calls only return the segment, even after a mode change.
    machine().ClearCalls();
    // Switches to a mode of the other kind, for which a new detection would find the other
    // segment.
    pc::BiosSetVideoMode(c.segment == 0xB000 ? 3 : 7);
    machine().ClearCalls();
    EXPECT_EQ(VideoSegment(), c.segment);
    EXPECT_TRUE(Calls().empty());
  }
}

// Asks for the current mode first, since that alone tells whether to set mode 07 or 03. Afterwards
// VideoSeg is 0 and SnowCheck 1, the undetected state, so the next VideoSegment asks the BIOS
// again.
TEST_F(VideoTest, SetTextModeKeepsMonochromeMonochrome) {
  for (const Detection& c : kDetections) {
    SCOPED_TRACE(std::string(pc::AdapterName(c.adapter)) + " mode " + std::to_string(c.mode));
    BootOn(c.adapter, c.mode);
    machine().RecordCalls(true);
    SetTextMode();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"int10 get_mode", c.text_mode}));
    EXPECT_EQ(VideoSeg, 0);
    EXPECT_EQ(SnowCheck, 1);
  }
}

// The shape depends on the segment, so CursorOn has to detect before it can choose. The high byte
// is the first scan line and the low byte the last: 0B0C for B000, 0607 for B800.
TEST_F(VideoTest, CursorOnDetectsFirstAndTakesTheAdaptersUnderline) {
  for (const Detection& c : kDetections) {
    SCOPED_TRACE(std::string(pc::AdapterName(c.adapter)) + " mode " + std::to_string(c.mode));
    BootOn(c.adapter, c.mode);
    // Puts the shape at 2000 first, so the check at the end cannot pass on the shape the machine
    // booted with.
    CursorOff();
    machine().RecordCalls(true);
    CursorOn();
    EXPECT_EQ(VideoSeg, c.segment);
    EXPECT_EQ(Calls().back(), "int10 cursor " + std::string(c.cursor == 0x0B0C ? "0B0C" : "0607"));
    EXPECT_EQ(Calls().front(), "int10 get_mode");
    EXPECT_EQ(machine().CursorShape(), c.cursor);
  }
}

// Bit 5 of the start line (20h in the high byte) hides the cursor on every adapter, so no segment
// is needed and VideoSeg stays 0.
TEST_F(VideoTest, CursorOffHidesWithoutDetecting) {
  machine().RecordCalls(true);
  CursorOff();
  EXPECT_EQ(Calls(), std::vector<std::string>{"int10 cursor 2000"});
  EXPECT_EQ(machine().CursorShape(), 0x2000);
  EXPECT_EQ(VideoSeg, 0);
}

// Start times against the VGA line: 31,778 ns, the last 5,700 ns blank.
constexpr std::uint64_t kLine = 31'778;
constexpr std::uint64_t kBlank = 5'700;

// 0x10C and 0x228 are cut to 0Ch and 28h, row 12 and column 40. SetBlink passes on 1 for any value
// whose low 16 bits are not zero, so 7 arrives as 1.
TEST_F(VideoTest, SetCursorAndSetBlinkAreOneBiosCallEachOnTheirLowBytes) {
  machine().RecordCalls(true);
  SetCursor(0x10C, 0x228);
  SetBlink(0x10000);  // 16 bits: 0
  SetBlink(7);
  EXPECT_EQ(machine().calls(), (std::vector<std::string>{"int10 cursor_pos 0C28", "int10 blink 0", "int10 blink 1"}));
  EXPECT_EQ(machine().CursorRow(), 12);
  EXPECT_EQ(machine().CursorColumn(), 40);
  EXPECT_TRUE(machine().Blink());
}

// RetracePoke lets a retrace already under way run out and stores in the next one, so it has the
// blank time from its start. Starting at 28,778 ns falls in the blank from 26,078 to 31,778, so
// the store must wait for the one that begins at 57,856.
TEST_F(VideoTest, RetracePokeStoresAtTheStartOfTheNextRetrace) {
  struct Case {
    const char* name;
    std::uint64_t start;
    std::uint64_t blank_begins;  // the retrace the store must fall in
  } cases[] = {
      {"while drawing", 5'000, kLine - kBlank},
      {"inside a retrace", kLine - 3'000, 2 * kLine - kBlank},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    VideoSegment();
    // Comes after VideoSegment, whose BIOS calls take machine time and would shift the start.
    machine().JumpTo(c.start);
    machine().RecordCalls(true);
    // Offset 00A0 is 160, row 1 column 0; the result is the offset of the next cell.
    EXPECT_EQ(RetracePoke(0x00A0, 0x0741), 0x00A2u);
    // The store is the call before the last (restoring the flag).
    std::uint64_t stored = machine().Now() - pc::kCallCost;
    EXPECT_GE(stored, c.blank_begins);
    EXPECT_LT(stored, c.blank_begins + kBlank);
    EXPECT_EQ(Cell(1, 0), 0x0741);

    std::vector<std::string> calls = Calls();
    // Interrupts off, at least one status read for each of the two waits, the store, and the flag
    // restored.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls.front(), "cli");
    EXPECT_EQ(calls[calls.size() - 2], "poke B800:00A0 0741");
    EXPECT_EQ(calls.back(), "restore_if 1");
    for (std::size_t i = 1; i + 2 < calls.size(); ++i) EXPECT_EQ(calls[i], "in 3DA");
  }
}

// The flag found on entry is put back, not simply set, so a caller that already had interrupts off
// keeps them off.
TEST_F(VideoTest, RetracePokeLeavesInterruptsAsItFoundThem) {
  VideoSegment();
  bool was = pc::DisableInterrupts();
  EXPECT_TRUE(was);
  machine().RecordCalls(true);
  EXPECT_EQ(RetracePoke(0xFFFE, 0x1F41), 0x0000u);  // the offset wraps
  EXPECT_EQ(Calls().back(), "restore_if 0");
  EXPECT_FALSE(pc::InterruptsEnabled());
  pc::RestoreInterrupts(true);
}

// SnowCheck is 1 after boot and only detection clears it. A writer that read the flag before
// calling VideoSegment would wait for a retrace on its first store, even on a VGA or MDA; a single
// fill with no "cli" shows the right order.
TEST_F(VideoTest, FirstWriterCallSeesSnowCheckAsDetectionLeavesIt) {
  struct Case {
    pc::Adapter adapter;
    std::vector<std::string> calls;
  } cases[] = {
      {pc::Adapter::vga, {"int10 get_mode", "int10 ega_info", "fill B800:0000 0778 x1"}},
      {pc::Adapter::mda, {"int10 get_mode", "fill B000:0000 0778 x1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pc::AdapterName(c.adapter));
    BootOn(c.adapter, -1);
    ASSERT_EQ(SnowCheck, 1);
    machine().RecordCalls(true);
    WriteChar(0x07, 0, 0, 1, 'x');
    EXPECT_EQ(Calls(), c.calls);
  }
  // A CGA keeps the flag: the store waits for a retrace.
  BootOn(pc::Adapter::cga, -1);
  machine().RecordCalls(true);
  WriteChar(0x07, 0, 0, 1, 'x');
  EXPECT_EQ(Calls()[2], "cli");
  EXPECT_EQ(Calls().back(), "restore_if 1");
}

// Both edges are included, and the members follow the order of Cls's arguments.
struct Rect {
  int top, left, bottom, right;
};

// Rows and columns are put in order separately, so any two opposite corners will do. Arguments
// count by their low bytes: 0x20A is column 10, and attribute 0x11E is 1E, which with a space
// gives the cell 1E20.
TEST_F(VideoTest, ClsFillsTheOrderedRectangleAndNothingElse) {
  struct Case {
    Rect given;
    Rect filled;
  } cases[] = {
      {{0, 0, 24, 79}, {0, 0, 24, 79}}, {{24, 79, 0, 0}, {0, 0, 24, 79}},
      {{9, 10, 3, 20}, {3, 10, 9, 20}},  // only the rows exchanged
      {{3, 20, 9, 10}, {3, 10, 9, 20}},  // only the columns
      {{7, 7, 7, 7}, {7, 7, 7, 7}},     {{0x105, 0x20A, 0x306, 0x40B}, {5, 10, 6, 11}},  // low bytes only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.given.top << "," << c.given.left << "," << c.given.bottom << "," << c.given.right);
    Boot();
    FillScreen(0x0741);
    Cls(0x11E, c.given.top, c.given.left, c.given.bottom, c.given.right);
    for (int row = 0; row < 25; ++row)
      for (int column = 0; column < 80; ++column) {
        bool inside = row >= c.filled.top && row <= c.filled.bottom && column >= c.filled.left &&
                      column <= c.filled.right;
        ASSERT_EQ(Cell(row, column), inside ? 0x1E20 : 0x0741) << row << "," << column;
      }
  }
}

// The first offset is 2 * 160 + 10 * 2 = 340, or 0154h, and each row adds A0h. Columns 10 to 30
// inclusive make 21 cells.
TEST_F(VideoTest, ClsFillsOneBlockPerRowFromTheTopDown) {
  VideoSegment();
  machine().RecordCalls(true);
  Cls(0x70, 4, 30, 2, 10);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"fill B800:0154 7020 x21", "fill B800:01F4 7020 x21",
                                               "fill B800:0294 7020 x21"}));
}

TEST_F(VideoTest, MonochromeStoresGoToB000) {
  BootOn(pc::Adapter::mda, 7);
  Cls(0x70, 0, 0, 0, 1);
  WriteScreen(0x70, 24, 78, "OK");
  EXPECT_EQ(machine().ShownSegment(), 0xB000);
  EXPECT_EQ(Cell(0, 1), 0x7020);
  EXPECT_EQ(RowText(24, 78, 79), "OK");
  EXPECT_EQ(Attr(24, 79), 0x70);
}

// Detection comes before the pointer is hidden, and one hide and show pair encloses both rows
// instead of one pair for each.
TEST_F(VideoTest, WithAMouseClsDetectsThenHidesStoresAndShows) {
  BootOn(pc::Adapter::vga, 3, true);
  ASSERT_EQ(MouseInstalled(), 1u);
  machine().RecordCalls(true);
  Cls(0x07, 0, 0, 1, 79);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"int10 get_mode", "int10 ega_info", "int33 hide",
                                      "fill B800:0000 0720 x80", "fill B800:00A0 0720 x80", "int33 show"}));
}

// MouseInstalled has not been called here, so the check for a mouse rests with the callers, as the
// writers do it.
TEST_F(VideoTest, ShowAndHideMouseCallTheDriverUnconditionally) {
  machine().RecordCalls(true);
  HideMouse();
  ShowMouse();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"int33 hide", "int33 show"}));
}

}  // namespace
}  // namespace tazu
