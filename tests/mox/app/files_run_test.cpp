// MOX's files as a user meets them on the headless machine: a design
// another MOX has open, a design that is a link, a private design's side
// file, an autosave that cannot be kept, and a menu the code could not
// carry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mox/editor/state.h"
#include "mox/formats/bin.h"
#include "mox/formats/files.h"
#include "tests/mox/app/editing.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::WriteFile;
using testing::Keys;
using testing::Mox;
using testing::SaveAs;
using testing::Script;
using testing::Showed;
using testing::Times;
using testing::Typed;

// How many times a text came on the screen (shown, gone, shown again).
int TimesShown(const tazu::testing::Trace& trace, const std::string& text) {
  int times = 0;
  bool shown = false;
  for (const tazu::testing::TraceFrame& f : trace.frames) {
    bool now = false;
    for (int row = 0; row < 25 && !now; ++row) now = f.Text(row).find(text) != std::string::npos;
    times += now && !shown;
    shown = now;
  }
  return times;
}

// Another live MOX has the design open (this test's process stands in for
// it, its mark in the state folder): the second is asked, and read-only
// refuses Alt-S with a word and saves under another name; N edits it all
// the same.
TEST(FilesRun, ADesignOpenInAnotherMoxIsOpenedReadOnlyOrEditedAllTheSame) {
  const std::string folder = testing::Folder("open2");
  const std::string file = folder + "/d.bin", other = folder + "/e.bin";
  Design design;
  design.canvas.at(0, 0) = MakeCell('O', 0x07);
  WriteFile(file, WriteBin(design));
  const std::string before = ReadFile(file);
  std::string error;
  ASSERT_TRUE(MarkDesignOpen(file, &error)) << error;

  tazu::testing::TracedRun read_only =
      Mox(Script(Keys({{"y"}, Typed("R"), {"Alt-S", "Space"}, SaveAs(other, file), {"Esc"}})), {file});
  ASSERT_EQ(read_only.result.status, 0) << read_only.result.err;
  EXPECT_TRUE(Showed(read_only.trace, "d.bin is open in another MOX: open it read-only? (Y/N)"));
  EXPECT_TRUE(Showed(read_only.trace, "d.bin is open read-only, as another MOX has it open: Save as keeps"));
  EXPECT_EQ(ReadFile(file), before);
  Design saved;
  ASSERT_TRUE(ReadDesign(other, {}, &saved, &error)) << error;
  EXPECT_EQ(CharacterOf(saved.canvas.at(0, 0)), 'R');

  tazu::testing::TracedRun editing = Mox(Script(Keys({{"n"}, Typed("N"), {"Alt-S", "Esc"}})), {file});
  ASSERT_EQ(editing.result.status, 0) << editing.result.err;
  ASSERT_TRUE(ReadDesign(file, {}, &saved, &error)) << error;
  EXPECT_EQ(CharacterOf(saved.canvas.at(0, 0)), 'N');
  // Once it has quit, only this process's mark is left.
  EXPECT_TRUE(OthersWithDesignOpen(file).empty());
  MarkDesignClosed(file);
}

// A design that is a symbolic link is saved through it; a private design's
// new side file is private too.
TEST(FilesRun, ALinkIsSavedThroughAndASideFileTakesTheDesignsMode) {
  const std::string folder = testing::Folder("link");
  const std::string target = folder + "/real.bin", link = folder + "/link.bin";
  WriteFile(target, WriteBin(Design{}));
  chmod(target.c_str(), 0600);
  ASSERT_EQ(symlink("real.bin", link.c_str()), 0);
  // Text, and a box drawn round it: something for the side file to keep.
  tazu::testing::TracedRun run = Mox(
      Script(Keys(
          {Typed("Hi"), {"Enter", "F9", "Down"}, Times(4, "Right"), {"Enter", "B", "0", "Alt-S", "Esc"}})),
      {link});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  struct stat info {};
  ASSERT_EQ(lstat(link.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link is still a link";
  Design saved;
  std::string error;
  ASSERT_TRUE(ReadDesign(target, {}, &saved, &error)) << error;
  EXPECT_EQ(CharacterOf(saved.canvas.at(0, 0)), 'H');
  ASSERT_EQ(stat((folder + "/link.mox").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the design's own mode";
}

// An autosave that cannot be kept is said once, in a line the user sees;
// the editing goes on.
TEST(FilesRun, AnAutosaveThatFailsIsSaidOnce) {
  const std::string folder = testing::Folder("nokeep");
  WriteFile(folder + "/state", "a file where the state folder would be");
  const std::string file = folder + "/art.bin";
  // A new design, each edit, then a pause in which the autosave fails: the
  // first is said, and a key puts the message away; the second is not said
  // again.
  tazu::testing::TracedRun run = Mox(
      Script({"y", "a"}) + "," + Script({"Space", "b"}, 2.5) + "," + Script({"c", "Esc", "n"}, 4.5), {file});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(TimesShown(run.trace, "Unsaved work on art.bin cannot be kept aside: cannot make"), 1);
  EXPECT_TRUE(Showed(run.trace, "'" + folder + "/state/mox': Not a directory"));
}

// A menu option whose cells hold 0Ah is refused when the menu is made: its
// text in the generated code could not carry it.
TEST(FilesRun, AMenuOptionTheCodeCannotCarryIsRefusedSayingWhy) {
  const std::string folder = testing::Folder("menu0a");
  const std::string file = folder + "/m.bin";
  Design design;
  for (int c = 0; c < 3; ++c) design.canvas.at(0, c) = MakeCell(static_cast<std::uint8_t>("A\nB"[c]), 0x07);
  design.canvas.at(1, 0) = MakeCell('C', 0x07);
  WriteFile(file, WriteBin(design));
  tazu::testing::TracedRun run =
      Mox(Script(Keys({{"F9", "Down", "Right", "Right", "Enter", "N", "F10", "Space", "Esc"}})), {file});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(Showed(run.trace, "Not a menu: the option at row 0, column 1 holds 0Ah, which its text in"))
      << run.trace.frames.back().Picture();
}

}  // namespace
}  // namespace mox
