// Hostile files: a one-line error or a sensible clamp, in bounded time and
// memory, never a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "designs.h"
#include "formats/ansi.h"
#include "formats/bin.h"
#include "formats/files.h"
#include "support/subprocess.h"

namespace mox {
namespace {

// The height of a design comes from what is written, not from where the cursor goes: a far move
// alone leaves one row, while a character placed past row 1,000 makes ReadAns fail. ESC[999B
// starts from row 1, so its X lands on row 1,000, the last one allowed.
TEST(Hostile, CursorMovesFarDownAreHeldAtTheLastRow) {
  struct Case {
    const char* name;
    std::string file;
    bool ok;
    int rows;
  } cases[] = {
      {"a move to row 10^9 with nothing written there", "X\x1b[1000000000;1H", true, 1},
      {"a character written at row 10^9", "\x1b[1000000000;1HX", false, 0},
      {"a count past any integer", "\x1b[99999999999999999999999BX", false, 0},
      {"down to row 1,000 and no further", "\x1b[999BX", true, 1000},
      {"1,001 rows of text", [] {
         std::string s;
         for (int i = 0; i < 1001; ++i) s += "X\r\n";
         return s;
       }(), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Design design;
    std::string error;
    EXPECT_EQ(ReadAns(c.file, false, &design, &error), c.ok);
    if (c.ok) {
      EXPECT_EQ(design.canvas.rows, c.rows);
    } else {
      EXPECT_EQ(error, "is taller than 1,000 rows, the most a MOX design has");
    }
  }
}

TEST(Hostile, AMillionSgrParametersAndClearsWithoutEnd) {
  std::string sgr = "\x1b[";
  for (int i = 0; i < 1000000; ++i) sgr += "1;";
  sgr += "31mX";  // past the parameters kept: bold stays, the red is dropped
  Design design;
  std::string error;
  ASSERT_TRUE(ReadAns(sgr, false, &design, &error)) << error;
  // 0Fh is the starting 07h plus bold's 08h; with the red kept it would be 0Ch.
  EXPECT_EQ(design.canvas.at(0, 0), MakeCell('X', 0x0F));

  // Each clear after a row far down costs that row, not the canvas.
  std::string clears;
  for (int i = 0; i < 50000; ++i) clears += "\x1b[1000;1HX\x1b[41m\x1b[2J";
  ASSERT_TRUE(ReadAns(clears + "Y", false, &design, &error)) << error;
  EXPECT_EQ(design.canvas.rows, 1);
  // The red background set before the last clear outlives it: 4 in the high half, 7 in the low.
  // The clear also takes the cursor home, or Y would not be in the first cell.
  EXPECT_EQ(design.canvas.at(0, 0), MakeCell('Y', 0x47));
  // A sequence or a key assignment's string that never ends ends the file.
  ASSERT_TRUE(ReadAns("AB\x1b[" + std::string(100000, '7'), false, &design, &error));
  ASSERT_TRUE(ReadAns("AB\x1b[0;\"" + std::string(100000, 'x'), false, &design, &error));
  // A and B fill columns 0 and 1, so column 2 is where the unended string would show if it were
  // drawn as text.
  EXPECT_EQ(design.canvas.at(0, 2), kBlank);
}

TEST(Hostile, SauceClaimingMoreThanTheFileHas) {
  testing::SauceFields f;
  f.data_type = 5;
  f.file_type = 255;  // 510 columns
  f.file_size = 0xFFFFFFFF;
  Design design;
  std::string error;
  EXPECT_FALSE(ReadBin("ab" + testing::SauceBytes(f), 0, &design, &error));
  EXPECT_EQ(error, "is 510 columns wide (by its SAUCE); MOX's designs are 80");
  f.data_type = 1;  // an .ans's 65,535 rows claimed: the file's own rows count
  f.tinfo[1] = 0xFFFF;
  f.comments.assign(255, "c");
  std::string file = "ab" + testing::SauceBytes(f);
  // The 3 bytes kept in front are "ab" and the 1Ah. COMNT and 200 of the 255 lines go, so 55 * 64
  // = 3,520 bytes still stand before a record that counts 255; they must become neither rows nor
  // comments.
  file.erase(3, 5 + 64 * 200);  // most of the comment block gone
  ASSERT_TRUE(ReadAns(file, false, &design, &error)) << error;
  EXPECT_EQ(design.canvas.rows, 1);
  EXPECT_TRUE(design.info.comments.empty());
}

TEST(Hostile, WhatIsNoRegularFileIsNotRead) {
  const std::string folder = tazu::testing::TempPath("designs.bin");
  // The folder, the pipe and the link get endings MOX reads, so that they are refused for what
  // they are and not for their names.
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string fifo = tazu::testing::TempPath("pipe.ans");
  // A plain open of a pipe for reading waits for a writer, and none comes here: a reader that
  // tried it would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string zero = tazu::testing::TempPath("zero.xb");
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  const std::string large = tazu::testing::TempPath("large.txt");
  { std::ofstream create(large); }
  ASSERT_EQ(truncate(large.c_str(), kLargestFile + 1), 0);
  struct Case {
    std::string path, error;
  } cases[] = {
      {folder, "cannot read '" + folder + "': it is a folder"},
      {fifo, "cannot read '" + fifo + "': it is not a regular file"},
      {zero, "cannot read '" + zero + "': it is not a regular file"},
      {large, "cannot read '" + large + "': it is larger than 16 MiB"},
      {folder + "/missing.bin", "cannot read '" + folder + "/missing.bin': No such file or directory"},
      {"design.pcx", "cannot read 'design.pcx': not a name MOX knows (.bin, .ans, .xb, .txt)"},
      {"design.utf8.ans", "cannot read 'design.utf8.ans': MOX writes this kind of file but does not read it"},
  };
  // Neither design.pcx nor design.utf8.ans is created, yet their errors speak of the name: the
  // ending is judged before the file is looked for.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Design design;
    std::string error;
    EXPECT_FALSE(ReadDesign(c.path, ReadOptions{}, &design, &error));
    EXPECT_EQ(error, c.error);
  }
  std::string bytes, error;
  EXPECT_FALSE(ReadWholeFile("/dev/zero", &bytes, &error));
  EXPECT_EQ(error, "cannot read '/dev/zero': it is not a regular file");
}

}  // namespace
}  // namespace mox
