// The code generator: the calls it makes draw each design exactly, on the
// library in a checking run of their own, and read like the
// demonstration's listings.
#include "mox/editor/codegen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/mox/editor/designs.h"

namespace mox {
namespace {

using testing::NamedDemoScreens;
using testing::EveryCharacter;
using testing::kEveryCharacterScreens;
using testing::MadeDesigns;
using testing::ScreenOf;

// The generator is tested at two levels: PlanCalls, which turns a canvas and its extras into a
// list of calls, and Generate, which also writes the C code and its header. ExpectDrawnExactly
// sends a design through Generate and has CheckCalls compare the screen those calls draw with the
// view of the canvas. The other tests look for particular calls with Has and Count, or search the
// generated text. Several pick designs by position from NamedDemoScreens and MadeDesigns, so the
// order of those lists matters.
int Count(const std::vector<Call>& calls, Routine routine) {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.routine == routine; }));
}

// Matches a call whole, with its colour, place and data, so a text split in two or drawn in
// another colour is not found.
bool Has(const std::vector<Call>& calls, const Call& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Generated, and the calls run on the library itself.
void ExpectDrawnExactly(const std::string& name, const Canvas& canvas, const Extras& extras = {},
                        int first_row = 0) {
  SCOPED_TRACE(name);
  Generated generated;
  std::string error;
  // An ASSERT leaves only this helper, so a loop over designs goes on to the next one after a
  // failure.
  ASSERT_TRUE(Generate(canvas, extras, first_row, NameFromPath(name), &generated, &error)) << error;
  // The view must start at the same first_row the calls were generated for, or the two screens
  // would be rows apart.
  EXPECT_TRUE(CheckCalls(generated.calls, ViewOf(canvas, first_row), &error, MOX_DRAW_CALLS_PATH)) << error;
  for (const Call& call : generated.calls) EXPECT_EQ(Problem(call), "");
}

TEST(Codegen, TheDemonstrationsScreensAreDrawnExactly) {
  for (const testing::NamedDesign& d : NamedDemoScreens()) ExpectDrawnExactly(d.name, d.canvas);
}

TEST(Codegen, EveryCharacterInEveryAttributeIsDrawnExactly) {
  for (bool mixed : {false, true})
    for (int s = 0; s < kEveryCharacterScreens; ++s)
      ExpectDrawnExactly("every" + std::to_string(s) + (mixed ? "mixed" : ""), EveryCharacter(s, mixed));
}

TEST(Codegen, DesignsMadeWithTheCommandsAreDrawnExactly) {
  // The extras go in as well, so these designs are planned with their recorded frames and windows,
  // where the demonstration screens above give the canvas alone.
  for (const testing::MadeDesign& d : MadeDesigns())
    ExpectDrawnExactly(d.name, d.document.canvas(), d.document.extras());
  ExpectDrawnExactly("empty", Canvas{});
  // A canvas shorter than the screen: a single row with one coloured cell, while the comparison
  // still covers the full screen.
  Canvas one_row;
  one_row.Resize(1);
  one_row.at(0, 5) = MakeCell('x', 0x1E);
  ExpectDrawnExactly("one row", one_row);
}

// As the demonstration's listings draw them: the panel, its frame, and
// the texts at one column joined across the rows between them.
TEST(Codegen, TheDemonstrationsScreensReadAsTheDemonstrationDrawsThem) {
  std::vector<testing::NamedDesign> screens = NamedDemoScreens();
  // The scheme's colours: back 17h, border, text 0Eh, panel 02h, highlight 0Ah, bar 30h.
  const Canvas& menu = screens[3].canvas;
  // Taken from the corner of the canvas, so the test does not fix the border's colour itself.
  const std::uint8_t border = AttributeOf(menu.at(0, 0));
  std::vector<Call> calls = PlanCalls(menu, {});
  // The next lines index the first four calls, so a shorter plan has to stop the test here.
  ASSERT_GE(calls.size(), 4u);
  // The first four calls go from back to front: the background, its border, the panel and the
  // panel's frame. Each one lies over part of those before it, so their order is checked by
  // position and not with Has.
  EXPECT_TRUE(calls[0] == Call::Cls(0x17, 0, 0, 24, 79)) << WriteCalls(calls);
  EXPECT_TRUE(calls[1] == Call::Box(border, 2, 0, 0, 24, 79)) << WriteCalls(calls);
  EXPECT_TRUE(calls[2] == Call::Cls(0x0E, 6, 31, 18, 46)) << WriteCalls(calls);
  EXPECT_TRUE(calls[3] == Call::Box(0x02, 2, 6, 31, 18, 46)) << WriteCalls(calls);
  // The key letters have a colour of their own, so each option is split: its first letter at
  // column 34 goes into the highlight's text, the rest at column 35 into this one. Two row breaks
  // skip the empty row between options, taking the text from row 8 to rows 10, 12, 14 and 16.
  EXPECT_TRUE(Has(calls, Call::WriteScreen(0x02, 8, 35, "oad File\n\nave File\n\nrint File\n\new\n\nxit")))
      << "the options as one text, as the demonstration writes them\n"
      << WriteCalls(calls);
  EXPECT_TRUE(Has(calls, Call::WriteScreen(0x0A, 6, 34, "MAIN MENU\n\nL\n\nS\n\nP\n\nN\n\nE")))
      << "the title on the frame and the key letters below it";
  EXPECT_EQ(Count(calls, Routine::write_image), 0);
  // A limit on the number of calls catches a plan that draws the right screen in many small
  // pieces.
  EXPECT_LE(calls.size(), 10u) << WriteCalls(calls);

  const Canvas& form = screens[4].canvas;
  calls = PlanCalls(form, {});
  EXPECT_TRUE(Has(calls, Call::Cls(0x02, 6, 13, 18, 70))) << WriteCalls(calls);
  EXPECT_TRUE(Has(calls, Call::Box(0x02, 2, 6, 13, 18, 70)));
  // A bar is a run of coloured blanks as wide as its field: 30 cells at row 8, and 16 at row 16.
  EXPECT_TRUE(Has(calls, Call::WriteChar(0x30, 8, 27, 30, 0x20))) << "the fields' bars";
  EXPECT_TRUE(Has(calls, Call::WriteChar(0x30, 16, 27, 16, 0x20)));
  // The leading blanks bring each label to ten characters, so all can start at column 16. Name:
  // then stands at column 21, where the generated form places it too.
  EXPECT_TRUE(Has(
      calls,
      Call::WriteScreen(0x02, 8, 16, "     Name:\n\n  Address:\n\n     City:\n\n  Country:\n\nTelephone:")))
      << "the labels right-aligned in one text\n"
      << WriteCalls(calls);
  EXPECT_EQ(Count(calls, Routine::write_image), 0);
  EXPECT_LE(calls.size(), 12u) << WriteCalls(calls);

  // The status box: a panel, its frame, its title over the frame.
  calls = PlanCalls(screens[1].canvas, {});
  EXPECT_TRUE(Has(calls, Call::Cls(0x02, 20, 0, 24, 59))) << WriteCalls(calls);
  EXPECT_TRUE(Has(calls, Call::Box(0x02, 0, 20, 0, 24, 59)));
  EXPECT_TRUE(Has(calls, Call::WriteScreen(0x30, 20, 24, " STATUS BOX ")));
  EXPECT_TRUE(Has(calls, Call::WriteScreen(0x0A, 21, 32, "F1 Help  F2 Menu  Esc Quit")));

  // The chart is a cell image; its caption windows are frames.
  calls = PlanCalls(screens[2].canvas, {});
  // The number of images is left open, but there must be exactly two frames.
  EXPECT_GE(Count(calls, Routine::write_image), 1);
  EXPECT_EQ(Count(calls, Routine::box), 2) << WriteCalls(calls);
}

// Every call leaves something on the screen: none is drawn over whole by
// later ones, on every design of the tests.
TEST(Codegen, NoCallIsDrawnOverWholeByTheCallsAfterIt) {
  std::vector<std::pair<std::string, Document>> designs;
  // The demonstration screens are bare canvases, so they are wrapped in a Document with nothing
  // recorded besides, to run in the same loop as the designs that have extras.
  for (testing::NamedDesign& d : NamedDemoScreens())
    designs.emplace_back(d.name, Document(Design{d.canvas, {}, {}, {}}));
  for (testing::MadeDesign& d : MadeDesigns()) designs.emplace_back(d.name, std::move(d.document));
  for (bool mixed : {false, true})
    for (int s = 0; s < kEveryCharacterScreens; ++s)
      designs.emplace_back("every" + std::to_string(s),
                           Document(Design{EveryCharacter(s, mixed), {}, {}, {}}));
  for (const auto& [name, d] : designs) {
    const std::vector<Call> calls = PlanCalls(d.canvas(), d.extras());
    // Overwritten gives the indexes of calls wholly covered by later ones, so an empty result
    // means that no call in the plan is wasted.
    EXPECT_TRUE(Overwritten(calls).empty()) << name << "\n" << WriteCalls(calls);
  }
}

// A window is one DrawWindow, drawn on what lies behind it, and what it
// holds is written after it.
TEST(Codegen, AWindowIsOneDrawWindowAndWhatItHoldsComesAfterIt) {
  Document d;
  d.SetBackground(1);
  const std::string options[] = {"Load File", "Save File", "Exit"};
  // The options are written before the window is made around them, at rows 8, 10 and 12 in 1Eh, so
  // MakeWindow has to lay its panel under text that is already there.
  for (int i = 0; i < 3; ++i)
    for (std::size_t k = 0; k < options[i].size(); ++k)
      d.Write(8 + 2 * i, 34 + static_cast<int>(k), static_cast<std::uint8_t>(options[i][k]), 0x1E, false);
  const Rect r{6, 31, 14, 48};
  ASSERT_TRUE(d.MakeWindow(r, 0, 0x70, true, false, true));
  const std::vector<Call> calls = PlanCalls(d.canvas(), d.extras());
  auto of_its_block = [&](const Call& c) {
    // The rectangle starts at argument 1 for Cls and Shadow, after the attribute, and at argument
    // 2 for Box and DrawWindow, after the attribute and the type. The three writing routines take
    // no rectangle and are ruled out first.
    const std::size_t top = c.routine == Routine::cls || c.routine == Routine::shadow ? 1 : 2;
    return c.routine != Routine::write_char && c.routine != Routine::write_screen &&
           c.routine != Routine::write_image && c.args[top] == static_cast<unsigned>(r.top) &&
           c.args[top + 1] == static_cast<unsigned>(r.left) &&
           c.args[top + 2] == static_cast<unsigned>(r.bottom) &&
           c.args[top + 3] == static_cast<unsigned>(r.right);
  };
  // Exactly one call may have the window's rectangle, so a separate Cls, Box or Shadow of the same
  // block beside the DrawWindow fails.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), of_its_block), 1) << WriteCalls(calls);
  const auto window =
      std::find(calls.begin(), calls.end(),
                Call::DrawWindow(0x70, 0, r.top, r.left, r.bottom, r.right, true, false, true));
  ASSERT_NE(window, calls.end()) << WriteCalls(calls);
  // Before it, the screen behind it alone.
  for (auto c = calls.begin() + 1; c < window; ++c) {
    // The loop starts at the second call, leaving room for a fill of the whole background. After
    // that, no call ahead of the window may store a cell of column 35 within its rows; recoloured
    // cells are collected but not judged.
    Drawn stored, recoloured;
    CellsOf(*c, &stored, &recoloured);
    for (int row = r.top; row <= r.bottom; ++row)
      EXPECT_FALSE(stored[static_cast<std::size_t>(row * kColumns + r.left + 4)]) << WriteCalls({*c});
  }
  // The text was written in 1Eh and the window is 70h: the letters keep their foreground Eh and
  // take the panel's background 7, which gives 7Eh.
  const auto held =
      std::find(calls.begin(), calls.end(), Call::WriteScreen(0x7E, 8, 34, "Load File\n\nSave File\n\nExit"));
  ASSERT_NE(held, calls.end()) << "what it holds, laid on its panel\n" << WriteCalls(calls);
  EXPECT_GT(held, window);
}

TEST(Codegen, FramesDrawnWithTheCommandsAreDrawnWithTheirRoutines) {
  std::vector<testing::MadeDesign> made = MadeDesigns();
  const Document& boxes = made[0].document;
  std::vector<Call> calls = PlanCalls(boxes.canvas(), boxes.extras());
  // The first design must record at least twelve frames. Each expected Box is built from the
  // frame's own record, so the loop variable serves as the index and in the message.
  for (int type = 0; type < 12; ++type) {
    const Frame& f = boxes.extras().frames[static_cast<std::size_t>(type)];
    EXPECT_TRUE(
        Has(calls, Call::Box(f.attribute, f.type, f.rect.top, f.rect.left, f.rect.bottom, f.rect.right)))
        << "type " << type << "\n"
        << WriteCalls(calls);
  }
  const Document& windows = made[1].document;
  calls = PlanCalls(windows.canvas(), windows.extras());
  EXPECT_TRUE(Has(calls, Call::DrawWindow(0x1F, 0, 2, 4, 12, 40, true, true, true))) << WriteCalls(calls);
  EXPECT_TRUE(Has(calls, Call::DrawWindow(0x4E, 3, 6, 30, 20, 70, false, false, true)));
  EXPECT_TRUE(Has(calls, Call::DrawWindow(0x70, 1, 18, 2, 24, 20, false, false, false)));
  // These two shadows belong to no window in the list above. The first has a colour, 08h, and the
  // second has 0, the kind that recolours what it falls on.
  EXPECT_TRUE(Has(calls, Call::Shadow(0x08, 14, 50, 16, 60)));
  EXPECT_TRUE(Has(calls, Call::Shadow(0, 21, 40, 22, 60)));
  EXPECT_TRUE(Has(calls, Call::WriteScreen(0x4F, 6, 44, " A WINDOW "))) << "the title over the frame";

  // A frame typed over is drawn by what is left of it.
  Document spoilt;
  // The x's fill columns 3 to 12 of row 3, the whole top edge of the frame. A Box would put that
  // edge back, so the planner has to go by the cells on the canvas and not by the frame having
  // been drawn.
  spoilt.DrawBox({3, 3, 8, 12}, 7, 0x1E);
  for (int column = 3; column <= 12; ++column) spoilt.Write(3, column, 'x', 0x1E, false);
  calls = PlanCalls(spoilt.canvas(), spoilt.extras());
  EXPECT_EQ(Count(calls, Routine::box), 0) << WriteCalls(calls);
}

TEST(Codegen, CellsATextCannotHoldAreWrittenWithWriteChar) {
  const std::vector<testing::MadeDesign> made = MadeDesigns();
  const Document& texts = made[2].document;
  std::vector<Call> calls = PlanCalls(texts.canvas(), texts.extras());
  for (const Call& c : calls) {
    // In a text 0Ah moves to the next row and 00h cannot stand at all, so cells holding either
    // must come from other calls. A break as the last byte would have no row after it, which is
    // why the loop checks the place of each one.
    if (c.routine == Routine::write_screen) {
      EXPECT_EQ(c.data.find('\0'), std::string::npos);
      for (std::size_t at = c.data.find('\n'); at != std::string::npos; at = c.data.find('\n', at + 1))
        EXPECT_NE(at, c.data.size() - 1) << "a row break only between rows";
    }
  }
  // The attributes here are 0Eh plus the row: 16h at row 8 and 14h at row 6. Two 0Ah cells side by
  // side become one WriteChar with a count of 2.
  EXPECT_TRUE(Has(calls, Call::WriteChar(0x0E + 8, 8, 14, 1, 0x00))) << WriteCalls(calls);
  EXPECT_TRUE(Has(calls, Call::WriteChar(0x0E + 8, 8, 22, 2, 0x0A)));
  EXPECT_TRUE(Has(calls, Call::WriteChar(0x0E + 6, 6, 6, 1, 0x0A))) << "inside a text: abc, then def";
  EXPECT_TRUE(Has(calls, Call::Cls(0x60, 12, 5, 16, 60)));
  // In an image, after it.
  Canvas patchy = EveryCharacter(0, true);
  // An image cannot hold 00h or 0Ah as a character either. The image therefore comes first, and
  // the 00h cell at the top left corner is put in by the WriteChar after it.
  calls = PlanCalls(patchy, {});
  ASSERT_TRUE(calls[0].routine == Routine::write_image) << WriteCalls(calls);
  EXPECT_TRUE(calls[1] == Call::WriteChar(0x00, 0, 0, 1, 0x00)) << WriteCalls(calls);
}

TEST(Codegen, TheCForTextsEscapesWhatCMustAndNoMore) {
  const std::vector<testing::MadeDesign> made = MadeDesigns();
  const Document& texts = made[2].document;
  Generated generated;
  std::string error;
  ASSERT_TRUE(Generate(texts.canvas(), texts.extras(), 0, "Texts", &generated, &error)) << error;
  const std::string& code = generated.code;
  EXPECT_NE(code.find(R"x("Say \"hi\" \\ to C?\?= and?\?/ trigraphs?\? (a?\?!)")x"), std::string::npos)
      << code;
  // A hex escape in C takes in every hex digit that follows, so \xC9 directly before A would be
  // read as \xC9A. The literal is closed and reopened before A, F and 0, but not before z, which
  // is no hex digit.
  EXPECT_NE(code.find(R"x("\xC9" "A\xCD" "F\xBA" "0 \x7F\x01\x1Fz")x"), std::string::npos) << code;
  EXPECT_NE(code.find("void DrawTexts(void)\n{\n    Cls(Color1,0,0,24,79);\n"), std::string::npos) << code;
  EXPECT_NE(code.find("#define Color1 0x07\n"), std::string::npos);
  EXPECT_NE(code.find("    WriteChar(Color"), std::string::npos);
  EXPECT_EQ(code.find("Run"), std::string::npos) << "no menus, no RunNAME";
  EXPECT_NE(code.find("#include \"Texts.h\"\n"), std::string::npos);
  EXPECT_NE(generated.header.find("#include \"tazu.h\"\n"), std::string::npos)
      << "the header includes the library's";
}

TEST(Codegen, ATallCanvasDrawsTheRowsInView) {
  Document tall;
  // With the view starting at row 30, canvas rows 30 to 54 are on the screen, and rows 32 to 40
  // become 2 to 10. The second window, at rows 2 to 8, lies wholly above the view.
  tall.Resize(60);
  tall.MakeWindow({32, 10, 40, 50}, 0, 0x1F, false, false, true);
  tall.MakeWindow({2, 10, 8, 50}, 1, 0x2F, false, false, false);
  // Row 54 is the last in view and becomes screen row 24; row 55 is the first one below it. So the
  // e must be drawn without the x.
  tall.Write(54, 0, 'e', 0x0C, false);
  tall.Write(55, 0, 'x', 0x0C, false);
  std::vector<Call> calls = PlanCalls(tall.canvas(), tall.extras(), 30);
  EXPECT_TRUE(Has(calls, Call::DrawWindow(0x1F, 0, 2, 10, 10, 50, false, false, true))) << WriteCalls(calls);
  EXPECT_EQ(Count(calls, Routine::draw_window), 1) << "the window out of view is left out";
  EXPECT_TRUE(Has(calls, Call::WriteScreen(0x0C, 24, 0, "e")));
  ExpectDrawnExactly("tall", tall.canvas(), tall.extras(), 30);
  // From row 50 the canvas has only ten rows left, 50 to 59, so screen rows 10 to 24 have no
  // canvas behind them.
  ExpectDrawnExactly("tall end, rows past the canvas blank", tall.canvas(), tall.extras(), 50);
}

TEST(Codegen, NamesComeFromTheFilesName) {
  // Folders are dropped, and so is everything from the first dot in these names. What is left is
  // split at characters that are not ASCII letters or digits, and each part gets a capital. A
  // leading digit gets Screen put before it, since a C name cannot start with one, and an empty
  // result becomes Screen.
  const std::pair<const char*, const char*> cases[] = {
      {"menu.bin", "Menu"},
      {"/home/ada/main-menu.bin", "MainMenu"},
      {"2screens.bin", "Screen2screens"},
      {"my screen v2.bin", "MyScreenV2"},
      {"title.utf8.ans", "Title"},
      {"...bin", "Screen"},
      {"caf\xE9.bin", "Caf"},
      {"x/y_z", "YZ"},
  };
  for (auto [path, name] : cases) EXPECT_EQ(NameFromPath(path), name) << path;
}

// An option or a label whose cells hold 00h or 0Ah (made so, or written
// over since): its text in the code would put a blank there, which
// MouseMenu or Fields would draw, so no code is written, and it says why.
TEST(Codegen, AMenuOrFormTheCodeCannotCarryIsSaid) {
  Canvas canvas;
  for (int c = 0; c < 5; ++c) canvas.at(3, 10 + c) = MakeCell(static_cast<std::uint8_t>("Quit!"[c]), 0x1E);
  Extras extras;
  extras.menus.push_back(MenuFromBlock(canvas, {3, 10, 3, 14}));
  // The label covers four cells from row 5, column 0, and its field ten cells from column 6, so
  // the cell at column 2 changed below is inside the label.
  extras.forms.push_back(Form{{5, 0, 5, 40}, kKeyF10, {{5, 0, 4, 5, 6, 10, FieldKind::any, ""}}});
  Generated generated;
  std::string error;
  // The unchanged design has to generate first, so that each refusal below can only come from the
  // one cell that was changed.
  ASSERT_TRUE(Generate(canvas, extras, 0, "Fine", &generated, &error)) << error;
  struct Case {
    int row, column;
    std::uint8_t character;
    std::string error;
  } cases[] = {
      {3, 12, 0x0A, "the code cannot run the menu: the option at row 3, column 12 holds 0Ah, which its text in the "
                    "code cannot carry"},
      {3, 10, 0x00, "the code cannot run the menu: the option at row 3, column 10 holds 00h, which its text in the "
                    "code cannot carry"},
      {5, 2, 0x0A, "the code cannot run the form: the label at row 5, column 2 holds 0Ah, which its text in the "
                   "code cannot carry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Each case starts again from the good canvas, so no bad cell is carried into the next.
    Canvas changed = canvas;
    changed.at(c.row, c.column) = MakeCell(c.character, 0x1E);
    EXPECT_FALSE(Generate(changed, extras, 0, "Changed", &generated, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(Codegen, MenusAndFormsAreRunByRunName) {
  std::vector<testing::NamedDesign> screens = NamedDemoScreens();
  Extras menu_extras;
  // The block is the inside of the panel's frame, whose corners are at 6, 31 and 18, 46.
  menu_extras.menus.push_back(MenuFromBlock(screens[3].canvas, {7, 32, 17, 45}));
  menu_extras.menus[0].bar_right = 44;
  menu_extras.menus[0].bar_attribute = 0x30;
  Generated generated;
  std::string error;
  ASSERT_TRUE(Generate(screens[3].canvas, menu_extras, 0, NameFromPath("menu.bin"), &generated, &error))
      << error;
  const std::string& code = generated.code;
  // An entry holds the option's whole text from column 34 and its key letter, though the drawing
  // calls write that letter and the rest separately.
  EXPECT_NE(code.find("struct MenuOpt MenuMenu1[]={\n"
                      "    {8,34,\"Load File\",'L'},\n"
                      "    {10,34,\"Save File\",'S'},\n"
                      "    {12,34,\"Print File\",'P'},\n"
                      "    {14,34,\"New\",'N'},\n"
                      "    {16,34,\"Exit\",'E'},\n"
                      "    };\n"),
            std::string::npos)
      << code;
  EXPECT_NE(code.find("int RunMenu(void)\n{\n    int choice;\n    DrawMenu();\n    choice=MouseMenu("),
            std::string::npos);
  // After the count of five options come the menu's name, the bar's columns 32 to 44, with the
  // right edge set above, and rows 7 to 17.
  EXPECT_NE(code.find(",5,MenuMenu1,32,44,7,17);\n    return choice;\n}\n"), std::string::npos) << code;
  // The header says what RunMenu answers.
  EXPECT_NE(
      generated.header.find("   RunMenu() draws it and runs its menu (MouseMenu on MenuMenu1). It returns\n"
                            "   the number of the option the user chose:\n"
                            "     1  Load File\n"
                            "     2  Save File\n"),
      std::string::npos)
      << generated.header;
  EXPECT_NE(generated.header.find("   or 0 when the user gave up (Esc, or the right mouse button).\n"),
            std::string::npos);
  EXPECT_NE(generated.header.find("extern struct MenuOpt MenuMenu1[5];\n"), std::string::npos);
  EXPECT_NE(generated.header.find("extern tazu::MenuOpt MenuMenu1[5];\n"), std::string::npos) << "for C++";
  // MouseMenu(text, bar, key): the option's colour, the bar's, the key letter's.
  std::size_t call = code.find("MouseMenu(Color");
  ASSERT_NE(call, std::string::npos);
  // Looks up the value of a colour's #define. The value starts after "#define " (8 characters),
  // the name and one blank, which for Color1 is 15 characters on, and is four characters long. The
  // blank in the search keeps Color1 from matching Color10.
  auto colour = [&](const std::string& name) {
    std::size_t at = code.find("#define " + name + " ");
    return at == std::string::npos ? std::string() : code.substr(at + 8 + name.size() + 1, 4);
  };
  // The 10 is the length of "MouseMenu(", so this is what stands between the brackets. Only the
  // first three arguments are split off and looked up by name, which leaves the numbering of the
  // colours free.
  std::string args = code.substr(call + 10, code.find(')', call) - call - 10);
  std::vector<std::string> names;
  for (std::size_t from = 0, comma; names.size() < 3; from = comma + 1) {
    comma = args.find(',', from);
    names.push_back(args.substr(from, comma - from));
  }
  EXPECT_EQ(colour(names[0]), "0x02");
  EXPECT_EQ(colour(names[1]), "0x30");
  EXPECT_EQ(colour(names[2]), "0x0A");

  Extras form_extras;
  form_extras.forms.push_back(FormFromBlock(screens[4].canvas, {7, 14, 17, 69}));
  form_extras.forms[0].fields[0].kind = FieldKind::letter;
  form_extras.forms[0].fields[4].kind = FieldKind::number;
  form_extras.forms[0].fields[4].help = "Digits \"only\"";
  ASSERT_TRUE(Generate(screens[4].canvas, form_extras, 0, "Form", &generated, &error)) << error;
  // Each text array is one longer than its field, for the closing zero: a width of 30 gives 31,
  // and 40 gives 41. The initialisers keep the width itself, and a field without help has 0 in
  // that place.
  EXPECT_NE(
      generated.code.find("char FormField1[31],FormField2[41],FormField3[21],FormField4[21],FormField5[17];\n"
                          "struct InputFields FormForm1[]={\n"
                          "    {8,21,\"Name:\",8,27,FormField1,30,FieldLetter,0,0},\n"
                          "    {10,18,\"Address:\",10,27,FormField2,40,FieldAny,0,0},\n"),
      std::string::npos)
      << generated.code;
  // The help text goes into a C string, so its quotes must come out escaped.
  EXPECT_NE(generated.code.find(
                "{16,16,\"Telephone:\",16,27,FormField5,16,FieldNumber,\"Digits \\\"only\\\"\",0},"),
            std::string::npos);
  EXPECT_NE(generated.code.find(",5,FormForm1,KeyF10,0);\n    return choice;"), std::string::npos);
  EXPECT_NE(generated.header.find("extern char FormField1[31];  /* Name: */\n"), std::string::npos)
      << "the header says where the texts stay\n"
      << generated.header;

  // Both, in turn: giving up on the menu ends it.
  Extras both = menu_extras;
  both.forms.push_back(Form{{20, 0, 22, 79}, kKeyEsc, {{21, 2, 4, 21, 8, 10, FieldKind::any, ""}}});
  ASSERT_TRUE(Generate(screens[3].canvas, both, 0, "Both", &generated, &error)) << error;
  // The form follows only if the menu gave a choice. A 0 returns before Fields is called, and
  // otherwise the key that ended the form replaces the option's number in `choice`.
  EXPECT_NE(generated.code.find("    if(choice==0) return 0;\n    choice=(int)Fields("), std::string::npos)
      << generated.code;
  EXPECT_NE(generated.code.find(",1,BothForm1,KeyEsc,0);"), std::string::npos);
  EXPECT_NE(generated.header.find("When the user gives one up it returns"), std::string::npos)
      << generated.header;
  EXPECT_NE(generated.header.find("     BothForm1:\n       KeyEsc, the key that ends it;"), std::string::npos)
      << generated.header;
  // Out of view, left out.
  ASSERT_TRUE(Generate(screens[3].canvas, menu_extras, 10, "Menu", &generated, &error)) << error;
  EXPECT_EQ(generated.code.find("MouseMenu"), std::string::npos);
}

}  // namespace
}  // namespace mox
