// A file a recorder writes: opened before the run begins, written as the
// run goes, closed at its end. Bytes are kept until a flush, which writes
// whole records only, so a reader following the file never sees half of
// one. What goes wrong is one line that names the option, the file and the
// reason, told at once through the report the start-up sets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pc {

class RecordingFile {
 public:
  // `option` names the recording in messages ("--trace"). Null with a
  // one-line error when the file cannot be written.
  static std::unique_ptr<RecordingFile> Open(const char* option, const std::string& path, std::string* error);
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  // Where a failure, or anything else a recording has to say during the
  // run, is told: once, as it happens. Standard error when none is set.
  static void SetReport(void (*report)(const std::string& message));
  static void Report(const std::string& message);
  // Reports "OPTION: 'PATH' what".
  void Tell(const std::string& what) const;

  // One whole record. Written at once when flushing each, otherwise once
  // the records kept reach 64 KiB.
  void Write(std::string_view record);
  void FlushEach(bool on) { flush_each_ = on; }
  void Flush();
  // Bytes at `offset`, already flushed, written again in place (a header
  // that counts what follows). Nothing where the file cannot seek (a pipe).
  void Rewrite(std::uint64_t offset, std::string_view bytes);
  bool Seekable() const { return seekable_; }

  // Everything written reaches the file. False, with the one-line error
  // already told, when any of it could not be written.
  bool Close(std::string* error);
  bool failed() const { return !error_.empty(); }

 private:
  RecordingFile(int fd, const char* option, std::string path, bool seekable)
      : fd_(fd), option_(option), path_(std::move(path)), seekable_(seekable) {}
  void Fail(int error_number);
  void Put(std::string_view bytes, std::int64_t offset);  // offset -1: at the end

  int fd_;
  const char* option_;
  std::string path_;
  bool seekable_;
  bool flush_each_ = false;
  std::string kept_;
  std::uint64_t size_ = 0;  // bytes written whole at the end of the file
  std::string error_;
};

}  // namespace pc
