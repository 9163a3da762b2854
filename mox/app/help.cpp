#include "help.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "bindings.h"
#include "dialogs.h"
#include "tazu.h"

namespace mox::app {

namespace {

// Two columns of 38 between the rows of the title and of the page's keys:
// columns 1-38 and 41-78, column 79 left blank.
constexpr int kWidth = 38, kLefts[] = {1, 41};
constexpr int kTop = 1, kBottom = kScreenRows - 2;
constexpr std::size_t kColumnRows = kBottom - kTop + 1;

constexpr char kTitle[] = " MOX, the screen generator: every key and mouse action";
constexpr char kMouse[] =
    "A click places the cursor, a drag marks a block, a right click gives up marking or placing. In the "
    "status box a letter or a symbol clicked is written at the cursor, \x12 goes to the next group, \xB1 "
    "marks, F1, F2 and Esc do what they say, and a drag of its frame moves it. Painting half blocks, a "
    "click or a drag paints the half under the pointer (in a terminal, the upper).";

struct Line {
  enum class Kind { heading, subheading, entry, text } kind;
  std::string key, text;
  int indent = 0;  // where the text starts in its column
};
// What stays together in a column: a heading with the bindings under it.
using Part = std::vector<Line>;

// The text in lines of `width` at most, broken at blanks (a word longer
// than a line, where it must).
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t take = std::min(width, text.size() - at);
    if (at + take < text.size()) {
      const std::size_t blank = text.rfind(' ', at + take);
      if (blank != std::string::npos && blank > at) take = blank - at;
    }
    lines.push_back(text.substr(at, take));
    at += take;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  return lines;
}

// The groups of the table in the order it first names them, each its
// heading and editing's bindings, then a part for each other mode.
std::vector<std::vector<Part>> Groups() {
  std::vector<const char*> names;
  for (const Binding& b : Bindings())
    if (std::none_of(names.begin(), names.end(), [&](const char* n) { return std::strcmp(n, b.group) == 0; }))
      names.push_back(b.group);
  std::vector<std::vector<Part>> groups;
  for (const char* name : names) {
    std::vector<const Binding*> in;
    std::size_t widest = 0;
    for (const Binding& b : Bindings())
      if (std::strcmp(b.group, name) == 0) in.push_back(&b), widest = std::max(widest, std::strlen(b.key));
    const int indent = static_cast<int>(widest) + 2;
    std::vector<Part>& parts = groups.emplace_back();
    parts.push_back({{Line::Kind::heading, "", name}});
    Mode mode = Mode::edit;
    for (const Binding* b : in) {
      if (b->mode != mode && HeadingOf(b->mode))
        parts.push_back({{Line::Kind::subheading, "", HeadingOf(b->mode)}});
      mode = b->mode;
      const std::vector<std::string> words = Wrap(b->words, static_cast<std::size_t>(kWidth - indent));
      for (std::size_t i = 0; i < words.size(); ++i)
        parts.back().push_back(
            {i == 0 ? Line::Kind::entry : Line::Kind::text, i == 0 ? b->key : "", words[i], indent});
    }
  }
  Part mouse = {{Line::Kind::heading, "", "Mouse"}};
  for (const std::string& line : Wrap(kMouse, kWidth)) mouse.push_back({Line::Kind::text, "", line});
  groups.push_back({mouse});
  return groups;
}

// The parts in columns, a blank line between groups: a part that does not
// fit in what is left of a column starts the next one; one taller than a
// column is broken where the column ends.
std::vector<std::vector<Line>> Columns() {
  std::vector<std::vector<Line>> columns(1);
  for (const std::vector<Part>& group : Groups()) {
    for (std::size_t p = 0; p < group.size(); ++p) {
      const Part& part = group[p];
      const bool gap = p == 0 && !columns.back().empty();
      if (columns.back().size() + gap + part.size() > kColumnRows && !columns.back().empty())
        columns.emplace_back();
      if (p == 0 && !columns.back().empty()) columns.back().push_back({Line::Kind::text, "", ""});
      for (const Line& line : part) {
        if (columns.back().size() == kColumnRows) columns.emplace_back();
        columns.back().push_back(line);
      }
    }
  }
  return columns;
}

}  // namespace

std::vector<Screen> HelpPages() {
  const std::vector<std::vector<Line>> columns = Columns();
  const std::size_t count = (columns.size() + 1) / 2;
  std::vector<Screen> pages(count);
  for (std::size_t page = 0; page < count; ++page) {
    Screen& s = pages[page];
    s.fill(MakeCell(0x20, Colours().window));
    Text(s, 0, 0, kTitle, Colours().title);
    const std::string foot = count == 1
                                 ? " Press a key to go back"
                                 : " Page " + std::to_string(page + 1) + " of " + std::to_string(count) +
                                       ": PgDn the next, PgUp the one before, any other key goes back";
    Text(s, kScreenRows - 1, 0, foot, Colours().window);
    for (std::size_t side = 0; side < 2 && 2 * page + side < columns.size(); ++side) {
      const int left = kLefts[side];
      int row = kTop;
      for (const Line& line : columns[2 * page + side]) {
        switch (line.kind) {
          case Line::Kind::heading:  // a bar across its column
            Text(s, row, left, line.text + std::string(kWidth - line.text.size(), ' '), Colours().bar);
            break;
          case Line::Kind::subheading:
            Text(s, row, left, line.text, Colours().window);
            break;
          case Line::Kind::entry:
            Text(s, row, left, line.key, Colours().key);
            [[fallthrough]];
          case Line::Kind::text:
            Text(s, row, left + line.indent, line.text, Colours().window);
            break;
        }
        ++row;
      }
    }
  }
  return pages;
}

void Help(Input& input, Display& display) {
  const std::vector<Screen> pages = HelpPages();
  std::size_t page = 0;
  tazu::CursorOff();
  for (;;) {
    display.Show(pages[page]);
    const unsigned key = WaitForKeyOrClick(input);
    if (key == tazu::KeyPgDn && page + 1 < pages.size()) {
      ++page;
    } else if (key == tazu::KeyPgUp && page > 0) {
      --page;
    } else if (key == tazu::KeyPgDn || key == tazu::KeyPgUp) {
      Beep();
    } else {
      return;
    }
  }
}

}  // namespace mox::app
