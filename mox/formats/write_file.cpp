// The one writer of MOX's files, whose temporary files say what and whose
// they are, and the versions that tell whether a file was written since.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>

#include "files.h"

namespace mox {

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

bool Fail(std::string* error, const std::string& text) {
  *error = text;
  return false;
}

// ".tmp-" and mkostemp's six characters end every temporary's name.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryEnd = kTemporaryMark.size() + 6;
constexpr std::size_t kLongestName = 255;

#ifndef __EMSCRIPTEN__
std::string HostName() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return "localhost";
  // Only what reads the same in any file name.
  std::string name;
  for (const char* p = host; *p != '\0' && name.size() < 64; ++p) {
    const char c = *p;
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    name += plain ? c : '_';
  }
  return name;
}
#endif

// The file a path leads to through its symbolic links: one that is not
// there yet is the file to make. Only a link of this user's (or root's) is
// followed, as the kernel has it in shared folders: another user's link
// could lead anywhere this user may write.
bool FollowLinks(std::string path, std::string* target, std::string* why) {
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 && errno != ENOENT) return Fail(why, std::strerror(errno));
    if (!S_ISLNK(info.st_mode)) {
      *target = path;
      return true;
    }
    if (info.st_uid != geteuid() && info.st_uid != 0)
      return Fail(why, "it leads through a symbolic link of another user's");
    char link[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), link, sizeof link);
    if (n <= 0 || static_cast<std::size_t>(n) == sizeof link)
      return Fail(why, std::strerror(n < 0 ? errno : ENAMETOOLONG));
    std::string to(link, static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (to[0] != '/' && slash != std::string::npos) to = path.substr(0, slash + 1) + to;
    path = std::move(to);
  }
  return Fail(why, std::strerror(ELOOP));
}

// The temporaries of processes now gone beside the same file: a write cut
// short by SIGKILL or a crash. A live process's are its own to finish.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() <= prefix.size() + kTemporaryEnd || name.compare(0, prefix.size(), prefix) != 0 ||
        name.substr(name.size() - kTemporaryEnd, kTemporaryMark.size()) != kTemporaryMark)
      continue;
    if (ProcessGone(name.substr(prefix.size(), name.size() - kTemporaryEnd - prefix.size())))
      stale.emplace_back(name);
  }
  closedir(dir);
  for (const std::string& name : stale) unlink((folder + name).c_str());
}

// The temporary being written, for the handlers of the signals that would
// otherwise end the process with it left behind.
char g_temporary[PATH_MAX];
volatile std::sig_atomic_t g_writing = 0;
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

extern "C" void RemoveTemporaryAndEnd(int sig) {
  if (g_writing) unlink(g_temporary);
  signal(sig, SIG_DFL);
  raise(sig);  // at the handler's return, as it would have ended
}

bool Unhandled(const struct sigaction& action) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL;
}

// For the time of one write, the signals no one else handles: an end
// removes the temporary, and the file-size limit is an error (EFBIG) to
// report, not the end of the process. A run of the machine handles them
// itself, and ends only once the write is done.
class WriteGuard {
 public:
  WriteGuard() {
    struct sigaction handler {};
    handler.sa_handler = RemoveTemporaryAndEnd;
    sigemptyset(&handler.sa_mask);
    for (int sig : kEndSignals) Take(sig, handler);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    Take(SIGXFSZ, ignore);
  }
  ~WriteGuard() {
    g_writing = 0;
    for (std::size_t i = 0; i < taken_count_; ++i) sigaction(taken_[i], &previous_[i], nullptr);
  }
  WriteGuard(const WriteGuard&) = delete;
  WriteGuard& operator=(const WriteGuard&) = delete;

  // mkostemp, with the end signals held until the name is known to their handler.
  int Create(std::string* name) {
    sigset_t ends, before;
    sigemptyset(&ends);
    for (int sig : kEndSignals) sigaddset(&ends, sig);
    sigprocmask(SIG_BLOCK, &ends, &before);
    const int fd = mkostemp(name->data(), O_CLOEXEC);
    const int reason = errno;
    if (fd >= 0) {
      std::memcpy(g_temporary, name->c_str(), name->size() + 1);
      g_writing = 1;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    errno = reason;
    return fd;
  }
  void Done() { g_writing = 0; }

 private:
  void Take(int sig, const struct sigaction& action) {
    struct sigaction found {};
    if (sigaction(sig, nullptr, &found) != 0 || !Unhandled(found)) return;
    previous_[taken_count_] = found;
    taken_[taken_count_++] = sig;
    sigaction(sig, &action, nullptr);
  }
  int taken_[5] = {};
  struct sigaction previous_[5] = {};
  std::size_t taken_count_ = 0;
};

unsigned NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  // The owner may always read and write it (a page's umask is 777).
  return (0666 & ~mask) | 0600;
}

// The rename on the disk too, where the file system lets a folder be synced.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool WriteFileVia(const std::string& path, const std::function<bool(int fd, std::string* error)>& write,
                  std::string* error, std::optional<unsigned> new_mode) {
  const std::string cannot = "cannot write " + Quoted(path) + ": ";
  std::string target, why;
  if (!FollowLinks(path, &target, &why)) return Fail(error, cannot + why);
  struct stat old {};
  unsigned mode;
  if (stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return Fail(error, cannot + "it is a folder");
    // Renamed over, a device or a FIFO would be replaced by a plain file.
    if (!S_ISREG(old.st_mode)) return Fail(error, cannot + "it is not a regular file");
    // The folder may let it be replaced; the file says whether it may be written.
    if (access(target.c_str(), W_OK) != 0) return Fail(error, cannot + std::strerror(errno));
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Fail(error, cannot + std::strerror(errno));
  } else {
    mode = new_mode ? *new_mode & 07777 : NewFileMode();
  }

  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string owner = ProcessName();
  const std::string prefix = "." + CutName(target.substr(folder.size()), kLongestName - 2 - owner.size() - kTemporaryEnd) + ".";
  RemoveStaleTemporaries(folder, prefix);
  std::string temporary = folder + prefix + owner + std::string(kTemporaryMark) + "XXXXXX";
  if (temporary.size() >= sizeof g_temporary) return Fail(error, cannot + std::strerror(ENAMETOOLONG));

  WriteGuard guard;
  const int fd = guard.Create(&temporary);
  if (fd < 0) return Fail(error, cannot + std::strerror(errno));
  bool ok = write(fd, &why);
  auto failed = [&](int reason) {
    if (ok) why = std::strerror(reason);
    ok = false;
  };
  // Its mode once it is whole (an old file's may not let it be written),
  // and on the disk before it takes the name, so a crash leaves one file
  // or the other.
  if (ok && fchmod(fd, mode) != 0) failed(errno);
  if (ok && fsync(fd) != 0) failed(errno);
  if (close(fd) != 0) failed(errno);
  if (ok && rename(temporary.c_str(), target.c_str()) != 0) failed(errno);
  if (!ok) unlink(temporary.c_str());
  guard.Done();
  if (!ok) return Fail(error, "writing " + Quoted(path) + " failed: " + why);
  SyncFolder(folder);
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error,
                    std::optional<unsigned> new_mode) {
  auto write_all = [&](int fd, std::string* why) {
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Fail(why, std::strerror(n < 0 ? errno : EIO));
      done += static_cast<std::size_t>(n);
    }
    return true;
  };
  return WriteFileVia(path, write_all, error, new_mode);
}

std::string ProcessName() {
#ifdef __EMSCRIPTEN__
  // Every run of a page is process 42: a run's own name, drawn once.
  static const std::string name = [] {
    unsigned char drawn[6] = {};
    getentropy(drawn, sizeof drawn);
    std::string hex;
    for (unsigned char c : drawn) hex += "0123456789abcdef"[c >> 4], hex += "0123456789abcdef"[c & 15];
    return hex + "@page";
  }();
  return name;
#else
  // Asked each time: a forked child is a process of its own.
  static const std::string host = HostName();
  return std::to_string(getpid()) + "@" + host;
#endif
}

bool ProcessGone(std::string_view name) {
  const std::size_t at = name.find('@');
  if (at == 0 || at == std::string_view::npos) return false;
#ifdef __EMSCRIPTEN__
  // No other run can be asked: a run of another tab, or of an earlier
  // visit, is taken for gone.
  return name.substr(at + 1) == "page" && name != ProcessName();
#else
  static const std::string host = HostName();
  if (name.substr(at + 1) != host) return false;
  int pid = 0;
  const char* first = name.data();
  const auto [end, ec] = std::from_chars(first, first + at, pid);
  if (ec != std::errc() || end != first + at || pid <= 0) return false;
  return kill(pid, 0) != 0 && errno == ESRCH;
#endif
}

std::uint64_t Digest(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3u;
  return hash;
}

std::string CutName(std::string name, std::size_t most) {
  if (name.size() <= most) return name;
  std::size_t at = most;
  while (at > 0 && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) --at;
  name.resize(at);
  return name;
}

FileVersion VersionOfBytes(std::string_view bytes) { return {true, bytes.size(), Digest(bytes)}; }

FileVersion VersionOfFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return {};
  std::string bytes, error;
  if (!ReadWholeFile(path, &bytes, &error)) return {true, ~std::uint64_t{0}, 0};
  return VersionOfBytes(bytes);
}

}  // namespace mox
