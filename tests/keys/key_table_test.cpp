// The BIOS key table and the names the key script takes.
#include "keys/key_table.h"

#include <gtest/gtest.h>

#include <set>

namespace pc {
namespace {

// Walks the whole table. The set holds the unmodified codes, and a failed insert means that two
// keys share one.
TEST(KeyTable, EveryKeyIsItselfAloneAndTypesItsCharacters) {
  std::set<Word> alone;
  for (const keys::KeyCodes* k = keys::begin(); k != keys::end(); ++k) {
    EXPECT_TRUE(alone.insert(k->normal).second) << k->name << ": two keys give one code";
    // Keys that type no character are tested only for a unique code.
    if (!k->Character()) continue;
    // A character key is named by its character, and types it and its
    // shifted one with its own scan code.
    auto typed = static_cast<char>(k->normal & 0xFF);
    // Only names of one character are compared with what the key types. Longer names cannot equal
    // a single character.
    if (k->name[1] == '\0') {
      EXPECT_EQ(k->name[0], typed);
    }
    // The high byte is the scan code and the low byte the character: 'a' is 0x1E61 and 'A' is
    // 0x1E41.
    EXPECT_EQ(k->shift >> 8, k->normal >> 8) << k->name;
    // Looking a character up must lead back to the key that types it. If two keys typed the same
    // character, Printable could return only one of their codes and the other key would fail here.
    EXPECT_EQ(keys::Printable(typed), k->normal) << k->name;
    EXPECT_EQ(keys::Printable(static_cast<char>(k->shift & 0xFF)), k->shift) << k->name;
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    const keys::KeyCodes* k = keys::KeyOf(c);
    ASSERT_NE(k, nullptr);
    // In ASCII the capital is 32 below the small letter, and both must find the same table entry.
    EXPECT_EQ(k, keys::KeyOf(static_cast<char>(c - 32)));
    // Ctrl keeps the scan code and numbers the letters from 1: Ctrl-A is 0x1E01 and Ctrl-Z is
    // 0x2C1A. Alt keeps the scan code with a zero low byte.
    EXPECT_EQ(k->ctrl, (k->normal & 0xFF00) | (c - 'a' + 1)) << c;
    EXPECT_EQ(k->alt, k->normal & 0xFF00) << c;
  }
}

// The code 0x0000 for Ctrl-1 stands for a combination that gives no key, and the next test has
// ByName refuse that name. Ctrl-2 is different: its low byte is zero, but 0x0300 is a real code.
TEST(KeyTable, ModifiedKeysAsTheEnhancedBiosGivesThem) {
  struct Case {
    const char* key;
    keys::Modifier modifier;
    Word code;
  } cases[] = {
      {"F1", keys::Modifier::shift, 0x5400},  {"F10", keys::Modifier::ctrl, 0x6700},
      {"F12", keys::Modifier::alt, 0x8C00},   {"Up", keys::Modifier::ctrl, 0x8D00},
      {"Del", keys::Modifier::alt, 0xA300},   {"Tab", keys::Modifier::shift, 0x0F00},
      {"Enter", keys::Modifier::ctrl, 0x1C0A}, {"Backspace", keys::Modifier::ctrl, 0x0E7F},
      {"2", keys::Modifier::ctrl, 0x0300},    {"1", keys::Modifier::ctrl, 0x0000},
      {"0", keys::Modifier::alt, 0x8100},     {"=", keys::Modifier::alt, 0x8300},
  };
  for (const Case& c : cases) {
    const keys::KeyCodes* k = keys::Named(c.key);
    ASSERT_NE(k, nullptr) << c.key;
    EXPECT_EQ(k->With(c.modifier), c.code) << c.key;
  }
}

// Words and modifiers match in either case, but a single letter keeps its own: "a" and "A" give
// different codes. In "Alt--" the second dash is the key. A raw code needs one to four hex digits
// and nothing after them. Shift is refused with a character key such as "a" or Space, yet accepted
// with Tab.
TEST(KeyTable, NamesTheScriptTakes) {
  struct Case {
    const char* name;
    bool ok;
    // Ctrl-C and Ctrl-Break have kinds of their own, so the code alone does not tell what was
    // pressed. In rows with ok false, kind and code are only fillers.
    Input::Kind kind;
    Word code;
  } cases[] = {
      {"Enter", true, Input::Kind::key, 0x1C0D},   {"enter", true, Input::Kind::key, 0x1C0D},
      {"Esc", true, Input::Kind::key, 0x011B},     {"Space", true, Input::Kind::key, 0x3920},
      {"Tab", true, Input::Kind::key, 0x0F09},     {"Backspace", true, Input::Kind::key, 0x0E08},
      {"F1", true, Input::Kind::key, 0x3B00},      {"F10", true, Input::Kind::key, 0x4400},
      {"F11", true, Input::Kind::key, 0x8500},     {"F12", true, Input::Kind::key, 0x8600},
      {"F13", false, Input::Kind::key, 0},         {"F0", false, Input::Kind::key, 0},
      {"Up", true, Input::Kind::key, 0x4800},      {"PgDn", true, Input::Kind::key, 0x5100},
      {"Del", true, Input::Kind::key, 0x5300},     {"a", true, Input::Kind::key, 0x1E61},
      {"A", true, Input::Kind::key, 0x1E41},       {"1", true, Input::Kind::key, 0x0231},
      {"!", true, Input::Kind::key, 0x0221},       {",", true, Input::Kind::key, 0x332C},
      {"Ctrl-A", true, Input::Kind::key, 0x1E01},  {"Ctrl-z", true, Input::Kind::key, 0x2C1A},
      {"Ctrl-C", true, Input::Kind::ctrl_c, 0x2E03}, {"Ctrl-Break", true, Input::Kind::ctrl_break, 0},
      {"Ctrl-[", true, Input::Kind::key, 0x1A1B},  {"Ctrl-6", true, Input::Kind::key, 0x071E},
      {"Alt-X", true, Input::Kind::key, 0x2D00},   {"Alt-1", true, Input::Kind::key, 0x7800},
      {"Alt--", true, Input::Kind::key, 0x8200},   {"Alt-!", false, Input::Kind::key, 0},
      {"0x1C0D", true, Input::Kind::key, 0x1C0D},  {"0x", false, Input::Kind::key, 0},
      {"0x1G00", false, Input::Kind::key, 0},      {"0x12345", false, Input::Kind::key, 0},
      {"Ctrl-1", false, Input::Kind::key, 0},      {"Enterr", false, Input::Kind::key, 0},
      {"Shift-Tab", true, Input::Kind::key, 0x0F00}, {"Ctrl-Left", true, Input::Kind::key, 0x7300},
      {"ctrl-right", true, Input::Kind::key, 0x7400}, {"Ctrl-Up", true, Input::Kind::key, 0x8D00},
      {"Alt-F1", true, Input::Kind::key, 0x6800},  {"Shift-a", false, Input::Kind::key, 0},
      {"Shift-Space", false, Input::Kind::key, 0}, {"Ctrl-Nothing", false, Input::Kind::key, 0},
      {"", false, Input::Kind::key, 0},            {"Ctrl-", false, Input::Kind::key, 0},
  };
  for (const Case& c : cases) {
    Input key;
    // A mismatch ends the test here, so the checks below do not read a key that ByName may not
    // have filled.
    ASSERT_EQ(keys::ByName(c.name, &key), c.ok) << c.name;
    if (!c.ok) continue;
    EXPECT_EQ(key.kind, c.kind) << c.name;
    EXPECT_EQ(key.code, c.code) << c.name;
  }
}

}  // namespace
}  // namespace pc
