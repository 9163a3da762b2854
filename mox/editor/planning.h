// The drawing calls' planning in parts: plan_calls.cpp the planner, which
// chooses the calls; plan_frames.cpp the frames it sees in the cells;
// plan_texts.cpp the texts it joins.
#pragma once

#include <functional>
#include <vector>

#include "calls.h"
#include "extras.h"

namespace mox::planning {

constexpr int kRows = kScreenRows;
constexpr std::size_t At(int row, int column) { return static_cast<std::size_t>(row * kColumns + column); }

// A frame the design still shows, where nothing drawn after it lies over
// it (`hidden`): its corners as Box leaves them, and three in four of its
// cells (a title on an edge, a text over a side, is written after it).
bool FrameShown(const Screen& want, const Frame& f, const Drawn& hidden = {});

// The cells a frame's routine stores, its shadow's included.
Drawn FrameCells(const Frame& f);

// Frames of the types whose corners tell them apart (0-4 and 6) found in
// the cells, with two rows and two columns inside at least.
std::vector<Frame> FindBoxes(const Screen& want);

// Whether a text may write cells of a row (from, to excluded) again, as
// blanks in an attribute, without changing them.
using Rewritable = std::function<bool(int row, int from, int to, unsigned attribute)>;

// Texts of one row each joined into fewer texts at one column, as the
// demonstration writes a menu's options and a form's labels.
std::vector<Call> JoinTexts(const std::vector<Call>& texts, const Screen& want, const Rewritable& rewritable);

}  // namespace mox::planning
