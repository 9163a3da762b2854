/*
 * Writes RGBA pixels as an RGB PNG with libpng, dropping alpha, and reports a failure to open,
 * encode, flush or close in one line.
 */
#include "recorders/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pc {

bool WritePng(const std::string& path, const std::uint8_t* rgba, int width, int height,
              std::string* error) {
  // Checked before fopen, whose "wb" would empty a file already at the path.
  if (width <= 0 || height <= 0) {
    *error = "cannot write '" + path + "': the picture is empty";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgb(pixels * 3);
  // Pixel 2 goes from bytes 8-10 to bytes 6-8; its alpha, byte 11, is skipped.
  for (std::size_t i = 0; i < pixels; ++i) std::memcpy(&rgb[3 * i], rgba + 4 * i, 3);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  bool encoded = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
  std::string reason = encoded ? "" : image.message;
  png_image_free(&image);
  // Cleared so that a value left by earlier calls is not taken for a flush error; fclose's errno
  // counts only when the flush left none.
  errno = 0;
  bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  int write_errno = errno;
  bool closed = std::fclose(file) == 0;
  if (!closed && write_errno == 0) write_errno = errno;
  if (encoded && flushed && closed) return true;
  if (reason.empty()) reason = write_errno ? std::strerror(write_errno) : "write error";
  *error = "writing '" + path + "' failed: " + reason;
  return false;
}

}  // namespace pc
