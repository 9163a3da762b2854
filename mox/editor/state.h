// MOX's state folder ($XDG_STATE_HOME/mox, else ~/.local/state/mox): what
// each editor keeps there of a design is named after the design and the
// editor's process, so that editors of one design never share a file and
// what an editor now gone left is known for its own.
//
//   autosave/NAME-DIGEST.PROCESS.bin (.mox)   an editor's unsaved work
//   open/NAME-DIGEST.PROCESS                  an editor has the design open
//
// NAME is the design's own name (at most 64 bytes), DIGEST one of its whole
// path, PROCESS the editor's (ProcessName): a name of bounded length for
// any path.
#pragma once

#include <string>
#include <vector>

namespace mox {

// "" when neither variable gives an absolute folder.
std::string StateFolder();

// A design's name there; "untitled" for a design not yet named.
std::string StateName(const std::string& design_path);

// The folder's entries PREFIX.PROCESS + ending, whatever process, oldest
// change first: {path, process}.
struct StateEntry {
  std::string path, process;
};
std::vector<StateEntry> StateEntries(const std::string& folder, const std::string& prefix,
                                     const std::string& ending);

// The folder and those on the way to it, made private when they are new.
bool MakeFolders(const std::string& folder, std::string* error);

// Which live MOX has a design open. The entries of editors now gone are
// stale: they are removed on the way, and this editor's takes their place.
// The other live editors with the design open, by process name:
std::vector<std::string> OthersWithDesignOpen(const std::string& design_path);
// This editor has the design open (an entry naming its process, holding
// the design's path). False with a one-line error.
bool MarkDesignOpen(const std::string& design_path, std::string* error);
void MarkDesignClosed(const std::string& design_path);

}  // namespace mox
