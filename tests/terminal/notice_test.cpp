// The notice shown while the terminal is too small.
#include "terminal/notice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/fake_terminal.h"

namespace pc::term {
namespace {

using tazu::testing::FakeTerminal;

TEST(TerminalNotice, SaysBothSizesCentredAndFits) {
  struct Case {
    int rows, columns;
  };
  for (Case c : {Case{20, 60}, Case{24, 80}, Case{25, 79}, Case{3, 12}, Case{1, 30}}) {
    SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows);
    std::string out = SmallTerminalNotice(c.rows, c.columns);
    FakeTerminal t(c.rows, c.columns);
    t.Apply(out.substr(out.find("\x1b[2J") + 4));
    std::string all;
    for (int r = 0; r < c.rows; ++r) {
      std::string line;
      for (int col = 0; col < c.columns; ++col) line += t.At(r, col).text;
      all += line + "\n";
    }
    if (c.columns >= 30) {
      EXPECT_NE(all.find(std::to_string(c.columns) + "x" + std::to_string(c.rows)), std::string::npos) << all;
    }
    if (c.columns >= 30 && c.rows >= 2) {
      EXPECT_NE(all.find("80x25"), std::string::npos) << all;
    }
  }
  // Centred: as many blanks on each side, give or take one.
  std::string out = SmallTerminalNotice(20, 60);
  FakeTerminal t(20, 60);
  t.Apply(out.substr(out.find("\x1b[2J") + 4));
  std::string line;
  for (int col = 0; col < 60; ++col) line += t.At(9, col).text;
  std::size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
  ASSERT_NE(first, std::string::npos) << "no notice on the middle row";
  EXPECT_LE(std::abs(static_cast<int>(first) - static_cast<int>(59 - last)), 1) << line;
}

}  // namespace
}  // namespace pc::term
