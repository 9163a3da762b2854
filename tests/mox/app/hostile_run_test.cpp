// Files MOX cannot read or write: a one-line message inside MOX, no crash,
// and nothing lost, neither the file on the disk nor the work in MOX.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mox/formats/bin.h"
#include "mox/formats/files.h"
#include "mox/formats/sauce.h"
#include "tests/mox/app/editing.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::WriteFile;
using testing::Keys;
using testing::Names;
using testing::SaveAs;
using testing::Script;
using testing::Showed;
using testing::Typed;

// A refused file does not end the run: the typing goes into another design, and the closing
// question tells which, since it would name the file if MOX had kept its path.
TEST(HostileRun, FilesThatCannotBeReadAreSaidAndLeftAlone) {
  const std::string folder = testing::Folder("unreadable");
  std::string sauce = std::string(4000, '\x07');
  // SAUCE gives a binary text's width as half its columns in the file type, so 200 stands for 400.
  // The 4,000 bytes are 2,000 cells, which is 80 by 25 without the record; the width it states is
  // what gets the file refused.
  Sauce record;
  record.data_type = kBinaryText;
  record.file_type = 200;  // 400 columns
  AppendSauce(record, sauce.size(), &sauce);
  struct Case {
    std::string name, bytes, message;
  } cases[] = {
      {"odd.bin", std::string(4001, 'A'), "cannot read '" + folder + "/odd.bin': it is 160 columns wide"},
      {"sauce.bin", sauce, "cannot read '" + folder + "/sauce.bin': it is 400 columns wide"},
      {"folder.bin", "", "cannot read '" + folder + "/folder.bin': it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/" + c.name;
    // The folder's name ends in .bin like the files' names, so what it is, not what it is called,
    // gets it refused. It has no bytes to write here or to compare after the run.
    if (c.name == "folder.bin") {
      mkdir(path.c_str(), 0755);
    } else {
      WriteFile(path, c.bytes);
    }
    // The message, then an untitled design that a save does not put over the file.
    tazu::testing::TracedRun run =
        testing::Mox(Script(Keys({{"Space"}, Typed("new"), {"Esc", "n"}})), {path});
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    // The first 60 characters are compared. The words before the path take 13 of them, so how much
    // of the reason is checked depends on the folder's length.
    EXPECT_TRUE(Showed(run.trace, c.message.substr(0, 60))) << run.trace.frames.back().Picture();
    EXPECT_TRUE(Showed(run.trace, "Save untitled? (Y/N/Esc)"));
    if (c.name != "folder.bin") {
      EXPECT_EQ(ReadFile(path), c.bytes);
    }
  }
}

// The cases share one folder and one kept.bin. None may change it, so each starts from the same
// 'O' at (0, 0), and the typed word exists nowhere but in MOX.
TEST(HostileRun, AFileThatCannotBeWrittenIsSaidAndTheWorkStays) {
  const std::string folder = testing::Folder("unwritable");
  const std::string kept = folder + "/kept.bin";
  Design old;
  old.canvas.at(0, 0) = MakeCell('O', 0x1E);
  WriteFile(kept, WriteBin(old));
  // Writing to /dev/full fails for want of space, yet the message expected is about the kind of
  // file, so it has to come from a look through the link at what it names.
  symlink("/dev/full", (folder + "/full.bin").c_str());
  struct Case {
    std::string name;
    std::vector<std::string> save;
    std::vector<std::string> options;
    std::string message;
  } cases[] = {
      {"a device",
       SaveAs(folder + "/full.bin", kept),
       {},
       "cannot write '" + folder + "/full.bin': it is not a regular file"},
      {"no such folder",
       SaveAs(folder + "/none/x.bin", kept),
       {},
       "cannot write '" + folder + "/none/x.bin': No such file"},
      {"a name MOX does not write",
       SaveAs(folder + "/x.gif", kept),
       {},
       "cannot write '" + folder + "/x.gif': MOX saves"},
      {"a disk too small for it", {"Alt-S"}, {}, "writing '" + kept + "' failed: File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written, it fails; the work stays, and is saved at the second try, or given up.
    std::vector<std::string> keys = Keys({Typed("Work"), c.save, {"Space", "Esc", "n"}});
    tazu::testing::TracedRun run;
    // The limit holds for whatever file the process writes, a trace as well, so this case reads
    // the screen printed on standard output. Its keys stop at the save: Space would close the
    // message before the screen is printed.
    if (c.name == "a disk too small for it") {
      // Files of 2,000 bytes at most: the cells alone are 4,000. The last
      // screen, at 3 s, is the message.
      tazu::testing::Result r = tazu::testing::RunCommand(
          {"/usr/bin/prlimit", "--fsize=2000", MOX_PATH, "--headless", "--auto-key", "0", "--print",
           "--until", "3", "--keys", Script(Keys({Typed("Work"), c.save})), kept});
      EXPECT_TRUE(r.out.find(c.message) != std::string::npos) << r.out;
      EXPECT_EQ(r.status, 0) << r.err;
    } else {
      run = testing::Mox(Script(keys), {kept});
      EXPECT_EQ(run.result.status, 0) << run.result.err;
      EXPECT_TRUE(Showed(run.trace, c.message)) << run.trace.frames.back().Picture();
      EXPECT_TRUE(Showed(run.trace, "Save kept.bin? (Y/N/Esc)")) << "the work is still unsaved";
    }
    EXPECT_EQ(ReadFile(kept), WriteBin(old));
    // The whole list is compared, so a temporary file, a side file or an x.gif left behind by a
    // failed save fails the case.
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"full.bin", "kept.bin"}))
        << "nothing left half-written";
  }
  // lstat looks at the link itself, which a save that renamed a new file over it would have
  // replaced; stat follows it to the device.
  struct stat info {};
  ASSERT_EQ(lstat((folder + "/full.bin").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  ASSERT_EQ(stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device is still a device";
}

// A folder MOX may not write to: as root every folder is writable, so the
// run is made as nobody there.
TEST(HostileRun, AReadOnlyFolderIsSaidAndTheFileKept) {
  // mkdtemp fills in the X's in place, so the name has to be a writable array.
  char made[] = "/tmp/mox-readonly-XXXXXX";
  ASSERT_NE(mkdtemp(made), nullptr);
  const std::string folder = made, file = folder + "/art.bin", state = folder + "/state";
  const std::string trace = state + "/run.jsonl";
  mkdir(state.c_str(), 0777);
  // mkdir's mode is cut by the umask; chmod sets the full 0777, so that user 65534 can write the
  // trace here.
  chmod(state.c_str(), 0777);
  WriteFile(file, WriteBin(Design{}));
  chmod(file.c_str(), 0644);
  // The folder is closed last, since without root nothing could be created in it afterwards. 0555
  // also opens it to user 65534, whom mkdtemp's 0700 would keep out. Run without root, the test
  // owns art.bin and could write to it, so the refusal then comes from the folder.
  chmod(folder.c_str(), 0555);
  std::vector<std::string> argv;
  if (geteuid() == 0) argv = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  const std::string script = Script(Keys({Typed("x"), {"Alt-S", "Space", "Esc", "n"}}));
  for (const std::string& a :
       {std::string(MOX_PATH), std::string("--headless"), std::string("--auto-key"), std::string("0"),
        std::string("--trace"), trace, std::string("--keys"), script, file})
    argv.push_back(a);
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  tazu::testing::Result r = tazu::testing::RunCommand(argv);
  EXPECT_EQ(r.status, 0) << r.err;
  tazu::testing::Trace t;
  std::string error;
  ASSERT_TRUE(tazu::testing::ParseTrace(ReadFile(trace), &t, &error)) << error;
  EXPECT_TRUE(Showed(t, "cannot write '" + file + "': Permission denied")) << t.frames.back().Picture();
  EXPECT_TRUE(Showed(t, "Save art.bin? (Y/N/Esc)"));
  EXPECT_EQ(ReadFile(file), WriteBin(Design{}));
  // Without root, rm cannot remove entries from a 0555 folder, so its owner's write permission
  // comes back first.
  chmod(folder.c_str(), 0755);
  tazu::testing::RunCommand({"/bin/rm", "-rf", folder});
}

}  // namespace
}  // namespace mox
