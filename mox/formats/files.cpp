#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bin.h"
#include "text.h"
#include "xbin.h"

namespace mox {

namespace {

bool EndsWith(const std::string& name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  for (std::size_t i = 0; i < ending.size(); ++i) {
    char c = name[name.size() - ending.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ending[i]) return false;
  }
  return true;
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

bool Fail(std::string* error, const std::string& text) {
  *error = text;
  return false;
}

}  // namespace

bool FormatOfName(const std::string& path, Format* format) {
  static const std::pair<const char*, Format> kEndings[] = {
      {".utf8.ans", Format::utf8_ans}, {".ans", Format::ans}, {".bin", Format::bin}, {".xb", Format::xb},
      {".txt", Format::txt},           {".png", Format::png}, {".c", Format::c}};
  for (const auto& [ending, f] : kEndings) {
    if (EndsWith(path, ending)) {
      *format = f;
      return true;
    }
  }
  return false;
}

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error) {
  const std::string cannot = "cannot read " + Quoted(path) + ": ";
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return Fail(error, cannot + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return Fail(error, cannot + "it is a folder");
  if (!S_ISREG(info.st_mode)) return Fail(error, cannot + "it is not a regular file");
  // Not blocking, in case it became a FIFO since.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(error, cannot + std::strerror(errno));
  std::string data;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!ok) {
    close(fd);
    return Fail(error, cannot + "it is not a regular file");
  }
  if (static_cast<std::uint64_t>(info.st_size) > kLargestFile) {
    close(fd);
    return Fail(error, cannot + "it is larger than 16 MiB");
  }
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int reason = errno;
      close(fd);
      return Fail(error, cannot + std::strerror(reason));
    }
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
    if (data.size() > kLargestFile) {
      close(fd);
      return Fail(error, cannot + "it is larger than 16 MiB");
    }
  }
  close(fd);
  *bytes = std::move(data);
  return true;
}

bool WriteFileVia(const std::string& path,
                  const std::function<bool(const std::string& temporary, std::string* error)>& write,
                  std::string* error) {
  const std::string cannot = "cannot write " + Quoted(path) + ": ";
  struct stat old {};
  mode_t mode;
  if (stat(path.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return Fail(error, cannot + "it is a folder");
    // Renamed over, a device or a FIFO would be replaced by a plain file.
    if (!S_ISREG(old.st_mode)) return Fail(error, cannot + "it is not a regular file");
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    // The owner may always read and write it (emscripten's umask is 777).
    mode = (0666 & ~mask) | 0600;
  }
  std::vector<char> name(path.begin(), path.end());
  for (char c : std::string_view(".XXXXXX")) name.push_back(c);
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return Fail(error, cannot + std::strerror(errno));
  const std::string temporary = name.data();
  close(fd);
  std::string reason;
  bool ok = write(temporary, &reason);
  // Its mode once it is whole: an old file's may not let it be written.
  if (ok && chmod(temporary.c_str(), mode) != 0) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (ok) {
    // On the disk before it takes the name, so a crash leaves one file or the other.
    int sync_fd = open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    ok = sync_fd >= 0 && fsync(sync_fd) == 0;
    if (!ok) reason = std::strerror(errno);
    if (sync_fd >= 0) close(sync_fd);
  }
  if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (!ok) {
    unlink(temporary.c_str());
    // A writer's own message names the file it wrote: say it of the real one.
    std::size_t named = reason.find(temporary);
    if (named == std::string::npos) return Fail(error, cannot + reason);
    return Fail(error, reason.replace(named, temporary.size(), path));
  }
  return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error) {
  return WriteFileVia(
      path,
      [&](const std::string& temporary, std::string* reason) {
        int fd = open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return Fail(reason, std::strerror(errno));
        for (std::size_t done = 0; done < bytes.size();) {
          ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
          if (n < 0 && errno == EINTR) continue;
          if (n < 0) {
            int e = errno;
            close(fd);
            return Fail(reason, std::strerror(e));
          }
          done += static_cast<std::size_t>(n);
        }
        return close(fd) == 0 || Fail(reason, std::strerror(errno));
      },
      error);
}

bool ReadDesign(const std::string& path, const ReadOptions& options, Design* design, std::string* error) {
  Format format;
  if (!FormatOfName(path, &format))
    return Fail(error, "cannot read " + Quoted(path) + ": not a name MOX knows (.bin, .ans, .xb, .txt)");
  if (format == Format::utf8_ans || format == Format::png || format == Format::c)
    return Fail(error, "cannot read " + Quoted(path) + ": MOX writes this kind of file but does not read it");
  std::string bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  std::string why;
  bool ok = format == Format::bin   ? ReadBin(bytes, options.width, design, &why)
            : format == Format::ans ? ReadAns(bytes, options.ice, design, &why)
            : format == Format::xb  ? ReadXBin(bytes, design, &why)
                                    : ReadText(bytes, design, &why);
  return ok || Fail(error, "cannot read " + Quoted(path) + ": it " + why);
}

bool EncodeDesign(const Design& design, Format format, AnsProfile profile, std::string* bytes, int* replaced) {
  *replaced = 0;
  switch (format) {
    case Format::bin: *bytes = WriteBin(design); return true;
    case Format::ans: *bytes = WriteAns(design, profile, replaced); return true;
    case Format::utf8_ans: *bytes = WriteUtf8Ans(design); return true;
    case Format::txt: *bytes = WriteText(design); return true;
    case Format::xb: *bytes = WriteXBin(design); return true;
    case Format::png:
    case Format::c: break;
  }
  return false;
}

}  // namespace mox
