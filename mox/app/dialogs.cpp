/*
 * Draws pop-up windows and full-screen pickers over the editor's screen and turns keys and mouse
 * events into an answer. Messages, questions and menus go through Window, which writes straight to
 * the screen with tazu and sets a flag that WindowsDrawn hands over and clears. The colour chart
 * and the character table instead build a whole Screen on each turn of their loop and pass it to
 * the Display, so they leave that flag alone. The pickers write through the caller's pointer only
 * when a choice is accepted; giving up returns false with the old value intact. The theme pointer
 * is shared by whatever draws here and is read at drawing time.
 */
#include "dialogs.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "mox/editor/frames.h"
#include "tazu.h"

namespace mox::app {

namespace {

// The values follow Theme's order: window, key, bar, field, error, title. Each is a text attribute
// with the background in the high four bits and the foreground in the low four.
constexpr Theme kColour{0x1F, 0x1E, 0x70, 0x30, 0x4F, 0x1E};
constexpr Theme kMonochrome{0x07, 0x0F, 0x70, 0x70, 0x70, 0x0F};
// Points at one of the two constants above and is never null, so Colours can dereference it
// unchecked.
const Theme* theme = &kColour;
bool drawn = false;

// The low byte of both is zero, so a test of the character alone cannot see them; AnswerYesNo
// compares the whole key code.
constexpr unsigned kAltY = 0x1500, kAltN = 0x3100;

// The dots count towards the limit: 80 characters cut to 74 keep 71 and gain three dots. `most`
// must be at least 3, or the subtraction wraps round.
std::string Cut(const std::string& text, std::size_t most) {
  return text.size() <= most ? text : text.substr(0, most - 3) + "...";
}

// The arrows through a grid of rows by columns, wrapping at its edges;
// false for any other key.
bool GridStep(unsigned key, int rows, int columns, int* row, int* column) {
  switch (key) {
    // Adding rows before taking one away keeps the dividend from going negative: from row 0 of 8,
    // (0 + 8 - 1) % 8 is 7.
    case tazu::KeyUp:
      *row = (*row + rows - 1) % rows;
      return true;
    case tazu::KeyDown:
      *row = (*row + 1) % rows;
      return true;
    case tazu::KeyLeft:
      *column = (*column + columns - 1) % columns;
      return true;
    case tazu::KeyRight:
      *column = (*column + 1) % columns;
      return true;
    default:
      return false;
  }
}

// A key's hexadecimal digit, in either case; -1 for any other key.
int HexDigit(unsigned key) {
  const unsigned low = key & 0xFF;
  if (low >= '0' && low <= '9') return static_cast<int>(low - '0');
  // Setting bit 20h folds capitals onto small letters, so 'B' (42h) becomes 62h and gives 11.
  if ((low | 0x20) >= 'a' && (low | 0x20) <= 'f') return static_cast<int>((low | 0x20) - 'a' + 10);
  return -1;
}

std::string Hex(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", value & 0xFF);
  return text;
}

}  // namespace

const Theme& Colours() { return *theme; }

// The shadow is asked for only when a column is left to the right of the window and a row below
// it. The title gets a blank on each side, so it takes two cells more than its length; Choose
// allows for that in its width.
void Window(std::uint8_t attribute, int top, int left, int bottom, int right, const std::string& title) {
  drawn = true;
  tazu::CursorOff();
  tazu::DrawWindow(attribute, 0, top, left, bottom, right, 0, 0, right < 79 && bottom < 24);
  if (!title.empty()) tazu::WriteScreen(Colours().title, top, left + 2, (" " + title + " ").c_str());
}

// Reading clears the flag, so a second call with no window drawn in between returns false. A
// caller must act on a true result at once.
bool WindowsDrawn() { return std::exchange(drawn, false); }

unsigned WaitForKeyOrClick(Input& input) {
  for (;;) {
    Event e = input.Next();
    if (e.kind == Event::Kind::key) return e.key;
    // A press is passed over and its release ends the wait. Returning on the press would leave the
    // release for the next reader, and the pickers below can take a release as a choice.
    if (e.kind == Event::Kind::release || e.kind == Event::Kind::right_click) return 0;
  }
}
void UseMonochrome(bool monochrome) { theme = monochrome ? &kMonochrome : &kColour; }

void Message(Input& input, const std::string& text, bool error) {
  // A long line goes on in the rows below, never cut.
  constexpr std::size_t kWidest = 74;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size() && lines.size() < 3;) {
    std::size_t take = std::min(kWidest, text.size() - at);
    // The search starts one place past the full width, so a word that ends exactly at 74
    // characters stays whole. The blank is kept at the end of its line, which can then be 75
    // characters long.
    const std::size_t blank = text.rfind(' ', at + take);
    // The last piece is not broken at a blank, and a word that fills the whole row has no blank
    // after `at` and is split at the width.
    if (at + take < text.size() && blank != std::string::npos && blank > at) take = blank - at + 1;
    lines.push_back(text.substr(at, take));
    at += take;
  }
  // Empty text still gets one row, since lines[0] is read just below.
  if (lines.empty()) lines.emplace_back();
  const std::string prompt = "Press a key";
  // Four columns go to the frame and a blank on each side; the minimum of 34 leaves room for the
  // prompt. Empty text on 80 columns gives left 23 and right 56.
  const int width = static_cast<int>(std::max<std::size_t>(lines[0].size() + 4, 34));
  const int left = (kColumns - width) / 2, right = left + width - 1;
  const int rows = static_cast<int>(lines.size());
  const std::uint8_t attribute = error ? Colours().error : Colours().window;
  // With n rows of text, the text takes rows 11 to 10 + n, the prompt row 11 + n and the lower
  // frame row 12 + n.
  Window(attribute, 10, left, 12 + rows, right);
  for (int i = 0; i < rows; ++i)
    tazu::WriteScreen(attribute, 11 + i, left + 2, lines[static_cast<std::size_t>(i)].c_str());
  tazu::WriteScreen(attribute, 11 + rows, right - 1 - static_cast<int>(prompt.size()), prompt.c_str());
  WaitForKeyOrClick(input);
}

namespace {

// A one-line question in a window of its own.
void Question(const std::string& question) {
  const std::string line = Cut(question, 74);
  const int width = static_cast<int>(std::max<std::size_t>(line.size() + 4, 30));
  const int left = (kColumns - width) / 2, right = left + width - 1;
  Window(Colours().window, 10, left, 12, right);
  tazu::WriteScreen(Colours().window, 11, left + 2, line.c_str());
}

}  // namespace

unsigned AskKey(Input& input, const std::string& question) {
  Question(question);
  return WaitForKeyOrClick(input);
}

char Ask(Input& input, const std::string& question, bool escape) {
  Question(question);
  return AnswerYesNo(input, escape);
}

char AnswerYesNo(Input& input, bool escape) {
  for (;;) {
    const Event e = input.Next();
    // Mouse events are dropped, so a click neither answers nor closes the question.
    if (e.kind != Event::Kind::key) continue;
    const unsigned key = e.key;
    const unsigned character = key & 0xFF;
    if (character == 'Y' || character == 'y' || key == kAltY) return 'y';
    if (character == 'N' || character == 'n' || key == kAltN) return 'n';
    if (escape && key == tazu::KeyEsc) return 0;
  }
}

int Choose(Input& input, const std::string& title, const std::vector<Option>& options, int top, int left,
           const std::function<void(int, int)>& before, int beside) {
  // The title counts with its two blanks, so a menu of short options is still wide enough for it.
  std::size_t widest = title.size() + 2;
  for (const Option& o : options) widest = std::max(widest, o.text.size());
  const int count = static_cast<int>(options.size());
  // PickBackground's options are 18 wide at left 28: the bar runs from 29 to 48 and, with 4
  // columns beside it, the frame stands at 53. Both edges are held on the screen, the bar one
  // column inside the frame.
  const int bar_right = std::min(left + static_cast<int>(widest) + 2, kColumns - 2);
  const int right = std::min(bar_right + 1 + beside, kColumns - 1);
  const int bottom = std::min(top + count + 1, kScreenRows - 1);
  Window(Colours().window, top, left, bottom, right, title);
  // Must come after Window, which would paint over the samples, and before MouseMenu, which
  // returns only once the user is done.
  if (before) before(top, left);
  std::vector<tazu::MenuOpt> menu;
  // Options that would reach the bottom frame are left out. The entries hold pointers into the
  // strings of `options`, which therefore has to stay unchanged until MouseMenu returns.
  for (int i = 0; i < count && top + 1 + i < bottom; ++i)
    menu.push_back({static_cast<unsigned char>(top + 1 + i), static_cast<unsigned char>(left + 2),
                    options[static_cast<std::size_t>(i)].text.c_str(),
                    options[static_cast<std::size_t>(i)].key});
  int choice =
      tazu::MouseMenu(Colours().window, Colours().bar, Colours().key, static_cast<unsigned>(menu.size()),
                      menu.data(), left + 1, bar_right, top + 1, bottom - 1);
  // MouseMenu is not given `input`, so this call stands between the menu and the next event read
  // from it.
  input.Settle();
  return choice;
}

// ---- the colour chart ------------------------------------------------------------------

namespace {

// The boxes whose foreground is their background are blanks of a
// neighbouring colour, as on the demonstration's chart.
std::uint8_t Unreadable(std::uint8_t value) {
  switch (value & 0x7F) {
    case 0x00:
      return 0x00;
    case 0x11:
      return 0x12;
    case 0x22:
      return 0x24;
    case 0x44:
      return 0x45;
    case 0x55:
      return 0x56;
    case 0x66:
      return 0x65;
    case 0x77:
      return 0x7F;
    default:
      // Means the box is shown in its own value. It can't be confused with a replacement, since
      // those have bit 7 clear; DrawChart puts that bit back.
      return 0xFF;
  }
}

// Box row r (the foreground's low bits) and column k (two a background: dim
// then bright) of the value v.
int ChartRow(std::uint8_t v) { return v & 7; }
int ChartColumn(std::uint8_t v) { return ((v >> 4) & 7) * 2 + ((v >> 3) & 1); }
// The inverse of ChartRow and ChartColumn, with bit 7 given apart: 1Eh is row 6, column 3, and 1 *
// 16 + 8 + 6 gives 1Eh again.
std::uint8_t ChartValue(int row, int column, bool high) {
  return static_cast<std::uint8_t>((column / 2) * 16 + (column % 2) * 8 + row + (high ? 0x80 : 0));
}

void DrawChart(Screen& s, std::uint8_t selected, bool blink, int pending) {
  const bool high = (selected & 0x80) != 0;
  s.fill(kBlank);
  constexpr std::uint8_t kFrame[3][4] = {
      {0xC9, 0xCD, 0xCD, 0xBB}, {0xBA, 0, 0, 0xBA}, {0xC8, 0xCD, 0xCD, 0xBC}};
  constexpr std::uint8_t kMarked[3][4] = {
      {0xDA, 0xC4, 0xC4, 0xBF}, {0xB3, 0, 0, 0xB3}, {0xC0, 0xC4, 0xC4, 0xD9}};
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 16; ++column) {
      const std::uint8_t v = ChartValue(row, column, high);
      const bool marked = v == selected;
      const std::uint8_t blank = Unreadable(v);
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
          // Boxes are 3 rows by 4 columns. A background's two boxes stand side by side with two
          // free columns after them, so column 3 starts at 10 + 4 = 14. PickColour's mouse
          // arithmetic undoes this and must change with it.
          const int r = row * 3 + y, c = (column / 2) * 10 + (column % 2) * 4 + x;
          std::uint8_t ch = (marked ? kMarked : kFrame)[y][x], attribute = v;
          // The two digits of the value go into the zero places in the middle of the frame tables.
          if (y == 1 && x == 1) ch = static_cast<std::uint8_t>("0123456789ABCDEF"[v >> 4]);
          if (y == 1 && x == 2) ch = static_cast<std::uint8_t>("0123456789ABCDEF"[v & 15]);
          if (blank != 0xFF && !marked) ch = 0x20, attribute = static_cast<std::uint8_t>(blank | (v & 0x80));
          // The selected box has to stay legible, so its foreground becomes 0Fh, or 0 on
          // background 7: 44h is drawn as 4Fh and 77h as 70h.
          if (marked && blank != 0xFF)
            attribute = static_cast<std::uint8_t>((v & 0xF0) | ((v & 0x70) == 0x70 ? 0 : 0x0F));
          Put(s, r, c, ch, attribute);
        }
    }
  // The pending digit in its brackets and the blanks that replace it are both five characters, so
  // the rest of the line doesn't shift.
  const std::string line =
      " Colour " + Hex(selected) +
      (pending >= 0 ? std::string(" (") + "0123456789ABCDEF"[pending] + "_)" : "     ") +
      "  Arrows, a click or hex digits; Enter takes it; B: " + (blink ? "blink" : "bright") + "; Esc";
  Text(s, 24, 0, line, 0x70);
}

}  // namespace

bool PickColour(Input& input, Display& display, std::uint8_t* attribute, bool blink) {
  std::uint8_t selected = *attribute;
  int pending = -1;  // the first of two hexadecimal digits typed
  tazu::CursorOff();
  for (;;) {
    Screen s;
    DrawChart(s, selected, blink, pending);
    display.Show(s);
    Event e = input.Next();
    int row = ChartRow(selected), column = ChartColumn(selected);
    const bool high = (selected & 0x80) != 0;
    if (e.kind == Event::Kind::key) {
      const int digit = HexDigit(e.key);
      // The second digit completes the value whatever was selected before: 4 then F gives 4Fh.
      if (digit >= 0 && pending >= 0) {
        selected = static_cast<std::uint8_t>(pending * 16 + digit);
        pending = -1;
        continue;
      }
      // Any key that is no digit stores -1 here and so forgets a first digit. From 1Eh, B shows
      // 9Eh at once; a 4 after it then gives B4h.
      pending = digit;
      // B is bit 7's half of the chart at once, and the first digit of
      // the values that have it.
      if (digit == 0xB) selected ^= 0x80;
      if (digit >= 0) continue;
      switch (e.key) {
        case tazu::KeyEnter:
          *attribute = selected;
          return true;
        case tazu::KeyEsc:
          return false;
        default:
          if (GridStep(e.key, 8, 16, &row, &column)) break;
          Beep();
          continue;
      }
      // The arrows move within the half of the chart being shown, as bit 7 is carried over.
      selected = ChartValue(row, column, high);
    } else if ((e.kind == Event::Kind::press || e.kind == Event::Kind::release) && e.row < 24 &&
               e.column % 10 < 8) {
      // The tests above rule out the hint row and the gaps between backgrounds. Row 19, column 15
      // gives box row 6 and column 1 * 2 + 5 / 4 = 3, which is 1Eh.
      const std::uint8_t v = ChartValue(e.row / 3, (e.column / 10) * 2 + (e.column % 10) / 4, high);
      // The press selects a box and the release on that same box accepts it. A release on another
      // box only moves the selection there.
      if (e.kind == Event::Kind::release && v == selected) {
        *attribute = selected;
        return true;
      }
      selected = v;
    } else if (e.kind == Event::Kind::right_click) {
      return false;
    }
  }
}

// ---- the 256 characters ------------------------------------------------------------------

bool PickCharacter(Input& input, Display& display, std::uint8_t colour, std::uint8_t* character) {
  constexpr int kTop = 3, kLeft = 13, kBottom = 22, kRight = 65;
  // Three columns a character: code 41h lands on row 9, column 20.
  auto place = [](int code, int* row, int* column) {
    *row = kTop + 2 + code / 16;
    *column = kLeft + 4 + (code % 16) * 3;
  };
  int selected = *character, pending = -1;
  tazu::CursorOff();
  for (;;) {
    // Starts from a copy of what is shown, so the surroundings of the table stay visible.
    Screen s = display.shown();
    for (int r = kTop; r <= kBottom; ++r)
      for (int c = kLeft; c <= kRight; ++c) Put(s, r, c, 0x20, Colours().window);
    BoxCells(0, kTop, kLeft, kBottom, kRight,
             [&](int r, int c, std::uint8_t ch) { Put(s, r, c, ch, Colours().window); });
    Text(s, kTop, kLeft + 2, " Characters 00h-FFh ", Colours().title);
    for (int i = 0; i < 16; ++i) {
      Put(s, kTop + 1, kLeft + 4 + i * 3, static_cast<std::uint8_t>("0123456789ABCDEF"[i]), Colours().key);
      Put(s, kTop + 2 + i, kLeft + 2, static_cast<std::uint8_t>("0123456789ABCDEF"[i]), Colours().key);
    }
    for (int code = 0; code < 256; ++code) {
      int r, c;
      place(code, &r, &c);
      const bool marked = code == selected;
      const std::uint8_t attribute = marked ? Colours().bar : colour;
      // The bar covers the free cell on either side too, the same three cells a click on the
      // character may hit.
      if (marked) Put(s, r, c - 1, 0x20, attribute), Put(s, r, c + 1, 0x20, attribute);
      Put(s, r, c, static_cast<std::uint8_t>(code), attribute);
    }
    const std::string line =
        "Code " + Hex(static_cast<unsigned>(selected)) +
        (pending >= 0 ? std::string(" (") + "0123456789ABCDEF"[pending] + "_)" : "     ") +
        "  Arrows, hex digits, Enter, Esc";
    Text(s, kBottom - 1, kLeft + 2, line, Colours().window);
    display.Show(s);
    Event e = input.Next();
    if (e.kind == Event::Kind::key) {
      const int digit = HexDigit(e.key);
      if (digit >= 0) {
        if (pending < 0) {
          pending = digit;
        } else {
          selected = pending * 16 + digit;
          pending = -1;
        }
        continue;
      }
      // A key that is no digit drops a half-typed code, so Enter takes the marked character and
      // not the digit.
      pending = -1;
      switch (e.key) {
        case tazu::KeyEnter:
          *character = static_cast<std::uint8_t>(selected);
          return true;
        case tazu::KeyEsc:
          return false;
        case tazu::KeyHome:
          selected = 0;
          break;
        case tazu::KeyEnd:
          selected = 255;
          break;
        default: {
          int row = selected / 16, column = selected % 16;
          if (GridStep(e.key, 16, 16, &row, &column))
            selected = row * 16 + column;
          else
            Beep();
        }
      }
    } else if (e.kind == Event::Kind::press || e.kind == Event::Kind::release) {
      // Counted from one column left of the first character, so that each one owns three cells:
      // row 9, columns 19 to 21 all give 4 * 16 + 1, or 41h.
      const int r = e.row - (kTop + 2), c = e.column - (kLeft + 3);
      if (r < 0 || r > 15 || c < 0 || c >= 48) continue;
      const int code = r * 16 + c / 3;
      if (e.kind == Event::Kind::release && code == selected) {
        *character = static_cast<std::uint8_t>(code);
        return true;
      }
      selected = code;
    } else if (e.kind == Event::Kind::right_click) {
      return false;
    }
  }
}

bool PickBackground(Input& input, int* colour) {
  static const char* const kNames[16] = {"Black",     "Blue",          "Green",       "Cyan",
                                         "Red",       "Magenta",       "Brown",       "Light grey",
                                         "Dark grey", "Light blue",    "Light green", "Light cyan",
                                         "Light red", "Light magenta", "Yellow",      "White"};
  std::vector<Option> options;
  for (int i = 0; i < 16; ++i) {
    const char key = "0123456789ABCDEF"[i];
    // Names are padded to 16, making every option 18 characters wide, so the swatches line up just
    // right of the bar at left + 21.
    options.push_back(
        {std::string(1, key) + " " + kNames[i] + std::string(16 - std::string(kNames[i]).size(), ' '), key});
  }
  // A swatch of each beside its option (column 3 + 18 of the window).
  int choice = Choose(
      input, "Background", options, 3, 28,
      [](int top, int left) {
        for (int i = 0; i < 16; ++i)
          tazu::WriteChar(static_cast<unsigned>(i), top + 1 + i, left + 21, 3, 0xDB);
      },
      4);
  // Choose counts from 1 and keeps 0 for giving up, so the colour is one less: option 1 is Black,
  // 0.
  if (choice == 0) return false;
  *colour = choice - 1;
  return true;
}

}  // namespace mox::app
