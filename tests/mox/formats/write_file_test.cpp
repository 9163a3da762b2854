// The one writer: a temporary file of its own beside the file, written
// through its descriptor and renamed; modes, links, what others planted,
// what processes now gone left, signals, and versions.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "formats/files.h"
#include "support/subprocess.h"

namespace mox {
namespace {

using tazu::testing::GonePid;
using tazu::testing::Names;
using tazu::testing::ReadFile;
using tazu::testing::TempPath;
using tazu::testing::WriteFile;

// Makes a folder for one test and returns its path. The tests compare the full list of names in it
// to find temporaries left behind, so two tests must not share a folder name.
std::string Folder(const std::string& name) {
  std::string folder = TempPath(name);
  mkdir(folder.c_str(), 0755);
  return folder;
}

// Returns the permission bits with set-user, set-group and sticky, following links to the file
// they lead to. A file that cannot be examined gives all ones, which no real mode equals.
unsigned ModeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : ~0u;
}

TEST(OneWriter, ItsTemporaryIsItsOwnBesideTheFileAndWrittenThroughItsDescriptor) {
  const std::string folder = Folder("writer-own");
  const std::string path = folder + "/menu.bin";
  WriteFile(path, "old");
  std::vector<std::string> during;
  // The same file seen in two ways: through the descriptor the writer hands over, and by the name
  // found in the folder. Equal inode numbers below show that they are one file.
  struct stat made {}, named {};
  // Runs while the save is under way, the one moment when the temporary can be seen. lstat is used
  // so that a link under that name would be seen as a link and not as its target.
  auto write = [&](int fd, std::string*) {
    during = Names(folder);
    fstat(fd, &made);
    for (const std::string& name : during)
      if (name != "menu.bin") lstat((folder + "/" + name).c_str(), &named);
    return ::write(fd, "new", 3) == 3;
  };
  std::string error;
  ASSERT_TRUE(WriteFileVia(path, write, &error)) << error;
  // The old file and the temporary stand side by side until the write is whole; the old one is not
  // opened for writing.
  ASSERT_EQ(during.size(), 2u);
  const std::string temporary = during[0];  // a hidden name sorts first
  const std::string prefix = ".menu.bin." + ProcessName() + ".tmp-";
  EXPECT_EQ(temporary.rfind(prefix, 0), 0u) << temporary;
  // After the prefix come six characters that differ from one save to another, so the name cannot
  // be known beforehand.
  EXPECT_EQ(temporary.size(), prefix.size() + 6);
  EXPECT_TRUE(S_ISREG(named.st_mode));
  EXPECT_EQ(named.st_ino, made.st_ino) << "the name is the descriptor's file";
  EXPECT_EQ(named.st_mode & 0777, 0600u) << "private until it is whole";
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"menu.bin"});
}

TEST(OneWriter, ModesOfTheFileReplacedOrGivenForANewOne) {
  const std::string folder = Folder("writer-modes");
  // The mode of a new file depends on the mask: 0666 less 022 is the 0644 expected below. It is a
  // setting of the whole process, so it is fixed here and put back at the end.
  const mode_t mask = umask(022);
  struct Case {
    const char* name;
    int old_mode;  // -1: no file yet
    std::optional<unsigned> new_mode;
    unsigned want;
  } cases[] = {
      {"private.bin", 0600, std::nullopt, 0600},
      {"shared.bin", 0664, 0600u, 0664},  // a file's own mode wins over a new file's
      {"new.bin", -1, std::nullopt, 0644},
      {"new.mox", -1, 0600u, 0600},  // a side file takes its private design's
      {"script.bin", 0755, std::nullopt, 0755},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/" + c.name;
    if (c.old_mode >= 0) {
      WriteFile(path, "old");
      // Set with chmod, since the mask would have cut a mode given at creation. The 0664 must then
      // survive the save although the mask takes the group's write bit from new files.
      chmod(path.c_str(), static_cast<mode_t>(c.old_mode));
    }
    std::string error;
    ASSERT_TRUE(WriteWholeFile(path, "new", &error, c.new_mode)) << error;
    EXPECT_EQ(ModeOf(path), c.want);
    EXPECT_EQ(ReadFile(path), "new");
  }
  umask(mask);
}

TEST(OneWriter, WritesThroughSymbolicLinksToTheFileTheyLeadTo) {
  const std::string folder = Folder("writer-links");
  const std::string elsewhere = Folder("writer-links-target");
  WriteFile(elsewhere + "/art.bin", "old");
  chmod((elsewhere + "/art.bin").c_str(), 0640);
  ASSERT_EQ(symlink((elsewhere + "/art.bin").c_str(), (folder + "/absolute.bin").c_str()), 0);
  // A relative link is resolved from the folder it is in, not from the working directory. The
  // chain leads through a second link to a file in another folder.
  ASSERT_EQ(symlink("absolute.bin", (folder + "/chain.bin").c_str()), 0);
  // Its target does not exist. The writer must create the target and leave the link as it is.
  ASSERT_EQ(symlink("dangling-target.bin", (folder + "/dangling.bin").c_str()), 0);
  ASSERT_EQ(symlink("loop-b.bin", (folder + "/loop-a.bin").c_str()), 0);
  ASSERT_EQ(symlink("loop-a.bin", (folder + "/loop-b.bin").c_str()), 0);
  std::string error;
  ASSERT_TRUE(WriteWholeFile(folder + "/chain.bin", "through two", &error)) << error;
  EXPECT_EQ(ReadFile(elsewhere + "/art.bin"), "through two");
  EXPECT_EQ(ModeOf(elsewhere + "/art.bin"), 0640u);
  // The temporary has to be in the target's folder, because a rename cannot cross from one file
  // system to another.
  EXPECT_EQ(Names(elsewhere), std::vector<std::string>{"art.bin"}) << "the temporary was beside the target";
  ASSERT_TRUE(WriteWholeFile(folder + "/dangling.bin", "made", &error)) << error;
  EXPECT_EQ(ReadFile(folder + "/dangling-target.bin"), "made");
  EXPECT_FALSE(WriteWholeFile(folder + "/loop-a.bin", "x", &error));
  EXPECT_EQ(error, "cannot write '" + folder + "/loop-a.bin': Too many levels of symbolic links");
  struct stat info {};
  for (const char* link : {"absolute.bin", "chain.bin", "dangling.bin"}) {
    // lstat looks at the link itself. A rename onto the name first given would have put a regular
    // file there.
    ASSERT_EQ(lstat((folder + "/" + link).c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << link << " is still a link";
  }
}

// Names planted where a writer could once be made to write: a link to
// another file and a FIFO, at the fixed names of the older writers, and
// the file itself as another user's link. Nothing outside is written, and
// nothing waits.
TEST(OneWriter, NamesPlantedBesideTheFileAreNeverWrittenThrough) {
  const std::string folder = Folder("writer-planted");
  const std::string victim = folder + "/victim";
  WriteFile(victim, "precious");
  for (const char* planted : {"/d.bin.new", "/d.mox.new", "/d.bin.XXXXXX"})
    ASSERT_EQ(symlink(victim.c_str(), (folder + planted).c_str()), 0);
  // Opening a FIFO for writing waits until something reads it, so a writer that used this fixed
  // name would hang here.
  ASSERT_EQ(mkfifo((folder + "/d.c.new").c_str(), 0600), 0);
  std::string error;
  for (const char* name : {"/d.bin", "/d.mox", "/d.c"}) {
    ASSERT_TRUE(WriteWholeFile(folder + name, "written", &error)) << error;
    EXPECT_EQ(ReadFile(folder + name), "written");
  }
  EXPECT_EQ(ReadFile(victim), "precious");

  // The checks above have run by now; a skip leaves out the rest of the test only.
  if (geteuid() != 0) GTEST_SKIP() << "another user's link needs root to make";
  const std::string planted = folder + "/theirs.bin";
  ASSERT_EQ(symlink(victim.c_str(), planted.c_str()), 0);
  // lchown changes the owner of the link and not of the victim, so the link belongs to another
  // user while the file behind it is still ours.
  ASSERT_EQ(lchown(planted.c_str(), 65534, 65534), 0);
  EXPECT_FALSE(WriteWholeFile(planted, "written", &error));
  EXPECT_EQ(error, "cannot write '" + planted + "': it leads through a symbolic link of another user's");
  EXPECT_EQ(ReadFile(victim), "precious");
}

TEST(OneWriter, TemporariesThatProcessesNowGoneLeftAreRemovedNeverALiveOnes) {
  const std::string folder = Folder("writer-stale");
  // Keeps the '@' and what follows it, so that names can be made for this host with other process
  // numbers.
  const std::string host = ProcessName().substr(ProcessName().find('@'));
  // A child that does nothing but stay alive, which gives a process number known to be in use. It
  // leaves by _exit so that it does not run the test program's own end.
  pid_t live = fork();
  if (live == 0) {
    pause();
    _exit(0);
  }
  // Has all that is needed for removal: the file's name, this host and a process that is gone. The
  // names kept below each lack one of these.
  const std::string gone = ".d.bin." + std::to_string(GonePid()) + host + ".tmp-Ab12Cd";
  const std::string kept[] = {
      ".d.bin." + std::to_string(live) + host + ".tmp-Ef34Gh",        // a live editor's, mid-save
      ".d.bin." + std::to_string(GonePid()) + "@elsewhere.tmp-Ij56Kl",  // another host's: never known gone
      ".e.bin." + std::to_string(GonePid()) + host + ".tmp-Mn78Op",   // another file's
      ".d.bin.notes.tmp-Qr90St",                                      // not a writer's
  };
  WriteFile(folder + "/" + gone, "half");
  for (const std::string& name : kept) WriteFile(folder + "/" + name, "half");
  std::string error;
  ASSERT_TRUE(WriteWholeFile(folder + "/d.bin", "whole", &error)) << error;
  // Ended only after the save, for which it had to be alive, and waited for so that no dead child
  // is left.
  kill(live, SIGKILL);
  waitpid(live, nullptr, 0);
  // Sorted because the list of names in the folder is compared in order. The stale temporary is
  // the one name that must be missing.
  std::vector<std::string> want(std::begin(kept), std::end(kept));
  want.push_back("d.bin");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Names(folder), want);
}

TEST(OneWriter, AFailureSaysSoInOneLineAndLeavesTheOldFile) {
  const std::string folder = Folder("writer-fails");
  const std::string path = folder + "/d.bin";
  WriteFile(path, "old");
  ASSERT_EQ(mkfifo((folder + "/pipe.bin").c_str(), 0600), 0);
  mkdir((folder + "/dir.bin").c_str(), 0700);
  struct Case {
    std::string path;
    // Left null where the path itself should be refused; the first case alone reaches a write that
    // fails.
    std::function<bool(int, std::string*)> write;
    std::string error;
  } cases[] = {
      {path, [](int, std::string* why) { return (*why = "No space left on device", false); },
       "writing '" + path + "' failed: No space left on device"},
      {folder + "/pipe.bin", nullptr, "cannot write '" + folder + "/pipe.bin': it is not a regular file"},
      {folder + "/dir.bin", nullptr, "cannot write '" + folder + "/dir.bin': it is a folder"},
      {folder + "/none/d.bin", nullptr, "cannot write '" + folder + "/none/d.bin': No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    // The function used for null succeeds without writing, so an error in those cases can come
    // only from the path.
    auto write = c.write ? c.write : [](int, std::string*) { return true; };
    EXPECT_FALSE(WriteFileVia(c.path, write, &error));
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(ReadFile(path), "old");
  // No temporary is left by any failure, and the FIFO and the folder are still in place.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"d.bin", "dir.bin", "pipe.bin"}));
}

// An end by a signal in the middle of a write, where nothing else handles
// it: the process ends as the signal ends it, with no temporary left.
TEST(OneWriterDeathTest, AnEndBySignalMidWriteRemovesTheTemporary) {
  const std::string folder = Folder("writer-signal");
  const std::string path = folder + "/d.bin";
  WriteFile(path, "old");
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    // Runs in the child that EXPECT_EXIT starts. Two bytes are written and then the signal is
    // raised, while the temporary exists and the rename has not happened.
    auto cut_short = [&] {
      std::string error;
      WriteFileVia(path, [&](int fd, std::string*) { return ::write(fd, "ne", 2) == 2 && raise(sig) == 0; },
                   &error);
      // Reached only if the process outlives the signal; the status 0 then fails the check for an
      // end by that signal.
      _exit(0);
    };
    // The parent must see the process killed by the signal itself and not an ordinary exit, so
    // cleaning up may not swallow the signal.
    EXPECT_EXIT(cut_short(), ::testing::KilledBySignal(sig), "");
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"d.bin"});
  }
}

// Past the file-size limit a write fails with its reason, and the process
// lives to say it.
TEST(OneWriterDeathTest, TheFileSizeLimitIsAReasonNotAnEnd) {
  const std::string folder = Folder("writer-limit");
  const std::string path = folder + "/d.bin";
  auto limited = [&] {
    // The limit of 1,000 bytes holds for the child alone, as this runs inside EXPECT_EXIT, and the
    // 4,000 bytes written below go past it.
    struct rlimit limit {1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    bool ok = WriteWholeFile(path, std::string(4000, 'x'), &error);
    // A death test matches its pattern against standard error, so the message has to be printed
    // there.
    std::fprintf(stderr, "%s\n", error.c_str());
    // Turned round on purpose: 0 means that the write failed as it should. By default the system
    // ends a process that passes the limit with SIGXFSZ, and such an end would not give this
    // status.
    _exit(ok ? 1 : 0);
  };
  EXPECT_EXIT(limited(), ::testing::ExitedWithCode(0), "writing '.*/d.bin' failed: File too large");
  // The file was not there before, so neither it nor a temporary may be there now.
  EXPECT_EQ(Names(folder), std::vector<std::string>{});
}

TEST(FileVersion, TellsAFileWrittenSinceFromOneLeftAlone) {
  const std::string folder = Folder("versions");
  const std::string path = folder + "/d.bin";
  // A file that is not there has the default version, which makes absence comparable with any
  // version read earlier.
  EXPECT_EQ(VersionOfFile(path), FileVersion{}) << "not there";
  WriteFile(path, "read");
  const FileVersion read = VersionOfBytes("read");
  // The version of a file equals that of its bytes in memory, so a caller can keep the version of
  // what it read without going back to the disk.
  EXPECT_EQ(VersionOfFile(path), read);
  std::string error;
  ASSERT_TRUE(WriteWholeFile(path, "read", &error)) << error;
  // The save puts a new file in place by a rename, so the version cannot rest on the inode or the
  // time of writing.
  EXPECT_EQ(VersionOfFile(path), read) << "the same bytes written again are no change";
  ASSERT_TRUE(WriteWholeFile(path, "another's save", &error)) << error;
  EXPECT_NE(VersionOfFile(path), read);
  unlink(path.c_str());
  EXPECT_NE(VersionOfFile(path), read) << "gone since";
  mkdir(path.c_str(), 0700);
  EXPECT_NE(VersionOfFile(path), read) << "a folder now";
}

TEST(ProcessName, NamesThisProcessAndTellsOnlyTheGoneOnesGone) {
  const std::string own = ProcessName();
  const std::string host = own.substr(own.find('@'));
  // The name is the process number in decimal, then '@' and the host; the temporaries of the
  // writer carry it between the file's name and ".tmp-".
  EXPECT_EQ(own, std::to_string(getpid()) + host);
  EXPECT_FALSE(ProcessGone(own));
  EXPECT_FALSE(ProcessGone(std::to_string(getppid()) + host));
  EXPECT_TRUE(ProcessGone(std::to_string(GonePid()) + host));
  // Whatever cannot be judged counts as not gone, because a temporary is removed when its process
  // is. That covers a dead process number on another host, text without a number, a number with
  // other characters around it, and nothing at all.
  for (const std::string& unknown : {std::to_string(GonePid()) + "@another-host", std::string("notes"),
                                     std::string("@") + host, "x1" + host, "-5" + host, std::string()})
    EXPECT_FALSE(ProcessGone(unknown)) << unknown;
}

}  // namespace
}  // namespace mox
