// Fields: what it draws, the editing keys, the kinds of field, the
// buffers' bounds, moving between fields, the exit key, Help and Check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scripted.h"
#include "tazu.h"

namespace tazu {
namespace {

constexpr unsigned kLabel = 0x02, kField = 0x30;
constexpr char kGuard = 0x5A;

// A Buffer of Length + 1 bytes with a guard byte after it.
struct Buffer {
  explicit Buffer(unsigned char length, const char* text = "") : bytes(length + 2u, '\0') {
    std::strncpy(bytes.data(), text, length + 1u);
    bytes[length + 1u] = kGuard;
  }
  std::vector<char> bytes;
  std::string text() const { return bytes.data(); }
  bool guarded() const { return bytes.back() == kGuard; }
};

int g_checks = 0;  // Check calls
int FiveDigits(const char* text) {
  ++g_checks;
  return std::strlen(text) == 5;
}

class FieldsTest : public testing::ScriptedTest {
 protected:
  // Three fields a row apart, as a form puts them: letters, digits, anything.
  void Form(const char* name = "", const char* code = "", const char* note = "") {
    buffers_ = {Buffer(10, name), Buffer(5, code), Buffer(8, note)};
    fields_ = {
        {8, 20, "Name:", 8, 27, buffers_[0].bytes.data(), 10, FieldLetter, nullptr, nullptr},
        {10, 20, "Code:", 10, 27, buffers_[1].bytes.data(), 5, FieldNumber, nullptr, nullptr},
        {12, 20, "Note:", 12, 27, buffers_[2].bytes.data(), 8, FieldAny, nullptr, nullptr},
    };
  }
  // Runs the form until it returns, or until machine time `until` when it
  // is still waiting (then the machine is off and shows the form as it was).
  unsigned Run(unsigned exit_key = KeyF10, unsigned first = 0, double until = 0) {
    g_checks = 0;
    Cls(0x17, 0, 0, 24, 79);
    Box(0x1E, 2, 0, 0, 24, 79);
    CursorOff();
    SetCursor(3, 4);
    if (until > 0) machine().SetDeadline(static_cast<std::uint64_t>(until * 1e9), 0, "");
    machine().RecordCalls(true);
    unsigned result = 0;
    try {
      result = Fields(kLabel, kField, static_cast<unsigned>(fields_.size()), fields_.data(), exit_key, first);
    } catch (const pc::RunEnded&) {
      EXPECT_GT(until, 0) << "the form did not end";
    }
    for (const Buffer& b : buffers_)
      EXPECT_TRUE(b.guarded()) << "written past the buffer of \"" << b.text() << "\"";
    return result;
  }
  // Types codes ahead of the form, Esc last.
  void TypeAhead(const std::vector<pc::Word>& codes) {
    for (pc::Word code : codes) ASSERT_TRUE(machine().keyboard().Put(code));
    ASSERT_TRUE(machine().keyboard().Put(KeyEsc));
  }
  // The field the cursor is in, by its row; -1 elsewhere.
  int FieldAtCursor() const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
      if (machine_->CursorRow() == fields_[i].Row) return static_cast<int>(i);
    return -1;
  }
  int CursorOffset() const { return machine_->CursorColumn() - 27; }

  std::vector<Buffer> buffers_;
  std::vector<InputFields> fields_;
};

TEST_F(FieldsTest, DrawsLabelsAndBarsAndWaitsAtTheEndOfTheFirstFieldsText) {
  BootScript("");
  Form("Ada", "42");
  Run(KeyF10, 0, 1);
  EXPECT_EQ(RowText(8, 20, 38), "Name:  Ada         ");
  for (int row : {8, 10, 12}) {
    for (int c = 20; c < 25; ++c) EXPECT_EQ(Attr(row, c), kLabel) << row << ":" << c;
    EXPECT_EQ(Attr(row, 25), 0x17) << "nothing between the label and its field";
  }
  for (int c = 27; c < 37; ++c) EXPECT_EQ(Attr(8, c), kField) << c;
  EXPECT_EQ(Attr(8, 37), 0x17);
  EXPECT_EQ(RowText(10, 27, 31), "42   ");
  for (int c = 27; c < 32; ++c) EXPECT_EQ(Attr(10, c), kField) << c;
  EXPECT_EQ(Attr(10, 32), 0x17);
  EXPECT_EQ(RowText(12, 27, 34), std::string(8, ' '));
  EXPECT_EQ(machine().CursorShape(), 0x0607) << "insert mode's underline";
  EXPECT_EQ(FieldAtCursor(), 0);
  EXPECT_EQ(CursorOffset(), 3);
}

TEST_F(FieldsTest, EditingKeysAndTheCursor) {
  struct Case {
    const char* text;
    const char* keys;
    const char* after;
    int cursor;
    pc::Word shape;
    int beeps;
  } cases[] = {
      {"", "0.1=a,0.2=b,0.3=c", "abc", 3, 0x0607, 0},
      {"abc", "0.1=Left,0.2=Left,0.3=X", "aXbc", 2, 0x0607, 0},
      {"abc", "0.1=Home,0.2=X", "Xabc", 1, 0x0607, 0},
      {"abc", "0.1=Home,0.2=End,0.3=X", "abcX", 4, 0x0607, 0},
      {"abc", "0.1=Right,0.2=Right", "abc", 3, 0x0607, 0},
      {"abc", "0.1=Home,0.2=Left", "abc", 0, 0x0607, 0},
      {"abc", "0.1=Left,0.2=Backspace", "ac", 1, 0x0607, 0},
      {"abc", "0.1=Home,0.2=Backspace", "abc", 0, 0x0607, 0},
      {"abc", "0.1=Home,0.2=Del", "bc", 0, 0x0607, 0},
      {"abc", "0.1=Del", "abc", 3, 0x0607, 0},
      {"abc", "0.1=Ins,0.2=Home,0.3=X,0.4=Y", "XYc", 2, 0x0007, 0},  // overwrite: a block
      {"abc", "0.1=Ins,0.2=X", "abcX", 4, 0x0007, 0},                // at the end it adds
      {"abc", "0.1=Ins,0.2=Ins,0.3=Home,0.4=X", "Xabc", 1, 0x0607, 0},
      {"abcdefghij", "0.1=X", "abcdefghij", 10, 0x0607, 1},  // full
      {"abcdefghij", "0.1=Home,0.2=X", "abcdefghij", 0, 0x0607, 1},
      {"abcdefghij", "0.1=Home,0.2=Ins,0.3=X", "Xbcdefghij", 1, 0x0007, 0},
      {"abcdefghij", "0.1=Ins,0.2=X", "abcdefghij", 10, 0x0007, 1},
      {"abc", "0.1=F1,0.2=F9,0.3=Alt-X,0.4=Ctrl-A", "abc", 3, 0x0607, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.keys);
    BootScript(c.keys);
    Form(c.text);
    Run(KeyF10, 0, 1);
    EXPECT_EQ(buffers_[0].text(), c.after);
    EXPECT_EQ(RowText(8, 27, 36), (c.after + std::string(10, ' ')).substr(0, 10));
    EXPECT_EQ(FieldAtCursor(), 0);
    EXPECT_EQ(CursorOffset(), c.cursor);
    EXPECT_EQ(machine().CursorShape(), c.shape);
    EXPECT_EQ(Beeps(), c.beeps);
  }
}

TEST_F(FieldsTest, EachKindTakesItsCharactersAndRefusesTheRest) {
  struct Case {
    unsigned field;
    std::vector<pc::Byte> typed;
    const char* taken;
  } cases[] = {
      // Letters of code page 437 (é 82h, Ñ A5h, ß E1h), blank, ' - .
      {0, {'a', 'Z', 0x82, 0xA5, 0xE1, ' ', '\'', '-', '.', '1', '!', '_', 0x9B, 0xE0}, "aZ\x82\xA5\xE1 '-."},
      {1, {'0', '9', 'a', ' ', '-', '.', '5'}, "095"},
      {2, {' ', '~', 0x80, 0xFE, 0xFF, 0x1F, 0x7F}, " ~\x80\xFE\x7F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Boot();
    Form();
    std::vector<pc::Word> codes;
    for (pc::Byte b : c.typed)
      codes.push_back(b);  // the character with no scan code, as Alt and the keypad type it
    TypeAhead(codes);
    EXPECT_EQ(Run(KeyF10, c.field), static_cast<unsigned>(KeyEsc));
    EXPECT_EQ(buffers_[c.field].text(), c.taken);
    EXPECT_EQ(Beeps(), 1) << "the keys refused were all typed ahead: one beep";
  }
}

TEST_F(FieldsTest, ABufferIsNeverWrittenPast) {
  Boot();
  Form("", "1234");
  TypeAhead({0x0235, 0x0236, 0x0237, 0x4700, 0x0238, 0x5200, 0x4F00, 0x0239});  // 5 6 7 Home 8 Ins End 9
  Run(KeyF10, 1);
  EXPECT_EQ(buffers_[1].text(), "12345");
  EXPECT_EQ(Beeps(), 1);
  // A buffer handed over with no NUL in it is cut to its length.
  Boot();
  Form("", "", "");
  std::memset(buffers_[2].bytes.data(), 'x', 9);
  TypeAhead({});
  Run();
  EXPECT_EQ(buffers_[2].text(), "xxxxxxxx");
  EXPECT_EQ(RowText(12, 27, 35), "xxxxxxxx ");
}

// A paste into a full field: the keys waiting when the first refusal
// sounds share its one beep, so the key after them is answered at once;
// a key typed once the buffer has emptied is refused aloud again.
TEST_F(FieldsTest, KeysWaitingWhenARefusalSoundsShareItsBeep) {
  BootScript("0.5=z,1=F10");
  Form("abcdefghij");
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(machine().keyboard().Put(0x1071));  // q, a full buffer of it
  EXPECT_EQ(Run(), static_cast<unsigned>(KeyF10));
  EXPECT_EQ(buffers_[0].text(), "abcdefghij");
  EXPECT_EQ(Beeps(), 2) << "one for the fifteen, one for the z typed later";
}

// A help line is shown as it is, up to the row's end: a row break in it
// is a character there, not the end of the line.
TEST_F(FieldsTest, AHelpLineIsShownWholeOnItsRow) {
  BootScript("");
  Form();
  const std::string help = "one\ntwo " + std::string(100, 'h');
  fields_[0].Help = help.c_str();
  Run(KeyF10, 0, 1);
  EXPECT_EQ(RowText(24), " one\ntwo " + std::string(71, 'h'));
}

TEST_F(FieldsTest, MovingBetweenFieldsWraps) {
  struct Case {
    const char* keys;
    unsigned first;
    int field;
  } cases[] = {
      {"0.1=Tab", 0, 1},
      {"0.1=Tab,0.2=Tab,0.3=Tab", 0, 0},
      {"0.1=0x0F00", 0, 2},  // Shift-Tab
      {"0.1=Up", 0, 2},
      {"0.1=Down,0.2=Down", 0, 2},
      {"0.1=Enter,0.2=Enter,0.3=Enter", 0, 0},
      {"0.1=PgDn", 0, 2},
      {"0.1=PgUp", 2, 0},
      {"", 2, 2},
      {"", 7, 0},  // past the last: the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    BootScript(c.keys);
    Form("Ada", "42", "x");
    Run(KeyF10, c.first, 1);
    EXPECT_EQ(FieldAtCursor(), c.field);
    EXPECT_EQ(CursorOffset(), static_cast<int>(buffers_[static_cast<std::size_t>(c.field)].text().size()))
        << "at the end of its text";
  }
}

TEST_F(FieldsTest, TheExitKeyIsTestedFirstAndEscEndsToo) {
  struct Case {
    unsigned exit_key;
    const char* keys;
    unsigned result;
    const char* name;
  } cases[] = {
      {KeyF10, "0.1=A,0.2=F10", KeyF10, "A"},
      {KeyEnter, "0.1=A,0.2=Enter", KeyEnter, "A"},
      {KeyF10, "0.1=A,0.2=Esc", KeyEsc, "A"},
      {KeyTab, "0.1=A,0.2=Tab", KeyTab, "A"},
      {KeyF10, "0.1=A,0.2=Enter,0.3=Enter,0.4=Enter,0.5=b,0.6=F10", KeyF10, "Ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    BootScript(c.keys);
    Form();
    EXPECT_EQ(Run(c.exit_key), c.result);
    EXPECT_EQ(buffers_[0].text(), c.name);
    // The cursor as it was before.
    EXPECT_EQ(machine().CursorShape(), 0x2000);
    EXPECT_EQ(machine().CursorRow(), 3);
    EXPECT_EQ(machine().CursorColumn(), 4);
  }
  Boot();
  machine().RecordCalls(true);
  EXPECT_EQ(Fields(kLabel, kField, 0, nullptr, KeyF10, 0), 0u);
  EXPECT_TRUE(machine().calls().empty());
}

TEST_F(FieldsTest, HelpShowsOnRow24WhileItsFieldIsEdited) {
  const std::string bottom = "\xD3" + std::string(78, '\xC4') + "\xBD";  // box type 2
  struct Case {
    const char* keys;
    std::string row24;
    pc::Byte attribute;
  } cases[] = {
      {"", " Letters only" + std::string(67, ' '), kLabel},
      {"0.1=Tab", bottom, 0x1E},
      {"0.1=Tab,0.2=Tab", " Anything" + std::string(71, ' '), kLabel},
      {"0.1=Up,0.2=Up,0.3=Up", " Letters only" + std::string(67, ' '), kLabel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    BootScript(c.keys);
    Form();
    fields_[0].Help = "Letters only";
    fields_[2].Help = "Anything";
    Run(KeyF10, 0, 1);
    EXPECT_EQ(RowText(24), c.row24);
    for (int col = 0; col < 80; ++col) EXPECT_EQ(Attr(24, col), c.attribute) << col;
  }
  BootScript("0.1=Tab,0.2=Tab,0.3=Esc");
  Form();
  fields_[2].Help = "Anything";
  Run();
  EXPECT_EQ(RowText(24), bottom) << "put back at the end";
}

TEST_F(FieldsTest, CheckKeepsTheCursorInTheFieldUntilItAccepts) {
  struct Case {
    const char* keys;
    int field;
    int beeps;
    unsigned result;
  } cases[] = {
      {"0.1=1,0.2=2,0.3=Tab", 1, 1, 0},
      {"0.1=1,0.2=2,0.3=F10", 1, 1, 0},
      {"0.1=1,0.2=2,0.3=3,0.4=4,0.5=5,0.6=Tab", 2, 0, 0},
      {"0.1=1,0.2=2,0.3=3,0.4=4,0.5=5,0.6=F10", 1, 0, KeyF10},
      {"0.1=1,0.2=Esc", 1, 0, KeyEsc},  // Esc leaves without a Check
      {"0.1=LeftUp@28:12", 1, 1, 0},    // a click away is checked too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    BootScript(c.keys);
    Form();
    fields_[1].Check = FiveDigits;
    EXPECT_EQ(Run(KeyF10, 1, 1), c.result);
    if (c.result == 0) {
      EXPECT_EQ(FieldAtCursor(), c.field);
    }
    EXPECT_EQ(Beeps(), c.beeps);
    EXPECT_EQ(g_checks, c.beeps + (c.field == 2 || c.result == KeyF10 ? 1 : 0));
  }
}

TEST_F(FieldsTest, AClickOnAFieldGoesThere) {
  struct Case {
    const char* script;
    int field, cursor;
  } cases[] = {
      {"0.1=LeftUp@28:12", 2, 1},
      {"0.1=LeftUp@34:12", 2, 1},  // past the text: at its end
      {"0.1=LeftDown@27:8,0.2=LeftUp@28:8", 0, 1},
      {"0.1=LeftUp@37:8", 0, 3},   // the Cell after the bar, where a full field's cursor stands
      {"0.1=LeftUp@38:8", 1, 2},   // beyond it: no field
      {"0.1=LeftUp@22:8", 1, 2},   // nor is a label
      {"0.1=LeftUp@29:10", 1, 2},  // the field it is in: the cursor moves
      {"0.1=LeftUp@27:10", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    BootScript(c.script);
    Form("Ada", "42", "x");
    Run(KeyF10, 1, 1);
    EXPECT_EQ(FieldAtCursor(), c.field);
    EXPECT_EQ(CursorOffset(), c.cursor);
  }
}

TEST_F(FieldsTest, MonochromeAndSynchronisedRuns) {
  struct Case {
    const char* name;
    pc::Adapter adapter;
    bool snow;
    pc::Word insert, overwrite;
  } cases[] = {{"vga", pc::Adapter::vga, false, 0x0607, 0x0007},
               {"mda", pc::Adapter::mda, false, 0x0B0C, 0x000D},
               {"cga /S", pc::Adapter::cga, true, 0x0607, 0x0007}};
  std::vector<std::string> screens;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool overwrite : {false, true}) {
      pc::MachineConfig config;
      config.adapter = c.adapter;
      BootScript(overwrite ? "0.1=A,0.2=d,0.3=a,0.4=Tab,0.5=4,0.6=Ins" : "0.1=A,0.2=d,0.3=a,0.4=Tab,0.5=4",
                 config);
      VideoSegment();
      if (c.snow) SnowCheck = 1;
      Form();
      Run(KeyF10, 0, 1);
      EXPECT_EQ(buffers_[0].text(), "Ada");
      EXPECT_EQ(buffers_[1].text(), "4");
      EXPECT_EQ(machine().CursorShape(), overwrite ? c.overwrite : c.insert);
      int synchronised = 0;
      for (const std::string& call : machine().calls()) synchronised += call == "in 3DA";
      EXPECT_EQ(synchronised > 0, c.snow);
      if (!overwrite)
        screens.emplace_back(reinterpret_cast<const char*>(machine().ShownPage()), pc::kPageBytes);
    }
  }
  EXPECT_EQ(screens[1], screens[0]);
  EXPECT_EQ(screens[2], screens[0]);
}

}  // namespace
}  // namespace tazu
