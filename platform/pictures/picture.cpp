/*
 * Turns a snapshot of the screen into a palette picture and saves pictures as PNG. The picture
 * holds no pixels: the encoder asks it for one line at a time, and it renders a row of character
 * cells whenever a new one begins.
 */
#include "pictures/picture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

namespace pc {

IndexedPicture ScreenPicture(const ScreenSnapshot& screen, const render::Font& font, render::Phases phases) {
  constexpr std::size_t kRowPixels = render::kWidth;
  // Held by shared pointer, so copies of the draw function use the same band; two of them drawn in
  // turns would overwrite each other's lines.
  auto band = std::make_shared<std::vector<std::uint8_t>>(kRowPixels * render::kCellHeight);
  IndexedPicture picture;
  picture.width = render::kWidth;
  picture.height = render::kHeight;
  picture.palette.assign(std::begin(kCgaPalette), std::end(kCgaPalette));
  picture.draw = [&screen, &font, phases, band](int y, std::uint8_t* row) {
    if (y % render::kCellHeight == 0)
      render::RenderColours(screen, font, phases, render::kCellWidth, y / render::kCellHeight, 1,
                            band->data());
    std::memcpy(row, band->data() + y % render::kCellHeight * kRowPixels, kRowPixels);
  };
  return picture;
}

bool EncodePicture(const ScreenSnapshot& screen, const render::Font& font, std::uint64_t ns, std::string* png,
                   std::string* error) {
  IndexedPicture picture = ScreenPicture(screen, font, render::PhasesAtFrame(render::FrameAt(ns)));
  if (EncodePng(picture, {}, png, error)) return true;
  *error = "--png: " + *error;
  return false;
}

bool WriteNumberedPicture(const std::string& prefix, const IndexedPicture& picture, std::string* path,
                          std::string* error) {
  for (int n = 1; n <= 9999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", n);
    *path = prefix + name;
    // Taking the name first: two windows saving at once get two names.
    int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    // Only a taken name leads on to the next number; another error, such as a folder that can't be
    // written, ends the search.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      *error = "cannot write '" + *path + "': " + std::strerror(errno);
      return false;
    }
    // The empty file left behind holds the name while WritePng encodes and writes to the same
    // path.
    close(fd);
    return WritePng(*path, picture, {}, error);
  }
  *error = "no free name for a picture: " + prefix + "0001.png to " + prefix + "9999.png are taken";
  return false;
}

}  // namespace pc
