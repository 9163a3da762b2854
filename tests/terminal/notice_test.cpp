// The notice shown while the terminal is too small.
#include "terminal/notice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/fake_terminal.h"

namespace pc::term {
namespace {

using tazu::testing::FakeTerminal;

// The notice's rows as shown, and its text joined by spaces.
struct Shown {
  std::vector<std::string> rows;
  std::string text;
};

Shown Show(int rows, int columns, bool utf8) {
  std::string out = SmallTerminalNotice(rows, columns, utf8);
  std::size_t clear = out.find("\x1b[2J");
  EXPECT_NE(clear, std::string::npos) << "a complete redraw clears first";
  FakeTerminal t(rows, columns);
  t.Apply(out.substr(clear + 4));
  Shown shown;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < columns; ++c) line += t.At(r, c).text;
    shown.rows.push_back(line);
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    if (!shown.text.empty()) shown.text += ' ';
    shown.text += line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
  return shown;
}

TEST(TerminalNotice, SaysWhatToDoWithTheSizeNowAndTheWayOut) {
  struct Case {
    int rows, columns;
    bool utf8;
    const char* text;
  };
  const Case cases[] = {
      {24, 80, true, "Make the terminal at least 80×25 — it is 80×24 now. Ctrl-C three times quits."},
      {25, 79, true, "Make the terminal at least 80×25 — it is 79×25 now. Ctrl-C three times quits."},
      {20, 60, true, "Make the terminal at least 80×25 — it is 60×20 now. Ctrl-C three times quits."},
      {10, 30, true, "Make the terminal at least 80×25 — it is 30×10 now. Ctrl-C three times quits."},
      {24, 80, false, "Make the terminal at least 80x25 - it is 80x24 now. Ctrl-C three times quits."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << (c.utf8 ? " UTF-8" : " ASCII"));
    Shown shown = Show(c.rows, c.columns, c.utf8);
    EXPECT_EQ(shown.text, c.text);
    if (!c.utf8) {
      for (char ch : shown.text) EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << shown.text;
    }
  }
}

TEST(TerminalNotice, CentredAndCutToFit) {
  for (int columns : {80, 60, 12, 3}) {
    SCOPED_TRACE(testing::Message() << "columns " << columns);
    Shown shown = Show(20, columns, true);
    std::vector<int> used;
    for (int r = 0; r < 20; ++r)
      if (shown.rows[static_cast<std::size_t>(r)].find_first_not_of(' ') != std::string::npos) used.push_back(r);
    ASSERT_FALSE(used.empty());
    // As many rows above as below, give or take one; as many blanks left and right.
    EXPECT_LE(std::abs(used.front() - (19 - used.back())), 1);
    for (int r : used) {
      std::vector<long> points = tazu::testing::CodePoints(shown.rows[static_cast<std::size_t>(r)]);
      int first = 0, last = static_cast<int>(points.size()) - 1;
      while (points[static_cast<std::size_t>(first)] == ' ') ++first;
      while (points[static_cast<std::size_t>(last)] == ' ') --last;
      EXPECT_LE(std::abs(first - (columns - 1 - last)), 1) << "row " << r;
    }
  }
  // Wider than the terminal only in words of their own, cut: still no text
  // outside it (the fake terminal fails the test on that).
  Show(1, 5, true);
  Show(2, 1, false);
}

}  // namespace
}  // namespace pc::term
