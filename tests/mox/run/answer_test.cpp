// What mox run prints: shell names from labels, values quoted for eval,
// code page 437 in the locale's encoding.
#include "mox/run/answer.h"

#include <gtest/gtest.h>

#include "support/subprocess.h"

namespace mox {
namespace {

// Checks the steps between a form's text and a shell: a label cut down to a variable name, a value
// quoted for eval, and text turned between code page 437 and the locale's encoding. A name may not
// start with a digit, so "2nd try:" gets an underscore first, and a label with nothing usable
// gives an empty name.
TEST(RunAnswer, ALabelGivesTheNameOfItsLettersDigitsAndUnderscores) {
  struct Case {
    const char* label;
    const char* name;
  } cases[] = {
      {"Name:", "Name"},          {"First name", "Firstname"}, {"e-mail", "email"}, {"2nd try:", "_2ndtry"},
      {"POST_CODE", "POST_CODE"}, {"\x82t\x82:", "t"},         {"*** ", ""},        {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ShellName(c.label), c.name) << c.label;
}

TEST(RunAnswer, AQuotedValueIsReadBackByShByteForByte) {
  const std::string values[] = {"",     "plain",  "it's",          "'", "''\\'",    "$(touch P)",
                                "`id`", "a\nb\n", "\"$HOME\" \\n", "*", "\x82\xFE", "-n"};
  for (const std::string& value : values) {
    // The second "sh" is $0 and the quoted value $1, so the value is parsed once, by eval. printf
    // '%s' adds no newline, which keeps a value's own last newline in the comparison.
    tazu::testing::Result sh = tazu::testing::RunCommand(
        {"/bin/sh", "-c", "eval \"v=$1\" && printf '%s' \"$v\"", "sh", ShellQuoted(value)});
    EXPECT_EQ(sh.status, 0) << value;
    EXPECT_EQ(sh.out, value) << ShellQuoted(value);
  }
}

TEST(RunAnswer, CodePage437InTheLocalesEncodingAndBack) {
  EXPECT_EQ(ForLocale("\x82t\xC9\x7F", true), "\xC3\xA9t\xE2\x95\x94\xE2\x8C\x82");
  EXPECT_EQ(ForLocale("\x82t\xC9", false), "\x82t\xC9");
  std::string cp437, error;
  EXPECT_TRUE(FromLocale("\xC3\xA9t\xE2\x95\x94", true, &cp437, &error)) << error;
  EXPECT_EQ(cp437, "\x82t\xC9");
  EXPECT_TRUE(FromLocale("\x82\xC3", false, &cp437, &error));
  EXPECT_EQ(cp437, "\x82\xC3");
  // In a locale that is not UTF-8 high bytes pass as they are, but a control character is still
  // refused.
  EXPECT_FALSE(FromLocale("a\tb", false, &cp437, &error));
  EXPECT_EQ(error, "holds a control character");
  EXPECT_FALSE(FromLocale("\xC3", true, &cp437, &error));
  EXPECT_EQ(error, "is not UTF-8");
}

}  // namespace
}  // namespace mox
