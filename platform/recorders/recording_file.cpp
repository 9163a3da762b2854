#include "recorders/recording_file.h"

#include <cerrno>
#include <cstring>

namespace pc {

std::unique_ptr<RecordingFile> RecordingFile::Open(const char* option, const std::string& path,
                                                   std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = std::string(option) + ": cannot write '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<RecordingFile>(new RecordingFile(file, option, path));
}

RecordingFile::~RecordingFile() {
  if (file_) std::fclose(file_);
}

void RecordingFile::Write(std::string_view bytes) {
  if (file_) std::fwrite(bytes.data(), 1, bytes.size(), file_);
}

bool RecordingFile::Close(std::string* error) {
  if (!file_) return true;
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok) *error = std::string(option_) + ": writing '" + path_ + "' failed";
  return ok;
}

}  // namespace pc
