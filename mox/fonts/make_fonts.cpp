// mox_make_fonts LETTERS FOLDER: MOX's three TheDraw fonts made from the
// strokes of letters.txt by the format's rules, written to FOLDER:
//   mox-shade.tdf    a block font in the demonstration's big letters: the
//                    strokes in █, each with its shading in ▒ one row down
//                    and one column right
//   mox-outline.tdf  an outline font: the strokes' outline, each cell the
//                    letter (A-L) of the edge or corner it is, inside O
//   mox-colour.tdf   a colour font: the strokes in half blocks, two rows of
//                    strokes a row of cells, from white at the top to red
// The tests make them again and hold them against the files checked in.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/files.h"
#include "formats/tdf.h"

namespace {

constexpr int kRows = 9;  // the demonstration's grid
constexpr std::uint8_t kStroke = 0xDB, kShade = 0xB1, kUpper = 0xDF, kLower = 0xDC;

struct Strokes {
  char character;
  std::vector<std::string> rows;
  int width() const { return static_cast<int>(rows[0].size()); }
  bool at(int row, int column) const {
    return row >= 0 && row < kRows && column >= 0 && column < width() &&
           rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#';
  }
};

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> parts;
  std::stringstream in(line);
  for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
  return parts;
}

bool ReadLetters(const std::string& path, std::vector<Strokes>* letters, std::string* error) {
  std::ifstream in(path);
  if (!in) return (*error = "cannot read '" + path + "'", false);
  std::vector<std::string> band;
  auto finish = [&]() {
    if (band.empty()) return true;
    const std::vector<std::string> names = Split(band[0]);
    if (band.size() != kRows + 1) return (*error = "the band of " + band[0] + " is not 9 rows", false);
    for (std::size_t i = 0; i < names.size(); ++i) {
      Strokes s{names[i].empty() ? '\0' : names[i][0], {}};
      for (int row = 1; row <= kRows; ++row) {
        const std::vector<std::string> parts = Split(band[static_cast<std::size_t>(row)]);
        if (parts.size() != names.size() || (row > 1 && parts[i].size() != s.rows[0].size()))
          return (*error = "the strokes of '" + names[i] + "' are not one width", false);
        s.rows.push_back(parts[i]);
      }
      letters->push_back(s);
    }
    band.clear();
    return true;
  };
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == ';') continue;
    if (line.empty()) {
      if (!finish()) return false;
    } else {
      band.push_back(line);
    }
  }
  return finish();
}

// A row of cells with what shows nothing at its end left off.
mox::TdfLine Trimmed(std::vector<mox::TdfCell> cells, std::uint8_t nothing) {
  while (!cells.empty() && cells.back().character == nothing) cells.pop_back();
  return {cells, false};
}

mox::TdfGlyph Shaded(const Strokes& s) {
  mox::TdfGlyph g{s.width() + 1, kRows + 1, {}};
  for (int row = 0; row <= kRows; ++row) {
    std::vector<mox::TdfCell> cells;
    for (int column = 0; column <= s.width(); ++column)
      cells.push_back({s.at(row, column) ? kStroke : s.at(row - 1, column - 1) ? kShade : std::uint8_t{0x20}});
    g.lines.push_back(Trimmed(cells, 0x20));
  }
  return g;
}

// Each cell a corner of the strokes' grid, named by which of the four
// strokes around it are there.
bool Outlined(const Strokes& s, mox::TdfGlyph* g, std::string* error) {
  *g = {s.width() + 1, kRows + 1, {}};
  for (int row = 0; row <= kRows; ++row) {
    std::vector<mox::TdfCell> cells;
    for (int column = 0; column <= s.width(); ++column) {
      const int ul = s.at(row - 1, column - 1), ur = s.at(row - 1, column);
      const int dl = s.at(row, column - 1), dr = s.at(row, column);
      static const char kLetters[16] = {
          // by ul ur dl dr as bits 3-0
          ' ', 'E', 'F', 'A', 'K', 'C', '?', 'J', 'L', '?', 'D', 'I', 'B', 'H', 'G', 'O'};
      const char letter = kLetters[ul << 3 | ur << 2 | dl << 1 | dr];
      if (letter == '?')
        return (*error = std::string("the strokes of '") + s.character + "' touch only at a corner", false);
      // What lies before the letter is TheDraw's '@': what is under it shows.
      const bool before = letter == ' ' && std::all_of(cells.begin(), cells.end(), [](const mox::TdfCell& c) {
                            return c.character == '@';
                          });
      cells.push_back({static_cast<std::uint8_t>(before ? '@' : letter)});
    }
    mox::TdfLine line = Trimmed(cells, ' ');
    if (std::all_of(line.cells.begin(), line.cells.end(), [](const mox::TdfCell& c) { return c.character == '@'; }))
      line.cells.clear();
    g->lines.push_back(line);
  }
  return true;
}

mox::TdfGlyph Halved(const Strokes& s) {
  // A colour a row of cells, white to red, on black.
  static constexpr std::uint8_t kColours[(kRows + 1) / 2] = {15, 14, 14, 12, 12};
  mox::TdfGlyph g{s.width(), (kRows + 1) / 2, {}};
  for (int row = 0; row < kRows; row += 2) {
    const std::uint8_t colour = kColours[row / 2];
    std::vector<mox::TdfCell> cells;
    for (int column = 0; column < s.width(); ++column) {
      const bool upper = s.at(row, column), lower = s.at(row + 1, column);
      cells.push_back({upper && lower ? kStroke : upper ? kUpper : lower ? kLower : std::uint8_t{0x20},
                       upper || lower ? colour : std::uint8_t{0x00}});
    }
    g.lines.push_back(Trimmed(cells, 0x20));
  }
  return g;
}

// Rows with nothing in them are left off its end, as TheDraw leaves them.
mox::TdfGlyph Ended(mox::TdfGlyph g) {
  while (!g.lines.empty() && g.lines.back().cells.empty()) g.lines.pop_back();
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: mox_make_fonts LETTERS FOLDER\n", stderr);
    return 2;
  }
  std::vector<Strokes> letters;
  std::string error;
  if (!ReadLetters(argv[1], &letters, &error)) {
    std::fprintf(stderr, "mox_make_fonts: %s\n", error.c_str());
    return 2;
  }
  mox::TdfFont shade{"MOX SHADE", mox::TdfType::block, 1, {}};
  mox::TdfFont outline{"MOX OUTLINE", mox::TdfType::outline, 1, {}};
  mox::TdfFont colour{"MOX COLOUR", mox::TdfType::colour, 1, {}};
  for (const Strokes& s : letters) {
    if (s.character < '!' || s.character > '~') {
      std::fprintf(stderr, "mox_make_fonts: '%c' is no character of a TheDraw font\n", s.character);
      return 2;
    }
    const std::size_t at = static_cast<std::size_t>(s.character - '!');
    shade.glyphs[at] = Ended(Shaded(s));
    colour.glyphs[at] = Ended(Halved(s));
    mox::TdfGlyph g;
    if (!Outlined(s, &g, &error)) {
      std::fprintf(stderr, "mox_make_fonts: %s\n", error.c_str());
      return 2;
    }
    outline.glyphs[at] = Ended(g);
  }
  const std::string folder = argv[2];
  for (const auto& [name, font] : {std::pair{"mox-shade.tdf", &shade}, std::pair{"mox-outline.tdf", &outline},
                                   std::pair{"mox-colour.tdf", &colour}}) {
    std::string bytes;
    if (!mox::EncodeTdf({*font}, &bytes)) error = std::string(name) + " holds more than a font's block";
    if (!error.empty() || !mox::WriteWholeFile(folder + "/" + name, bytes, &error)) {
      std::fprintf(stderr, "mox_make_fonts: %s\n", error.c_str());
      return 2;
    }
  }
  return 0;
}
