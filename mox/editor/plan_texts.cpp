// Texts joined as the demonstration's listings write them.
#include <algorithm>

#include "planning.h"

namespace mox::planning {

// Texts of one attribute on rows below one another joined into one, at
// one column: a line begins further left over blanks it writes again as
// they are, and row breaks pass over up to two rows it leaves alone, as
// the demonstration writes a menu's options and a form's labels.
std::vector<Call> JoinTexts(const std::vector<Call>& texts, const Screen& want,
                            const Rewritable& rewritable) {
  constexpr int kMostSkipped = 2, kMostPadding = 8;
  struct Text {
    unsigned attribute;
    int column;
    std::vector<std::pair<int, std::string>> lines;  // row, characters from the column
  };
  std::vector<Text> joined;
  for (const Call& t : texts) {
    const unsigned a = t.args[0];
    const int row = static_cast<int>(t.args[1]), column = static_cast<int>(t.args[2]);
    auto fits = [&](const Text& j) {
      const int skipped = row - j.lines.back().first - 1;
      if (j.attribute != a || skipped < 0 || skipped > kMostSkipped) return false;
      if (column >= j.column)
        return column - j.column <= kMostPadding && rewritable(row, j.column, column, a);
      return j.column - column <= kMostPadding &&
             std::all_of(j.lines.begin(), j.lines.end(),
                         [&](const auto& line) { return rewritable(line.first, column, j.column, a); });
    };
    auto padding = [&](int r, int from, int to) {
      std::string cells;
      for (int c = from; c < to; ++c) cells += static_cast<char>(CharacterOf(want[At(r, c)]));
      return cells;
    };
    auto j = std::find_if(joined.rbegin(), joined.rend(), fits);
    if (j == joined.rend()) {
      joined.push_back({a, column, {{row, t.data}}});
      continue;
    }
    if (column < j->column) {
      for (auto& line : j->lines) line.second = padding(line.first, column, j->column) + line.second;
      j->column = column;
    }
    j->lines.emplace_back(row, padding(row, j->column, column) + t.data);
  }
  std::vector<Call> out;
  for (const Text& j : joined) {
    std::string data;
    for (std::size_t i = 0; i < j.lines.size(); ++i) {
      if (i > 0) data.append(static_cast<std::size_t>(j.lines[i].first - j.lines[i - 1].first), '\n');
      data += j.lines[i].second;
    }
    out.push_back(Call::WriteScreen(j.attribute, static_cast<unsigned>(j.lines.front().first),
                                    static_cast<unsigned>(j.column), data));
  }
  return out;
}

}  // namespace mox::planning
