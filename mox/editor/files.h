// Files read and written whole: a file is written as a new one renamed over
// the old, so that a failure never leaves half of it.
#pragma once

#include <string>

namespace mox {

// False, errno telling why, when the file cannot be read (a folder among them).
bool ReadWhole(const std::string& path, std::string* bytes);
// False, errno telling why, when it cannot be written; the old file is then
// as it was and no new one is left beside it.
bool WriteWhole(const std::string& path, const std::string& bytes);

}  // namespace mox
