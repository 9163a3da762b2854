#include "autosave.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mox/formats/bin.h"
#include "mox/formats/files.h"
#include "sidefile.h"

namespace mox {

namespace {

std::string Folder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return std::string(state) + "/mox/autosave";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/state/mox/autosave";
  return {};
}

// Every folder on the way, as mkdir -p makes them.
bool MakeFolders(const std::string& folder, std::string* error) {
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

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char here[4096];
  if (getcwd(here, sizeof here) == nullptr) return path;
  return std::string(here) + "/" + path;
}

}  // namespace

std::string AutosavePath(const std::string& design_path) {
  const std::string folder = Folder();
  if (folder.empty()) return {};
  if (design_path.empty()) return folder + "/untitled.bin";
  // The path in one name: '%' and '/' written as %25 and %2F.
  std::string name;
  for (char c : Absolute(design_path)) name += c == '%' ? "%25" : c == '/' ? "%2F" : std::string(1, c);
  return folder + "/" + name + ".bin";
}

bool WriteAutosave(const std::string& autosave, const Document& document, std::string* error) {
  std::size_t slash = autosave.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(autosave.substr(0, slash), error)) return false;
  return WriteWholeFile(autosave, WriteBin(document.design()), error) &&
         SaveSideFile(SideFilePath(autosave), document.extras(), error);
}

bool AutosaveExists(const std::string& autosave) {
  struct stat info {};
  return !autosave.empty() && stat(autosave.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadAutosave(const std::string& autosave, Document* document, std::string* error) {
  Design design;
  Extras extras;
  if (!ReadDesign(autosave, {}, &design, error) ||
      !LoadSideFile(SideFilePath(autosave), design.canvas, &extras, error))
    return false;
  *document = Document(std::move(design), std::move(extras));
  return true;
}

void RemoveAutosave(const std::string& autosave) {
  if (autosave.empty()) return;
  std::remove(autosave.c_str());
  std::remove(SideFilePath(autosave).c_str());
}

}  // namespace mox
