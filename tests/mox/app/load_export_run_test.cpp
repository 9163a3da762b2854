// MOX's files as a user meets them, in whole headless runs: a name that is
// not there, Load's list of the folder's designs (picked, completed,
// deleted), an export from Save as, SAUCE's comments.
#include <gtest/gtest.h>

#include "mox/editor/document.h"
#include "mox/formats/bin.h"
#include "mox/formats/files.h"
#include "mox/formats/picture.h"
#include "mox/formats/sauce.h"
#include "tests/mox/app/editing.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::TraceFrame;
using tazu::testing::WriteFile;
using testing::Keys;
using testing::Mox;
using testing::Names;
using testing::Saved;
using testing::Script;
using testing::Showed;
using testing::Times;
using testing::Typed;

// A .bin holding a letter at (0, 0).
std::string Letter(const std::string& path, char letter) {
  Design design;
  design.canvas.at(0, 0) = MakeCell(static_cast<std::uint8_t>(letter), 0x07);
  // The bytes go back to the caller too, so that a test can tell later whether the file has
  // changed since.
  const std::string bytes = WriteBin(design);
  WriteFile(path, bytes);
  return bytes;
}

// Up to the answer, keys go to the question and not to the design: in the last case x, Esc and
// Space change nothing, and N then ends the run with status 1. After y or Y the same x is typed
// into the new design, and Alt-S creates the file.
TEST(LoadExport, ANameThatIsNotThereIsANewDesignOnlyIfTheUserSaysSo) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int status;
    bool saved;
  } cases[] = {
      {"yes", {"y", "x", "Alt-S", "Esc"}, 0, true},
      {"Y", {"Y", "x", "Alt-S", "Esc"}, 0, true},
      {"no: the end, status 1", {"n", "x", "Alt-S", "Esc"}, 1, false},
      {"other keys wait for an answer", {"x", "Esc", "Space", "N"}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first two cases both save new.bin in a folder of this name, so the second gets its
    // question only if the folder starts out empty.
    const std::string folder = testing::Folder("absent");
    tazu::testing::TracedRun run = Mox(Script(c.keys), {folder + "/new.bin"});
    EXPECT_EQ(run.result.status, c.status) << run.result.err;
    EXPECT_TRUE(Showed(run.trace, "new.bin does not exist: a new design (Y/N)?"))
        << run.trace.frames.back().Picture();
    EXPECT_EQ(testing::Exists(folder + "/new.bin"), c.saved);
    if (c.saved) {
      // The x is in the first cell, so the y that answered the question was not typed into the
      // design as well.
      EXPECT_EQ(Saved(folder + "/new.bin").canvas.at(0, 0), MakeCell('x', 0x07));
    }
  }
}

// Load's dialog: the folder's designs under its field, picked as in a menu.
TEST(LoadExport, LoadOffersTheFoldersDesignsToPickTypeOrComplete) {
  // The first Down goes from the field to the list's first row, a.bin, so two reach bee.bin and
  // three cat.bin, and Down then Up is back in the field with a.bin still in it. The click is at
  // column 10, row 13, which is cat.bin. Five Backspaces take "a.bin" off the path and leave the
  // folder and its slash, to which "be" and Tab add the rest of bee.bin.
  struct Case {
    const char* name;
    std::vector<std::string> load;  // in the Load dialog, the field holding the design's path
    char opened;                    // the letter of the design opened, or of the one in hand
  } cases[] = {
      {"the arrows, Enter", {"Down", "Down", "Enter"}, 'b'},
      {"the arrows, F10", {"Down", "Down", "Down", "F10"}, 'c'},
      {"Up from the list to the field", {"Down", "Up", "Enter"}, 'a'},
      {"a click on the list", {"LeftDown@10:13", "LeftUp@10:13"}, 'c'},
      {"a name completed with Tab", Keys({Times(5, "Backspace"), {"b", "e", "Tab", "Enter"}}), 'b'},
      {"a name not there, N: the design in hand",
       Keys({Times(5, "Backspace"), Typed("zz.bin"), {"Enter", "n"}}), 'a'},
      {"given up", {"Down", "Esc"}, 'a'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testing::Folder("load");
    // a.bin (in hand), bee.bin, cat.bin: the list's rows 11, 12, 13.
    Letter(folder + "/a.bin", 'a');
    Letter(folder + "/bee.bin", 'b');
    Letter(folder + "/cat.bin", 'c');
    // Opened, a letter typed at (0, 1) and saved: which design took it.
    tazu::testing::TracedRun run =
        Mox(Script(Keys({{"F2", "L"}, c.load, {"Right", "!", "Alt-S", "Esc"}})), {folder + "/a.bin"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    // Find gives the first frame with the dialog, before the case's keys have changed the field or
    // moved in the list. The checks below therefore hold alike for each case.
    const int open = run.trace.Find([&](const TraceFrame& f) { return f.Shows(8, 7, " Load "); });
    ASSERT_GE(open, 0) << run.trace.frames.back().Picture();
    const TraceFrame& f = run.trace.frames[static_cast<std::size_t>(open)];
    EXPECT_TRUE(f.Shows(9, 7, "File " + folder + "/a.bin")) << f.Picture();
    EXPECT_TRUE(f.Shows(11, 6, " " + folder + "/a.bin")) << f.Picture();
    EXPECT_TRUE(f.Shows(13, 6, " " + folder + "/cat.bin")) << f.Picture();
    EXPECT_TRUE(f.Shows(24, 0, " Enter or F10: accept   Tab: complete   Down: the list   Esc: cancel"));
    // The three files are read, not just the expected one: the '!' has to be in the design opened
    // and a blank in the other two, so a save that went to the wrong file shows up twice. The
    // Right before the '!' keeps it off the letter at (0, 0).
    for (const std::string name : {"a", "bee", "cat"})
      EXPECT_EQ(CharacterOf(Saved(folder + "/" + name + ".bin").canvas.at(0, 1)),
                name[0] == c.opened ? '!' : ' ')
          << name << "\n"
          << run.trace.frames.back().Picture();
  }
}

// One Down selects a.bin, the design in hand, and two select bee.bin. The question is asked for
// both, and a.bin is refused only after the y. The two Escs at the end close the dialog and then
// MOX.
TEST(LoadExport, DelInLoadsListDeletesADesignOnceAsked) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // in the Load dialog
    std::vector<std::string> left;
    std::string said;
  } cases[] = {
      {"Y deletes it and its side file", {"Down", "Down", "Del", "y"}, {"a.bin", "cat.bin"}, " Deleted "},
      {"N keeps it", {"Down", "Down", "Del", "n"}, {"a.bin", "bee.bin", "bee.mox", "cat.bin"}, ""},
      {"not the design in hand",
       {"Down", "Del", "y"},
       {"a.bin", "bee.bin", "bee.mox", "cat.bin"},
       " is the design being edited"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testing::Folder("delete");
    Letter(folder + "/a.bin", 'a');
    Letter(folder + "/bee.bin", 'b');
    // The side file shares bee.bin's name up to the extension. It has to go when bee.bin is
    // deleted and stay when the answer is N.
    WriteFile(folder + "/bee.mox", "mox 1\nbackground 17\n");
    Letter(folder + "/cat.bin", 'c');
    tazu::testing::TracedRun run =
        Mox(Script(Keys({{"F2", "L"}, c.keys, {"Esc", "Esc"}})), {folder + "/a.bin"});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    // The second key tells which design is asked about: Del there means a single Down, hence
    // a.bin; otherwise it is the second Down, hence bee.bin.
    EXPECT_TRUE(
        Showed(run.trace, " Delete " + folder + (c.keys[1] == "Del" ? "/a.bin" : "/bee.bin") + "? (Y/N)"))
        << run.trace.frames.back().Picture();
    EXPECT_EQ(Names(folder), c.left);
    if (!c.said.empty()) {
      // The message is looked for on the bottom row of any frame, since the last frames come after
      // the Escs. The N case expects no message and skips this.
      EXPECT_TRUE(run.trace.Find([&](const TraceFrame& f) {
        return f.Text(24).find(c.said) != std::string::npos;
      }) >= 0);
    }
  }
}

// Whether a message window showed the text, its lines read as one.
bool Said(const tazu::testing::Trace& trace, const std::string& text) {
  return trace.Find([&](const TraceFrame& f) {
    std::string said;
    // A message may be broken over these three rows. What lies between the first and the last
    // double border (0xBA) of a row is trimmed and joined with one blank, so "it keeps" above "no
    // colours." reads "it keeps no colours." A row without two borders is passed over.
    for (int row = 11; row <= 13; ++row) {
      std::string line = f.Text(row);
      const std::size_t from = line.find('\xBA'), to = line.rfind('\xBA');
      if (from == std::string::npos || to == from) continue;
      line = line.substr(from + 1, to - from - 1);
      // On a row that is blank inside the window the search finds nothing, and erasing up to npos
      // empties the line; the next erase then starts at npos + 1, which is 0, and is harmless on
      // an empty string.
      line.erase(0, line.find_first_not_of(' '));
      line.erase(line.find_last_not_of(' ') + 1);
      said += (said.empty() ? "" : " ") + line;
    }
    return said.find(text) != std::string::npos;
  }) >= 0;
}

// Save as a format MOX does not keep a design in: the file is written,
// what it leaves out said, and the design's own file stays the one Alt-S
// writes, unsaved work unsaved.
TEST(LoadExport, SaveAsALossyFormatIsAnExport) {
  struct Case {
    const char* name;
    std::string said;
    std::string begins;
  } cases[] = {
      {"x.txt", "Exported x.txt: it keeps no colours. The design stays d.bin, unsaved.", "Hi"},
      {"x.utf8.ans", "Exported x.utf8.ans: MOX cannot read it back. The design stays d.bin, unsaved.",
       "\x1B["},
      {"x.png", "Exported x.png: a picture, which MOX cannot read back. The design stays d.bin, unsaved.",
       "\x89PNG"},
      {"x.c", "Exported x.c and x.h: code, which MOX cannot read back. The design stays d.bin, unsaved.",
       "/* X: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A build without pictures cannot write the PNG, so that case is passed over and the others
    // still run.
    if (std::string(c.name) == "x.png" && !PicturesBuiltIn()) continue;
    const std::string folder = testing::Folder("export");
    const std::string design = folder + "/d.bin", out = folder + "/" + c.name;
    const std::string before = Letter(design, ' ');
    // Save as opens with the design's whole path in its field, so it takes as many Backspaces as
    // the path has characters, a number that varies with the folder. "Hi" fills columns 0 and 1,
    // which puts the later '!' at column 2. Space closes the message first.
    const std::vector<std::string> keys = Keys({Typed("Hi"),
                                                {"F2", "A"},
                                                Times(static_cast<int>(design.size()), "Backspace"),
                                                Typed(out),
                                                {"F10", "Space"},
                                                // Still d.bin: Alt-S writes it; nothing asked at the end.
                                                {"!", "Alt-S", "Esc"}});
    tazu::testing::TracedRun run = Mox(Script(keys), {design});
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_TRUE(Said(run.trace, c.said)) << run.trace.frames.back().Picture();
    ASSERT_TRUE(testing::Exists(out));
    // Only the beginning is compared, enough to tell the format. A file shorter than that compares
    // unequal instead of throwing.
    EXPECT_EQ(ReadFile(out).compare(0, c.begins.size(), c.begins), 0) << ReadFile(out).substr(0, 40);
    std::vector<std::string> names = {"d.bin", c.name};
    if (std::string(c.name) == "x.c") names.push_back("x.h");  // the code's header
    EXPECT_EQ(Names(folder), names) << "no side file beside the export";
    const Design saved = Saved(design);
    // Had the export become the design's file, Alt-S would have written there and left d.bin blank
    // at (0, 2).
    EXPECT_EQ(CharacterOf(saved.canvas.at(0, 2)), '!') << "Alt-S saved d.bin";
    EXPECT_NE(WriteBin(saved), before);
  }
}

TEST(LoadExport, SaveAsReadsAndWritesSaucesComments) {
  const std::string folder = testing::Folder("comnt");
  const std::string file = folder + "/c.bin";
  Design design;
  design.info.title = "Kept";
  // The comments reach the dialog from the file's SAUCE record, so the run tests reading them
  // before it tests writing them.
  design.info.comments = {"The first line", "The second"};
  WriteFile(file, WriteBin(design));
  // The comments shown in their fields; the second rewritten, a third added.
  const std::vector<std::string> keys = Keys({{"F2", "A"},
                                              Times(5, "Enter"),
                                              Times(10, "Backspace"),
                                              Typed("Second"),
                                              {"Enter"},
                                              Typed("Third"),
                                              {"F10", "Esc"}});
  tazu::testing::TracedRun run = Mox(Script(keys), {file});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  // File, title, author and group on rows 8-11, the comments under them.
  const int open =
      run.trace.Find([](const TraceFrame& f) { return f.Text(12).find("Comment 1") != std::string::npos; });
  // This is the first frame with the comments, before the Backspaces, so the second one still
  // reads "The second". Five Enters lead from File over title, author, group and the first comment
  // to that field, and its text is 10 characters long, as many as the Backspaces.
  ASSERT_GE(open, 0) << run.trace.frames.back().Picture();
  const TraceFrame& f = run.trace.frames[static_cast<std::size_t>(open)];
  EXPECT_NE(f.Text(9).find("Title     Kept"), std::string::npos) << f.Picture();
  EXPECT_NE(f.Text(12).find("Comment 1 The first line"), std::string::npos) << f.Picture();
  EXPECT_NE(f.Text(13).find("Comment 2 The second"), std::string::npos) << f.Picture();
  // The second blank after the label is the field's own first column, which shows that the field
  // is empty.
  EXPECT_NE(f.Text(14).find("Comment 3  "), std::string::npos) << "an empty line to add one\n" << f.Picture();
  const Design saved = Saved(file);
  EXPECT_EQ(saved.info.title, "Kept");
  // The whole list is compared: the order is kept, the rewritten comment replaces the old one, and
  // no empty comment is saved after the third.
  EXPECT_EQ(saved.info.comments, (std::vector<std::string>{"The first line", "Second", "Third"}));
}

}  // namespace
}  // namespace mox
