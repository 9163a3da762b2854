/*
 * Scans folders for designs, completes a typed path and deletes a design, straight on the file
 * system with nothing kept between calls. Names does the one directory scan; DesignsIn keeps only
 * its files, while Completed takes files and folders alike. Both share its sorted order and its
 * silence: a folder that cannot be opened looks like an empty one.
 */
#include "folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "mox/formats/files.h"
#include "sidefile.h"

namespace mox {

namespace {

// The names in a folder that begin with `prefix` (none beginning with a dot
// unless the prefix does), each with whether it is a folder.
std::vector<std::pair<std::string, bool>> Names(const std::string& folder, const std::string& prefix) {
  std::vector<std::pair<std::string, bool>> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name[0] == '.' && (prefix.empty() || prefix[0] != '.')) continue;
    struct stat info {};
    // stat follows links, so a link to a folder counts as a folder, and a link that leads nowhere
    // is passed over.
    if (stat((folder + "/" + name).c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode))
      names.emplace_back(name, true);
    else if (S_ISREG(info.st_mode) && IsDesignName(name))
      names.emplace_back(name, false);
  }
  closedir(dir);
  // readdir promises no order; sorting here decides which designs DesignsIn keeps when there are
  // more than its limit.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Within(const std::string& folder, const std::string& name) {
  // The plain join would turn "." into "./menu.bin" and "/" into "//menu.bin".
  return folder == "." ? name : folder == "/" ? "/" + name : folder + "/" + name;
}

}  // namespace

bool IsDesignName(const std::string& path) {
  Format format;
  return FormatOfName(path, &format) && IsReadFormat(format);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::vector<std::string> DesignsIn(const std::string& folder, std::size_t most) {
  std::vector<std::string> designs;
  for (const auto& [name, is_folder] : Names(folder, ""))
    if (!is_folder && designs.size() < most) designs.push_back(Within(folder, name));
  return designs;
}

std::string Completed(const std::string& typed) {
  const std::size_t slash = typed.rfind('/');
  // The slash stays with the head, so that head and common together give the path again: "art/me"
  // splits into "art/" and "me".
  const std::string head = slash == std::string::npos ? "" : typed.substr(0, slash + 1);
  const std::string prefix = typed.substr(head.size());
  const auto names = Names(head.empty() ? "." : head, prefix);
  if (names.empty()) return typed;
  std::string common = names[0].first;
  for (const auto& [name, is_folder] : names) {
    std::size_t n = 0;
    while (n < common.size() && n < name.size() && common[n] == name[n]) ++n;
    // It only shrinks, and never below the prefix, which every name begins with: "menu.bin" and
    // "menu2.bin" leave "menu".
    common.resize(n);
  }
  if (names.size() == 1 && names[0].second) common += "/";
  return head + common;
}

bool RemoveDesign(const std::string& path, std::string* error) {
  if (std::remove(path.c_str()) != 0) {
    *error = "cannot delete '" + path + "': " + std::strerror(errno);
    return false;
  }
  // What the design kept beside it goes with it; there may be none.
  std::remove(SideFilePath(path).c_str());
  return true;
}

}  // namespace mox
