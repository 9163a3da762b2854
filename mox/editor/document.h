// A design being edited: its cells, what it keeps beside them (extras.h)
// and every change to them, undoable without a limit. The commands are
// document.cpp's, their steps undone and redone in undo.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "extras.h"
#include "mox/formats/canvas.h"

namespace mox {

// The current colour's parts. Colours 0-15; a background of 8-15 sets bit
// 7, which blinks unless blink is switched to bright backgrounds.
inline std::uint8_t WithForeground(std::uint8_t attribute, int colour) {
  return static_cast<std::uint8_t>((attribute & 0xF0) | (colour & 0x0F));
}
inline std::uint8_t WithBackground(std::uint8_t attribute, int colour) {
  return static_cast<std::uint8_t>((attribute & 0x0F) | (colour & 0x0F) << 4);
}
inline std::uint8_t ToggleBright(std::uint8_t attribute) { return attribute ^ 0x08; }
inline std::uint8_t ToggleBlink(std::uint8_t attribute) { return attribute ^ 0x80; }

// A cell to put where it says.
struct PutCell {
  int row = 0, column = 0;
  Cell cell = kBlank;
};

class Document {
 public:
  Document() = default;
  explicit Document(Design design, Extras extras = {});

  const Design& design() const { return design_; }
  const Canvas& canvas() const { return design_.canvas; }
  const Extras& extras() const { return extras_; }
  int rows() const { return design_.canvas.rows; }
  // The empty screen's cell: a blank in the background colour.
  Cell Empty() const { return MakeCell(0x20, extras_.background); }
  // The SAUCE record's texts; a change marks the design modified but is not
  // an edit to undo.
  void SetInfo(Info info);

  // Every command below is one step to undo. It returns false and changes
  // nothing when its cells or block are not on the canvas or it cannot be
  // done there; a command that changes nothing leaves no step.

  // A character at a cell. In insert mode the row's text moves right up to
  // the next frame character (FrameAt) or the row's end, taking the blank
  // before it; where that cell is no blank, or the cell itself is a frame's,
  // nothing is written and it returns false: nothing falls off the row.
  bool Write(int row, int column, std::uint8_t character, std::uint8_t attribute, bool insert);
  // The Del key: in insert mode the text up to the next frame character (or
  // the row's end) moves left and an empty cell is left before it; in
  // overwrite mode the cell is emptied.
  bool Delete(int row, int column, bool insert);
  // A frame's character: a box-drawing glyph, or a cell on the left or right
  // edge of a box or window drawn with a block command (of any box type).
  bool FrameAt(int row, int column) const;
  // The last column an insert or a Del at the cell moves text to or from:
  // the column before the next frame character after it, else the last.
  int StretchEnd(int row, int column) const;
  // The empty screen's background colour, 0-15: every cell whose background
  // is the old one's takes the new one, its character and foreground kept
  // (so a text typed on the empty screen stays on it), and so do the frames
  // recorded in that background.
  bool SetBackground(int colour);
  // Taller or shorter, 1 to 1,000 rows; new rows are empty, and frames,
  // menus and forms that no longer fit are dropped.
  bool Resize(int rows);

  // Cells put where they say, those off the canvas left out: a line
  // drawn, a half painted, big letters placed.
  bool Put(const std::vector<PutCell>& cells);

  // The frame of a box type 0-11, as Box stores it: the block needs two
  // columns at least. The inside keeps what it holds. Joined, its lines
  // join the lines they meet, as a line drawn there would (lines.h).
  bool DrawBox(const Rect& block, int type, std::uint8_t attribute, bool join = false);
  // Every cell of the block in one attribute; frames, menus and forms
  // wholly inside take it (a menu's bar and key letters, a form's fields
  // keeping their contrast with it: Following).
  bool Recolour(const Rect& block, std::uint8_t attribute);
  // The block's shadow as Shadow draws it: column right + 1 from row top + 1
  // to bottom + 1, then row bottom + 1 from column left + 2 to right;
  // attribute 0 recolours each cell a to (a AND 77h) XOR 77h, any other
  // blanks the cells in it. A shadow that would leave the canvas is not
  // drawn at all.
  bool DrawShadow(const Rect& block, std::uint8_t attribute);
  // The block moved or copied with its top-left corner to (row, column),
  // overlapping or not; what falls off the canvas is lost. A move empties
  // the cells it leaves. Frames, menus and forms wholly inside go with it.
  bool Move(const Rect& block, int row, int column);
  bool Copy(const Rect& block, int row, int column);
  // Every cell of the block one character in one attribute; Erase empties
  // them. Frames, menus and forms wholly inside are dropped.
  bool Fill(const Rect& block, std::uint8_t character, std::uint8_t attribute);
  bool Erase(const Rect& block);
  // The block mirrored, and each glyph with it (┌ becomes ┐, ▀ becomes ▄).
  // Frames wholly inside are mirrored with it; menus and forms dropped.
  bool FlipLeftRight(const Rect& block);
  bool FlipUpDown(const Rect& block);
  // The block made a window as DrawWindow draws it: the frame of the box
  // type, the shadow when asked and when it stays on the canvas, and inside
  // what the block held laid on the window's panel (what lay on its
  // commonest background now on the attribute's). Needs two rows and two
  // columns at least.
  bool MakeWindow(const Rect& block, int type, std::uint8_t attribute, bool explode, bool sound, bool shadow);

  // Menus and forms, each change one step; false when Problem finds one.
  bool AddMenu(Menu menu);
  bool ReplaceMenu(std::size_t index, Menu menu);
  bool RemoveMenu(std::size_t index);
  bool AddForm(Form form);
  bool ReplaceForm(std::size_t index, Form form);
  bool RemoveForm(std::size_t index);

  bool Undo();
  bool Redo();
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // What the history holds, in bytes.
  std::size_t HistoryBytes() const;

  // Changed since the last MarkSaved (or since it was opened); undoing back
  // to the saved state makes it unmodified again.
  bool Modified() const { return done_ != saved_ || info_changed_; }
  void MarkSaved();
  // Counts every change, undo and redo included: what an autosave compares.
  std::size_t Changes() const { return changes_; }

 private:
  // The cells a step changed, as runs of cells one after another; each
  // cell's value on the other side of the step is kept in cells_, swapped
  // with the canvas's on each undo and redo.
  struct Run {
    std::uint32_t index, count;
  };
  // A list's change: what lay between the part both sides share at its
  // start and at its end.
  template <typename T>
  struct ListChange {
    std::uint32_t prefix = 0, suffix = 0;
    std::vector<T> before, after;
  };
  struct ExtrasChange {
    std::uint8_t background_before = 0, background_after = 0;
    ListChange<Frame> frames;
    ListChange<Menu> menus;
    ListChange<Form> forms;
  };
  struct Step {
    std::uint32_t runs_end, cells_end;  // they begin where the step before ends
    std::uint16_t rows_before, rows_after;
    std::int32_t extras;  // its change in extras_changes_, or -1
  };

  void Begin();
  bool Commit();
  void Set(int row, int column, Cell cell);
  Extras& ChangeExtras();
  bool OnCanvas(const Rect& block) const;
  bool Duplicate(const Rect& block, int row, int column, bool move);
  bool Flip(const Rect& block, bool left_right);
  std::vector<bool> FramesBehind(const Rect& block) const;
  template <typename T>
  bool Replace(std::vector<T> Extras::*list, std::size_t index, T item);
  template <typename T>
  bool Remove(std::vector<T> Extras::*list, std::size_t index);
  void DropWhere(const std::function<bool(const Rect&)>& gone, bool frames_too);
  void Apply(std::size_t step, bool forward);

  Design design_;
  Extras extras_;

  std::vector<Run> runs_;
  std::vector<Cell> cells_;
  std::vector<Step> steps_;
  std::vector<ExtrasChange> extras_changes_;
  std::size_t done_ = 0;  // the steps applied; those after it can be redone
  std::size_t saved_ = 0;
  bool info_changed_ = false;
  std::size_t changes_ = 0;

  // The step being made.
  std::size_t step_runs_ = 0;
  int step_rows_ = 0;
  bool extras_touched_ = false;
  Extras extras_before_;
};

}  // namespace mox
