// mox convert as a user runs it: the file written whole, status 0, or 2
// with one line saying why and nothing changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "designs.h"
#include "formats/ansi.h"
#include "formats/bin.h"
#include "formats/sauce.h"
#include "support/subprocess.h"

namespace mox {
namespace {

using tazu::testing::Names;
using tazu::testing::ReadFile;
using tazu::testing::Result;
using tazu::testing::RunCommand;
using tazu::testing::TempPath;
using tazu::testing::WriteFile;

// Each test runs the mox program as a process of its own and judges it by its exit status, its
// output and the files it leaves. Mox puts the program's path and "convert" before the arguments
// given. A test first makes a folder with Folder, usually puts a design there with DesignFile, and
// then converts it, sometimes feeding one result into the next run. Listing the folder with Names
// at the end shows that no temporary or unwanted file stayed behind.
Result Mox(std::vector<std::string> args) {
  args.insert(args.begin(), {MOX_PATH, "convert"});
  return RunCommand(args);
}

// Each test passes a name of its own, since the lists of files compared later cover the whole
// folder.
std::string Folder(const std::string& name) {
  std::string folder = TempPath(name);
  mkdir(folder.c_str(), 0755);
  return folder;
}

// The design is 25 rows, 2,000 cells, and has an old date of its own, so a date put in by a
// conversion would be noticed.
std::string DesignFile(const std::string& folder) {
  Design design = testing::EveryCell();
  design.canvas.Resize(25);
  design.info.date = "19940101";
  std::string path = folder + "/in.bin";
  WriteFile(path, WriteBin(design));
  return path;
}

TEST(Convert, WritesEachFormatWithTheOptionsGiven) {
  const std::string folder = Folder("convert-ok");
  const std::string in = DesignFile(folder);
  // Values are given in both forms, after a blank and after an equals sign. The title comes in as
  // UTF-8 and is stored in code page 437, where é is 82h.
  Result r = Mox({in, folder + "/out.ans", "--title", "Caf\xc3\xa9", "--author=Me", "--group", "G"});
  // The count is 40 because the characters run through all 256 in turn, and 2,000 cells begin
  // eight such runs, each with the five characters once.
  ASSERT_EQ(r.status, 0) << r.err;
  // The five control characters say so, in one line.
  EXPECT_EQ(r.err, "mox convert: '" + folder + "/out.ans': 40 cells held 09h, 0Ah, 0Dh, 1Ah or 1Bh, which no .ans can "
                   "carry: written as their look-alikes o, 08h, 0Eh, 10h and 11h\n");
  Design design;
  std::string error;
  ASSERT_TRUE(ReadAns(ReadFile(folder + "/out.ans"), false, &design, &error)) << error;
  EXPECT_EQ(design.info.title, "Caf\x82");
  EXPECT_EQ(design.info.author, "Me");
  EXPECT_EQ(design.info.group, "G");
  EXPECT_EQ(design.info.date, "19940101");  // kept from the file read

  r = Mox({in, folder + "/out.xb", "--font", folder + "/in.bin"});  // not a font
  EXPECT_EQ(r.status, 2);
  WriteFile(folder + "/font.f16", std::string(kFontBytes, '\x18'));
  r = Mox({in, folder + "/out.xb", "--font", folder + "/font.f16"});
  ASSERT_EQ(r.status, 0) << r.err;
  // In an XBin file the font comes after the header of 11 bytes and the palette of 48.
  EXPECT_EQ(ReadFile(folder + "/out.xb").substr(11 + 48, kFontBytes), std::string(kFontBytes, '\x18'));

  WriteFile(folder + "/narrow.bin", std::string(40 * 2 * 3, '\x41'));  // 240 bytes: 160 columns unless told
  r = Mox({folder + "/narrow.bin", folder + "/narrow.txt", "--width", "40"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The columns from 40 to 79 are blank in the design, and the text leaves them out at the end of
  // each row.
  EXPECT_EQ(ReadFile(folder + "/narrow.txt"), std::string(40, 'A') + "\n" + std::string(40, 'A') + "\n" +
                                                std::string(40, 'A') + "\n");

  r = Mox({folder + "/out.ans", folder + "/compact.ans", "--profile", "compact", "--ice"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The read does not ask for iCE, so finding it set proves that the conversion recorded it in the
  // file.
  ASSERT_TRUE(ReadAns(ReadFile(folder + "/compact.ans"), false, &design, &error)) << error;
  EXPECT_TRUE(design.info.ice);
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"compact.ans", "font.f16", "in.bin", "narrow.bin", "narrow.txt",
                                                     "out.ans", "out.xb"}));
}

// --cell-width says SAUCE's letter spacing; a file read keeps its own.
TEST(Convert, TheCellWidthIsSAUCEsLetterSpacing) {
  const std::string folder = Folder("convert-cells");
  const std::string in = DesignFile(folder);
  // A SAUCE record is 128 bytes and its flags are at offset 105, which is 23 from the end of the
  // file. The inner cast keeps a byte of 80h or more from turning negative.
  auto flags = [](const std::string& file) { return static_cast<int>(static_cast<std::uint8_t>(file[file.size() - 23])); };
  EXPECT_EQ(flags(ReadFile(in)), 0x0C);  // nine pixels, the legacy aspect ratio
  Result r = Mox({in, folder + "/eight.bin", "--cell-width", "8"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Bits 1 and 2 hold the letter spacing, 02h for eight pixels and 04h for nine; with 08h for the
  // aspect ratio that makes 0Ah and 0Ch.
  EXPECT_EQ(flags(ReadFile(folder + "/eight.bin")), 0x0A);
  // No width is given here, so the eight pixels have to pass from the .bin's record to the .ans's.
  r = Mox({folder + "/eight.bin", folder + "/eight.ans"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(flags(ReadFile(folder + "/eight.ans")), 0x0A);
  r = Mox({folder + "/eight.ans", folder + "/nine.ans", "--cell-width=9"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(flags(ReadFile(folder + "/nine.ans")), 0x0C);
}

TEST(Convert, ARewriteKeepsTheFileItsDateAndItsPermissions) {
  const std::string folder = Folder("convert-again");
  const std::string in = DesignFile(folder);
  const std::string before = ReadFile(in);
  // These are not the permissions a new file usually gets, so a replacement that did not copy them
  // would show.
  chmod(in.c_str(), 0640);
  // Input and output are the same file, so it has to be read whole before it is replaced. Equal
  // bytes also mean that the record kept its date of 1994.
  Result r = Mox({in, in});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(in), before);
  struct stat st {};
  ASSERT_EQ(stat(in.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(Convert, BadRequestsSayWhyInOneLineAndChangeNothing) {
  const std::string folder = Folder("convert-bad");
  const std::string in = DesignFile(folder);
  const std::string out = folder + "/kept.ans";
  // Most cases name this file as their output, so its words must still be there after all of them.
  WriteFile(out, "already here");
  // 100 bytes are 50 cells, not whole rows of 80, which makes the width 160.
  WriteFile(folder + "/wide.bin", std::string(100, 'x'));
  struct Case {
    std::vector<std::string> args;
    // This is the message without the "mox convert: " before it and the line end after it, which
    // the comparison adds. Some cases sit right at a limit: a title of 36 characters where 35 are
    // allowed, and a first row of 25 where the rows of the design are 0 to 24.
    std::string error;
  } cases[] = {
      {{in}, "needs IN and OUT (mox convert --help)"},
      {{in, out, "--colour", "red"}, "unknown option --colour (mox convert --help lists them)"},
      {{in, out, "--title", "a", "--title=b"}, "--title is given twice"},
      {{in, out, "--title", std::string(36, 't')}, "--title is longer than 35 characters"},
      {{in, out, "--author", "\xe2\x82\xac"}, "--author holds U+20AC, which code page 437 has no character for"},
      {{in, out, "--profile", "small"}, "--profile is safe or compact, not 'small'"},
      {{in, folder + "/x.bin", "--profile", "safe"}, "--profile is for .ans output"},
      {{in, folder + "/x.bin", "--font", "f"}, "--font is for .xb and .png output"},
      {{out, folder + "/x.bin", "--width", "40"}, "--width is for a .bin read"},
      {{in, out, "--width", "0"}, "--width takes a number of columns, not '0'"},
      {{in, folder + "/x.txt", "--title", "t"}, "--title, --author and --group are for .bin, .ans, .xb and .c output"},
      {{in, out, "--ice"}, "--ice is for a .ans read"},
      {{in, out, "--font"}, "--font needs a value"},
      {{in, out, "--cell-width", "7"}, "--cell-width is 8 or 9 pixels, not '7'"},
      {{in, folder + "/x.txt", "--cell-width", "8"}, "--cell-width is for .bin, .ans and .png output"},
      {{in, folder + "/x.png", "--png-scale", "0"}, "--png-scale takes a whole number from 1 to 8, not '0'"},
      {{in, folder + "/x.png", "--png-scale=2x"}, "--png-scale takes a whole number from 1 to 8, not '2x'"},
      {{in, out, "--png-scale", "2"}, "--png-scale is for .png output"},
      {{in, folder + "/x.gif"}, "cannot write '" + folder + "/x.gif': not a name MOX knows (.bin .ans .utf8.ans .xb .txt .png .c, or -)"},
      {{folder + "/wide.bin", out}, "cannot read '" + folder + "/wide.bin': it is 160 columns wide (without SAUCE, its size not whole rows of 80); MOX's designs are 80"},
      {{folder + "/none.bin", out}, "cannot read '" + folder + "/none.bin': No such file or directory"},
      {{in, folder + "/no/such/folder.bin"}, "cannot write '" + folder + "/no/such/folder.bin': No such file or directory"},
      {{in, folder}, "cannot write '" + folder + "': not a name MOX knows (.bin .ans .utf8.ans .xb .txt .png .c, or -)"},
      {{in, folder + "/x.xb", "--font", folder + "/none.psf"}, "cannot read '" + folder + "/none.psf': No such file or directory"},
      {{in, folder + "/x.c", "--first-row", "-1"}, "--first-row takes a row from 0, not '-1'"},
      {{in, folder + "/x.c", "--first-row", "2x"}, "--first-row takes a row from 0, not '2x'"},
      {{in, folder + "/x.bin", "--first-row", "2"}, "--first-row is for .c output"},
      {{in, folder + "/x.c", "--first-row", "25"}, "--first-row 25 is past the design's 25 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Result r = Mox(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "mox convert: " + c.error + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(ReadFile(out), "already here");
  // The cases also name outputs such as x.bin and x.png, and none of these may exist, not even
  // empty.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"in.bin", "kept.ans", "wide.bin"}));
  // A folder named like a design is not written over.
  mkdir((folder + "/dir.bin").c_str(), 0755);
  // The name ends in .bin, so it passes the check of names that refused the plain folder above,
  // and the refusal comes from its being a folder.
  Result r = Mox({in, folder + "/dir.bin"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "mox convert: cannot write '" + folder + "/dir.bin': it is a folder\n");
}

// Under a file-size limit a convert says so, as the programs do, and
// leaves nothing half-written.
TEST(Convert, AFileSizeLimitIsSaidInOneLine) {
  const std::string folder = Folder("convert-limit");
  const std::string in = DesignFile(folder);
  for (const char* out : {"/out.bin", "/out.png"}) {
    SCOPED_TRACE(out);
    // The cells of the .bin alone are 4,000 bytes, twice the limit. Going past it normally ends a
    // process by the signal SIGXFSZ, so status 2 with a message shows that the program handles the
    // failed write itself.
    Result r = RunCommand({"/usr/bin/prlimit", "--fsize=2000", MOX_PATH, "convert", in, folder + out});
    // A build without PNG refuses the format before the limit matters, so that round is skipped.
    if (std::string(out) == "/out.png" && r.err.find("not built in") != std::string::npos) continue;
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "mox convert: writing '" + folder + out + "' failed: File too large\n");
  }
  EXPECT_EQ(Names(folder), std::vector<std::string>{"in.bin"});
}

// A design that is a symbolic link is written through it, as editors do:
// the link stays, its target takes the bytes, the temporary beside it.
TEST(Convert, WritesThroughALinkToItsTarget) {
  const std::string folder = Folder("convert-link");
  // The target is in another folder than the link, so each can be looked at on its own.
  const std::string shared = Folder("convert-link-shared");
  const std::string in = DesignFile(folder);
  WriteFile(shared + "/art.txt", "old");
  ASSERT_EQ(symlink((shared + "/art.txt").c_str(), (folder + "/art.txt").c_str()), 0);
  Result r = Mox({in, folder + "/art.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  struct stat info {};
  // lstat looks at the link itself, where stat would follow it and report the target.
  ASSERT_EQ(lstat((folder + "/art.txt").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link is still a link";
  EXPECT_NE(ReadFile(shared + "/art.txt"), "old");
  EXPECT_EQ(Names(shared), std::vector<std::string>{"art.txt"});
}

TEST(Convert, HelpSaysHow) {
  Result r = Mox({"--help"});
  EXPECT_EQ(r.status, 0);
  // Searching backwards from position 0 can only match at the start, so this asks whether the help
  // begins with the usage line.
  EXPECT_EQ(r.out.rfind("usage: mox convert IN OUT [options]\n", 0), 0u) << r.out;
}

#if MOX_HAVE_PNG
TEST(Convert, APictureOfEveryRow) {
  const std::string folder = Folder("convert-png");
  Design design;
  // 30 rows are more than the 25 of a screen, so a picture of one screen alone would be too low.
  design.canvas.Resize(30);
  WriteFile(folder + "/tall.bin", WriteBin(design));
  // The picture's size, as its IHDR says it: 80 cells of 9 or 8 pixels by 16
  // a row, each pixel --png-scale times over.
  struct Case {
    std::vector<std::string> options;
    // 80 cells of 9 pixels are 720 and 30 rows of 16 are 480. A scale of 3 makes that 2160 by
    // 1440, and 8 pixels at a scale of 2 make 1280 by 960.
    std::uint32_t width, height;
  } cases[] = {{{}, 720, 480}, {{"--cell-width", "8"}, 640, 480}, {{"--png-scale", "3"}, 2160, 1440},
               {{"--cell-width=8", "--png-scale=2"}, 1280, 960}};
  for (const Case& c : cases) {
    // Each case writes the same name, so all but the first also replace an existing picture, and
    // the folder ends with two files.
    std::vector<std::string> args = {folder + "/tall.bin", folder + "/tall.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    Result r = Mox(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string png = ReadFile(folder + "/tall.png");
    // The two sizes are read from bytes 16 to 23, which must exist.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores numbers with the highest byte first: 00 00 02 D0 is 720. Each byte is made
    // unsigned before it is widened, or D0h would spread its sign over the bytes above.
    auto be32 = [&](std::size_t at) {
      return static_cast<std::uint32_t>(static_cast<std::uint8_t>(png[at]) << 24 | static_cast<std::uint8_t>(png[at + 1]) << 16 |
                                        static_cast<std::uint8_t>(png[at + 2]) << 8 | static_cast<std::uint8_t>(png[at + 3]));
    };
    // The width follows 8 bytes of signature and the 4 of length and 4 of type that open the IHDR
    // chunk.
    EXPECT_EQ(be32(16), c.width);
    EXPECT_EQ(be32(20), c.height);  // 30 rows of 16
  }
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"tall.bin", "tall.png"}));
}
#endif

}  // namespace
}  // namespace mox
