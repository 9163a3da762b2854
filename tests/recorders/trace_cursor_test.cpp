// The trace's frames carry the cursor's place and blink only where they
// differ from power-on, and the trace reader takes them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc.h"
#include "recorders/trace.h"
#include "support/machine_fixture.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"

namespace pc {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::TempPath;

// Drives a machine through cursor and blink changes with a trace attached, then checks the result
// twice: as raw frame lines, and as the values the trace reader recovers from the same text. The
// fixture's helper runs the steps, leaves the whole trace in a member and returns the frame lines
// cut short, so one run serves both checks. A separate test needs no machine: it feeds hand-built
// traces to the reader to pin down which fields it refuses.
class TraceCursorTest : public tazu::testing::MachineTest {
 protected:
  void TearDown() override { machine_.reset(); }

  // The frame lines of a run of `body`, a frame taken after each step.
  template <typename Body>
  std::vector<std::string> Frames(Body body) {
    std::string path = TempPath("cursor.jsonl"), error;
    std::unique_ptr<Trace> trace = Trace::Open(path, &error);
    EXPECT_TRUE(trace) << error;
    machine().AddRecorder(trace.get());
    trace->Start(machine(), "program", {});
    body([] { DosGetTime(); });
    // End comes before the read: lines may be held back in blocks until then.
    EXPECT_TRUE(trace->End(machine(), 0, &error)) << error;
    // The machine holds a bare pointer to the trace, which is a local here, so the machine must go
    // first. No machine is left for the test body afterwards.
    machine_.reset();
    text_ = ReadFile(path);
    std::vector<std::string> frames;
    for (std::size_t at = 0, end; (end = text_.find('\n', at)) != std::string::npos; at = end + 1) {
      std::string line = text_.substr(at, end - at);
      // Cutting at the cells leaves the optional fields last, which the comparison of line endings
      // relies on.
      if (line.rfind("{\"type\":\"frame\"", 0) == 0)
        frames.push_back(line.substr(0, line.find(",\"cells\"")));
    }
    return frames;
  }
  std::string text_;
};

TEST_F(TraceCursorTest, PosAndBlinkAppearOnlyAwayFromPowerOn) {
  std::vector<std::string> frames = Frames([](auto frame) {
    BiosSetCursorPosition(12, 40);
    frame();
    BiosSetBlink(false);
    frame();
    BiosSetCursorPosition(0, 0);
    frame();
    BiosSetBlink(true);
    frame();
    BiosSetCursorPosition(0, 1);
    frame();
  });
  // Six lines for five steps: the first shows the power-on state. The place is row then column in
  // hex, so 12, 40 becomes 0C28.
  std::vector<std::string> expect = {
      "{\"type\":\"frame\",\"t\":0,\"mode\":3,\"cursor\":\"0607\"",
      "\"mode\":3,\"cursor\":\"0607\",\"pos\":\"0C28\"",
      "\"mode\":3,\"cursor\":\"0607\",\"pos\":\"0C28\",\"blink\":false",
      "\"mode\":3,\"cursor\":\"0607\",\"blink\":false",
      "\"mode\":3,\"cursor\":\"0607\"",
      "\"mode\":3,\"cursor\":\"0607\",\"pos\":\"0001\"",
  };
  ASSERT_EQ(frames.size(), expect.size()) << text_;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_NE(frames[i].find(expect[i]), std::string::npos) << frames[i];
    // The ending must match too: the plain mode and cursor text occurs in every frame, so only
    // this shows that no further field follows.
    EXPECT_EQ(frames[i].substr(frames[i].size() - expect[i].size()), expect[i]) << frames[i];
  }

  tazu::testing::Trace trace;
  std::string error;
  ASSERT_TRUE(tazu::testing::ParseTrace(text_, &trace, &error)) << error;
  ASSERT_EQ(trace.frames.size(), 6u);
  // Fields left out read back as row 0, column 0 and blink on, as in the first and fifth frames.
  struct {
    int row, column;
    bool blink;
  } read[] = {{0, 0, true}, {12, 40, true}, {12, 40, false}, {0, 0, false}, {0, 0, true}, {0, 1, true}};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(trace.frames[i].row, read[i].row);
    EXPECT_EQ(trace.frames[i].column, read[i].column);
    EXPECT_EQ(trace.frames[i].blink, read[i].blink);
  }
}

TEST(TraceReader, TakesPosAndBlinkOnlyAsTheTraceWritesThem) {
  const std::string start =
      "{\"type\":\"start\",\"adapter\":\"vga\",\"mode\":3,\"clock\":\"12:00:00.00\",\"args\":[]}\n";
  const std::string cells = ",\"cells\":\"" + std::string(8000, '0') + "\"}\n";
  const std::string end = "{\"type\":\"end\",\"t\":1,\"status\":0}\n";
  // Power-on values are refused when spelled out, since the trace omits them. 1850 is row 24,
  // column 80, and is taken.
  struct Case {
    const char* fields;
    const char* error;  // null: read
  } cases[] = {
      {"", nullptr},
      {",\"pos\":\"1850\",\"blink\":false", nullptr},
      {",\"pos\":\"0000\"", "row 0, column 0"},
      {",\"pos\":\"185\"", "\"pos\" has 3 digits"},
      {",\"pos\":\"18z0\"", "upper-case hex"},
      {",\"blink\":true", "\"blink\" other than false"},
      {",\"blink\":0", "\"blink\" other than false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    tazu::testing::Trace trace;
    std::string error;
    std::string text =
        start + "{\"type\":\"frame\",\"t\":0,\"mode\":3,\"cursor\":\"0607\"" + c.fields + cells + end;
    bool read = tazu::testing::ParseTrace(text, &trace, &error);
    EXPECT_EQ(read, c.error == nullptr) << error;
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace pc
