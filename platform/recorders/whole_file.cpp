/*
 * Replaces a file in one step: the bytes go to a temporary file beside it, renamed over the path
 * only once complete, so a failed write leaves the old contents. Devices and pipes are written
 * directly, since a rename would put a plain file in their place.
 */
#include "recorders/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pc {

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      // A write of 0 bytes sets no errno, yet the caller reads the reason from it.
      if (n == 0) errno = EIO;
      return false;
    }
  }
  return true;
}

namespace {

bool Failed(const char* how, const std::string& path, int reason, std::string* error) {
  *error = std::string(how) + " '" + path + "'" + (how[0] == 'c' ? ": " : " failed: ") + std::strerror(reason);
  return false;
}

}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
  struct stat found {};
  bool exists = stat(path.c_str(), &found) == 0;
  if (exists && S_ISDIR(found.st_mode)) return Failed("cannot write", path, EISDIR, error);
  if (exists && !S_ISREG(found.st_mode)) {
    int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return Failed("cannot write", path, errno, error);
    bool written = WriteAll(fd, bytes);
    int reason = errno;
    if (close(fd) != 0 && written) written = false, reason = errno;
    return written || Failed("writing", path, reason, error);
  }
  // rename needs no write permission on the file itself, so a read-only one is refused here.
  if (exists && access(path.c_str(), W_OK) != 0) return Failed("cannot write", path, errno, error);

  std::vector<char> temporary(path.begin(), path.end());
  const char kSuffix[] = ".tmp-XXXXXX";
  temporary.insert(temporary.end(), kSuffix, kSuffix + sizeof kSuffix);
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failed("cannot write", path, errno, error);
  // The mode the file had, or the one a new file gets.
  mode_t mode = found.st_mode & 07777;
  if (!exists) {
    // umask tells the mask only by setting a new one, so it is put back at once; 022 gives 0644.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // fsync comes before the rename, so the name does not come to point at data a crash could still
  // lose.
  bool written = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  int reason = errno;
  // A close error counts only if the writing went well, which keeps the first reason.
  if (close(fd) != 0 && written) written = false, reason = errno;
  if (written && rename(temporary.data(), path.c_str()) != 0) written = false, reason = errno;
  if (written) return true;
  unlink(temporary.data());
  return Failed("writing", path, reason, error);
}

}  // namespace pc
