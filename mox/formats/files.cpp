/*
 * Tells a file's format from its name, reads a file whole within a size limit, and routes designs
 * to the reader or writer of their format. ReadDesign checks the name and the format before it
 * touches the disk, then reads the bytes and parses them; the first step to fail ends it with an
 * error that names the path. EncodeDesign only makes bytes, and putting them on disk is left to
 * its caller.
 */
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "bin.h"
#include "text.h"
#include "xbin.h"

namespace mox {

namespace {

// Only the name's letters are lowered, so the ending must be given in lower case.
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
  // The first match wins, so .utf8.ans has to stand before .ans, which also ends such a name.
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

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error, std::size_t most) {
  const std::string cannot = "cannot read " + Quoted(path) + ": ";
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return Fail(error, cannot + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return Fail(error, cannot + "it is a folder");
  if (!S_ISREG(info.st_mode)) return Fail(error, cannot + "it is not a regular file");
  // Not blocking, in case it became a FIFO since.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(error, cannot + std::strerror(errno));
  std::string data;
  // Asked again of the descriptor, because the path may by now lead to another file than the one
  // stat saw.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!ok) {
    close(fd);
    return Fail(error, cannot + "it is not a regular file");
  }
  const std::string too_large = cannot + "it is larger than " + std::to_string(most >> 20) + " MiB";
  if (static_cast<std::uint64_t>(info.st_size) > most) {
    close(fd);
    return Fail(error, too_large);
  }
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may change errno, so the reason is kept first.
      int reason = errno;
      close(fd);
      return Fail(error, cannot + std::strerror(reason));
    }
    if (n == 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
    // A file may grow after fstat, so the limit also holds for what was really read; data goes
    // past it by one buffer at most.
    if (data.size() > most) {
      close(fd);
      return Fail(error, too_large);
    }
  }
  close(fd);
  *bytes = std::move(data);
  return true;
}

bool IsReadFormat(Format format) {
  return format == Format::bin || format == Format::ans || format == Format::xb || format == Format::txt;
}

bool ReadDesign(const std::string& path, const ReadOptions& options, Design* design, std::string* error,
                FileVersion* read) {
  Format format;
  if (!FormatOfName(path, &format))
    return Fail(error, "cannot read " + Quoted(path) + ": not a name MOX knows (.bin, .ans, .xb, .txt)");
  if (!IsReadFormat(format))
    return Fail(error, "cannot read " + Quoted(path) + ": MOX writes this kind of file but does not read it");
  std::string bytes;
  if (!ReadWholeFile(path, &bytes, error)) return false;
  // Taken from the very bytes that are parsed, so a write to the file in between cannot make the
  // two differ. It is set even when parsing then fails.
  if (read) *read = VersionOfBytes(bytes);
  std::string why;
  bool ok = format == Format::bin   ? ReadBin(bytes, options.width, design, &why)
            : format == Format::ans ? ReadAns(bytes, options.ice, design, &why)
            : format == Format::xb  ? ReadXBin(bytes, design, &why)
                                    : ReadText(bytes, design, &why);
  // The reason carries on the sentence after "it", as ReadBin's "is 160 columns wide" does.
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
    // Neither is encoded here, and *bytes stays as it was.
    case Format::png:
    case Format::c: break;
  }
  return false;
}

}  // namespace mox
