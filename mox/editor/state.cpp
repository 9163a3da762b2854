/*
 * Finds MOX's folder from the environment and keeps small marker files there that tell which
 * editors have a design open. StateName turns a design's path into a prefix, and an editor's
 * process name after it gives the entry's name. MarkDesignOpen and MarkDesignClosed build that
 * name the same way, and OthersWithDesignOpen reads the entries back through StateEntries. Nothing
 * is held in memory between calls: the folder, the names and the list are worked out anew from the
 * environment and the disk.
 */
#include "state.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "folder.h"
#include "mox/formats/files.h"

namespace mox {

namespace {

constexpr std::size_t kLongestOwnName = 64;

// Joins the path to the working folder without resolving links or "..". When getcwd fails, the
// path comes back as it was given.
std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char here[4096];
  if (getcwd(here, sizeof here) == nullptr) return path;
  return std::string(here) + "/" + path;
}

// Empty when the path can't be resolved, as for a file not yet written. realpath allocates the
// result here, so it is freed once copied.
std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string found = real;
  std::free(real);
  return found;
}

// The one path of a design however it was named (through links, "..",
// relative): the folder's real path when the file is not there yet.
std::string Canonical(const std::string& path) {
  std::string real = RealPath(path);
  if (!real.empty()) return real;
  const std::size_t slash = path.rfind('/');
  real = RealPath(FolderOf(path));
  if (real.empty()) return Absolute(path);
  // The root already ends in a slash; adding another would give a different string, and so a
  // different digest, for the same file.
  return real + (real == "/" ? "" : "/") + path.substr(slash == std::string::npos ? 0 : slash + 1);
}

// Stays empty without a state folder, so that callers can skip the work instead of using "/open".
std::string OpenFolder() {
  const std::string state = StateFolder();
  return state.empty() ? state : state + "/open";
}

}  // namespace

std::string StateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return std::string(state) + "/mox";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/state/mox";
  return {};
}

std::string StateName(const std::string& design_path) {
  if (design_path.empty()) return "untitled";
  const std::string path = Canonical(design_path);
  char digest[17];
  // Sixteen hex digits and the terminating zero fill the 17 bytes. Designs of the same name in
  // different folders are told apart by this part.
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Digest(path)));
  return CutName(path.substr(path.rfind('/') + 1), kLongestOwnName) + "-" + digest;
}

std::vector<StateEntry> StateEntries(const std::string& folder, const std::string& prefix,
                                     const std::string& ending) {
  std::vector<std::pair<long long, StateEntry>> found;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return {};
  const std::string start = prefix + ".";
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // The strict size test leaves at least one byte for the process and stops the prefix and the
    // ending from overlapping.
    if (name.size() <= start.size() + ending.size() || name.compare(0, start.size(), start) != 0 ||
        name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
      continue;
    const std::string process = name.substr(start.size(), name.size() - start.size() - ending.size());
    if (process.find('@') == std::string::npos) continue;
    StateEntry e{folder + "/" + name, process};
    struct stat info {};
    // An entry removed since readdir named it is passed over.
    if (lstat(e.path.c_str(), &info) != 0) continue;
    found.push_back({static_cast<long long>(info.st_mtime), std::move(e)});
  }
  closedir(dir);
  // Times are in whole seconds; entries of the same second stay in the order the folder gave them.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<StateEntry> entries;
  for (auto& f : found) entries.push_back(std::move(f.second));
  return entries;
}

bool MakeFolders(const std::string& folder, std::string* error) {
  // Starts at 1 so that the leading slash makes no empty part: "/a/b" tries "/a", then "/a/b".
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      *error = "cannot make '" + part + "': " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

std::vector<std::string> OthersWithDesignOpen(const std::string& design_path) {
  std::vector<std::string> others;
  const std::string folder = OpenFolder();
  if (folder.empty()) return others;
  const std::string own = ProcessName();
  for (const StateEntry& e : StateEntries(folder, StateName(design_path), "")) {
    if (e.process == own) continue;
    // Reading the list also cleans it: the entry of a process that is gone is removed here,
    // whichever editor left it.
    if (ProcessGone(e.process))
      unlink(e.path.c_str());
    else
      others.push_back(e.process);
  }
  return others;
}

bool MarkDesignOpen(const std::string& design_path, std::string* error) {
  const std::string folder = OpenFolder();
  if (folder.empty()) return true;  // nowhere to keep it, nothing to tell
  OthersWithDesignOpen(design_path);  // the stale entries go
  return MakeFolders(folder, error) &&
         WriteWholeFile(folder + "/" + StateName(design_path) + "." + ProcessName(), Canonical(design_path) + "\n",
                        error, 0600u);
}

// The entry's name is derived again, so the path must lead to the same design as when it was
// marked.
void MarkDesignClosed(const std::string& design_path) {
  const std::string folder = OpenFolder();
  if (!folder.empty()) unlink((folder + "/" + StateName(design_path) + "." + ProcessName()).c_str());
}

}  // namespace mox
