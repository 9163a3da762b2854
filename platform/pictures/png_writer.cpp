#include "pictures/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "recorders/whole_file.h"

namespace pc {

bool EncodePng(const std::uint8_t* rgba, int width, int height, std::string* png, std::string* error) {
  if (width <= 0 || height <= 0) {
    *error = "the picture is empty";
    return false;
  }
  std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> rgb(pixels * 3);
  for (std::size_t i = 0; i < pixels; ++i) std::memcpy(&rgb[3 * i], rgba + 4 * i, 3);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // Encoded in memory, so that what goes wrong in writing it is the file's
  // own reason, not libpng's "Write Error".
  png_alloc_size_t size = 0;
  bool encoded = png_image_write_get_memory_size(image, size, 0, rgb.data(), 0, nullptr) != 0;
  if (encoded) {
    png->resize(size);
    encoded = png_image_write_to_memory(&image, png->data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    png->resize(size);
  }
  if (!encoded) *error = image.message;
  png_image_free(&image);
  return encoded;
}

bool WritePng(const std::string& path, const std::uint8_t* rgba, int width, int height,
              std::string* error) {
  std::string png;
  if (!EncodePng(rgba, width, height, &png, error)) {
    *error = "cannot write '" + path + "': " + *error;
    return false;
  }
  return WriteWholeFile(path, png, error);
}

}  // namespace pc
