/*
 * Reads and writes whole files, handing the cause of a failure back in errno, which is saved
 * before the clean-up calls that could change it.
 */
#include "files.h"

#include <cerrno>
#include <cstdio>

namespace mox {

bool ReadWhole(const std::string& path, std::string* bytes) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  bytes->clear();
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes->append(buffer, got);
  const bool read = std::ferror(in) == 0;
  const int reason = errno;
  std::fclose(in);
  errno = reason;
  return read;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".new";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  if (out == nullptr) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  int reason = errno;
  // Closing flushes what is still buffered, so a full disk may show only here; an earlier failure
  // keeps its own reason.
  if (std::fclose(out) != 0 && written) written = false, reason = errno;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  if (written) reason = errno;
  std::remove(temporary.c_str());
  errno = reason;
  return false;
}

}  // namespace mox
