// Designs the editor's tests share: the demonstration's own screens taken
// from its headless run, screens holding every character in every
// attribute, and helpers to hold canvases and screens against each other.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "demo/demo_trace.h"
#include "mox/editor/calls.h"
#include "mox/editor/document.h"
#include "mox/formats/canvas.h"
#include "support/trace_reader.h"

namespace mox::testing {

inline Canvas FromCells(const std::string& cells) {
  Canvas canvas;
  for (int i = 0; i < kScreenCells && 2 * static_cast<std::size_t>(i) + 1 < cells.size(); ++i)
    canvas.cells[static_cast<std::size_t>(i)] =
        MakeCell(static_cast<std::uint8_t>(cells[2 * i]), static_cast<std::uint8_t>(cells[2 * i + 1]));
  return canvas;
}

inline Screen ScreenOf(const Canvas& canvas) {
  Screen screen;
  std::copy(canvas.cells.begin(), canvas.cells.begin() + kScreenCells, screen.begin());
  return screen;
}

// The first cell where two screens differ, for a failure message; empty
// when they do not.
inline std::string FirstDifference(const Screen& got, const Screen& want) {
  for (int i = 0; i < kScreenCells; ++i) {
    if (got[static_cast<std::size_t>(i)] == want[static_cast<std::size_t>(i)]) continue;
    char text[96];
    std::snprintf(text, sizeof text, "row %d, column %d: %04X, not %04X", i / kColumns, i % kColumns,
                  got[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)]);
    return text;
  }
  return {};
}

struct NamedDesign {
  std::string name;
  Canvas canvas;
};

// The title, the status box, the attribute chart, the menu screen and the
// form screen, as the demonstration's headless run shows them.
inline std::vector<NamedDesign> NamedDemoScreens() {
  using tazu::testing::TraceFrame;
  const tazu::testing::Trace& trace = tazu::testing::Demo();
  auto find = [&](auto&& shows) {
    int i = trace.Find(shows);
    EXPECT_GE(i, 0);
    return FromCells(i < 0 ? std::string() : trace.frames[static_cast<std::size_t>(i)].cells);
  };
  // The last frame a scene shows before it moves on.
  auto last = [&](auto&& shows) {
    int i = trace.Find(shows), next = i;
    while (next >= 0 && next + 1 < static_cast<int>(trace.frames.size()) &&
           shows(trace.frames[static_cast<std::size_t>(next) + 1]))
      ++next;
    EXPECT_GE(i, 0);
    return FromCells(next < 0 ? std::string() : trace.frames[static_cast<std::size_t>(next)].cells);
  };
  return {
      {"title",
       find([](const TraceFrame& f) { return f.Shows(24, 8, "TAZU Library Screen Generator Demo "); })},
      {"status", find([](const TraceFrame& f) { return f.Shows(14, 36, "In the bottom left of the   "); })},
      {"chart",
       last([](const TraceFrame& f) { return f.Shows(11, 8, "And will generate the source code"); })},
      {"menu", last([](const TraceFrame& f) { return f.Shows(2, 3, "Using MOX you can go from this:"); })},
      {"form", last([](const TraceFrame& f) { return f.Shows(2, 3, "Or this: ") && f.Char(6, 13) == 0xD6; })},
  };
}

// Screen `s` of 33 that together hold every character 00h-FFh in every
// attribute, once each: the character changing every cell and the
// attribute every 256 of them (texts), or both every cell (images).
inline Canvas EveryCharacter(int s, bool mixed) {
  Canvas canvas;
  for (int i = 0; i < kScreenCells; ++i) {
    unsigned k = static_cast<unsigned>(s * kScreenCells + i) % 65536;
    unsigned character = k & 0xFF, attribute = k >> 8;
    if (mixed) attribute = (attribute + character) & 0xFF;
    canvas.cells[static_cast<std::size_t>(i)] =
        MakeCell(static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(attribute));
  }
  return canvas;
}
inline constexpr int kEveryCharacterScreens = (65536 + kScreenCells - 1) / kScreenCells;

// Designs made with the editor's commands: boxes of every type, windows
// with and without shadows, shadows, texts holding what C strings escape,
// and the characters no text can hold.
struct MadeDesign {
  std::string name;
  Document document;
};
inline std::vector<MadeDesign> MadeDesigns() {
  std::vector<MadeDesign> out;
  {
    Document d;
    d.SetBackground(1);
    for (int type = 0; type < 12; ++type)
      d.DrawBox({(type / 4) * 8, (type % 4) * 20, (type / 4) * 8 + 6, (type % 4) * 20 + 17}, type,
                static_cast<std::uint8_t>(0x1A + type));
    out.push_back({"boxes", std::move(d)});
  }
  {
    Document d;
    d.SetBackground(3);
    d.MakeWindow({2, 4, 12, 40}, 0, 0x1F, true, true, true);
    d.MakeWindow({6, 30, 20, 70}, 3, 0x4E, false, false, true);
    d.MakeWindow({18, 2, 24, 20}, 1, 0x70, false, false, false);
    const std::string title = " A WINDOW ";
    for (std::size_t i = 0; i < title.size(); ++i)
      d.Write(6, 44 + static_cast<int>(i), static_cast<std::uint8_t>(title[i]), 0x4F, false);
    d.DrawShadow({14, 50, 16, 60}, 0x08);
    d.Fill({22, 40, 23, 79}, 0xB1, 0x35);
    d.DrawShadow({21, 40, 22, 60}, 0);
    out.push_back({"windows", std::move(d)});
  }
  {
    Document d;
    const char* lines[] = {"Say \"hi\" \\ to C\?\?= and\?\?/ trigraphs\?\? (a\?\?!)",
                           "\xC9"
                           "A\xCD"
                           "F\xBA"
                           "0 \x7F\x01\x1Fz",
                           "abc\ndef", "cells of 00h and 0Ah:"};
    int row = 2;
    for (const char* line : lines) {
      std::string text = line;
      for (std::size_t i = 0; i < text.size(); ++i)
        d.Write(row, 3 + static_cast<int>(i), static_cast<std::uint8_t>(text[i]),
                static_cast<std::uint8_t>(0x0E + row), false);
      row += 2;
    }
    d.Write(8, 14, 0x00, 0x16, false);
    d.Write(8, 22, 0x0A, 0x16, false);
    d.Write(8, 23, 0x0A, 0x16, false);
    for (int column = 0; column < kColumns; ++column)
      d.Write(20, column, column % 2 ? 0x00 : 0x0A, 0x4E, false);
    d.Fill({12, 5, 16, 60}, 0x20, 0x60);
    out.push_back({"texts", std::move(d)});
  }
  return out;
}

}  // namespace mox::testing
