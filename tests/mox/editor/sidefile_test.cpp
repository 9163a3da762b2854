// FILE.mox: what a design keeps beside its cells, written and read back,
// and the side files that are wrong refused line by line.
#include "mox/editor/sidefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/subprocess.h"

namespace mox {
namespace {

using tazu::testing::ReadFile;
using tazu::testing::TempPath;
using tazu::testing::WriteFile;

// A design's extras with the values hardest to write as text. The tests below use it for the round
// trip, as what a refused read must leave alone, and as what a save has to put on disk.
Extras Everything() {
  Extras e;
  e.background = 0x9F;
  e.frames.push_back({Frame::Kind::box, {0, 0, 24, 79}, 0x1E, 11});
  e.frames.push_back({Frame::Kind::window, {2, 4, 12, 40}, 0x1F, 0, true, false, true});
  // Two rows by two columns, the smallest frame the reader takes: the table of wrong files has one
  // of a single row and one of a single column refused.
  e.frames.push_back({Frame::Kind::window, {3, 3, 4, 4}, 0x00, 5, false, true, false});
  e.frames.push_back({Frame::Kind::shadow, {5, 5, 6, 78}, 0x00});
  Menu m{{7, 32, 17, 45}, 32, 44, 0x30, {}, 0x9E, 0x1F};
  // A blank parts words, # begins a comment, the quote and backslash belong to quoting, and E9h
  // lies outside ASCII. Each has to come back as the key it was. The options lie on rows 8 to 13,
  // inside the menu's 7 to 17.
  for (char key : std::string("L\\ #\"\xE9"))
    m.options.push_back({8 + static_cast<int>(m.options.size()), 34, 9, key});
  e.menus.push_back(m);
  e.forms.push_back({{6, 13, 18, 70},
                     kKeyF10,
                     {{8, 21, 5, 8, 27, 30, FieldKind::letter, "Your \"name\", \\ and \x81"},
                      {10, 18, 8, 10, 27, 40, FieldKind::any, ""},
                      {16, 16, 10, 16, 27, 16, FieldKind::number, " "}},
                     0x4F});
  // Three more forms differ in the exit key alone, so that Enter, Esc and F1 are covered beside
  // F10.
  e.forms.push_back({{20, 0, 24, 79}, kKeyEnter, {{21, 0, 1, 21, 2, 77, FieldKind::any, ""}}});
  e.forms.push_back({{20, 0, 24, 79}, kKeyEsc, {{21, 0, 1, 21, 2, 77, FieldKind::any, ""}}});
  e.forms.push_back({{20, 0, 24, 79}, kKeyF1, {{21, 0, 1, 21, 2, 77, FieldKind::any, ""}}});
  return e;
}

// Writing, reading and writing again must give the same text. That alone would not show a value
// the writer drops both times, so values are also compared in the records themselves.
TEST(SideFile, WhatIsWrittenIsReadBackAsItWas) {
  const Extras e = Everything();
  const std::string text = WriteSideFile(e);
  Extras back;
  std::string error;
  ASSERT_TRUE(ReadSideFile(text, Canvas{}, &back, &error)) << error << "\n" << text;
  EXPECT_EQ(WriteSideFile(back), text);
  EXPECT_EQ(back.background, 0x9F);
  ASSERT_EQ(back.frames.size(), 4u);
  // The three flags are explode, sound and shadow in that order; the two windows set opposite
  // ones, so a mix-up of any two that differ would show.
  EXPECT_TRUE(back.frames[1].explode && !back.frames[1].sound && back.frames[1].shadow);
  EXPECT_TRUE(!back.frames[2].explode && back.frames[2].sound && back.frames[2].type == 5);
  ASSERT_EQ(back.menus.size(), 1u);
  for (std::size_t i = 0; i < e.menus[0].options.size(); ++i)
    EXPECT_EQ(back.menus[0].options[i].key, e.menus[0].options[i].key) << i;
  EXPECT_TRUE(back.menus[0] == e.menus[0]) << "the bar's, the options' and the key letters' colours";
  EXPECT_EQ(back.forms[0].field_attribute, 0x4F);
  ASSERT_EQ(back.forms.size(), 4u);
  EXPECT_EQ(back.forms[0].fields[0].help, e.forms[0].fields[0].help);
  EXPECT_EQ(back.forms[0].fields[2].help, " ");
  EXPECT_EQ(back.forms[0].fields[2].kind, FieldKind::number);
  EXPECT_EQ(back.forms[1].exit_key, kKeyEnter);
  EXPECT_EQ(back.forms[2].exit_key, kKeyEsc);
  EXPECT_EQ(back.forms[3].exit_key, kKeyF1);
}

// The format as mox/README.md shows it.
TEST(SideFile, ReadsAsItsDescriptionSays) {
  // Pins the exact text. Positions and types are decimal, colours two hex digits, exit keys names,
  // and a window's flags are words written when set: with sound off there is no word for it.
  Extras e;
  e.background = 0x17;
  e.frames.push_back({Frame::Kind::window, {2, 4, 12, 40}, 0x1F, 0, true, false, true});
  e.menus.push_back({{7, 32, 17, 45}, 32, 44, 0x30, {{8, 34, 9, 'L'}, {10, 34, 9, 'S'}}, 0x02, 0x0A});
  e.forms.push_back(
      {{6, 13, 18, 70}, kKeyF10, {{8, 21, 5, 8, 27, 30, FieldKind::letter, "Your name"}}, 0x30});
  EXPECT_EQ(WriteSideFile(e),
            "mox 1\n"
            "background 17\n"
            "window 2 4 12 40 1F 0 explode shadow\n"
            "menu 7 32 17 45 32 44 30 02 0A\n"
            "option 8 34 9 L\n"
            "option 10 34 9 S\n"
            "form 6 13 18 70 F10 30\n"
            "field 8 21 5 8 27 30 letter \"Your name\"\n");
  // Comments, blank lines, CRLF line ends and other blanks between words.
  Extras back;
  std::string error;
  // The box line mixes runs of blanks and a tab, and the lines end in CRLF; the carriage return
  // must not become part of the last word.
  ASSERT_TRUE(ReadSideFile("mox 1\r\n# a design\r\n\r\nbox  1 1   5 9 70\t1\r\n", Canvas{}, &back, &error))
      << error;
  ASSERT_EQ(back.frames.size(), 1u);
  EXPECT_TRUE((back.frames[0].rect == Rect{1, 1, 5, 9}));
  EXPECT_EQ(back.background, 0x07) << "no background line: blanks in 07h";
}

// Side files written before menus and forms had colours of their own keep
// their meaning: the options' and key letters' colours, and the fields',
// are the design's, read where the first option and field lie.
TEST(SideFile, ARecordWithoutColoursTakesTheDesigns) {
  // The key letter is given a colour of its own, 1Fh, while the option's other cells, columns 35
  // to 42, have 1Eh; the reader has to tell the two apart. The field's input cells, columns 27 to
  // 56, have 3Bh, and its label at column 21 is left in the empty colour, so reading the wrong
  // place would show.
  Canvas canvas;
  for (int column = 34; column < 43; ++column) canvas.at(8, column) = MakeCell('o', 0x1E);
  canvas.at(8, 34) = MakeCell('L', 0x1F);
  for (int column = 27; column < 57; ++column) canvas.at(12, column) = MakeCell(' ', 0x3B);
  Extras back;
  std::string error;
  // The menu line ends with its bar's colour and the form line with its exit key, so the remaining
  // colours have to come from the canvas passed in.
  ASSERT_TRUE(
      ReadSideFile("mox 1\nmenu 7 32 9 45 32 44 70\noption 8 34 9 L\n"
                   "form 11 13 13 70 F10\nfield 12 21 5 12 27 30 any\n",
                   canvas, &back, &error))
      << error;
  ASSERT_EQ(back.menus.size(), 1u);
  EXPECT_EQ(back.menus[0].bar_attribute, 0x70);
  EXPECT_EQ(back.menus[0].text_attribute, 0x1E);
  EXPECT_EQ(back.menus[0].key_attribute, 0x1F);
  ASSERT_EQ(back.forms.size(), 1u);
  EXPECT_EQ(back.forms[0].field_attribute, 0x3B);
  // Written again, the colours are the record's own.
  EXPECT_NE(WriteSideFile(back).find("menu 7 32 9 45 32 44 70 1E 1F\n"), std::string::npos);
  // Once written with its colours, a record no longer depends on the cells under it when it is
  // read again.
  EXPECT_NE(WriteSideFile(back).find("form 11 13 13 70 F10 3B\n"), std::string::npos);
}

// Most errors name the line they stand on. What shows only when a menu or form is complete names
// the line that began it: a menu without options, an option on row 18 of a menu ending at 17, or a
// field of 30 cells from column 60 in a form ending at column 70.
TEST(SideFile, ASideFileThatIsWrongSaysWhichLineInOneLine) {
  struct Case {
    // The line number the message must begin with, counted from 1 with blank and comment lines
    // included.
    std::string text, where;
  } cases[] = {
      {"", "line 1"},
      {"MOX 1\n", "line 1"},
      {"mox 2\n", "line 1"},
      {"mox 1\nbackground 1G\n", "line 2"},
      {"mox 1\nbackground 17 18\n", "line 2"},
      {"mox 1\nbackground 17\nbackground 17\n", "line 3"},
      {"mox 1\nbox 0 0 5\n", "line 2"},
      {"mox 1\nbox 0 0 5 9 07 12\n", "line 2"},
      {"mox 1\nbox 0 0 25 9 07 1\n", "line 2"},
      {"mox 1\nbox 5 0 4 9 07 1\n", "line 2"},
      {"mox 1\nbox 0 0 5 80 07 1\n", "line 2"},
      {"mox 1\nbox 0 0 5 9 07 +1\n", "line 2"},
      {"mox 1\nwindow 0 0 5 9 07 1 shadow shadow\n", "line 2"},
      {"mox 1\nwindow 0 0 5 9 07 1 blink\n", "line 2"},
      {"mox 1\nshadow 0 0 5 9 07 1\n", "line 2"},
      {"mox 1\nbox 0 5 5 5 07 1\n", "line 2"},
      {"mox 1\nwindow 5 0 5 9 07 1\n", "line 2"},
      {"mox 1\noption 8 34 9 L\n", "line 2"},
      {"mox 1\nform 6 13 18 70 F10\noption 8 34 9 L\n", "line 3"},
      {"mox 1\nmenu 7 32 17 45 32 44 30\n\n# none\n", "line 2"},
      {"mox 1\nmenu 7 32 17 45 32 44 30\noption 18 34 9 L\nbox 0 0 5 9 07 1\n", "line 2"},
      {"mox 1\nmenu 7 32 17 45 32 44 30\noption 8 34 9 ab\n", "line 3"},
      {"mox 1\nmenu 7 32 17 45 32 44 30\noption 8 34 9 \\x00\n", "line 3"},
      {"mox 1\nmenu 7 32 17 45 44 32 30\noption 8 34 9 L\n", "line 2"},
      {"mox 1\nform 6 13 18 70 F11\n", "line 2"},
      {"mox 1\nform 6 13 18 70 F10\nfield 8 21 5 8 27 30 digits\n", "line 3"},
      {"mox 1\nform 6 13 18 70 F10\nfield 8 21 5 8 27 30 any help\n", "line 3"},
      {"mox 1\nform 6 13 18 70 F10\nfield 8 21 5 8 27 30 any \"help\n", "line 3"},
      {"mox 1\nform 6 13 18 70 F10\nfield 8 21 5 8 27 30 any \"a\\tb\"\n", "line 3"},
      {"mox 1\nform 6 13 18 70 F10\nfield 8 21 5 8 27 30 any \"a\"b\n", "line 3"},
      {"mox 1\nform 6 13 18 70 F10\nfield 8 21 5 8 27 30 any \"a\\x00\"\n", "line 3"},
      {"mox 1\nform 6 13 18 70 F10\nfield 8 21 5 8 60 30 any\n", "line 2"},
      {"mox 1\ncircle 5 5 3\n", "line 2"},
      {"mox 1\nmenu 7 32 17 45 32 44 30 07\noption 8 34 9 L\n", "line 2"},
      {"mox 1\nmenu 7 32 17 45 32 44 30 07 0G\noption 8 34 9 L\n", "line 2"},
      {"mox 1\nmenu 7 32 17 45 32 44 30 07 0F 0E\noption 8 34 9 L\n", "line 2"},
      {"mox 1\nform 6 13 18 70 F10 7\n", "line 2"},
  };
  for (const Case& c : cases) {
    // Filled beforehand, so that a refused read which had already cleared or changed something
    // would be seen below.
    Extras e = Everything();
    std::string error;
    EXPECT_FALSE(ReadSideFile(c.text, Canvas{}, &e, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.where + ": ", 0), 0u) << c.text << "gave: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(WriteSideFile(e), WriteSideFile(Everything())) << "untouched";
  }
  // A taller canvas takes what a screen does not.
  Canvas tall;
  // Bounds come from the canvas given, not from a fixed screen: row 30 fits in 40 rows, while the
  // table's box down to row 25 is refused on the default canvas, whose last row is 24.
  tall.Resize(40);
  Extras e;
  std::string error;
  EXPECT_TRUE(ReadSideFile("mox 1\nbox 0 0 30 9 07 1\n", tall, &e, &error)) << error;
}

// The last extension of the file name is replaced. A dot in a folder's name does not count, and a
// name that is nothing but a dot and letters has no extension, so .mox is added to it.
TEST(SideFile, ItsNameFollowsTheDesigns) {
  const std::pair<const char*, const char*> cases[] = {
      {"menu.bin", "menu.mox"},
      {"/a/b.c/menu.bin", "/a/b.c/menu.mox"},
      {"/a/b.c/menu", "/a/b.c/menu.mox"},
      {"menu", "menu.mox"},
      {".bin", ".bin.mox"},
      {"a.b.xb", "a.b.mox"},
  };
  for (auto [design, side] : cases) EXPECT_EQ(SideFilePath(design), side) << design;
}

// The steps share one path and depend on their order: no file yet, a good one, a malformed one,
// then none again.
TEST(SideFile, LoadedAndSavedWholeOrNotAtAll) {
  const std::string folder = TempPath("side");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string path = folder + "/design.mox";
  Extras e;
  std::string error;
  // A missing side file is a success with empty extras, since a design may have nothing beyond its
  // cells.
  ASSERT_TRUE(LoadSideFile(path, Canvas{}, &e, &error)) << "no file: nothing beside the cells";
  EXPECT_TRUE(e.frames.empty());

  ASSERT_TRUE(SaveSideFile(path, Everything(), &error)) << error;
  EXPECT_EQ(ReadFile(path), WriteSideFile(Everything()));
  ASSERT_TRUE(LoadSideFile(path, Canvas{}, &e, &error)) << error;
  EXPECT_EQ(WriteSideFile(e), WriteSideFile(Everything()));

  WriteFile(path, "mox 1\nbox 0 0\n");
  EXPECT_FALSE(LoadSideFile(path, Canvas{}, &e, &error));
  // Loading puts the path before the reader's own line number and message, and the message gives
  // the record's layout.
  EXPECT_EQ(error, path + ": line 2: box TOP LEFT BOTTOM RIGHT ATTRIBUTE TYPE");
  EXPECT_FALSE(LoadSideFile(folder, Canvas{}, &e, &error)) << "a folder";
  EXPECT_EQ(error, "cannot read '" + folder + "': it is a folder");

  // Nothing to keep: no file, and the old one gone.
  ASSERT_TRUE(SaveSideFile(path, Extras{}, &error)) << error;
  struct stat info;
  // Saving empty extras has removed the malformed file left by the step before. Doing so again,
  // with no file there, is a success as well.
  EXPECT_NE(stat(path.c_str(), &info), 0);
  EXPECT_TRUE(SaveSideFile(path, Extras{}, &error)) << error;

  // A file that cannot be written leaves what was there.
  const std::string in_the_way = folder + "/taken.mox";
  ASSERT_EQ(mkdir(in_the_way.c_str(), 0700), 0);
  // Something inside the folder means it could not simply be removed to make room for the file.
  ASSERT_EQ(mkdir((in_the_way + "/inside").c_str(), 0700), 0);
  EXPECT_FALSE(SaveSideFile(in_the_way, Everything(), &error));
  EXPECT_EQ(error, "cannot write '" + in_the_way + "': it is a folder");
  // The folders on the way do not exist, so the save has to report a failure, again in a single
  // line.
  EXPECT_FALSE(SaveSideFile(folder + "/no/such/folder.mox", Everything(), &error));
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Each bound at its value and one past it: what generated code can carry
// (a help line on its row, a menu's or a form's count) and a file's size.
TEST(SideFile, WhatItSaysIsBoundedByWhatTheCodeCarries) {
  auto help = [](std::size_t length) {
    return "mox 1\nform 6 13 18 70 F10\nfield 8 21 5 8 27 30 any \"" + std::string(length, 'h') + "\"\n";
  };
  auto many = [](const std::string& head, const std::string& line, std::size_t count) {
    std::string text = "mox 1\n" + head;
    for (std::size_t i = 0; i < count; ++i) text += line;
    return text;
  };
  // The repeated fields and options lie on the same cells. Overlap is no error, which lets one
  // short line be repeated up to the limit without running off the screen.
  const std::string form = "form 0 0 24 79 F10\n", field = "field 0 0 1 0 2 3 any\n";
  const std::string menu = "menu 0 0 24 79 0 79 70\n", option = "option 0 0 1 A\n";
  struct Case {
    const char* name;
    std::string text, error;
  } cases[] = {
      {"the longest help", help(kLongestHelp), ""},
      {"a help past its row", help(kLongestHelp + 1),
       "line 3: a help text longer than 79 characters, which is what its row shows"},
      {"as many fields as Fields counts", many(form, field, kMostFields), ""},
      {"one more", many(form, field, kMostFields + 1),
       "line 65538: a form of more than 65,535 fields, the most Fields takes"},
      {"as many options as MouseMenu counts", many(menu, option, kMostOptions), ""},
      {"one more", many(menu, option, kMostOptions + 1),
       "line 65538: a menu of more than 65,535 options, the most MouseMenu takes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Extras e;
    std::string error;
    // An empty error in the table stands for a read that succeeds, so one column gives both the
    // result and the message expected.
    EXPECT_EQ(ReadSideFile(c.text, Canvas{}, &e, &error), c.error.empty());
    EXPECT_EQ(error, c.error);
  }
}

// A word holding 00h is quoted whole, the NUL as \x00, so that the message
// is not cut off there.
TEST(SideFile, AMessageQuotesTheBytesItCannotShow) {
  Extras e;
  std::string error;
  // The length is given because a string made from the literal alone would end at the 00h. The 24
  // bytes are 6 for the first line and 18 for the second, its line end included.
  EXPECT_FALSE(ReadSideFile(std::string("mox 1\nbox\0 0 0 5 9 07 1\n", 24), Canvas{}, &e, &error));
  EXPECT_EQ(error, "line 2: \"box\\x00\" is not a record of a side file");
  EXPECT_FALSE(ReadSideFile("mox 1\nwindow 0 0 5 9 07 1 \x1B[2J\"\n", Canvas{}, &e, &error));
  // The escape byte is shown as \x1B and the quote gets a backslash. Printed raw, the sequence
  // would clear the user's terminal instead of telling what is wrong.
  EXPECT_EQ(error, "line 2: \"\\x1B[2J\\\"\" is not a window's flag");
}

// A side file is read as a design is: a regular file, bounded, or a line
// that says why. A link to a device, a FIFO and a file too large never
// cost more than the look at them.
TEST(SideFile, OnlyARegularFileOfBoundedSizeIsRead) {
  const std::string folder = TempPath("side-hostile");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string zero = folder + "/zero.mox", fifo = folder + "/fifo.mox", large = folder + "/large.mox",
                    largest = folder + "/largest.mox";
  // Through the link this is a device that never comes to an end, so reading until the end of file
  // would not return.
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  // Opening a FIFO to read normally waits for a writer, and none ever comes here; a loader that
  // opened it that way would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Comments of a line each: the largest is read, one byte more is not.
  const std::string line = "#" + std::string(1022, '-') + "\n";
  // The first line takes 6 bytes and each comment 1024, so 4095 comments fit within 4 MiB and
  // leave 1018 bytes.
  std::string text = "mox 1\n";
  while (text.size() + line.size() <= kLargestSideFile) text += line;
  // Fills what is left exactly, 1017 signs and a line end, so the file is as large as the limit
  // and still well formed.
  text += std::string(kLargestSideFile - text.size() - 1, '#') + "\n";
  WriteFile(largest, text);
  // One byte over. It would be a valid comment, so the size is the one reason to refuse it.
  WriteFile(large, text + "#");
  struct Case {
    std::string path, error;
  } cases[] = {
      {zero, "cannot read '" + zero + "': it is not a regular file"},
      {fifo, "cannot read '" + fifo + "': it is not a regular file"},
      {large, "cannot read '" + large + "': it is larger than 4 MiB"},
      {largest, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Extras e;
    std::string error;
    EXPECT_EQ(LoadSideFile(c.path, Canvas{}, &e, &error), c.error.empty());
    EXPECT_EQ(error, c.error);
  }
}

// Names planted beside it (the fixed name an older writer used, as a link
// to another file and as a FIFO) are never written through nor waited on.
TEST(SideFileDeathTest, ItsSaveNeverWritesThroughWhatIsPlantedBesideIt) {
  // The planted names are the two targets with .new added; the targets themselves do not exist
  // yet. Writing through the link would change victim, and opening the FIFO to write could wait
  // for a reader.
  const std::string folder = TempPath("side-planted");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string victim = folder + "/victim", link = folder + "/link.mox", fifo = folder + "/fifo.mox";
  WriteFile(victim, "precious");
  ASSERT_EQ(symlink(victim.c_str(), (link + ".new").c_str()), 0);
  ASSERT_EQ(mkfifo((fifo + ".new").c_str(), 0600), 0);
  for (const std::string& path : {link, fifo}) {
    SCOPED_TRACE(path);
    auto save = [&] {
      // The signal ends the process by default, so a save that hangs fails the check on the exit
      // code and does not stall the whole run.
      alarm(10);  // a save that waits on the FIFO ends here
      std::string error;
      std::exit(SaveSideFile(path, Everything(), &error) ? 0 : 1);
    };
    // The save runs in a child process, which ends with 0 if it succeeded. What it wrote is on
    // disk, so the parent can read it on the next line.
    EXPECT_EXIT(save(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile(path), WriteSideFile(Everything()));
  }
  // Checked after both saves: the file the planted link points to still has its old content.
  EXPECT_EQ(ReadFile(victim), "precious");
}

}  // namespace
}  // namespace mox
