/*
 * Keeps a design's unsaved work as a pair of files, a .bin and a side file whose path is worked
 * out from it. A pair's name holds the design and the process that wrote it, so KeptAutosaves can
 * pick out those whose process has gone, and TakeOverAutosave renames such a pair to this
 * process's own path. An empty path from AutosavePath means there is no state folder.
 */
#include "autosave.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "mox/formats/bin.h"
#include "mox/formats/files.h"
#include "sidefile.h"
#include "state.h"

namespace mox {

namespace {

constexpr unsigned kPrivate = 0600;

std::string Folder() {
  const std::string state = StateFolder();
  return state.empty() ? state : state + "/autosave";
}

}  // namespace

std::string AutosavePath(const std::string& design_path) {
  const std::string folder = Folder();
  if (folder.empty()) return {};
  return folder + "/" + StateName(design_path) + "." + ProcessName() + ".bin";
}

std::vector<std::string> KeptAutosaves(const std::string& design_path) {
  std::vector<std::string> kept;
  const std::string folder = Folder();
  if (folder.empty()) return kept;
  for (const StateEntry& e : StateEntries(folder, StateName(design_path), ".bin"))
    if (ProcessGone(e.process)) kept.push_back(e.path);
  std::reverse(kept.begin(), kept.end());
  return kept;
}

bool TakeOverAutosave(const std::string& kept, const std::string& own) {
  if (kept == own) return true;
  if (rename(kept.c_str(), own.c_str()) != 0) return false;
  // When the kept work has no side file to move, one already beside own would be paired with the
  // wrong design, so it is deleted.
  if (rename(SideFilePath(kept).c_str(), SideFilePath(own).c_str()) != 0) std::remove(SideFilePath(own).c_str());
  return true;
}

bool WriteAutosave(const std::string& autosave, const Document& document, std::string* error) {
  std::size_t slash = autosave.rfind('/');
  // Neither "x.bin" nor "/x.bin" has a folder to make.
  if (slash != std::string::npos && slash > 0 && !MakeFolders(autosave.substr(0, slash), error)) return false;
  return WriteWholeFile(autosave, WriteBin(document.design()), error, kPrivate) &&
         SaveSideFile(SideFilePath(autosave), document.extras(), error, kPrivate);
}

bool ReadAutosave(const std::string& autosave, Document* document, std::string* error) {
  Design design;
  Extras extras;
  // Reads into locals, so a failed read leaves *document as it was.
  if (!ReadDesignAndSide(autosave, &design, &extras, error)) return false;
  *document = Document(std::move(design), std::move(extras));
  return true;
}

void RemoveAutosave(const std::string& autosave) {
  if (autosave.empty()) return;
  std::remove(autosave.c_str());
  std::remove(SideFilePath(autosave).c_str());
}

}  // namespace mox
