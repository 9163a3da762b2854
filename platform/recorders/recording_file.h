// A file a recorder writes: opened before the run begins, written as the
// run goes, closed at its end; what goes wrong is one line that names the
// option and the file.
#pragma once

#include <cstdio>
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

  void Write(std::string_view bytes);
  // Everything written reaches the file; false with a one-line error when
  // any of it could not be written.
  bool Close(std::string* error);

 private:
  RecordingFile(std::FILE* file, const char* option, std::string path)
      : file_(file), option_(option), path_(std::move(path)) {}
  std::FILE* file_;
  const char* option_;
  std::string path_;
};

}  // namespace pc
