// Terminal input, as ncurses hands it over, to the PC's keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "terminal/keys.h"

// Both must be defined before curses.h is included: the first brings in the wide-character
// declarations, the second keeps ncurses from defining its functions as macros with common names.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

#include <cstring>

namespace pc::term {
namespace {

using Kind = Input::Kind;

InputEvent C(char32_t c) { return InputEvent::Character(c); }
InputEvent K(int number) { return InputEvent::Key(number); }

// The numbers this test's terminal gives the extended keys: 1000 on.
int ExtendedNumber(const char* name) {
  // The third name in the list gets 1002. Starting at 1000 keeps clear of the KEY_ constants,
  // which end at 511. A name that is not in the list gives 0, meaning that the terminal has no
  // such key.
  std::vector<NamedExtendedKey> names = ExtendedKeyNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (std::strcmp(names[i].terminfo, name) == 0) return 1000 + static_cast<int>(i);
  return 0;
}
InputEvent X(const char* name) { return InputEvent::Key(ExtendedNumber(name)); }

std::vector<Input> Decode(const std::vector<InputEvent>& events) {
  // A new pointer for each call keeps one case's mouse position from reaching the next.
  Pointer pointer;
  return DecodeInput(events, FindExtendedKeys(ExtendedNumber), &pointer);
}

Input Key(Word code) { return Input::Key(code); }
Input Of(Kind kind, Word code = 0) { return Input{kind, code}; }

// Comparing this text instead of the structs makes a failed check print readable codes. It covers
// only kind and code, so mouse positions have to be compared separately.
std::string Show(const std::vector<Input>& input) {
  std::string s;
  char buffer[32];
  for (const Input& in : input) {
    std::snprintf(buffer, sizeof buffer, "[%d %04X]", static_cast<int>(in.kind), in.code);
    s += buffer;
  }
  return s;
}

TEST(TerminalKeys, OneEventEach) {
  struct Case {
    const char* what;
    InputEvent event;
    std::vector<Input> want;
  };
  // A key's code holds the scan code in the high byte and the character in the low one: 1E61h is
  // scan code 1E with 'a', 61h. Function keys are numbered in blocks of twelve, so Shift-F1 is 13,
  // Ctrl-F9 is 24 + 9 = 33 and Alt-F12 is 48 + 12 = 60. Characters beyond ASCII carry scan code 0
  // and their code page 437 byte. An empty list means that the event yields no input.
  const Case cases[] = {
      {"a", C('a'), {Key(0x1E61)}},
      {"A", C('A'), {Key(0x1E41)}},
      {"1", C('1'), {Key(0x0231)}},
      {"!", C('!'), {Key(0x0221)}},
      {"/", C('/'), {Key(0x352F)}},
      {"?", C('?'), {Key(0x353F)}},
      {"space", C(' '), {Key(0x3920)}},
      {"Enter", C('\r'), {Key(0x1C0D)}},
      {"keypad Enter", K(KEY_ENTER), {Key(0x1C0D)}},
      {"Tab", C('\t'), {Key(0x0F09)}},
      {"Shift-Tab", K(KEY_BTAB), {Key(0x0F00)}},
      {"Backspace (DEL)", C(0x7F), {Key(0x0E08)}},
      {"Backspace (kbs)", K(KEY_BACKSPACE), {Key(0x0E08)}},
      {"Esc", C(0x1B), {Key(0x011B)}},
      {"Ctrl-A", C(0x01), {Key(0x1E01)}},
      {"Ctrl-Z", C(0x1A), {Key(0x2C1A)}},
      {"Ctrl-H", C(0x08), {Key(0x2308)}},
      {"Ctrl-C", C(0x03), {Of(Kind::ctrl_c, 0x2E03)}},
      {"Ctrl-\\ is Ctrl-Break", C(0x1C), {Of(Kind::ctrl_break)}},
      {"F1", K(KEY_F(1)), {Key(0x3B00)}},
      {"F10", K(KEY_F(10)), {Key(0x4400)}},
      {"F11", K(KEY_F(11)), {Key(0x8500)}},
      {"F12", K(KEY_F(12)), {Key(0x8600)}},
      {"Shift-F1", K(KEY_F(13)), {Key(0x5400)}},
      {"Shift-F12", K(KEY_F(24)), {Key(0x8800)}},
      {"Ctrl-F1", K(KEY_F(25)), {Key(0x5E00)}},
      {"Ctrl-F9 powers off", K(KEY_F(33)), {Of(Kind::power_off)}},
      {"Ctrl-F10", K(KEY_F(34)), {Key(0x6700)}},
      {"Alt-F1", K(KEY_F(49)), {Key(0x6800)}},
      {"Alt-F12", K(KEY_F(60)), {Key(0x8C00)}},
      {"Up", K(KEY_UP), {Key(0x4800)}},
      {"Down", K(KEY_DOWN), {Key(0x5000)}},
      {"Left", K(KEY_LEFT), {Key(0x4B00)}},
      {"Right", K(KEY_RIGHT), {Key(0x4D00)}},
      {"Home", K(KEY_HOME), {Key(0x4700)}},
      {"Home (find)", K(KEY_FIND), {Key(0x4700)}},
      {"End", K(KEY_END), {Key(0x4F00)}},
      {"PgUp", K(KEY_PPAGE), {Key(0x4900)}},
      {"PgDn", K(KEY_NPAGE), {Key(0x5100)}},
      {"Ins", K(KEY_IC), {Key(0x5200)}},
      {"Del", K(KEY_DC), {Key(0x5300)}},
      {"Ctrl-Left", X("kLFT5"), {Key(0x7300)}},
      {"Ctrl-End", X("kEND5"), {Key(0x7500)}},
      {"Alt-Up", X("kUP3"), {Key(0x9800)}},
      {"an accented letter", C(0x00E9), {Key(0x0082)}},
      {"a box character", C(0x2554), {Key(0x00C9)}},
      {"no such character", C(0x20AC), {}},
      {"no such key", K(KEY_PRINT), {}},
      {"past Alt-F12", K(KEY_F(61)), {}},
      {"an extended key this terminal has no number for", X("kLFT4"), {}},
  };
  for (const Case& c : cases) {
    std::vector<Input> got = Decode({c.event});
    EXPECT_EQ(Show(got), Show(c.want)) << c.what;
  }
}

TEST(TerminalKeys, EscapeFollowedAtOnceIsAlt) {
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    std::vector<Input> want;
  };
  // Escape joins only with a following character that has an Alt form; otherwise both come out
  // separately. In "Esc Esc x" the first Escape stands alone and the second pairs with the x,
  // which shows that pairing looks just one event ahead.
  const Case cases[] = {
      {"Alt-X", {C(0x1B), C('x')}, {Key(0x2D00)}},
      {"Alt-X with Shift", {C(0x1B), C('X')}, {Key(0x2D00)}},
      {"Alt-1", {C(0x1B), C('1')}, {Key(0x7800)}},
      {"Alt-0", {C(0x1B), C('0')}, {Key(0x8100)}},
      {"Alt--", {C(0x1B), C('-')}, {Key(0x8200)}},
      {"Alt-Enter", {C(0x1B), C('\r')}, {Key(0x1C00)}},
      {"Alt-Backspace", {C(0x1B), C(0x7F)}, {Key(0x0E00)}},
      {"Esc Esc", {C(0x1B), C(0x1B)}, {Key(0x011B), Key(0x011B)}},
      {"Esc Esc x", {C(0x1B), C(0x1B), C('x')}, {Key(0x011B), Key(0x2D00)}},
      {"Esc then a function key", {C(0x1B), K(KEY_UP)}, {Key(0x011B), Key(0x4800)}},
      {"Esc then a character with no Alt form", {C(0x1B), C('!')}, {Key(0x011B), Key(0x0221)}},
      {"Esc last", {C('a'), C(0x1B)}, {Key(0x1E61), Key(0x011B)}},
      {"typed ahead, in order",
       {C('h'), C('i'), C('\r'), K(KEY_F(33))},
       {Key(0x2368), Key(0x1769), Key(0x1C0D), Of(Kind::power_off)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(Decode(c.events)), Show(c.want)) << c.what;
}

TEST(TerminalKeys, MouseReportsPassThroughInOrder) {
  std::vector<Input> got = Decode({C('a'), InputEvent::Mouse(0x02, 2, 3), InputEvent::Mouse(0x04, 2, 3), C('b')});
  // ASSERT rather than EXPECT, because the lines below index into the result.
  ASSERT_EQ(got.size(), 4u);
  // The first report gains bit 0 because the pointer had not been at that cell yet. The second
  // comes from the same cell and keeps its 0x04.
  EXPECT_EQ(got[1], Input::Mouse(0x03, 2, 3));  // pressed where it moved to
  EXPECT_EQ(got[2], Input::Mouse(0x04, 2, 3));
  EXPECT_EQ(got[3].code, 0x3062);
}

TEST(TerminalKeys, MouseReportsAtCellsOfTheScreen) {
  struct Case {
    int x, y, left, top;
    int column, row;
  };
  // The screen's left and top are subtracted, then the result is held within 80 by 25: x 15 with
  // left 10 gives column 5, x 3 gives 0 instead of -7, and x 200 gives 79 instead of 190.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},  {79, 24, 0, 0, 79, 24},   {15, 7, 10, 2, 5, 5},
      {3, 1, 10, 2, 0, 0}, {200, 90, 10, 2, 79, 24},
  };
  for (const Case& c : cases) {
    // Starting from -1, which is no valid cell, shows that both values really get written.
    int column = -1, row = -1;
    MouseCell(c.x, c.y, c.left, c.top, &column, &row);
    EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
  }
}

TEST(TerminalKeys, CtrlCThreeTimesWithinTwoSecondsIsTheWayOut) {
  // Host times are in nanoseconds.
  constexpr std::uint64_t kS = 1'000'000'000, kMs = 1'000'000;
  struct Case {
    const char* what;
    std::vector<std::uint64_t> presses;  // host times
    std::vector<bool> quits;
  };
  // Exactly two seconds still counts. In the late case the third press comes 2.001 s after the
  // first, but the fourth comes only 1.5 s after the second, so the window slides along with the
  // presses. In the last case the fourth press would also quit if the third had not cleared the
  // count.
  const Case cases[] = {
      {"three at once", {5 * kS, 5 * kS, 5 * kS}, {false, false, true}},
      {"the third two seconds after the first", {0, kS, 2 * kS}, {false, false, true}},
      {"the third too late; the last three count", {0, kS, 2 * kS + kMs, 2500 * kMs}, {false, false, false, true}},
      {"far apart", {0, 3 * kS, 6 * kS, 9 * kS}, {false, false, false, false}},
      {"the count starts again after a way out", {0, 1, 2, 3, 4, 5}, {false, false, true, false, false, true}},
  };
  for (const Case& c : cases) {
    // The object remembers earlier presses, so each case needs its own.
    CtrlCPresses presses;
    std::vector<bool> got;
    for (std::uint64_t t : c.presses) got.push_back(presses.Press(t));
    EXPECT_EQ(got, c.quits) << c.what;
  }
}

}  // namespace
}  // namespace pc::term
