// Lines that join: a line drawn with the arrows, or a box's frame, gives
// each cell it passes the glyph whose arms are the union of the cell's own
// and the line's, so that lines meeting make corners, tees and crosses.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "cursor.h"
#include "document.h"
#include "mox/formats/line_glyphs.h"

namespace mox {

// The glyph of a cell's arms with a line's added: the line's over the
// cell's where both have one, and where that would mix weights along one
// direction (single to the left, double to the right), the line's there
// (`weight` where the line itself mixes them). 0 for no arms at all.
std::uint8_t Join(Arms own, Arms added, Arm weight);

// A cell's arms that meet an arm of the cell beside them: where a line
// stops, its glyph (─) has only the arm it came by.
Arms Connected(Arms arms, const Canvas& canvas, int row, int column);

// `drawn` put over the cell: joined with its connected arms where both
// are lines, else `drawn` itself.
std::uint8_t Joined(const Canvas& canvas, int row, int column, std::uint8_t drawn);

enum class Heading : std::uint8_t { up, down, left, right };

// A line drawn step by step. Each step gives the cell it leaves and the
// cell it enters an arm towards each other, and every cell's glyph is what
// the cell held before the line came, joined with all the arms the line
// has given it: a line that turns makes a corner, one that goes back over
// itself changes nothing, one that crosses a line makes a cross. A cell
// changed since by anything else starts again from what it holds.
class LinePen {
 public:
  // The cursor one cell towards the heading, the line drawn there in the
  // weight and the attribute as one step of the document. False, the cursor
  // kept, at the canvas's edge.
  bool Step(Document& document, Cursor* cursor, Heading heading, Arm weight, std::uint8_t attribute);
  // The last step taken back: its cells as they were (the document's step
  // undone), the cursor where it was. False when there is none, or when the
  // design has changed since by other means.
  bool Back(Document& document, Cursor* cursor);

 private:
  struct Passed {
    Cell before = kBlank;  // what the cell held when the line came
    Arms given;
    Cell drawn = kBlank;  // what the line left in it
  };
  struct Taken {
    Cursor from;
    bool changed = false;
    std::vector<std::pair<std::size_t, std::optional<Passed>>> was;  // the cells' records before it
  };
  std::map<std::size_t, Passed> passed_;
  std::vector<Taken> steps_;
  std::size_t changes_ = 0;  // the document's count of changes after the pen's last
};

}  // namespace mox
