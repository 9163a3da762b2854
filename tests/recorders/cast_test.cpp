// The cast of a headless run, read back and replayed into a small terminal:
// its screens are the trace's, at the trace's times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "ansi/screen_writer.h"
#include "support/fake_terminal.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"

namespace {

using namespace tazu::testing;
using pc::ansi::ColourDepth;

// Replays the recording of a headless run and checks it against the trace of that same run.
// ParseCast splits the file into a header and timed events, with JsonString undoing the quoting.
// The events are applied in order to one FakeTerminal, because each builds on the screen the
// earlier ones left, and after each one the result of Shown must equal what Expected made from a
// trace frame of about that time. The last test checks only the error for a path that cannot be
// written.
struct CastEvent {
  double t = 0;
  std::string data;
};

// A JSON string from `at` (its opening quote); the text after it in *end.
bool JsonString(const std::string& s, std::size_t at, std::string* out, std::size_t* end) {
  if (at >= s.size() || s[at] != '"') return false;
  out->clear();
  for (std::size_t i = at + 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      *end = i + 1;
      return true;
    }
    if (c != '\\') {
      *out += c;
      continue;
    }
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case 'u': {
        if (i + 4 >= s.size()) return false;
        unsigned long code = std::stoul(s.substr(i + 1, 4), nullptr, 16);
        if (code >= 0x80) return false;  // the writer's text is UTF-8 as it is
        *out += static_cast<char>(code);
        i += 4;
        break;
      }
      case 'n':
        *out += '\n';
        break;
      case '"':
      case '\\':
      case '/':
        *out += s[i];
        break;
      default:
        return false;
    }
  }
  return false;
}

// A cast: a header line of an object, then [time, "o", text] lines.
bool ParseCast(const std::string& text, std::string* header, std::vector<CastEvent>* events, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, *header) || header->empty() || (*header)[0] != '{') {
    *error = "no header";
    return false;
  }
  for (int n = 2; std::getline(lines, line); ++n) {
    CastEvent e;
    char* after = nullptr;
    if (line.size() < 2 || line[0] != '[') break;
    e.t = std::strtod(line.c_str() + 1, &after);
    // The text goes on where strtod stopped. In [0.5, "o", "hi"] that is index 4; the first string
    // ends at 9, the second at 15, where only the closing bracket may remain. The checks must run
    // in this order, as each uses the `end` set before it.
    std::size_t at = static_cast<std::size_t>(after - line.c_str()), end = 0;
    std::string kind;
    if (line.compare(at, 2, ", ") != 0 || !JsonString(line, at + 2, &kind, &end) || kind != "o" ||
        line.compare(end, 2, ", ") != 0 || !JsonString(line, end + 2, &e.data, &end) || line.substr(end) != "]") {
      *error = "line " + std::to_string(n) + " is not [time, \"o\", text]";
      return false;
    }
    events->push_back(e);
  }
  if (!lines.eof()) {
    *error = "a line that is not an event";
    return false;
  }
  return true;
}

// The screen a terminal shows for a trace frame, as a person sees it (a blank:
// only its background).
std::vector<std::string> Expected(const TraceFrame& frame) {
  static const pc::ansi::Glyphs glyphs = pc::ansi::Utf8Glyphs();
  std::vector<std::string> cells;
  bool mda = frame.mode == 7;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      pc::ansi::Look look = pc::ansi::LookOf(frame.Attr(r, c), ColourDepth::direct, mda);
      std::string sgr;
      pc::ansi::AppendSgr(nullptr, look.style, &sgr);
      // Each cell is drawn in a terminal of its own, so that the result has the same form as the
      // Shows of the replayed screen and no style carries over from its neighbour.
      FakeTerminal t(1, 1);
      // A blank cell is drawn as a space, whatever character it holds.
      t.Apply(sgr + glyphs.text[look.blank ? 0x20 : frame.Char(r, c)]);
      cells.push_back(t.Shows(0, 0));
    }
  return cells;
}

// Goes by rows, then columns, as Expected does, so that two screens can be compared as whole
// vectors.
std::vector<std::string> Shown(const FakeTerminal& t) {
  std::vector<std::string> cells;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) cells.push_back(t.Shows(r, c));
  return cells;
}

TEST(CastRecording, ReplaysToTheTracesScreensAtTheTracesTimes) {
  const std::string cast = TempPath("demo.cast");
  const TracedRun& run = RunTraced(TAZUDEMO_PATH, {"--cast", cast});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const Trace& trace = run.trace;

  std::string header, error;
  std::vector<CastEvent> events;
  ASSERT_TRUE(ParseCast(ReadFile(cast), &header, &events, &error)) << error;
  EXPECT_EQ(header, R"({"version":2,"width":80,"height":25,"title":"tazudemo"})");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].t, 0);

  std::vector<std::vector<std::string>> frames;
  // Made once beforehand, as a frame may be compared with several events.
  for (const TraceFrame& f : trace.frames) frames.push_back(Expected(f));
  std::vector<bool> seen(frames.size());
  FakeTerminal terminal(25, 80);
  constexpr double kFrame = 1.0 / 70;
  double last = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "event " << i << " at " << events[i].t << " s");
    EXPECT_GE(events[i].t, last);
    last = events[i].t;
    std::string data = events[i].data;
    // Only cells are compared, so the sequences that hide and show the cursor are cut out,
    // wherever they occur in the text.
    for (const char* control : {"\x1b[?25l", "\x1b[?25h"})
      for (std::size_t at; (at = data.find(control)) != std::string::npos;) data.erase(at, std::strlen(control));
    terminal.Apply(data);
    // The frame shown then, or one the terminal drew late, at its next turn.
    auto t = static_cast<std::uint64_t>(events[i].t * 1e6 + 0.5);
    // One frame at 70 a second lasts 14286 us. An event at 20000 us may show any frame from the
    // one at 5714 us to the current one; near the start the range begins at 0, as the unsigned
    // subtraction would wrap.
    int from = trace.ShownAt(t > 14286 ? t - 14286 : 0), to = trace.ShownAt(t);
    bool matched = false;
    for (int k = from; k <= to && !matched; ++k)
      if (Shown(terminal) == frames[static_cast<std::size_t>(k)]) matched = seen[static_cast<std::size_t>(k)] = true;
    ASSERT_TRUE(matched) << "the trace shows:\n" << trace.frames[static_cast<std::size_t>(to)].Picture();
  }
  EXPECT_EQ(Shown(terminal), frames.back()) << "the last screen";
  // The last event comes at the end of the run, so the replay lasts as long as the run did.
  EXPECT_NEAR(last, trace.end_t / 1e6, 1e-6);
  // Every screen that stood for a frame's time made it into the recording.
  for (std::size_t k = 0; k + 1 < frames.size(); ++k) {
    // A frame that stood 20000 us must have been seen, one of 5000 us may be skipped. The last
    // frame has no successor to time it by and is checked above instead.
    bool stood = (trace.frames[k + 1].t - trace.frames[k].t) / 1e6 >= kFrame;
    EXPECT_TRUE(seen[k] || !stood) << "the frame at " << trace.frames[k].t << " us";
  }
}

TEST(CastRecording, AFileThatCannotBeWrittenIsAOneLineError) {
  Result r = RunCommand({TAZUDEMO_PATH, "--headless", "--cast", "/nonexistent/dir/x.cast"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--cast: cannot write '/nonexistent/dir/x.cast'"), std::string::npos) << r.err;
  // One newline in all means that the error is a single line.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
