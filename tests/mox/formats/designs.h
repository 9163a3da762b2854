// Designs the format tests share: every character in every attribute, the
// demonstration's screens, the tallest canvas; and a comparison of two
// canvases that prints where they part.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/canvas.h"
#include "support/trace_reader.h"

namespace mox::testing {

// 65,536 cells, character low and attribute high counting up: 820 rows.
inline Design EveryCell() {
  Design design;
  design.canvas.Resize((65536 + kColumns - 1) / kColumns);
  for (int i = 0; i < 65536; ++i) design.canvas.cells[static_cast<std::size_t>(i)] = static_cast<Cell>(i);
  return design;
}

// 1,000 rows of cells from a fixed sequence, every character and attribute among them.
inline Design Tallest() {
  Design design;
  design.canvas.Resize(kMostRows);
  std::uint32_t x = 12345;
  for (Cell& cell : design.canvas.cells) {
    x = x * 1103515245u + 12345u;
    cell = static_cast<Cell>(x >> 8);
  }
  return design;
}

// The demonstration's screens, one every five seconds of its run, each
// different from the one before, one under the other.
inline Design DemoScreens() {
  const tazu::testing::TracedRun& run = tazu::testing::RunTraced(TAZUDEMO_PATH, {});
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  Design design;
  design.canvas.Resize(0);
  int last = -1;
  for (std::uint64_t t = 0; t <= run.trace.end_t && design.canvas.rows + kScreenRows <= kMostRows; t += 5000000) {
    int shown = run.trace.ShownAt(t);
    if (shown < 0 || shown == last) continue;
    last = shown;
    const tazu::testing::TraceFrame& frame = run.trace.frames[static_cast<std::size_t>(shown)];
    int top = design.canvas.rows;
    design.canvas.Resize(top + kScreenRows);
    for (int row = 0; row < kScreenRows; ++row)
      for (int column = 0; column < kColumns; ++column) design.canvas.at(top + row, column) = frame.Cell(row, column);
  }
  EXPECT_GE(design.canvas.rows, 10 * kScreenRows);
  return design;
}

// Equal, or where they first part and how many cells do.
inline ::testing::AssertionResult SameCells(const Canvas& expected, const Canvas& actual) {
  if (expected.rows != actual.rows)
    return ::testing::AssertionFailure() << expected.rows << " rows expected, " << actual.rows << " read";
  std::size_t differ = 0, first = 0;
  for (std::size_t i = expected.cells.size(); i-- > 0;)
    if (expected.cells[i] != actual.cells[i]) ++differ, first = i;
  if (differ == 0) return ::testing::AssertionSuccess();
  char where[160];
  std::snprintf(where, sizeof where, "%zu cells differ, the first at row %zu column %zu: %04X expected, %04X read",
                differ, first / kColumns, first % kColumns, expected.cells[first], actual.cells[first]);
  return ::testing::AssertionFailure() << where;
}

// A canvas from rows of cells, the rest of each row blank.
inline Canvas CanvasOf(const std::vector<std::vector<Cell>>& rows) {
  Canvas canvas;
  canvas.Resize(0);
  canvas.Resize(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) canvas.at(static_cast<int>(r), static_cast<int>(c)) = rows[r][c];
  return canvas;
}

// A SAUCE record laid out by hand from the format's documented fields, so
// that the readers are held against the format and not against our writer.
struct SauceFields {
  std::string title, author, group, date = "19960801";
  std::uint32_t file_size = 0;
  std::uint8_t data_type = 1, file_type = 1;
  std::uint16_t tinfo[4] = {80, 25, 0, 0};
  std::vector<std::string> comments;
  std::uint8_t flags = 0;
  std::string font = "IBM VGA";
  char pad = ' ';  // the text fields' padding: blanks, or NULs as some tools write
};

inline std::string SauceBytes(const SauceFields& f) {
  auto field = [&](const std::string& text, std::size_t size) {
    std::string out = text.substr(0, size);
    out.resize(size, f.pad);
    return out;
  };
  auto number = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
    return out;
  };
  std::string out = "\x1a";
  if (!f.comments.empty()) {
    out += "COMNT";
    for (const std::string& line : f.comments) out += field(line, 64);
  }
  out += "SAUCE00" + field(f.title, 35) + field(f.author, 20) + field(f.group, 20) + field(f.date, 8) +
         number(f.file_size, 4) + static_cast<char>(f.data_type) + static_cast<char>(f.file_type);
  for (std::uint16_t t : f.tinfo) out += number(t, 2);
  out += static_cast<char>(f.comments.size());
  out += static_cast<char>(f.flags);
  std::string font = f.font;
  font.resize(22, '\0');
  return out + font;
}

}  // namespace mox::testing
