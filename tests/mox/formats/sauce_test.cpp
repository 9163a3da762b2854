// SAUCE read from records laid out by the format's rules, and written.
#include <gtest/gtest.h>

#include <cstdlib>

#include "designs.h"
#include "formats/sauce.h"

namespace mox {
namespace {

using testing::SauceBytes;
using testing::SauceFields;

TEST(Sauce, ReadsFieldsPaddedWithBlanksOrNulsAndCommentLines) {
  for (char pad : {' ', '\0'}) {
    SauceFields f;
    f.title = "ACiD Trip";
    f.author = "Tasmaniac";
    f.group = "ACiD";
    f.comments = {"first line", "", "third   "};
    f.flags = kIceFlag;
    f.pad = pad;
    const std::string file = "art" + SauceBytes(f);
    std::string_view content;
    Sauce sauce;
    ASSERT_TRUE(SplitSauce(file, &content, &sauce));
    EXPECT_EQ(content, "art\x1a");
    EXPECT_EQ(sauce.info.title, "ACiD Trip");
    EXPECT_EQ(sauce.info.author, "Tasmaniac");
    EXPECT_EQ(sauce.info.group, "ACiD");
    EXPECT_EQ(sauce.info.date, "19960801");
    EXPECT_EQ(sauce.info.comments, (std::vector<std::string>{"first line", "", "third"}));
    EXPECT_TRUE(sauce.info.ice);
    EXPECT_EQ(sauce.tinfo[0], 80);
    EXPECT_EQ(sauce.tinfo[1], 25);
    EXPECT_EQ(sauce.font, "IBM VGA");
  }
}

// TFlags: iCE colours (bit 0), the letter spacing (bits 1-2: 01 eight
// pixels, 10 nine, 00 none said, which a VGA shows as nine) and the aspect
// ratio (bits 3-4), read into the design's info and written back with the
// legacy aspect the window draws.
TEST(Sauce, FlagsSayICEColoursTheLettersWidthAndTheLegacyAspect) {
  struct Case {
    std::uint8_t read;
    bool ice;
    int cell_width;
    std::uint8_t written;
  };
  for (const Case& c : {Case{0x00, false, 9, 0x0C}, Case{0x01, true, 9, 0x0D}, Case{0x02, false, 8, 0x0A},
                        Case{0x04, false, 9, 0x0C}, Case{0x0B, true, 8, 0x0B}, Case{0x16, false, 9, 0x0C}}) {
    SauceFields f;
    f.flags = c.read;
    std::string_view content;
    Sauce sauce;
    ASSERT_TRUE(SplitSauce("art" + SauceBytes(f), &content, &sauce));
    EXPECT_EQ(sauce.info.ice, c.ice) << int{c.read};
    EXPECT_EQ(sauce.info.cell_width, c.cell_width) << int{c.read};
    EXPECT_EQ(SauceFlags(sauce.info), c.written) << int{c.read};
  }
}

TEST(Sauce, ClaimsTheFileCannotBackAreNotTaken) {
  SauceFields f;
  f.comments = {"a"};
  std::string record = SauceBytes(f);
  // A comment count with no COMNT before the record, or more lines than the
  // file has: the bytes stay content.
  std::string no_block = "cells" + record.substr(0, 1) + record.substr(1 + 5 + 64);
  std::string_view content;
  Sauce sauce;
  ASSERT_TRUE(SplitSauce(no_block, &content, &sauce));
  EXPECT_EQ(content, "cells\x1a");
  EXPECT_TRUE(sauce.info.comments.empty());

  f.comments.assign(200, "x");
  std::string too_many = SauceBytes(f);
  too_many.erase(1, 5 + 64 * 100);  // half the lines gone
  ASSERT_TRUE(SplitSauce(too_many, &content, &sauce));
  EXPECT_EQ(content.size(), too_many.size() - kSauceBytes);

  // A FileSize far past the end changes nothing; a record cut short is none.
  f.comments.clear();
  f.file_size = 0xFFFFFFFF;
  const std::string huge = "ab" + SauceBytes(f);
  ASSERT_TRUE(SplitSauce(huge, &content, &sauce));
  EXPECT_EQ(content, "ab\x1a");
  std::string cut = "ab" + SauceBytes(f);
  cut.pop_back();
  EXPECT_FALSE(SplitSauce(cut, &content, &sauce));
  EXPECT_EQ(content, cut);
}

TEST(Sauce, WrittenPaddedWithBlanksWithTheContentsSize) {
  Sauce sauce;
  sauce.info.title = "Title";
  sauce.info.author = std::string(30, 'A');  // cut to its 20
  sauce.info.date = "20240229";
  sauce.info.comments = {"one", std::string(70, 'c')};
  sauce.data_type = kBinaryText;
  sauce.file_type = 40;
  sauce.flags = kIceFlag | kNinePixels;
  sauce.font = "IBM VGA";
  std::string file = "0123456789";
  AppendSauce(sauce, file.size(), &file);

  SauceFields f;
  f.title = "Title";
  f.author = std::string(20, 'A');
  f.date = "20240229";
  f.comments = {"one", std::string(64, 'c')};
  f.file_size = 10;
  f.data_type = kBinaryText;
  f.file_type = 40;
  f.tinfo[0] = f.tinfo[1] = 0;
  f.flags = kIceFlag | kNinePixels;
  EXPECT_EQ(file, "0123456789" + SauceBytes(f));
}

TEST(Sauce, AnEmptyDateIsTheDayOfSourceDateEpoch) {
  const char* old = std::getenv("SOURCE_DATE_EPOCH");
  std::string kept = old ? old : "";
  setenv("SOURCE_DATE_EPOCH", "951782400", 1);  // 2000-02-29 00:00:00 UTC
  EXPECT_EQ(TodaysDate(), "20000229");
  Sauce sauce;
  std::string file;
  AppendSauce(sauce, 0, &file);
  EXPECT_EQ(file.substr(1 + 82, 8), "20000229");
  // A date read is kept.
  sauce.info.date = "19961231";
  file.clear();
  AppendSauce(sauce, 0, &file);
  EXPECT_EQ(file.substr(1 + 82, 8), "19961231");
  setenv("SOURCE_DATE_EPOCH", "not a number", 1);
  EXPECT_EQ(TodaysDate().size(), 8u);  // today's, then
  if (old)
    setenv("SOURCE_DATE_EPOCH", kept.c_str(), 1);
  else
    unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace
}  // namespace mox
