// A file written whole: into a new file beside it, renamed over it once
// every byte is on the disk, so a reader never sees half of it and a
// failure leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>

namespace pc {

// A path that is not a regular file (a pipe, a device) is written into as
// it is. False with a one-line error naming the path and the reason:
// "cannot write 'PATH': ..." or "writing 'PATH' failed: ...".
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error);

// Every byte to the descriptor, through interrupted and short writes;
// false with the reason in errno.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace pc
