// Console fonts: PSF1 and PSF2, with and without Unicode tables, the box
// for missing glyphs, and one-line errors for files that are no usable font.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "render/font.h"
#include "render/psf.h"
#include "screen/cp437.h"
#include "support/subprocess.h"

#ifdef TAZU_HAVE_ZLIB
#include <zlib.h>
#endif

namespace pc::render {
namespace {

using testing::MustParse;
using testing::PatternOf;
using testing::Psf1;
using testing::Psf2;
using testing::Rows;
using testing::TestGlyph;

Rows GlyphRows(const Font& font, Byte code) {
  Rows rows;
  std::memcpy(rows.data(), font.Glyph(code), rows.size());
  return rows;
}

// Every code page 437 character in reverse order, each glyph drawn with
// the pattern of the character it shows: a loader that ignored the table
// would find the wrong patterns everywhere.
std::vector<TestGlyph> ReversedCp437() {
  std::vector<TestGlyph> glyphs(256);
  for (int i = 0; i < 256; ++i) {
    char32_t c = kCp437[255 - i];
    glyphs[i].rows = PatternOf(c);
    glyphs[i].chars = {c};
  }
  return glyphs;
}

TEST(Font, EachCodeIsFoundThroughTheUnicodeTable) {
  for (bool psf2 : {false, true}) {
    auto glyphs = ReversedCp437();
    Font font = MustParse(psf2 ? Psf2(glyphs, true) : Psf1(glyphs, true));
    for (int code = 0; code < 256; ++code) {
      ASSERT_TRUE(font.Has(static_cast<Byte>(code))) << "psf2 " << psf2 << " code " << code;
      EXPECT_EQ(GlyphRows(font, static_cast<Byte>(code)), PatternOf(kCp437[code]))
          << "psf2 " << psf2 << " code " << code;
    }
  }
}

TEST(Font, AGlyphMayShowSeveralCharactersAndSequencesAreNotCharacters) {
  // Glyph 3 shows a combining sequence ending in the smiley; only glyph 9
  // shows the smiley itself. Glyph 9 also stands for U+263B (code 02h).
  std::vector<TestGlyph> glyphs(10);
  glyphs[3].rows = PatternOf(3);
  glyphs[3].sequence = {0x0301, 0x263A};
  glyphs[9].rows = PatternOf(9);
  glyphs[9].chars = {0x263A, 0x263B};
  for (bool psf2 : {false, true}) {
    Font font = MustParse(psf2 ? Psf2(glyphs, true) : Psf1(glyphs, true));
    EXPECT_EQ(GlyphRows(font, 0x01), PatternOf(9)) << "psf2 " << psf2;
    EXPECT_EQ(GlyphRows(font, 0x02), PatternOf(9)) << "psf2 " << psf2;
    EXPECT_FALSE(font.Has('A')) << "psf2 " << psf2;
  }
}

TEST(Font, WithoutATableGlyphIShowsCodeI) {
  std::vector<TestGlyph> glyphs(512);
  for (int i = 0; i < 512; ++i) glyphs[i].rows = PatternOf(static_cast<char32_t>(i + 1000));
  for (bool psf2 : {false, true}) {
    Font font = MustParse(psf2 ? Psf2(glyphs, false) : Psf1(glyphs, false));
    for (int code = 0; code < 256; ++code)
      EXPECT_EQ(GlyphRows(font, static_cast<Byte>(code)), PatternOf(static_cast<char32_t>(code + 1000)))
          << "psf2 " << psf2 << " code " << code;
  }
}

TEST(Font, WhatTheFontLacksIsABox) {
  // A PSF2 font of 100 glyphs without a table, and a table without the smiley.
  std::vector<TestGlyph> hundred(100);
  Font short_font = MustParse(Psf2(hundred, false));
  EXPECT_TRUE(short_font.Has(99));
  std::vector<TestGlyph> no_smiley = ReversedCp437();
  no_smiley[254].chars = {0xE000};  // the smiley's glyph now shows a private-use character
  Font table_font = MustParse(Psf1(no_smiley, true));
  EXPECT_TRUE(table_font.Has(0x02));

  Rows box;
  std::memcpy(box.data(), kBoxGlyph, box.size());
  for (auto [font, code] : {std::pair{&short_font, 100}, {&short_font, 255}, {&table_font, 0x01}}) {
    EXPECT_FALSE(font->Has(static_cast<Byte>(code))) << code;
    EXPECT_EQ(GlyphRows(*font, static_cast<Byte>(code)), box) << code;
  }
  // An outlined rectangle: never blank, hollow inside.
  EXPECT_EQ(box[1], 0x7E);
  EXPECT_EQ(box[7], 0x42);
  EXPECT_EQ(box[14], 0x7E);
}

std::vector<std::uint8_t> WithPsf2Field(std::vector<std::uint8_t> bytes, int offset, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes.at(static_cast<std::size_t>(offset + i)) = static_cast<std::uint8_t>(v >> (8 * i));
  return bytes;
}

TEST(Font, WhatIsNoUsableFontGetsAOneLineError) {
  std::vector<TestGlyph> glyphs = ReversedCp437();
  std::vector<std::uint8_t> psf1 = Psf1(glyphs, true), psf2 = Psf2(glyphs, true);
  std::vector<std::uint8_t> psf1_14 = psf1, psf2_bad_utf8 = psf2;
  psf1_14[3] = 14;
  psf2_bad_utf8[32 + 256 * 16 + 1] = 'A';  // U+00A0 as C2h 41h: a lead byte without its follower
  std::vector<std::uint8_t> psf1_table_cut(psf1.begin(), psf1.begin() + 4 + 256 * 16 + 100);
  std::vector<std::uint8_t> psf1_glyphs_cut(psf1.begin(), psf1.begin() + 4 + 100 * 16);
  std::vector<std::uint8_t> psf2_glyphs_cut(psf2.begin(), psf2.begin() + 32 + 255 * 16);
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {{}, "not a PSF font (bad magic)"},
      {{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PSF font (bad magic)"},
      {{0x1F, 0x8B, 0x08, 0x00}, "not a PSF font (bad magic)"},  // compressed, but given as bytes
      {{0x36, 0x04, 0x02}, "truncated header"},
      {{0x36, 0x04, 0x02, 0x10}, "truncated glyphs"},
      {psf1_14, "glyphs are 8x14, not 8x16"},
      {psf1_glyphs_cut, "truncated glyphs"},
      {psf1_table_cut, "bad or truncated Unicode table"},
      {std::vector<std::uint8_t>(psf2.begin(), psf2.begin() + 20), "truncated header"},
      {WithPsf2Field(psf2, 28, 9), "glyphs are 9x16, not 8x16"},
      {WithPsf2Field(psf2, 24, 14), "glyphs are 8x14, not 8x16"},
      {WithPsf2Field(psf2, 20, 32), "bad header"},
      {WithPsf2Field(psf2, 8, 8), "bad header"},
      {WithPsf2Field(psf2, 8, 0x7FFFFFFF), "bad header"},
      {WithPsf2Field(psf2, 16, 0), "no glyphs"},
      {WithPsf2Field(psf2, 16, 0xFFFFFFFF), "truncated glyphs"},
      {psf2_glyphs_cut, "truncated glyphs"},
      {psf2_bad_utf8, "bad or truncated Unicode table"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParsePsf(c.bytes.data(), c.bytes.size(), "x.psf", &error)) << c.reason;
    EXPECT_EQ(error, std::string("font 'x.psf': ") + c.reason);
  }
}

// Truncated and garbled fonts: the loader either takes them or says why in
// one line; under the sanitizers any read outside the bytes fails the test.
TEST(Font, HostileBytesNeverCrash) {
  std::vector<TestGlyph> glyphs = ReversedCp437();
  glyphs[7].sequence = {0x41, 0x0301};
  std::mt19937 random(437);
  for (const auto& valid : {Psf1(glyphs, true), Psf2(glyphs, true)}) {
    auto check = [](const std::vector<std::uint8_t>& bytes) {
      std::string error;
      auto font = ParsePsf(bytes.data(), bytes.size(), "f", &error);
      if (!font) {
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
      }
    };
    for (std::size_t size = 0; size < valid.size(); ++size)
      check(std::vector<std::uint8_t>(valid.begin(), valid.begin() + size));
    for (int round = 0; round < 3000; ++round) {
      std::vector<std::uint8_t> bytes = valid;
      int flips = 1 + static_cast<int>(random() % 8);
      for (int f = 0; f < flips; ++f) {
        // Half the flips land in the header, where the sizes are.
        std::size_t at = random() % 2 ? random() % 32 : random() % bytes.size();
        bytes[at] = static_cast<std::uint8_t>(random());
      }
      bytes.resize(random() % 4 ? bytes.size() : random() % bytes.size());
      check(bytes);
    }
  }
}

// ---- files -------------------------------------------------------------------------------

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(FontFile, AnUncompressedFileLoads) {
  std::string path = tazu::testing::TempPath("plain.psf");
  WriteBytes(path, Psf2(ReversedCp437(), true));
  std::string error;
  auto font = LoadFont(path, &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(GlyphRows(*font, 0x01), PatternOf(0x263A));
}

TEST(FontFile, FilesThatCannotBeReadSayWhy) {
  std::string missing = tazu::testing::TempPath("missing.psf");
  std::string folder = tazu::testing::TempPath("");
  std::string garbage = tazu::testing::TempPath("garbage.psf");
  WriteBytes(garbage, {'P', 'K', 3, 4});
  struct Case {
    std::string path, error;
  };
  const Case cases[] = {
      {missing, "font '" + missing + "': " + std::strerror(ENOENT)},
      {folder, "font '" + folder + "': " + std::strerror(EISDIR)},
      {garbage, "font '" + garbage + "': not a PSF font (bad magic)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadFont(c.path, &error));
    EXPECT_EQ(error, c.error);
  }
}

#ifdef TAZU_HAVE_ZLIB
std::vector<std::uint8_t> Gzip(const std::vector<std::uint8_t>& bytes) {
  std::string path = tazu::testing::TempPath("packing.gz");
  gzFile out = gzopen(path.c_str(), "wb");
  gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(out);
  std::string packed = tazu::testing::ReadFile(path);
  return std::vector<std::uint8_t>(packed.begin(), packed.end());
}

TEST(FontFile, AGzipFileLoadsAndADamagedOneSaysSo) {
  std::vector<std::uint8_t> packed = Gzip(Psf1(ReversedCp437(), true));
  std::string good = tazu::testing::TempPath("good.psf.gz"), cut = tazu::testing::TempPath("cut.psf.gz");
  WriteBytes(good, packed);
  WriteBytes(cut, std::vector<std::uint8_t>(packed.begin(), packed.begin() + packed.size() / 2));
  std::string error;
  auto font = LoadFont(good, &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(GlyphRows(*font, 0xDB), PatternOf(0x2588));
  EXPECT_FALSE(LoadFont(cut, &error));
  EXPECT_EQ(error, "font '" + cut + "': damaged or truncated gzip data");
}

// Two gzip members one after the other (cat a.gz b.gz) are read as gunzip
// reads them, their contents joined; padding after the last is not read.
TEST(FontFile, AGzipFileOfSeveralMembersIsReadWhole) {
  std::vector<std::uint8_t> font_bytes = Psf1(ReversedCp437(), true);
  std::size_t half = font_bytes.size() / 2;
  std::vector<std::uint8_t> packed = Gzip({font_bytes.begin(), font_bytes.begin() + half});
  std::vector<std::uint8_t> second = Gzip({font_bytes.begin() + half, font_bytes.end()});
  packed.insert(packed.end(), second.begin(), second.end());
  packed.insert(packed.end(), 512, 0);
  std::string path = tazu::testing::TempPath("members.psf.gz"), error;
  WriteBytes(path, packed);
  auto font = LoadFont(path, &error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(GlyphRows(*font, 0xDB), PatternOf(0x2588));
}

TEST(FontFile, AGzipBombIsRefused) {
  std::vector<std::uint8_t> huge = Psf1(ReversedCp437(), true);
  huge.resize(8u << 20);  // a valid font, then zeros up to 8 MiB
  std::string path = tazu::testing::TempPath("bomb.psf.gz");
  WriteBytes(path, Gzip(huge));
  std::string error;
  EXPECT_FALSE(LoadFont(path, &error));
  EXPECT_EQ(error, "font '" + path + "': too large for a console font");
}
#endif

// ---- the system's font -------------------------------------------------------------------

TEST(SystemFont, DebiansFontCoversCodePage437) {
  std::string error;
  auto font = LoadFont("", &error);
  if (!font) GTEST_SKIP() << "no system console font (Debian's console-data): " << error;
  for (int code = 0; code < 256; ++code) EXPECT_TRUE(font->Has(static_cast<Byte>(code))) << code;
  // The smiley and the full block as that font draws them.
  const Rows smiley = {0x00, 0x00, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD,
                       0x99, 0x81, 0x81, 0x7E, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(GlyphRows(*font, 0x01), smiley);
  Rows full;
  full.fill(0xFF);
  EXPECT_EQ(GlyphRows(*font, 0xDB), full);
}

}  // namespace
}  // namespace pc::render
