// Pictures of a palette as PNG files: drawn a row at a time, compressed
// once, their bytes handed on as they are made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screen/palette.h"

namespace pc {

// width × height pixels, each the number of one of the palette's colours
// (at most 256). `draw` gives pixel rows top to bottom, each once, in
// order: row y into `row` (width numbers).
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<Rgb> palette;
  std::function<void(int y, std::uint8_t* row)> draw;
};

struct PngOptions {
  int scale = 1;  // each pixel drawn as scale × scale
};

// Where the PNG's bytes go as they are made: false stops the writing, with
// the reason in *error.
using ByteSink = std::function<bool(const std::uint8_t* bytes, std::size_t size, std::string* error)>;

// A sink that writes to an open file, its error the system's reason.
ByteSink DescriptorSink(int fd);

// The picture as a PNG of the palette (1, 2, 4 or 8 bits a pixel, as few as
// its colours need), into `sink`. False with a one-line error: the sink's
// own, or what is wrong with the picture.
bool EncodePng(const IndexedPicture& picture, const PngOptions& options, const ByteSink& sink,
               std::string* error);

// The same in memory.
bool EncodePng(const IndexedPicture& picture, const PngOptions& options, std::string* png,
               std::string* error);

// The same written whole to `path` (recorders/whole_file.h). False with a
// one-line error naming the path and the reason.
bool WritePng(const std::string& path, const IndexedPicture& picture, const PngOptions& options,
              std::string* error);

}  // namespace pc
