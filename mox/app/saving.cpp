// The design's files: opened, saved under its name or another, a new
// design, its code generated, unsaved work kept aside and offered back;
// other editors of the same design told of, and their saves not lost.
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "dialogs.h"
#include "editor.h"
#include "mox/editor/autosave.h"
#include "mox/editor/codegen.h"
#include "mox/editor/export.h"
#include "mox/editor/folder.h"
#include "mox/editor/sidefile.h"
#include "mox/editor/state.h"
#include "mox/formats/files.h"
#include "mox/formats/sauce.h"
#include "page.h"
#include "tazu.h"

namespace mox::app {

namespace {

#ifdef __EMSCRIPTEN__
// A page cannot start a process: there the drawing on the library's model
// that Generate makes is the check of the code.
constexpr bool kChecksCode = false;
#else
constexpr bool kChecksCode = true;
#endif

std::string BaseName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with its ending replaced, as the side file's and the header's
// are: "art/menu.bin" and ".c" give "art/menu.c", "v1.2.bin" "v1.2.c".
std::string WithEnding(const std::string& path, const std::string& ending) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  return (dot == std::string::npos || dot < start ? path : path.substr(0, dot)) + ending;
}

// A file's mode, which a new side file beside it takes.
std::optional<unsigned> ModeOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<unsigned>(info.st_mode & 07777);
}

}  // namespace

std::string Editor::ShownName() const { return path_.empty() ? "untitled" : BaseName(path_); }

void Editor::SaveDesign() { path_.empty() ? SaveAs() : Save(path_); }

void Editor::SaveDesignAs() { SaveAs(); }

void Editor::Exit() { done_ = Quit(); }

bool Editor::Save(const std::string& path) {
  Format format;
  std::string error;
  if (!FormatOfName(path, &format) || !IsReadFormat(format)) {
    Message(
        input_,
        "cannot write '" + path + "': MOX saves .bin, .ans, .xb and .txt, and exports .utf8.ans, .png and .c",
        true);
    return false;
  }
  if (path == path_ && read_only_) {
    Message(
        input_,
        ShownName() + " is open read-only, as another MOX has it open: Save as keeps it under another name",
        true);
    return false;
  }
  // Another editor's save since this one read the file is not lost unasked.
  if (path == path_ && VersionOfDesign(path) != opened_) {
    Redraw();
    Draw();
    if (Ask(input_, ShownName() + " changed since it was opened: overwrite? (Y/N)", false) != 'y')
      return false;
  }
  std::string bytes;
  int replaced = 0;
  EncodeDesign(doc_.design(), format, AnsProfile::safe, &bytes, &replaced);
  const std::string side = SideFilePath(path);
  // What was written is what another editor's save would be told from.
  DesignVersion written{VersionOfBytes(bytes), {}};
  if (!WriteWholeFile(path, bytes, &error) ||
      !SaveSideFile(side, doc_.extras(), &error, ModeOf(path), &written.side)) {
    Message(input_, error, true);
    return false;
  }
  doc_.MarkSaved();
  if (path != path_) {
    RemoveAutosave(autosave_);
    Leave();
    path_ = path;
    read_only_ = false;
    MarkOpen();
  }
  autosave_ = AutosavePath(path_);
  RemoveAutosave(autosave_);
  autosaved_changes_ = doc_.Changes();
  opened_ = written;
  OfferDownload(path);
  if (!KeepsNothing(doc_.extras())) OfferDownload(side);
  if (replaced > 0)
    Message(input_,
            std::to_string(replaced) + " cells held characters no .ans carries: written as look-alikes");
  else
    Caption("Saved " + BaseName(path));
  return true;
}

// Save as: the file's name and SAUCE's fields, its comments a line a field.
// A name of a format MOX does not keep designs in is an export.
bool Editor::SaveAs() {
  const Info& info = doc_.design().info;
  std::vector<Entry> entries = {{"File", path_.empty() ? "untitled.bin" : path_, 60, tazu::FieldAny,
                                 ".bin (with FILE.mox), .ans or .xb; .txt .utf8.ans .png .c export"},
                                {"Title", info.title, 35, tazu::FieldAny, "SAUCE's title"},
                                {"Author", info.author, 20, tazu::FieldAny, "SAUCE's author"},
                                {"Group", info.group, 20, tazu::FieldAny, "SAUCE's group"}};
  constexpr std::size_t kFirstComment = 4, kMostComments = 255;
  const std::size_t lines = std::min(std::max<std::size_t>(info.comments.size() + 1, 3), kMostComments);
  for (std::size_t i = 0; i < lines; ++i)
    entries.push_back({"Comment " + std::to_string(i + 1), i < info.comments.size() ? info.comments[i] : "",
                       static_cast<int>(kCommentBytes), tazu::FieldAny, "SAUCE's comments, a line each"});
  Redraw();
  Draw();
  if (!Dialog(input_, "Save as", entries) || entries[0].value.empty()) return false;
  Info changed = info;
  changed.title = entries[1].value, changed.author = entries[2].value, changed.group = entries[3].value;
  changed.comments.clear();
  for (std::size_t i = kFirstComment; i < entries.size(); ++i) changed.comments.push_back(entries[i].value);
  while (!changed.comments.empty() && changed.comments.back().empty()) changed.comments.pop_back();
  if (changed.title != info.title || changed.author != info.author || changed.group != info.group ||
      changed.comments != info.comments)
    doc_.SetInfo(changed);
  Redraw();
  Draw();
  Format format;
  if (FormatOfName(entries[0].value, &format) && IsExport(format)) return ExportTo(entries[0].value, format);
  return Save(entries[0].value);
}

// The design written to a file it is not kept in: said what that leaves
// out; the design's own file, and what is unsaved, as they were.
bool Editor::ExportTo(const std::string& path, Format format) {
  std::string error;
  if (!Export(doc_.design(), doc_.extras(), path, first_row_, kChecksCode, &error)) {
    Message(input_, error, true);
    return false;
  }
  OfferDownload(path);
  if (format == Format::c) OfferDownload(HeaderPath(path));
  Message(input_, "Exported " + BaseName(path) + (format == Format::c ? " and " + BaseName(HeaderPath(path)) : "") + ": " +
                      ExportLoss(format, doc_.design(), doc_.extras(), first_row_) + ". The design stays " +
                      ShownName() + (doc_.Modified() ? ", unsaved." : "."));
  return true;
}

bool Editor::SaveOrAsk() {
  if (!doc_.Modified()) return true;
  Redraw();
  Draw();
  const char answer = Ask(input_, "Save " + ShownName() + "? (Y/N/Esc)", true);
  if (answer == 0) {
    Redraw();  // the question goes, and the design shows whole again
    return false;
  }
  if (answer == 'n') return true;
  return path_.empty() || read_only_ ? SaveAs() : Save(path_);
}

// Load: a name typed (Tab completes it) or picked from the folder's
// designs, where Del deletes one.
void Editor::Load() {
  if (!SaveOrAsk()) return;
  std::vector<Entry> entries = {{"File", path_, 60, tazu::FieldAny, ".bin, .ans, .xb or .txt; Tab completes",
                                 [](const std::string& typed) { return Completed(typed); }}};
  Picks designs{DesignsIn(FolderOf(path_)), "Enter opens it, Del deletes it",
                [this](const std::string& design, std::string* error) {
                  if (design == path_) return (*error = design + " is the design being edited", false);
                  return RemoveDesign(design, error);
                }};
  Redraw();
  Draw();
  if (!Dialog(input_, "Load", entries, &designs) || entries[0].value.empty()) return;
  Open(entries[0].value, true);
}

// A file the page was handed, opened as Load opens one: asked first, a
// design named as the file is, in the folder.
void Editor::OpenOffered() {
  const std::string from = std::move(offered_);
  offered_.clear();
  if (SaveOrAsk()) Open(BaseName(from), true, from);
}

// A design from its file. A name of none is a new design if the user says
// so (at start-up, no is the end, status 1); a file that cannot be read is
// said, and what was being edited stays.
void Editor::Open(const std::string& path, bool told, const std::string& from_given) {
  const std::string& from = from_given.empty() ? path : from_given;
  Design design;
  Extras extras;
  std::string error;
  DesignVersion read;
  struct stat info {};
  const bool there = stat(from.c_str(), &info) == 0 || errno != ENOENT;
  if (there) {
    if (!ReadDesignAndSide(from, &design, &extras, &error, &read)) {
      // Said of the file as the user named it.
      const std::size_t named = error.find("'" + from + "'");
      if (named != std::string::npos) error.replace(named + 1, from.size(), path);
      Redraw();
      Draw();
      Message(input_, error, true);
      return;
    }
  } else {
    Redraw();
    Draw();
    if (!IsDesignName(path)) {
      Message(input_, "cannot read '" + path + "': not a name MOX knows (.bin, .ans, .xb, .txt)", true);
      return;
    }
    if (Ask(input_, BaseName(path) + " does not exist: a new design (Y/N)?", false) != 'y') {
      if (!told) done_ = true, status_ = 1;
      return;
    }
  }
  // Another live MOX is editing it: this one may only read it, or edit it
  // all the same, each keeping its own unsaved work.
  bool read_only = false;
  if (there && !OthersWithDesignOpen(path).empty()) {
    Redraw();
    Draw();
    read_only =
        Ask(input_, BaseName(path) + " is open in another MOX: open it read-only? (Y/N)", false) == 'y';
  }
  RemoveAutosave(autosave_);
  Leave();
  doc_ = Document(std::move(design), std::move(extras));
  path_ = path;
  read_only_ = read_only;
  // What was read, not the files again: another editor's save in between
  // would be taken for this one's.
  opened_ = there && from == path ? read : VersionOfDesign(path_);
  MarkOpen();
  autosave_ = AutosavePath(path_);
  autosaved_changes_ = doc_.Changes();
  cursor_ = {};
  first_row_ = 0;
  mode_ = Mode::edit;
  blink_ = !doc_.design().info.ice;
  tazu::SetBlink(blink_);
  OfferKept();
  if (!there) Caption("A new design");
  Redraw();
}

// Unsaved work on the design kept aside by a run that did not end as it
// should, newest first: taken back, it is a change to what was saved, and
// this editor's own autosave; refused, it goes. A live editor's is its own.
void Editor::OfferKept() {
  for (const std::string& kept : KeptAutosaves(path_)) {
    Redraw();
    Draw();
    const char answer =
        Ask(input_, "Unsaved work on " + ShownName() + " was kept: take it back? (Y/N)", false);
    if (answer == 'n') {
      RemoveAutosave(kept);
      continue;
    }
    Document back;
    std::string error;
    if (!ReadAutosave(kept, &back, &error)) {
      Message(input_, error, true);
      continue;
    }
    TakeOverAutosave(kept, autosave_);
    doc_ = std::move(back);
    doc_.SetInfo(doc_.design().info);
    blink_ = !doc_.design().info.ice;
    tazu::SetBlink(blink_);
    break;
  }
  Redraw();
}

void Editor::MarkOpen() {
  std::string error;
  // Where the state folder cannot hold the mark, nobody is told: the
  // autosave, failing too, says so.
  if (!path_.empty() && !read_only_ && MarkDesignOpen(path_, &error)) marked_ = path_;
}

void Editor::Leave() {
  if (!marked_.empty()) MarkDesignClosed(marked_);
  marked_.clear();
}

void Editor::New() {
  if (!SaveOrAsk()) return;
  RemoveAutosave(autosave_);
  Leave();
  doc_ = Document();
  path_.clear();
  read_only_ = false;
  opened_ = {};
  autosave_ = AutosavePath(path_);
  autosaved_changes_ = doc_.Changes();
  cursor_ = {};
  first_row_ = 0;
  blink_ = true;
  tazu::SetBlink(1);
}

// FILE.c and FILE.h beside the design, written only once the calls have
// drawn exactly the design on the library, in a headless run of their own.
void Editor::GenerateCode() {
  const std::string out = WithEnding(path_.empty() ? "untitled.bin" : path_, ".c");
  const std::string header = HeaderPath(out);
  std::string error;
  if (!Export(doc_.design(), doc_.extras(), out, first_row_, kChecksCode, &error))
    return Message(input_, error, true);
  OfferDownload(out);
  OfferDownload(header);
  const std::string name = NameFromPath(out);
  std::string said = "Wrote " + out + " and " + BaseName(header) + ": Draw" + name + "()" +
                     (doc_.extras().menus.empty() && doc_.extras().forms.empty() ? "" : " and Run" + name + "()");
  if (doc_.rows() > kScreenRows)
    said += ", rows " + std::to_string(first_row_) + "-" +
            std::to_string(std::min(first_row_ + kScreenRows, doc_.rows()) - 1) + " of " +
            std::to_string(doc_.rows());
  Message(input_, said);
}

bool Editor::Quit() {
  if (!SaveOrAsk()) return false;
  RemoveAutosave(autosave_);
  autosave_due_ = autosave_waits_ = false;  // the work given up or saved
  Leave();
  return true;
}

// The page asks while the program waits inside a call of the library: no
// clock is read, and what cannot be written is tried again at the next pause.
void Editor::KeepAside() {
  if (autosave_due_ || autosave_waits_) Autosave(last_change_, true);
}

// In real time a second's pause parts two autosaves. Where a script's
// pauses pass in no time (the headless machine's), the work is written at
// most twice a second of the host's clock: the autosave due meanwhile waits
// for the next turn of the run loop, or the run's end.
bool Editor::AutosaveInTurn() const {
  constexpr auto kSpacing = std::chrono::milliseconds(500);
  return std::chrono::steady_clock::now() - autosaved_at_ >= kSpacing;
}

void Editor::Autosave(unsigned now, bool at_once) {
  autosave_due_ = autosave_waits_ = false;
  autosaved_changes_ = doc_.Changes();
  if (autosave_.empty()) return;
  if (!doc_.Modified()) {
    RemoveAutosave(autosave_);
    return;
  }
  if (!at_once && !AutosaveInTurn()) {
    autosave_waits_ = true;
    return;
  }
  autosaved_at_ = std::chrono::steady_clock::now();
  std::string error;
  // A failure is not the user's to answer: the next pause tries again. It
  // is said once, until an autosave is kept again.
  const bool kept = WriteAutosave(autosave_, doc_, &error);
  if (!kept) {
    autosave_due_ = true, last_change_ = now;
    if (!autosave_failing_) autosave_failure_ = error;
  }
  autosave_failing_ = !kept;
}

void Editor::SayAutosaveFailure() {
  Redraw();
  Draw();
  Message(input_, "Unsaved work on " + ShownName() + " cannot be kept aside: " + autosave_failure_, true);
  autosave_failure_.clear();
  Redraw();
}

}  // namespace mox::app
