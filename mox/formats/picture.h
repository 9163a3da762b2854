// The design as a picture, drawn by the platform's renderer as the window
// draws it, and the 8x16 fonts that draw it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "pictures/png_writer.h"
#include "render/font.h"

namespace mox {

// 720 pixels by 16 a row (640 in the design's 8-pixel cells, without the
// ninth column), each 25 rows drawn as the renderer draws a screen, in the
// design's colours (a palette of its sixteen, iCE's bright backgrounds,
// blink in its shown phase) and with the cursor hidden; drawn a row of
// cells at a time as it is written. It reads `design` and `font` as it is
// drawn: they must outlive it.
pc::IndexedPicture DesignPicture(const Design& design, const pc::render::Font& font);
inline constexpr int kPictureWidth = 720;

// The font a design's picture is drawn with: the file given (a PSF font, or
// 4,096 bytes of 256 glyphs), else the design's own, else the console's.
std::optional<pc::render::Font> FontFor(const Design& design, const std::string& path, std::string* error);

// A font file's 256 glyphs as a design keeps them (kFontBytes).
bool ReadFontFile(const std::string& path, std::vector<std::uint8_t>* glyphs, std::string* error);

// Whether this build writes pictures (libpng).
bool PicturesBuiltIn();

// The picture as a PNG file at `path` (each pixel `scale` times `scale`),
// through the one writer (WriteFileVia): its rows go into the writer's
// temporary as they are compressed (where libpng is built in). False with a
// one-line error.
bool WritePicture(const std::string& path, const pc::IndexedPicture& picture, int scale, std::string* error);

}  // namespace mox
