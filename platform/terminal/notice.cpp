#include "terminal/notice.h"

#include "shared/screen_writer.h"

namespace pc::term {

std::string SmallTerminalNotice(int rows, int columns) {
  std::string size = std::to_string(columns) + "x" + std::to_string(rows);
  std::string lines[2] = {"The terminal is " + size + ";", "the screen needs 80x25."};
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  int first = rows >= 2 ? rows / 2 - 1 : 0;
  for (int i = 0; i < 2 && first + i < rows; ++i) {
    std::string text = lines[i].substr(0, static_cast<std::size_t>(columns > 0 ? columns : 0));
    int column = (columns - static_cast<int>(text.size())) / 2;
    ScreenWriter::AppendMove(first + i, column, &out);
    out += text;
  }
  return out;
}

}  // namespace pc::term
