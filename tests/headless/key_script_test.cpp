// The headless key script.
#include "headless/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

// A comma separates entries but can also be the key itself: in "1=,," the first one is the key and
// the second the separator. Likewise "2==" is the equals key at two seconds.
TEST(KeyScript, ParsesTimesKeysAndMouseEvents) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("3=Enter,0.5=a,1=,,2==,4=Ctrl-Break,4=Ctrl-C,6=LeftDown@10:5,7=0x011B,8=Move@3:24.5",
                             true, &events, &error))
      << error;
  ASSERT_EQ(events.size(), 9u);
  // Events come out sorted by time, in nanoseconds, so the second entry of the script is the first
  // one here.
  EXPECT_EQ(events[0].t, 500'000'000ull);
  EXPECT_EQ(events[0].input, Input::Key(0x1E61));
  EXPECT_EQ(events[1].input, Input::Key(0x332C));  // the comma key
  EXPECT_EQ(events[2].input, Input::Key(0x0D3D));  // the equals key
  EXPECT_EQ(events[3].input, Input::Key(0x1C0D));
  EXPECT_EQ(events[4].input, Input::Of(Input::Kind::ctrl_break));
  EXPECT_EQ(events[5].input.kind, Input::Kind::ctrl_c);  // ties keep script order
  // Mouse positions are written column first, then row.
  EXPECT_EQ(events[6].input, Input::Mouse(0x02, 10, 5));
  EXPECT_EQ(events[7].input, Input::Key(0x011B));
  EXPECT_EQ(events[8].input, Input::Mouse(0x01, 3, 24, true)) << "the lower half of the cell";
  // An empty script is valid, and it also clears the nine events left in the vector by the call
  // above.
  EXPECT_TRUE(ParseKeyScript("", false, &events, &error));
  EXPECT_TRUE(events.empty());
}

TEST(KeyScript, RejectsMalformedItems) {
  // Column 80 and row 25 are each one past the 80 by 25 screen. A row may carry only the fraction
  // .5 and needs a digit before it. A space does not separate entries. The flag is true, as in the
  // test that accepts Move and LeftDown, so the mouse entries fail for their own faults.
  for (const char* script : {"1=", "=Enter", "1=Enter,", "1=Enter,,", "1=Move@80:0", "1=Move@0:25", "1=Move@0:1.4", "1=Move@0:.5", "1=Jump@1:1",
                             "1.2.3=a", "1=Enter 2=Esc"}) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(script, true, &events, &error)) << script;
    EXPECT_FALSE(error.empty()) << script;
  }
}

// Carriage returns and blank lines are skipped, and the events of all lines are sorted together:
// Enter at three seconds is on the first line but comes out last. The comma that ends "1=," is a
// key, whereas the one in "1=Enter," below is stray.
TEST(KeyScript, LinesOfAFileOneOrMoreEntriesEach) {
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseKeyScriptLines("3=Enter\r\n\n0.5=a,1=,\n2==", "keys.txt", false, &events, &error)) << error;
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].input.code, 0x1E61);
  EXPECT_EQ(events[1].input.code, 0x332C);
  EXPECT_EQ(events[2].input.code, 0x0D3D);
  EXPECT_EQ(events[3].t, 3'000'000'000ull);

  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1=a\n2=Nope\n", "--keys: keys.txt line 2: unknown key 'Nope'"},
      {"\n\n1=Enter,\n", "--keys: keys.txt line 3: the script ends with a stray ','"},
      {"1=a\nsoon=b", "--keys: keys.txt line 2: 'soon' is not a number of seconds"},
      {"1=Enter 2=Esc", "--keys: keys.txt line 1: unknown key 'Enter 2=Esc'"},
  };
  // The line number in a message counts blank lines too, as in the second case. The same error
  // string serves all cases, so each call has to replace the old text and not append to it.
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseKeyScriptLines(c.text, "keys.txt", false, &events, &error));
    EXPECT_EQ(error, c.error);
  }
}

// An error quotes what it stumbled on, but never more than 40 characters
// of it, so a file of garbage still gives a one-line message.
TEST(KeyScript, ErrorsQuoteAtMostFortyCharacters) {
  // A megabyte of text followed by zero bytes, held in a std::string so that the zeros are part of
  // the input.
  const std::string forty(40, 'x'), garbage = std::string(1 << 20, 'x') + std::string(1000, '\0');
  // This is 41 characters in 43 bytes. A cut after 40 bytes would split the first accented letter,
  // so the limit has to count characters.
  const std::string accents = std::string(39, 'y') + "\xC3\xA9\xC3\xA9";  // é is two bytes, one character
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {garbage, "--keys: keys.txt line 1: '" + forty + "\u2026' is not SECONDS=KEY"},
      {"1=" + forty, "--keys: keys.txt line 1: unknown key '" + forty + "'"},
      {"1=" + forty + "z", "--keys: keys.txt line 1: unknown key '" + forty + "\u2026'"},
      {"1=" + accents, "--keys: keys.txt line 1: unknown key '" + std::string(39, 'y') + "\xC3\xA9\u2026'"},
      {forty + "1=a", "--keys: keys.txt line 1: '" + forty + "\u2026' is not a number of seconds"},
      // A key name with an '@' in it is a key, not a mouse event.
      {"1=Alt-@", "--keys: keys.txt line 1: unknown key 'Alt-@'"},
      {"1=Lift@3:4", "--keys: keys.txt line 1: unknown key 'Lift@3:4'"},
  };
  // Exactly forty characters are quoted whole, and the ellipsis appears from the forty-first on.
  // In the fifth case the 1 before the equals sign is that character.
  for (const Case& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseKeyScriptLines(c.text, "keys.txt", true, &events, &error));
    EXPECT_EQ(error, c.error);
  }
  // A lone '@' is a valid key, so the sign by itself must not make an entry a mouse event.
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("1=@", false, &events, &error)) << error;
  EXPECT_EQ(events[0].input.code & 0xFF, '@');
}

TEST(KeyScript, AHundredThousandKeys) {
  std::string text;
  // The letters repeat every 26 entries and the times rise by one second each, so the last is at
  // 99,999.5 s, far beyond 32 bits in nanoseconds.
  for (int i = 0; i < 100'000; ++i) text += std::to_string(i) + ".5=" + static_cast<char>('a' + i % 26) + "\n";
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseKeyScriptLines(text, "keys.txt", false, &events, &error)) << error;
  ASSERT_EQ(events.size(), 100'000u);
  EXPECT_EQ(events.back().t, 99'999'500'000'000ull);
}

}  // namespace
}  // namespace pc
