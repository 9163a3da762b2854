// Export: a design written to a format MOX does not keep it in, each on a
// case of its own, what it says is lost, and nothing written beside it;
// and the folder's designs Load offers, completed and deleted.
#include "mox/editor/export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mox/editor/extras.h"
#include "mox/editor/folder.h"
#include "mox/editor/sidefile.h"
#include "mox/formats/picture.h"
#include "support/subprocess.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::WriteFile;

// mkdtemp fills in the XXXXXX in place, so it gets the string's own buffer and the returned name
// is that of the folder made. A failure is recorded but does not stop the test. Nothing here
// removes the folder afterwards.
std::string NewFolder(const std::string& name) {
  std::string folder = "/tmp/mox-" + name + "-XXXXXX";
  EXPECT_NE(::mkdtemp(folder.data()), nullptr);
  return folder;
}

// True for a folder as well as for a file. stat follows links, so a link whose target is gone
// counts as absent.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// "Menu" in yellow on blue at (2, 2) made a menu of one option.
Design Sample(Extras* extras, int rows = kScreenRows) {
  Design design;
  design.canvas.Resize(rows);
  for (int i = 0; i < 4; ++i)
    design.canvas.at(2, 2 + i) = MakeCell(static_cast<std::uint8_t>("Menu"[i]), 0x1E);
  // Top 2, left 2, bottom 2, right 5 are the four cells just written, so the text has to be on the
  // canvas before the menu is made from it.
  extras->menus.push_back(MenuFromBlock(design.canvas, {2, 2, 2, 5}));
  return design;
}

// A case has a folder of its own, so a header or side file found there can only come from that
// case's export; art.txt, art.utf8.ans and art.c each occur twice in the table.
TEST(Export, EachFormatIsWrittenAloneAndSaysWhatItLeavesOut) {
  struct Case {
    const char* name;
    bool runs;  // the design has a menu
    int rows;
    std::string loss;
    // For text, the word at row 2, column 2 comes out as two empty lines and two blanks before
    // "Menu".
    std::string begins;  // the file's first bytes
  } cases[] = {
      {"art.txt", true, 25, "it keeps no colours, menus or forms", "\n\n  Menu"},
      {"art.txt", false, 25, "it keeps no colours", "\n\n  Menu"},
      {"art.utf8.ans", true, 25, "it keeps no menus or forms, and MOX cannot read it back", "\x1B["},
      {"art.utf8.ans", false, 25, "MOX cannot read it back", "\x1B["},
      {"art.png", true, 25, "a picture, which MOX cannot read back", "\x89PNG"},
      {"art.c", true, 25, "code, which MOX cannot read back", "/* Art: a screen made with MOX."},
      {"art.c", false, 60, "the code of rows 0-24 only, which MOX cannot read back",
       "/* Art: a screen made with MOX, rows 0-24 of the design's 60."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.runs ? ", a menu" : ""));
    const std::string folder = NewFolder("export");
    const std::string path = folder + "/" + c.name;
    Extras extras;
    const Design design = Sample(&extras, c.rows);
    // Sample has already added its menu. Taking it out here leaves the four cells as they are, so
    // both art.txt cases begin alike and differ just in the loss: "menus or forms" is named when
    // there is a menu to lose.
    if (!c.runs) extras.menus.clear();
    Format format;
    // ASSERT and not EXPECT, because format has no value until FormatOfName succeeds.
    ASSERT_TRUE(FormatOfName(path, &format));
    EXPECT_TRUE(IsExport(format));
    EXPECT_EQ(ExportLoss(format, design, extras, 0), c.loss);
    std::string error;
    // What a picture loses is checked above in either build. Where pictures are not built in, the
    // export has to fail and say so, and there is no file for the checks below to read.
    if (format == Format::png && !PicturesBuiltIn()) {
      EXPECT_FALSE(Export(design, extras, path, 0, false, &error));
      EXPECT_NE(error.find("pictures are not built in"), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(Export(design, extras, path, 0, false, &error)) << error;
    // compare looks at as many bytes as the case gives; a shorter file is unequal too. A mismatch
    // prints no more than 80 bytes, as the file may be a whole picture.
    EXPECT_EQ(ReadFile(path).compare(0, c.begins.size(), c.begins), 0) << ReadFile(path).substr(0, 80);
    EXPECT_FALSE(Exists(SideFilePath(path))) << "no side file beside an export";
    if (format == Format::c) {
      EXPECT_TRUE(Exists(folder + "/art.h")) << "the code's header beside it";
    }
  }
}

// A name FormatOfName does not know leaves format unset, so IsExport is asked about known ones
// alone. Export must refuse the four names either way, with the list of what it can write.
TEST(Export, TheFormatsADesignIsKeptInAreNotExports) {
  for (const char* name : {"a.bin", "a.ans", "a.xb", "a.gif"}) {
    SCOPED_TRACE(name);
    Format format;
    if (FormatOfName(name, &format)) {
      EXPECT_FALSE(IsExport(format));
    }
    std::string error;
    Extras extras;
    EXPECT_FALSE(Export(Sample(&extras), extras, NewFolder("keep") + "/" + name, 0, false, &error));
    EXPECT_NE(error.find("MOX exports .txt, .utf8.ans, .png and .c"), std::string::npos) << error;
  }
}

TEST(Folder, ItsDesignsAreListedCompletedAndDeletedWithTheirSideFiles) {
  const std::string folder = NewFolder("folder");
  for (const char* name : {"menu.bin", "main.ans", "notes.txt", "art.xb", "code.c", "art.utf8.ans", "pic.png",
                           "menu.mox", ".hidden.bin"})
    WriteFile(folder + "/" + name, "x");
  ::mkdir((folder + "/mine").c_str(), 0700);
  ::mkdir((folder + "/maps.bin").c_str(), 0700);  // a folder, whatever its name
  WriteFile(folder + "/mine/inner.bin", "x");

  // Sorted by name, though the files were made in another order. Left out are the formats MOX
  // cannot read back (code.c, art.utf8.ans, pic.png), the side file, the hidden file and both
  // folders, even the one called maps.bin.
  EXPECT_EQ(DesignsIn(folder), (std::vector<std::string>{folder + "/art.xb", folder + "/main.ans",
                                                         folder + "/menu.bin", folder + "/notes.txt"}));
  // The second argument caps the list: two of the four designs.
  EXPECT_EQ(DesignsIn(folder, 2).size(), 2u);
  EXPECT_EQ(FolderOf(folder + "/menu.bin"), folder);
  // A name without a slash lies in the current folder, and one in the root keeps its slash;
  // neither gives an empty string.
  EXPECT_EQ(FolderOf("menu.bin"), ".");
  EXPECT_EQ(FolderOf("/menu.bin"), "/");

  struct Case {
    // What is typed comes back unchanged when nothing matches or when the matches share no further
    // letter.
    std::string typed, completed;
  } cases[] = {
      {folder + "/men", folder + "/menu.bin"},  // one design
      {folder + "/m", folder + "/m"},       // main.ans, maps.bin/, menu.bin, mine/: nothing more in common
      {folder + "/ma", folder + "/ma"},     // main.ans, maps.bin/
      {folder + "/mi", folder + "/mine/"},  // a folder alone: its slash
      {folder + "/mine/", folder + "/mine/inner.bin"},
      {folder + "/art", folder + "/art.xb"},  // not art.utf8.ans, which MOX does not read
      {folder + "/c", folder + "/c"},         // code.c: none
      {folder + "/.h", folder + "/.hidden.bin"},
      {folder + "/none/x", folder + "/none/x"},
  };
  // Runs before the deletions below, since the table counts on menu.bin and main.ans being there.
  for (const Case& c : cases) EXPECT_EQ(Completed(c.typed), c.completed) << c.typed;

  std::string error;
  ASSERT_TRUE(RemoveDesign(folder + "/menu.bin", &error)) << error;
  EXPECT_FALSE(Exists(folder + "/menu.bin"));
  EXPECT_FALSE(Exists(folder + "/menu.mox")) << "its side file goes with it";
  // Deleting it a second time fails with the system's own reason, so a missing design is not
  // passed over in silence.
  EXPECT_FALSE(RemoveDesign(folder + "/menu.bin", &error));
  EXPECT_EQ(error, "cannot delete '" + folder + "/menu.bin': No such file or directory");
  ASSERT_TRUE(RemoveDesign(folder + "/main.ans", &error)) << "with no side file";
}

}  // namespace
}  // namespace mox
