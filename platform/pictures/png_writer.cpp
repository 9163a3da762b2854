/*
 * Encodes palette pictures as PNG through libpng, handing the bytes to a sink as they come.
 * EncodePng checks the picture, makes libpng's structures and the row buffers, and leaves the
 * calls that may fail to Encode. An error in libpng or in the sink jumps back into Encode, which
 * returns false, and EncodePng then frees the structures and passes on the first reason. WritePng
 * collects the bytes in a string before it touches a file.
 */
#include "pictures/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

#include "recorders/whole_file.h"

namespace pc {

namespace {

// What libpng's callbacks share: the sink, and the first reason to stop.
struct Writing {
  const ByteSink& sink;
  // Empty until something fails; a text already here is kept when libpng's error follows it.
  std::string error;
};

// png_error doesn't return: it goes through Failed back to Encode, so no more bytes reach a sink
// that has refused some.
void WriteBytes(png_structp png, png_bytep bytes, png_size_t size) {
  auto* writing = static_cast<Writing*>(png_get_io_ptr(png));
  // The sink's own reason is the one told, not libpng's "Write Error".
  if (!writing->sink(bytes, size, &writing->error)) png_error(png, "the sink stopped");
}

// Nothing is held back here to flush. Given no function, libpng would use its own, which takes the
// I/O pointer for a FILE.
void Flush(png_structp) {}

// libpng requires that its error function never return, hence the jump, which lands at the setjmp
// in Encode.
void Failed(png_structp png, png_const_charp message) {
  auto* writing = static_cast<Writing*>(png_get_error_ptr(png));
  if (writing->error.empty()) writing->error = message;
  png_longjmp(png, 1);
}

// Warnings don't stop the encoding; libpng's own handler would print them to stderr.
void Warned(png_structp, png_const_charp) {}

// The smallest PNG depth that can number the colours: 16 need 4 bits, 17 already need 8.
int BitsFor(std::size_t colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

// Every libpng call, where its errors jump back to: nothing here has a
// destructor to skip.
bool Encode(png_structp png, png_infop info, const IndexedPicture& picture, int scale, std::uint8_t* row,
            std::uint8_t* wide) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width * scale),
               static_cast<png_uint_32>(picture.height * scale), BitsFor(picture.palette.size()),
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (std::size_t i = 0; i < picture.palette.size(); ++i)
    colours[i] = png_color{picture.palette[i].r, picture.palette[i].g, picture.palette[i].b};
  png_set_PLTE(png, info, colours, static_cast<int>(picture.palette.size()));
  png_write_info(png, info);
  png_set_packing(png);  // a byte a pixel in, as few bits as the depth out
  for (int y = 0; y < picture.height; ++y) {
    picture.draw(y, row);
    if (scale > 1)
      for (int x = 0, at = 0; x < picture.width; ++x)
        for (int i = 0; i < scale; ++i) wide[at++] = row[x];
    for (int i = 0; i < scale; ++i) png_write_row(png, scale > 1 ? wide : row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool EncodePng(const IndexedPicture& picture, const PngOptions& options, const ByteSink& sink,
               std::string* error) {
  // libpng's bound on a side.
  constexpr long long kLargestSide = 1'000'000;
  // Multiplied as long long, so a large scale can't overflow before the bound is tested; past that
  // test, the int products in Encode fit.
  const long long width = 1LL * picture.width * options.scale, height = 1LL * picture.height * options.scale;
  if (picture.width <= 0 || picture.height <= 0) {
    *error = "the picture is empty";
    return false;
  }
  if (options.scale < 1 || width > kLargestSide || height > kLargestSide) {
    *error = "the picture is too large";
    return false;
  }
  if (picture.palette.empty() || picture.palette.size() > 256) {
    *error = "a picture of " + std::to_string(picture.palette.size()) + " colours has no palette";
    return false;
  }
  Writing writing{sink, {}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writing, &Failed, &Warned);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    *error = "out of memory";
    return false;
  }
  png_set_write_fn(png, &writing, &WriteBytes, &Flush);
  // The buffers belong to this function because a jump out of Encode would skip their destructors
  // there. At scale 1 the wide one stays empty and unused.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width)),
      wide(options.scale > 1 ? static_cast<std::size_t>(width) : 0);
  bool encoded = Encode(png, info, picture, options.scale, row.data(), wide.data());
  // Reached after success and failure alike, as the jump ends inside Encode.
  png_destroy_write_struct(&png, &info);
  if (!encoded) *error = writing.error;
  return encoded;
}

// The descriptor stays the caller's: the sink neither opens nor closes it.
ByteSink DescriptorSink(int fd) {
  return [fd](const std::uint8_t* bytes, std::size_t size, std::string* error) {
    if (WriteAll(fd, std::string_view(reinterpret_cast<const char*>(bytes), size))) return true;
    *error = std::strerror(errno);
    return false;
  };
}

bool EncodePng(const IndexedPicture& picture, const PngOptions& options, std::string* png,
               std::string* error) {
  // Earlier contents are dropped; after a failure the string may hold the part encoded so far.
  png->clear();
  return EncodePng(
      picture, options,
      [png](const std::uint8_t* bytes, std::size_t size, std::string*) {
        png->append(reinterpret_cast<const char*>(bytes), size);
        return true;
      },
      error);
}

bool WritePng(const std::string& path, const IndexedPicture& picture, const PngOptions& options,
              std::string* error) {
  std::string png;
  // A picture that can't be encoded fails here, before the file at the path is touched.
  if (!EncodePng(picture, options, &png, error)) {
    *error = "cannot write '" + path + "': " + *error;
    return false;
  }
  return WriteWholeFile(path, png, error);
}

}  // namespace pc
