// PNG files of rendered pictures, read back with libpng.
#include <gtest/gtest.h>

#include <png.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "pictures/png_writer.h"
#include "render/psf.h"
#include "render/renderer.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"

namespace pc {
namespace {

struct Decoded {
  std::uint32_t width = 0, height = 0, format = 0;
  std::vector<std::uint8_t> rgb;
  std::string error;
};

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
  image.format = PNG_FORMAT_RGB;
  d.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr)) d.error = image.message;
  return d;
}

TEST(PngWriter, ARenderedScreenReadsBackPixelForPixel) {
  // Every attribute over every code: all sixteen colours and many glyphs.
  ScreenSnapshot screen;
  for (int i = 0; i < render::kRows * render::kColumns; ++i) {
    screen.cells[2 * i] = static_cast<Byte>(i);
    screen.cells[2 * i + 1] = static_cast<Byte>(i * 7);
  }
  std::vector<render::testing::TestGlyph> glyphs(256);
  for (int i = 0; i < 256; ++i) glyphs[i].rows = render::testing::PatternOf(static_cast<char32_t>(i));
  render::Font font = render::testing::MustParse(render::testing::Psf1(glyphs, false));
  std::vector<std::uint8_t> rgba(render::kPictureBytes);
  render::Render(screen, font, {}, rgba.data());

  std::string path = tazu::testing::TempPath("screen.png"), error;
  ASSERT_TRUE(WritePng(path, rgba.data(), render::kWidth, render::kHeight, &error)) << error;
  Decoded d = ReadPng(path);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.width, 720u);
  EXPECT_EQ(d.height, 400u);
  EXPECT_EQ(d.format, static_cast<std::uint32_t>(PNG_FORMAT_RGB));  // 8-bit RGB, no alpha
  ASSERT_EQ(d.rgb.size(), std::size_t{720 * 400 * 3});
  for (std::size_t i = 0; i < 720 * 400; ++i)
    ASSERT_EQ(std::memcmp(&d.rgb[3 * i], &rgba[4 * i], 3), 0) << "pixel " << i % 720 << "," << i / 720;
}

TEST(PngWriter, AnySizeAndTheFourthByteIsDropped) {
  const std::uint8_t rgba[] = {1, 2, 3, 0, 4, 5, 6, 99, 7, 8, 9, 255, 10, 11, 12, 1, 13, 14, 15, 7, 16, 17, 18, 0};
  std::string path = tazu::testing::TempPath("small.png"), error;
  ASSERT_TRUE(WritePng(path, rgba, 3, 2, &error)) << error;
  Decoded d = ReadPng(path);
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.width, 3u);
  EXPECT_EQ(d.height, 2u);
  EXPECT_EQ(d.rgb, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
}

TEST(PngWriter, WhatCannotBeWrittenGetsAOneLineError) {
  const std::uint8_t pixel[4] = {};
  std::string folder = tazu::testing::TempPath("");
  std::string missing = tazu::testing::TempPath("no/such/folder.png");
  struct Case {
    std::string path;
    int width;
    std::string error;
  };
  const Case cases[] = {
      {missing, 1, "cannot write '" + missing + "': " + std::strerror(ENOENT)},
      {folder, 1, "cannot write '" + folder + "': " + std::strerror(EISDIR)},
      {"/dev/full", 1, "writing '/dev/full' failed: " + std::string(std::strerror(ENOSPC))},
      {tazu::testing::TempPath("empty.png"), 0,
       "cannot write '" + tazu::testing::TempPath("empty.png") + "': the picture is empty"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WritePng(c.path, pixel, c.width, 1, &error)) << c.path;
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
  int blinking_phases[2] = {};
  for (const Moment& m : moments) {
    SCOPED_TRACE(testing::Message() << m.adapter << " at " << m.until << " s");
    std::string png = tazu::testing::TempPath(std::string("moment-") + m.adapter + m.until + ".png");
    tazu::testing::TracedRun run = tazu::testing::RunTracedOnce(
        TAZUDEMO_PATH, {"--until", m.until, "--adapter", m.adapter, "--png", png, "--font", font_path});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const tazu::testing::Trace& trace = run.trace;
    const tazu::testing::TraceFrame& frame = trace.frames[static_cast<std::size_t>(trace.ShownAt(trace.end_t))];
    ASSERT_TRUE(frame.cursor & 0x2000) << "a moment with the cursor hidden (the trace does not say where it is)";

    ScreenSnapshot screen;
    screen.mode = static_cast<Byte>(frame.mode);
    screen.cursor_shape = frame.cursor;
    std::memcpy(screen.cells.data(), frame.cells.data(), screen.cells.size());
    render::Phases phases = render::PhasesAtFrame(render::FrameAt(trace.end_t * 1000));
    std::vector<std::uint8_t> rgba(render::kPictureBytes);
    render::Render(screen, font, phases, rgba.data());
    bool blinks = false;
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
    EXPECT_EQ(r.err, "tazudemo: " + c.error + "\n");
  }
}

// A picture that cannot be written is told before the run, as the other
// recordings are: the program never starts.
TEST(PngOption, AFileThatCannotBeWrittenIsToldBeforeTheRun) {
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
