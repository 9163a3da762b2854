// The editor: a design, where typing goes, the mode the keys are in and
// what is shown. Its commands are what the table of bindings (bindings.h)
// runs; each file of app/ holds one part of it:
//   app.cpp       the run loop, drawing and the events
//   editing.cpp   the editing mode's commands and the mouse
//   blocks.cpp    marking, the block menu and its commands, placing a move
//                 or a copy, menus and forms made of blocks, trying them out
//   saving.cpp    the design's files: opened, saved, kept aside, its code
//   art.cpp       lines that join, half blocks, big letters in TheDraw fonts
//   bindings.cpp  the table itself, which drives the keys and the menus
//   page.cpp      in a page, what the page hands MOX and asks of it
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "bindings.h"
#include "mox/editor/cursor.h"
#include "mox/editor/document.h"
#include "mox/editor/lines.h"
#include "mox/editor/sidefile.h"
#include "mox/editor/status_box.h"
#include "mox/editor/symbols.h"
#include "mox/formats/files.h"
#include "mox/formats/tdf.h"
#include "screen.h"

namespace mox::app {

class Editor {
 public:
  int Run(int argc, char** argv);

  // ---- commands: what the bindings run (bindings.cpp) ----

  // Writing (editing.cpp).
  void TypeKey(unsigned key);     // the character, in symbol mode the symbol under the letter
  void MoveCursor(unsigned key);  // an arrow, Home, End, PgUp, PgDn or Enter
  void NextTabStop();
  void Delete();
  void DeleteBefore();
  void InsertOrOverwrite();
  void NextSymbolGroup();
  void CharacterTable();
  void Undo();
  void Redo();
  // Colours.
  void ColourChart();
  void PickUpColour();
  void NextForeground();
  void NextBackground();
  void BrightOnOff();
  void BlinkOnOff();
  void BlinkOrBright();
  void BackgroundColour();
  // The status box, the canvas, help.
  void StatusBoxOnOff();
  void MoveStatusBox();
  void NudgeStatusBox(unsigned key);  // an arrow, while the box is moved
  void SetRows();
  void ShowHelp();
  // Any mode back to editing: marking, placing or moving the box given up or done.
  void BackToEditing();

  // Blocks (blocks.cpp): marked from the cursor, then the block menu's
  // commands on the block marked.
  void Mark();
  void MoveCorner(unsigned key);  // Home, End, PgUp, PgDn, Tab, Shift-Tab or a Ctrl-arrow
  void EndMark();                 // then the block menu on the block marked
  void BoxBlock();
  void ColourBlock();
  void ShadowBlock();
  void MoveBlock();
  void CopyBlock();
  void FillBlock();
  void EraseBlock();
  void FlipBlockLeftRight();
  void FlipBlockUpDown();
  void WindowOfBlock();
  void MakeMenu();
  void MakeForm();
  void TryOutBlock();
  void TryOutAll();
  // Placing a move or a copy.
  void MoveDestination(unsigned key);  // an arrow
  void Place();

  // Art (art.cpp). Lines: single, then double, then off.
  void LineMode();
  void DrawLine(unsigned key);  // an arrow
  void LineStepBack();
  // Half blocks: the cursor on the upper or lower half of its cell.
  void HalfBlockMode();
  void MoveHalf(unsigned key);  // an arrow
  void PaintHalf();
  void ClearHalf();
  // Big letters: a font chosen, then the text typed where it goes.
  void BigLetters();
  void TypeBigLetter(unsigned key);
  void BigLetterBack();
  void PlaceBigLetters();

  // The menus (bindings.cpp) and the design's files (saving.cpp).
  void MainMenu();
  void Load();
  void SaveDesign();  // under its name, or Save as for a new design
  void SaveDesignAs();
  void New();
  void GenerateCode();
  void Exit();  // once what is unsaved is saved or given up

  // What the page asks as it goes away (page.cpp): whether the design has
  // changes not saved, and its unsaved work kept aside at once.
  bool Unsaved() const { return doc_.Modified(); }
  void KeepAside();

 private:
  // ---- drawing (app.cpp) ----
  void Draw();
  void Compose(Screen& s) const;
  void KeepInView();
  StatusView Status() const;
  int MessageRow() const;
  struct Corner {
    std::string text;  // empty: nothing to show
    int row = 0, column = 0;
  };
  Corner CornerTag() const;
  void Caption(const std::string& text);
  bool Idle();
  // Whether Idle has anything to watch for: a caption to take away, unsaved
  // work to put aside, in a page the files it hands over.
  bool Watching() const;
  void Redraw() { display_.Forget(); }

  // ---- input ----
  void OnEvent(const Event& e);
  void OnKey(unsigned key);  // bindings.cpp
  // A menu of the bindings of a menu mode, its top-left corner at (top,
  // left): the command chosen run, after the screen is drawn again.
  void RunMenu(Mode menu, const std::string& title, int top, int left);
  // The mouse (editing.cpp); `lower`, the lower half of the cell, where the
  // front end knows it.
  void OnPress(int row, int column, bool lower);
  void OnMove(int row, int column, bool lower);
  void OnRelease();
  bool InStatusBox(int row, int column) const;
  void OnStatusBoxClick(int row, int column);
  void TypeCharacter(std::uint8_t character);

  // ---- blocks (blocks.cpp) ----
  void BlockMenu();
  void StartPlacing(bool moves);
  // One of the twelve box types; with `join`, the option of joining the
  // lines the frame meets, which J turns on or off.
  bool AskBoxType(const std::string& title, int* type, bool* join = nullptr);
  void TryOut(const Rect* block);

  // ---- art (art.cpp) ----
  bool BrightBackgrounds() const { return doc_.design().info.ice; }
  void PaintAt(int row, int column, bool lower, std::uint8_t colour);
  bool ChooseFont();
  Lettering Lettered() const;

  // ---- files (saving.cpp) ----
  bool Save(const std::string& path);
  bool SaveAs();
  bool ExportTo(const std::string& path, Format format);
  bool SaveOrAsk();  // true when it is fine to drop the design
  // `from`, where the file is read, when it is not `path` itself.
  void Open(const std::string& path, bool told, const std::string& from = {});
  void OpenOffered();
  void OfferKept();
  // A failure is tried again a pause after `now`; unless `at_once`, an
  // autosave out of turn waits (AutosaveInTurn).
  void Autosave(unsigned now, bool at_once = false);
  bool AutosaveInTurn() const;
  void SayAutosaveFailure();
  bool Quit();
  std::string ShownName() const;
  // The state folder's mark that this editor has the design open, made
  // and taken away.
  void MarkOpen();
  void Leave();

  void Did(bool changed) {
    if (!changed) Beep();
  }
  unsigned Now() const;
  const Canvas& canvas() const { return doc_.canvas(); }

  Document doc_;
  std::string path_, autosave_;
  std::size_t autosaved_changes_ = 0;
  unsigned last_change_ = 0;
  bool autosave_due_ = false;
  // An autosave due sooner after the last one written than the host's clock
  // allows, left for the next turn; when the last was written.
  bool autosave_waits_ = false;
  std::chrono::steady_clock::time_point autosaved_at_{};
  // A failed autosave, said once (autosave_failure_ until it is said).
  bool autosave_failing_ = false;
  std::string autosave_failure_;
  // The design's files as this editor read or last wrote them; read-only
  // when another MOX had it open and the user chose to only read it; the
  // design marked open in the state folder.
  DesignVersion opened_;
  bool read_only_ = false;
  std::string marked_;

  Mode mode_ = Mode::edit;
  Cursor cursor_;
  int first_row_ = 0;
  bool insert_ = false, blink_ = true, monochrome_ = false;
  std::uint8_t colour_ = 0x07, character_ = 0xDB;
  SymbolGroup group_ = SymbolGroup::standard;

  bool status_shown_ = true;
  int status_top_ = kScreenRows - kStatusRows, status_left_ = 0;
  std::string caption_;
  unsigned caption_until_ = 0;

  // The block being marked (from anchor_ to the cursor); the block marked,
  // which the block menu's commands act on and a move or a copy places.
  Cursor anchor_;
  Rect block_;
  bool place_moves_ = false;
  Cursor destination_;

  // Whether Box joins the lines its frame meets (off: drawn over them).
  bool box_joins_ = false;
  // A line being drawn, in its weight; the half the cursor is on.
  LinePen pen_;
  Arm line_weight_ = Arm::single;
  bool lower_half_ = false;
  // Big letters: the font, its outline style, the text typed, and the
  // folder of fonts named last.
  TdfFont font_;
  int outline_style_ = 0;
  std::string lettering_;
  std::string fonts_folder_;

  // What the left button is dragging.
  enum class Drag { none, mark, box, paint } drag_ = Drag::none;
  Cursor pressed_at_;
  int grab_row_ = 0, grab_column_ = 0;

  Display display_;
  Input input_;
  bool done_ = false;
  std::string offered_;  // a file the page handed over, for the run loop to open
  int status_ = 0;       // what the run ends with
};

}  // namespace mox::app
