// MOX's files on disk: which format a name is, reading one whole, writing
// one whole (a new file renamed into place, so nothing half-written is ever
// left), and a design read from or written to any of them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ansi.h"
#include "canvas.h"

namespace mox {

enum class Format { bin, ans, utf8_ans, xb, txt, png, c };

// From the name's ending, in any case: .bin .ans .utf8.ans .xb .txt .png .c.
bool FormatOfName(const std::string& path, Format* format);

// The most a file MOX reads may hold: far more than 1,000 rows of any format.
inline constexpr std::size_t kLargestFile = 16u << 20;

// A regular file's bytes (never a directory, a device or a FIFO, which is
// not even opened). False with a one-line error naming the path.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error);

// `bytes` as the file at `path`: written beside it, then renamed over it,
// keeping an old file's permissions. False with a one-line error.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error);

// The same for a file that `write` makes at the path it is given (a new
// one beside `path`), such as a picture.
bool WriteFileVia(const std::string& path,
                  const std::function<bool(const std::string& temporary, std::string* error)>& write,
                  std::string* error);

struct ReadOptions {
  int width = 0;     // a .bin without SAUCE: its width (0: from its size)
  bool ice = false;  // .ans: SGR 5 as bright backgrounds, whatever SAUCE says
};

// A .bin, .ans, .xb or .txt. False with a one-line error naming the path.
bool ReadDesign(const std::string& path, const ReadOptions& options, Design* design, std::string* error);

// The bytes of a .bin, .ans (in `profile`), .utf8.ans, .xb or .txt; false
// for the formats drawn or generated (.png, .c). `replaced` counts the
// cells a .ans cannot carry and holds as look-alikes.
bool EncodeDesign(const Design& design, Format format, AnsProfile profile, std::string* bytes, int* replaced);

}  // namespace mox
