// MOX's files on disk: which format a name is, reading one whole and
// bounded, writing one whole through the one writer every file of MOX goes
// through, and a design read from or written to any of them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ansi.h"
#include "canvas.h"

namespace mox {

enum class Format { bin, ans, utf8_ans, xb, txt, png, c };

// From the name's ending, in any case: .bin .ans .utf8.ans .xb .txt .png .c.
bool FormatOfName(const std::string& path, Format* format);
// What ReadDesign reads; MOX writes the others but does not read them.
bool IsReadFormat(Format format);

// The most a file MOX reads may hold: far more than 1,000 rows of any format.
inline constexpr std::size_t kLargestFile = 16u << 20;

// A regular file's bytes (never a directory, a device or a FIFO, which is
// not even opened), at most `most` of them (a whole number of MiB). False
// with a one-line error naming the path.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error,
                   std::size_t most = kLargestFile);

// The one writer. The file at `path` — through its symbolic links, at the
// file they lead to — is written whole: a temporary file in that file's
// folder, created exclusively (never through a name planted there) and
// named for what and whose it is (".NAME.PROCESS.tmp-XXXXXX"), is
// written, given its mode and synced through the descriptor it was created
// with, then renamed over it. It takes the mode of the file it replaces, or
// `new_mode` for a new one (default: 0666 less the umask). A failure
// leaves the old file as it was and no temporary beside it, and so does an
// end by SIGTERM, SIGINT, SIGHUP or SIGQUIT where nothing else handles
// them; the temporaries that processes now gone left beside the same file
// are removed first. False with a one-line error: "cannot write 'PATH':
// ..." before any byte, "writing 'PATH' failed: ..." after (a full disk,
// the file-size limit: "File too large").
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error,
                    std::optional<unsigned> new_mode = std::nullopt);
// The same for bytes that `write` puts into the descriptor it is given
// (false with the reason in *error).
bool WriteFileVia(const std::string& path, const std::function<bool(int fd, std::string* error)>& write,
                  std::string* error, std::optional<unsigned> new_mode = std::nullopt);

// Whose a file kept aside is: this process as "PID@HOST" (in a page, where
// every run has the same PID, a name of its own drawn at random, "@page").
std::string ProcessName();
// True only when the process named is known to be gone: one of this host
// that no longer runs (in a page, any run but this one). Another host's, or
// a name that is not a process's, is never taken for gone.
bool ProcessGone(std::string_view name);

// What a file held when it was read or written, to tell later whether it
// was written since: a plain function of its bytes, so that any writer's
// save shows, whatever the file system keeps of times.
struct FileVersion {
  bool there = false;
  std::uint64_t size = 0, digest = 0;
  bool operator==(const FileVersion& v) const { return there == v.there && size == v.size && digest == v.digest; }
  bool operator!=(const FileVersion& v) const { return !(*this == v); }
};
FileVersion VersionOfBytes(std::string_view bytes);
// The file as it is now; one that is there but cannot be read is a version
// no read gives.
FileVersion VersionOfFile(const std::string& path);
// A 64-bit digest of bytes (FNV-1a), for names and versions.
std::uint64_t Digest(std::string_view bytes);
// A file's name cut to `most` bytes, never inside a UTF-8 character.
std::string CutName(std::string name, std::size_t most);

struct ReadOptions {
  int width = 0;     // a .bin without SAUCE: its width (0: from its size)
  bool ice = false;  // .ans: SGR 5 as bright backgrounds, whatever SAUCE says
};

// A .bin, .ans, .xb or .txt. False with a one-line error naming the path.
// `read`: the version of the bytes read.
bool ReadDesign(const std::string& path, const ReadOptions& options, Design* design, std::string* error,
                FileVersion* read = nullptr);

// The bytes of a .bin, .ans (in `profile`), .utf8.ans, .xb or .txt; false
// for the formats drawn or generated (.png, .c). `replaced` counts the
// cells a .ans cannot carry and holds as look-alikes.
bool EncodeDesign(const Design& design, Format format, AnsProfile profile, std::string* bytes, int* replaced);

}  // namespace mox
