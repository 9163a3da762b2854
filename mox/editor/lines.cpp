/*
 * Merges line glyphs as sets of arms, for a single cell through Joined or for a line drawn step by
 * step through LinePen. Both trim the cell's own arms with Connected and add the new ones with
 * Join. The pen keeps a record for each cell it passed and a stack of steps to take back;
 * comparing its stored count with the document's tells whether that stack still matches the
 * document's undo.
 */
#include "lines.h"

namespace mox {

namespace {

// One weight along a direction: the line's where the two arms differ.
void Settle(Arm* a, Arm* b, Arm line) {
  if (*a != Arm::none && *b != Arm::none && *a != *b) *a = *b = line;
}

// The line's weight along a direction: its arm's, `weight` where it has two of two weights.
Arm WeightOf(Arm a, Arm b, Arm weight) {
  if (a != Arm::none && b != Arm::none && a != b) return weight;
  return a != Arm::none ? a : b;
}

// Gives a reference, so the same call serves to test an arm and to set it.
Arm& ArmOf(Arms& arms, Heading heading) {
  switch (heading) {
    case Heading::up: return arms.up;
    case Heading::down: return arms.down;
    case Heading::left: return arms.left;
    case Heading::right: break;
  }
  return arms.right;
}

Heading Opposite(Heading heading) {
  switch (heading) {
    case Heading::up: return Heading::down;
    case Heading::down: return Heading::up;
    case Heading::left: return Heading::right;
    case Heading::right: break;
  }
  return Heading::left;
}

}  // namespace

std::uint8_t Join(Arms own, Arms added, Arm weight) {
  Arms arms = own;
  for (Heading h : {Heading::up, Heading::down, Heading::left, Heading::right})
    if (ArmOf(added, h) != Arm::none) ArmOf(arms, h) = ArmOf(added, h);
  if (added.up != Arm::none || added.down != Arm::none)
    Settle(&arms.up, &arms.down, WeightOf(added.up, added.down, weight));
  if (added.left != Arm::none || added.right != Arm::none)
    Settle(&arms.left, &arms.right, WeightOf(added.left, added.right, weight));
  return GlyphOf(arms, weight);
}

Arms Connected(Arms arms, const Canvas& canvas, int row, int column) {
  auto meets = [&](int r, int c, Heading back) {
    // Beyond the canvas there is nothing to meet, so an arm pointing off the edge is dropped.
    if (r < 0 || r >= canvas.rows || c < 0 || c >= kColumns) return false;
    Arms beside = ArmsOf(CharacterOf(canvas.at(r, c)));
    return ArmOf(beside, back) != Arm::none;
  };
  // Any weight facing back will do. At the open right end of a horizontal line only the left arm
  // stays, so a line going down from there makes a corner and not a tee.
  if (!meets(row - 1, column, Heading::down)) arms.up = Arm::none;
  if (!meets(row + 1, column, Heading::up)) arms.down = Arm::none;
  if (!meets(row, column - 1, Heading::right)) arms.left = Arm::none;
  if (!meets(row, column + 1, Heading::left)) arms.right = Arm::none;
  return arms;
}

std::uint8_t Joined(const Canvas& canvas, int row, int column, std::uint8_t drawn) {
  const Arms arms = ArmsOf(drawn);
  if (arms.empty()) return drawn;
  return Join(Connected(ArmsOf(CharacterOf(canvas.at(row, column))), canvas, row, column), arms, Arm::single);
}

bool LinePen::Step(Document& document, Cursor* cursor, Heading heading, Arm weight, std::uint8_t attribute) {
  Cursor to = *cursor;
  switch (heading) {
    case Heading::up: --to.row; break;
    case Heading::down: ++to.row; break;
    case Heading::left: --to.column; break;
    case Heading::right: ++to.column; break;
  }
  // Checked before anything is touched, so a refused step leaves the records and the document
  // alone.
  if (to.row < 0 || to.row >= document.rows() || to.column < 0 || to.column >= kColumns) return false;
  // Another change since the last step: what came before it cannot be taken back.
  if (document.Changes() != changes_) steps_.clear();

  Taken taken{*cursor, false, {}};
  std::vector<PutCell> cells;
  for (const auto& [at, arm] : {std::pair{*cursor, heading}, std::pair{to, Opposite(heading)}}) {
    const std::size_t index = static_cast<std::size_t>(at.row) * kColumns + static_cast<std::size_t>(at.column);
    const Cell now = document.canvas().at(at.row, at.column);
    auto found = passed_.find(index);
    // The old record is copied before passed_[index] can insert a new one. A map's insertion
    // leaves found valid, so it still tells a new cell from a known one below.
    taken.was.push_back({index, found == passed_.end() ? std::nullopt : std::optional<Passed>(found->second)});
    Passed& p = passed_[index];
    if (found == passed_.end() || p.drawn != now) p = {now, {}, now};
    ArmOf(p.given, arm) = weight;
    // The canvas is not written until Put, so both cells are worked out from the same state.
    const Arms own = Connected(ArmsOf(CharacterOf(p.before)), document.canvas(), at.row, at.column);
    p.drawn = MakeCell(Join(own, p.given, weight), attribute);
    cells.push_back({at.row, at.column, p.drawn});
  }
  // A step that changed nothing is still recorded, so that Back returns the cursor, but without an
  // Undo that would take back something else.
  taken.changed = document.Put(cells);
  steps_.push_back(std::move(taken));
  // Read after Put, or the pen's own change would look like another's at the next step.
  changes_ = document.Changes();
  *cursor = to;
  return true;
}

bool LinePen::Back(Document& document, Cursor* cursor) {
  if (steps_.empty() || document.Changes() != changes_) {
    steps_.clear();
    return false;
  }
  const Taken& last = steps_.back();
  if (last.changed) document.Undo();
  // Backwards, so that a cell recorded twice gets its first record.
  for (auto it = last.was.rbegin(); it != last.was.rend(); ++it) {
    // No earlier record means this step was the first to pass the cell, so its record goes
    // altogether.
    if (it->second)
      passed_[it->first] = *it->second;
    else
      passed_.erase(it->first);
  }
  *cursor = last.from;
  // last refers into steps_, so it is dropped only after its final use.
  steps_.pop_back();
  changes_ = document.Changes();
  return true;
}

}  // namespace mox
