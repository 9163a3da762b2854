/*
 * Collects records in memory and writes them to a descriptor in blocks, keeping the first error
 * for good. Write adds to kept_, Flush hands it to Put, and Put calls Fail when the system
 * refuses. After that, further writes do nothing and Close returns the stored error.
 */
#include "recorders/recording_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pc {

namespace {

constexpr std::size_t kKeep = 64 * 1024;

void ToStandardError(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }
void (*g_report)(const std::string&) = ToStandardError;

}  // namespace

std::unique_ptr<RecordingFile> RecordingFile::Open(const char* option, const std::string& path,
                                                   std::string* error) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = std::string(option) + ": cannot write '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  // lseek fails on a pipe, where neither Rewrite nor the cut after a failed write can work.
  bool seekable = lseek(fd, 0, SEEK_CUR) >= 0;
  return std::unique_ptr<RecordingFile>(new RecordingFile(fd, option, path, seekable));
}

RecordingFile::~RecordingFile() {
  if (fd_ < 0) return;
  Flush();
  close(fd_);
}

void RecordingFile::SetReport(void (*report)(const std::string&)) {
  g_report = report ? report : ToStandardError;
}

void RecordingFile::Report(const std::string& message) { g_report(message); }

void RecordingFile::Tell(const std::string& what) const {
  Report(std::string(option_) + ": '" + path_ + "' " + what);
}

void RecordingFile::Fail(int error_number) {
  // Only the first failure is stored and reported; a non-empty error_ is what marks the file as
  // failed.
  if (failed()) return;
  error_ = std::string(option_) + ": writing '" + path_ + "' failed: " + std::strerror(error_number);
  kept_.clear();
  Report(error_);
}

void RecordingFile::Write(std::string_view record) {
  if (fd_ < 0 || failed()) return;
  kept_.append(record);
  if (flush_each_ || kept_.size() >= kKeep) Flush();
}

void RecordingFile::Put(std::string_view bytes, std::int64_t offset) {
  std::size_t done = 0;
  while (done < bytes.size() && !failed()) {
    // pwrite leaves the file position alone, so after a header is rewritten the next write still
    // lands at the end.
    ssize_t n = offset < 0 ? write(fd_, bytes.data() + done, bytes.size() - done)
                           : pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n == 0 || errno != EINTR)
      Fail(n == 0 ? EIO : errno);
  }
  if (offset >= 0) return;
  // What a failed write left of its records goes: the file ends with the
  // last whole one (a header that counts them still counts right).
  if (failed() && seekable_ && done > 0) {
    // With size_ at 1000 and 300 of 500 bytes written before the disk filled, the file is cut back
    // to 1000.
    int ignored = ftruncate(fd_, static_cast<off_t>(size_));
    (void)ignored;
  }
  if (!failed()) size_ += bytes.size();
}

void RecordingFile::Flush() {
  if (fd_ >= 0) Put(kept_, -1);
  kept_.clear();
}

void RecordingFile::Rewrite(std::uint64_t offset, std::string_view bytes) {
  if (fd_ >= 0 && seekable_) Put(bytes, static_cast<std::int64_t>(offset));
}

bool RecordingFile::Close(std::string* error) {
  if (fd_ >= 0) {
    Flush();
    // close can itself report a write that failed late, so its error counts too, unless it was
    // merely interrupted.
    if (close(fd_) != 0 && errno != EINTR) Fail(errno);
    // Keeps the destructor from closing the descriptor again.
    fd_ = -1;
  }
  if (failed()) *error = error_;
  return !failed();
}

}  // namespace pc
