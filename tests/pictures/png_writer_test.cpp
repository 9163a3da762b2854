// PNG files of rendered pictures, read back with libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "pictures/picture.h"
#include "render/psf.h"
#include "render/renderer.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"

namespace pc {
namespace {

// Checks PNG output by reading it back with libpng and comparing it with pixels made another way.
// ReadPng turns a file into packed RGB, while HeaderOf looks at the raw bytes to learn how the
// pixels were stored. The PngWriter tests call the encoder directly, on a rendered screen or on
// Stripes, whose colours follow from x and y. The PngOption tests run the built programs with
// --png and check the file they leave, or their exit status and error text.
struct Decoded {
  std::uint32_t width = 0, height = 0, format = 0;
  std::vector<std::uint8_t> rgb;
  std::string error;
};

// On failure `error` holds libpng's message and the pixels are not to be used, so callers assert
// that it is empty before they index `rgb`.
Decoded ReadPng(const std::string& path) {
  Decoded d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    d.error = image.message;
    return d;
  }
  d.width = image.width;
  d.height = image.height;
  d.format = image.format;  // as stored in the file
  // This must come before PNG_IMAGE_SIZE, which works from the current format. RGB takes three
  // bytes a pixel but a palette format takes one, so a buffer sized first would be too small for
  // the read below.
  image.format = PNG_FORMAT_RGB;
  d.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 packs the rows without padding, so pixel x,y starts at 3 * (y * width + x).
  if (!png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr)) d.error = image.message;
  return d;
}

// The file's IHDR: its bit depth and colour type.
struct Header {
  int depth, colour_type;
};
Header HeaderOf(const std::string& png) {
  // The signature takes 8 bytes, the chunk's length and type 8, width and height 8, which puts the
  // depth at byte 24 and the colour type at 25. Shorter data gives -1, which matches no expected
  // value.
  return png.size() > 25 ? Header{png[24], png[25]} : Header{-1, -1};
}

TEST(PngWriter, ARenderedScreenReadsBackPixelForPixelInFourBitsOfThePalette) {
  // Every attribute over every code: all sixteen colours and many glyphs.
  ScreenSnapshot screen;
  // 7 is odd, so the attribute takes all 256 values within 256 cells. Cell 40 gets character 40
  // and attribute 280 - 256 = 24.
  for (int i = 0; i < render::kRows * render::kColumns; ++i) {
    screen.cells[2 * i] = static_cast<Byte>(i);
    screen.cells[2 * i + 1] = static_cast<Byte>(i * 7);
  }
  std::vector<render::testing::TestGlyph> glyphs(256);
  for (int i = 0; i < 256; ++i) glyphs[i].rows = render::testing::PatternOf(static_cast<char32_t>(i));
  render::Font font = render::testing::MustParse(render::testing::Psf1(glyphs, false));
  std::vector<std::uint8_t> rgba(render::kPictureBytes);
  // The reference picture, with the same default phases as the ScreenPicture below; other phases
  // could draw blinking cells differently.
  render::Render(screen, font, {}, rgba.data());

  std::string path = tazu::testing::TempPath("screen.png"), error;
  ASSERT_TRUE(WritePng(path, ScreenPicture(screen, font, {}), {}, &error)) << error;
  Header header = HeaderOf(tazu::testing::ReadFile(path));
  EXPECT_EQ(header.depth, 4);
  EXPECT_EQ(header.colour_type, PNG_COLOR_TYPE_PALETTE);
  Decoded d = ReadPng(path);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.width, 720u);
  EXPECT_EQ(d.height, 400u);
  // Asserted, not just expected: the loop below would read past the end of a shorter buffer.
  ASSERT_EQ(d.rgb.size(), std::size_t{720 * 400 * 3});
  // RGB steps by 3 bytes and RGBA by 4, whose fourth byte is left out: pixel 721 compares bytes
  // 2163 to 2165 with 2884 to 2886 and is reported as 1,1.
  for (std::size_t i = 0; i < 720 * 400; ++i)
    ASSERT_EQ(std::memcmp(&d.rgb[3 * i], &rgba[4 * i], 3), 0) << "pixel " << i % 720 << "," << i / 720;
}

// A picture of `width` × 2 pixels, pixel x of row y colour (x + y) % colours.
IndexedPicture Stripes(int width, int colours) {
  IndexedPicture picture;
  picture.width = width;
  picture.height = 2;
  for (int i = 0; i < colours; ++i)
    picture.palette.push_back(Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7});
  // Captured by value, because the function is called after Stripes has returned. It writes one
  // byte a pixel, whatever depth the file will have.
  picture.draw = [width, colours](int y, std::uint8_t* row) {
    for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>((x + y) % colours);
  };
  return picture;
}

TEST(PngWriter, AsFewBitsAsThePaletteNeedsAndAnyScale) {
  struct Case {
    int width, colours, scale, depth;
  };
  // The depth is the smallest of 1, 2, 4 and 8 bits that can number the colours: 3 colours need 2
  // bits, 17 need 8. Below 8 bits the rows also end inside a byte, as 5 pixels of 2 bits fill 10
  // bits.
  const Case cases[] = {{3, 2, 1, 1},  {5, 3, 1, 2},   {9, 4, 2, 2},
                        {7, 16, 1, 4}, {17, 17, 3, 8}, {300, 256, 1, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " pixels, " << c.colours << " colours, scale " << c.scale);
    std::string png, error;
    ASSERT_TRUE(EncodePng(Stripes(c.width, c.colours), PngOptions{c.scale}, &png, &error)) << error;
    EXPECT_EQ(HeaderOf(png).depth, c.depth);
    std::string path = tazu::testing::TempPath("stripes.png");
    tazu::testing::WriteFile(path, png);
    Decoded d = ReadPng(path);
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.width, static_cast<std::uint32_t>(c.width * c.scale));
    ASSERT_EQ(d.height, static_cast<std::uint32_t>(2 * c.scale));
    for (std::uint32_t y = 0; y < d.height; ++y)
      for (std::uint32_t x = 0; x < d.width; ++x) {
        const std::uint8_t* p = &d.rgb[3 * (y * d.width + x)];
        // Integer division finds the source pixel. At scale 3 with 17 colours, x = 50 and y = 5
        // come from pixel 16 of row 1, so the colour is 17 % 17 = 0.
        int colour = static_cast<int>((x / c.scale + y / c.scale) % c.colours);
        ASSERT_EQ(p[0], colour) << x << "," << y;
        ASSERT_EQ(p[1], 255 - colour) << x << "," << y;
      }
  }
}

TEST(PngWriter, TheBytesGoToTheSinkAsTheyAreMadeAndItsReasonIsTold) {
  IndexedPicture picture = Stripes(720, 16);
  // Stripes' draw function takes any row number, so the height can be raised afterwards to get
  // output long enough for several pieces.
  picture.height = 4000;
  std::string whole, error;
  ASSERT_TRUE(EncodePng(picture, {}, &whole, &error)) << error;
  // Handed on in pieces, the first before the last row is drawn.
  std::string streamed;
  int pieces = 0, drawn_at_first = -1, drawn = 0;
  // A copy is needed: the new function replaces picture.draw, and calling that from inside itself
  // would never end.
  const auto draw = picture.draw;
  picture.draw = [&](int y, std::uint8_t* row) {
    ++drawn;
    draw(y, row);
  };
  auto sink = [&](const std::uint8_t* bytes, std::size_t size, std::string*) {
    // Notes how many rows had been drawn when the first bytes arrived. The -1 it starts with would
    // pass the check below too, but the check on `pieces` fails if the sink was never called.
    if (pieces++ == 0) drawn_at_first = drawn;
    streamed.append(reinterpret_cast<const char*>(bytes), size);
    return true;
  };
  ASSERT_TRUE(EncodePng(picture, {}, sink, &error)) << error;
  EXPECT_EQ(streamed, whole);
  EXPECT_GT(pieces, 2);
  EXPECT_LT(drawn_at_first, 4000);
  // A sink that fails stops the writing with its own reason.
  int calls = 0;
  auto full = [&](const std::uint8_t*, std::size_t, std::string* why) {
    *why = "the disk is full";
    // Takes the first piece and refuses the second. A count of exactly 2 afterwards shows that
    // nothing more was sent after the refusal.
    return ++calls < 2;
  };
  EXPECT_FALSE(EncodePng(picture, {}, full, &error));
  EXPECT_EQ(error, "the disk is full");
  EXPECT_EQ(calls, 2);
}

TEST(PngWriter, WhatCannotBeWrittenGetsAOneLineError) {
  std::string folder = tazu::testing::TempPath("");
  std::string missing = tazu::testing::TempPath("no/such/folder.png");
  std::string empty = tazu::testing::TempPath("empty.png");
  struct Case {
    std::string path;
    int width, colours, scale;
    std::string error;
  };
  const Case cases[] = {
      {missing, 1, 2, 1, "cannot write '" + missing + "': " + std::strerror(ENOENT)},
      {folder, 1, 2, 1, "cannot write '" + folder + "': " + std::strerror(EISDIR)},
      {"/dev/full", 1, 2, 1, "writing '/dev/full' failed: " + std::string(std::strerror(ENOSPC))},
      {empty, 0, 2, 1, "cannot write '" + empty + "': the picture is empty"},
      {empty, 1, 0, 1, "cannot write '" + empty + "': a picture of 0 colours has no palette"},
      {empty, 1, 257, 1, "cannot write '" + empty + "': a picture of 257 colours has no palette"},
      {empty, 1, 2, 0, "cannot write '" + empty + "': the picture is too large"},
      {empty, 1000, 2, 1001, "cannot write '" + empty + "': the picture is too large"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Stripes with 0 colours would divide by zero if a row were drawn, so that case also relies on
    // the palette being checked before any drawing.
    EXPECT_FALSE(WritePng(c.path, Stripes(c.width, c.colours), PngOptions{c.scale}, &error)) << c.path;
    EXPECT_EQ(error, c.error);
  }
}

// --png of headless runs: the last screen drawn by the renderer, at the
// blink phases of the moment the run ended.
TEST(PngOption, AHeadlessMomentIsTheRenderersPictureOfTheTracesFrame) {
  std::vector<render::testing::TestGlyph> glyphs(256);
  for (int i = 0; i < 256; ++i) glyphs[i].rows = render::testing::PatternOf(static_cast<char32_t>(i));
  std::vector<std::uint8_t> font_bytes = render::testing::Psf1(glyphs, false);
  std::string font_path = tazu::testing::TempPath("moments.psf");
  {
    // The file is closed before the program runs, so that the buffered bytes are on disk. The same
    // bytes are parsed below, which gives both sides the same glyphs.
    std::FILE* f = std::fopen(font_path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(font_bytes.data(), 1, font_bytes.size(), f);
    std::fclose(f);
  }
  render::Font font = render::testing::MustParse(font_bytes);

  struct Moment {
    const char* until;
    const char* adapter;
  };
  // The title, the status box, the marked block blinking on and then off
  // (16 frames later), and the status box on a monochrome adapter.
  const Moment moments[] = {{"2", "vga"}, {"30", "vga"}, {"46.3", "vga"}, {"46.53", "vga"}, {"30", "mda"}};
  // Counts the moments with blinking cells, by whether the blink was off (0) or on (1). The final
  // checks want one of each, so that neither phase goes untested.
  int blinking_phases[2] = {};
  for (const Moment& m : moments) {
    SCOPED_TRACE(testing::Message() << m.adapter << " at " << m.until << " s");
    std::string png = tazu::testing::TempPath(std::string("moment-") + m.adapter + m.until + ".png");
    tazu::testing::TracedRun run = tazu::testing::RunTracedOnce(
        TAZUDEMO_PATH, {"--until", m.until, "--adapter", m.adapter, "--png", png, "--font", font_path});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const tazu::testing::Trace& trace = run.trace;
    const tazu::testing::TraceFrame& frame = trace.frames[static_cast<std::size_t>(trace.ShownAt(trace.end_t))];
    // Only the cursor's shape is copied into the snapshot, not a position, so a visible cursor
    // could be drawn in the wrong place.
    ASSERT_TRUE(frame.cursor & 0x2000) << "a moment with the cursor hidden (the trace does not say where it is)";

    ScreenSnapshot screen;
    screen.mode = static_cast<Byte>(frame.mode);
    screen.cursor_shape = frame.cursor;
    std::memcpy(screen.cells.data(), frame.cells.data(), screen.cells.size());
    // The trace counts in microseconds, hence the factor of 1000 to nanoseconds.
    render::Phases phases = render::PhasesAtFrame(render::FrameAt(trace.end_t * 1000));
    std::vector<std::uint8_t> rgba(render::kPictureBytes);
    render::Render(screen, font, phases, rgba.data());
    bool blinks = false;
    // Attributes are the odd bytes, and their top bit asks for blinking.
    for (std::size_t i = 1; i < screen.cells.size(); i += 2) blinks |= (screen.cells[i] & 0x80) != 0;
    if (blinks) ++blinking_phases[phases.text_on];

    Decoded d = ReadPng(png);
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.width * d.height, 720u * 400u);
    for (std::size_t i = 0; i < 720 * 400; ++i)
      ASSERT_EQ(std::memcmp(&d.rgb[3 * i], &rgba[4 * i], 3), 0) << "pixel " << i % 720 << "," << i / 720;
  }
  EXPECT_EQ(blinking_phases[0], 1) << "a blinking screen with the blink off";
  EXPECT_EQ(blinking_phases[1], 1) << "a blinking screen with the blink on";
}

TEST(PngOption, NoFontOrNoFileIsAOneLineError) {
  std::string missing = tazu::testing::TempPath("no-such-font.psf");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--font", missing}, "font '" + missing + "': " + std::strerror(ENOENT)},
      {{"--png", "/nonexistent/dir/x.png"}, "--png: cannot write '/nonexistent/dir/x.png': " + std::string(std::strerror(ENOENT))},
      // A full disk is told by its own reason, not the PNG library's.
      {{"--png", "/dev/full"}, "--png: writing '/dev/full' failed: " + std::string(std::strerror(ENOSPC))},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {TAZUDEMO_PATH, "--headless", "--until", "1"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    tazu::testing::Result r = tazu::testing::RunCommand(argv);
    EXPECT_EQ(r.status, 2) << c.error;
    // The whole of standard error is compared, so an extra line from the library or the program
    // fails the test.
    EXPECT_EQ(r.err, "tazudemo: " + c.error + "\n");
  }
}

// A picture that cannot be written is told before the run, as the other
// recordings are: the program never starts.
TEST(PngOption, AFileThatCannotBeWrittenIsToldBeforeTheRun) {
  // The probe's busy mode never returns by itself, so status 2 and an empty trace show that the
  // bad path ended things before any frame was recorded.
  std::string trace = tazu::testing::TempPath("before.jsonl");
  tazu::testing::Result r = tazu::testing::RunCommand(
      {PROBE_PATH, "--headless", "--trace", trace, "--png", "/nonexistent/dir/x.png", "--", "busy"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "tazu_probe: --png: cannot write '/nonexistent/dir/x.png': " + std::string(std::strerror(ENOENT)) +
                       "\n");
  EXPECT_EQ(tazu::testing::ReadFile(trace), "");
}

}  // namespace
}  // namespace pc
