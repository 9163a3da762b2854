#include "pictures/picture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pictures/png_writer.h"

namespace pc {

bool EncodePicture(const ScreenSnapshot& screen, const render::Font& font, std::uint64_t ns, std::string* png,
                   std::string* error) {
  std::vector<std::uint8_t> rgba(render::kPictureBytes);
  render::Render(screen, font, render::PhasesAtFrame(render::FrameAt(ns)), rgba.data());
  if (EncodePng(rgba.data(), render::kWidth, render::kHeight, png, error)) return true;
  *error = "--png: " + *error;
  return false;
}

bool WriteNumberedPicture(const std::string& prefix, const std::uint8_t* rgba, std::string* path,
                          std::string* error) {
  for (int n = 1; n <= 9999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", n);
    *path = prefix + name;
    // Taking the name first: two windows saving at once get two names.
    int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      *error = "cannot write '" + *path + "': " + std::strerror(errno);
      return false;
    }
    close(fd);
    return WritePng(*path, rgba, render::kWidth, render::kHeight, error);
  }
  *error = "no free name for a picture: " + prefix + "0001.png to " + prefix + "9999.png are taken";
  return false;
}

}  // namespace pc
