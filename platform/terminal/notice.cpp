#include "terminal/notice.h"

#include <vector>

#include "ansi/screen_writer.h"

namespace pc::term {

namespace {

bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters in UTF-8 text: its bytes that do not continue a sequence.
int Width(const std::string& text) {
  int n = 0;
  for (char c : text) n += !Continues(c);
  return n;
}

// The words of `text` in lines of at most `columns` characters; a word too
// long for a line is cut.
void Wrap(const std::string& text, int columns, std::vector<std::string>* lines) {
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && Width(line) + 1 + Width(word) <= columns) {
      line += ' ' + word;
      continue;
    }
    if (!line.empty()) lines->push_back(line);
    line = word;
    while (Width(line) > columns) {
      std::size_t cut = 0;
      for (int n = 0; n < columns; ++n) {
        ++cut;
        while (cut < line.size() && Continues(line[cut])) ++cut;
      }
      lines->push_back(line.substr(0, cut));
      line.erase(0, cut);
    }
  }
  if (!line.empty()) lines->push_back(line);
}

}  // namespace

std::string SmallTerminalNotice(int rows, int columns, bool utf8) {
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  if (rows < 1 || columns < 1) return out;
  std::string by = utf8 ? "\u00d7" : "x", dash = utf8 ? "\u2014" : "-";
  std::string what = "Make the terminal at least " + std::to_string(ansi::kColumns) + by + std::to_string(ansi::kRows) + " " +
                     dash + " it is " + std::to_string(columns) + by + std::to_string(rows) + " now.";
  std::string quit = "Ctrl-C three times quits.";
  // One line where it fits, else a sentence a line, wrapped as needed.
  std::vector<std::string> lines;
  if (Width(what) + 1 + Width(quit) <= columns) {
    lines.push_back(what + " " + quit);
  } else {
    Wrap(what, columns, &lines);
    Wrap(quit, columns, &lines);
  }
  int count = static_cast<int>(lines.size());
  int first = rows > count ? (rows - count) / 2 : 0;
  for (int i = 0; i < count && first + i < rows; ++i) {
    ansi::ScreenWriter::AppendMove(first + i, (columns - Width(lines[i])) / 2, &out);
    out += lines[i];
  }
  return out;
}

}  // namespace pc::term
