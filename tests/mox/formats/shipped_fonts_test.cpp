// MOX's own fonts: what their strokes make, checked in as they are made,
// built into the editor as they are on disk, and the shade font the
// demonstration's own big letters.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "formats/tdf.h"
#include "mox/app/shipped_fonts.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::RunCommand;
using tazu::testing::TempPath;

const std::string kFonts = std::string(TAZU_SOURCE_DIR) + "/mox/fonts/";
constexpr const char* kFiles[] = {"mox-colour.tdf", "mox-outline.tdf", "mox-shade.tdf"};

TEST(ShippedFonts, AreWhatTheirStrokesMakeOneOfEachType) {
  const std::string folder = TempPath("mox-fonts");
  mkdir(folder.c_str(), 0755);
  const tazu::testing::Result r = RunCommand({MOX_MAKE_FONTS_PATH, kFonts + "letters.txt", folder});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<TdfType> types;
  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(ReadFile(folder + "/" + name) == ReadFile(kFonts + name))
        << "mox/fonts/make_fonts makes them again: build/mox/mox_make_fonts mox/fonts/letters.txt mox/fonts";
    std::vector<TdfFont> fonts;
    std::string error;
    ASSERT_TRUE(ReadTdfFile(kFonts + name, &fonts, &error)) << error;
    ASSERT_EQ(fonts.size(), 1u);
    types.push_back(fonts[0].type);
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?.,:-'\"()/+=_*"))
      EXPECT_TRUE(fonts[0].glyphs[static_cast<std::size_t>(c - '!')]) << c;
    EXPECT_EQ(Letter(fonts[0], "MOX", {}).missing, "");
  }
  EXPECT_EQ(types, (std::vector<TdfType>{TdfType::colour, TdfType::outline, TdfType::block}));
}

TEST(ShippedFonts, TheEditorHoldsThemAsTheyAreOnDisk) {
  ASSERT_EQ(app::ShippedFonts().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(app::ShippedFonts()[i].file, kFiles[i]);
    EXPECT_EQ(app::ShippedFonts()[i].bytes, ReadFile(kFonts + kFiles[i]));
  }
}

// MOX in the shade font, three columns apart, is the title screen's MOX:
// its strokes and their shading, cell for cell.
TEST(ShippedFonts, TheShadeFontIsTheDemonstrationsBigLetters) {
  const std::string out = TempPath("mox-logo.bin");
  tazu::testing::Result r = RunCommand({MOX_PATH, "text", kFonts + "mox-shade.tdf", "MOX", out, "--spacing", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bin = ReadFile(out);
  const tazu::testing::TracedRun title = tazu::testing::RunTracedOnce(TAZUDEMO_PATH, {"--until", "2"});
  ASSERT_FALSE(title.trace.frames.empty()) << title.error;
  const tazu::testing::TraceFrame& screen = title.trace.frames.back();
  // The letters' grids begin at row 4, column 22; with their shading they
  // take 10 rows and 33 columns.
  for (int row = 0; row < 10; ++row)
    for (int column = 0; column < 33; ++column)
      EXPECT_EQ(static_cast<std::uint8_t>(bin[static_cast<std::size_t>((row * 80 + column) * 2)]),
                screen.Char(4 + row, 22 + column))
          << row << ", " << column << "\n"
          << screen.Picture();
}

}  // namespace
}  // namespace mox
