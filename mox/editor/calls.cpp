/*
 * Builds, checks, draws and serialises drawing calls on a model of the screen. The factories pack
 * arguments into a Call by position; Problem decides whether they are in range, and Draw and
 * CellsOf then index the screen without checking again, so Problem has to pass first. Draw marks
 * the cells a call stores, CellsOf adds those it only recolours, and Overwritten uses both sets to
 * find calls that leave nothing behind. ReadCalls reverses WriteCalls and puts each call through
 * Problem, so a list it accepts can be drawn.
 */
#include "calls.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "frames.h"

namespace mox {

namespace {

struct RoutineInfo {
  const char* name;
  int arguments;
  // True when a text or image follows the arguments; the argument count leaves it out.
  bool data;
};
// The rows must stand in the order of the enum Routine: InfoOf indexes the table with the enum's
// value, and ReadCalls turns a row's index back into a Routine.
constexpr RoutineInfo kRoutines[] = {
    {"Cls", 5, false},        {"Box", 6, false},       {"DrawWindow", 9, false}, {"Shadow", 5, false},
    {"WriteScreen", 3, true}, {"WriteChar", 5, false}, {"WriteImage", 2, true},
};
const RoutineInfo& InfoOf(Routine routine) { return kRoutines[static_cast<int>(routine)]; }

constexpr char kHeader[] = "calls 1";

Call Make(Routine routine, std::initializer_list<unsigned> args, std::string data = {}) {
  Call call;
  call.routine = routine;
  // Slots past the given arguments stay 0, so calls made alike compare equal. The list may hold at
  // most nine values, the room args has.
  std::copy(args.begin(), args.end(), call.args.begin());
  call.data = std::move(data);
  return call;
}

// The linear cells a text's or an image's stores go to, row breaks taken
// as the writers take them: the next line starts a screen row below the
// start of the line before. each(cell index, byte offset of the entry).
template <typename Each>
void Lines(const Call& call, unsigned unit, Each&& each) {
  // An image has no attribute argument, so its row and column are arguments 0 and 1, where a
  // text's are 1 and 2. A text at row 2, column 10 starts at cell 170; the letters ab, a row break
  // and c then go to cells 170, 171 and 250.
  const unsigned first = call.routine == Routine::write_image ? call.args[0] * kColumns + call.args[1]
                                                              : call.args[1] * kColumns + call.args[2];
  unsigned line = first, at = first;
  for (std::size_t i = 0; i < call.data.size();) {
    // Only the byte where an entry begins is tested, so 0Ah as an image's attribute is no row
    // break. Cells are not bounded here: a text passing column 79 runs on into the next row, and
    // Problem looks for cells past the screen's end.
    if (call.data[i] == '\n') {
      line += kColumns;
      at = line;
      ++i;
      continue;
    }
    each(at++, i);
    i += unit;
  }
}

}  // namespace

Call Call::Cls(unsigned attribute, unsigned top, unsigned left, unsigned bottom, unsigned right) {
  return Make(Routine::cls, {attribute, top, left, bottom, right});
}
Call Call::Box(unsigned attribute, unsigned type, unsigned top, unsigned left, unsigned bottom,
               unsigned right) {
  return Make(Routine::box, {attribute, type, top, left, bottom, right});
}
Call Call::DrawWindow(unsigned attribute, unsigned type, unsigned top, unsigned left, unsigned bottom,
                      unsigned right, bool explode, bool sound, bool shadow) {
  // The three flags land in arguments 6 to 8 as 0 or 1, the only values Problem lets through.
  return Make(Routine::draw_window, {attribute, type, top, left, bottom, right, explode, sound, shadow});
}
Call Call::Shadow(unsigned attribute, unsigned top, unsigned left, unsigned bottom, unsigned right) {
  return Make(Routine::shadow, {attribute, top, left, bottom, right});
}
Call Call::WriteScreen(unsigned attribute, unsigned row, unsigned column, std::string text) {
  return Make(Routine::write_screen, {attribute, row, column}, std::move(text));
}
Call Call::WriteChar(unsigned attribute, unsigned row, unsigned column, unsigned count, unsigned character) {
  return Make(Routine::write_char, {attribute, row, column, count, character});
}
Call Call::WriteImage(unsigned row, unsigned column, std::string image) {
  return Make(Routine::write_image, {row, column}, std::move(image));
}

const char* NameOf(Routine routine) { return InfoOf(routine).name; }
int ArgumentCount(Routine routine) { return InfoOf(routine).arguments; }

std::string Problem(const Call& call) {
  const auto& a = call.args;
  const unsigned last_row = kScreenRows - 1, last_column = kColumns - 1;
  auto byte = [](unsigned v) { return v <= 0xFF; };
  // Wants the corners in order; testing only the bottom and right against the screen then bounds
  // the top and left too.
  auto rect = [&](unsigned t, unsigned l, unsigned b, unsigned r) {
    return t <= b && l <= r && b <= last_row && r <= last_column;
  };
  const char* name = NameOf(call.routine);
  switch (call.routine) {
    case Routine::cls:
      // Cls may have its corners in either order, since Draw sorts them, so the larger of each
      // pair is what must fit.
      if (!byte(a[0]) || std::max(a[1], a[3]) > last_row || std::max(a[2], a[4]) > last_column)
        return std::string(name) + ": a corner off the screen";
      return {};
    case Routine::box:
    case Routine::draw_window:
      if (!byte(a[0]) || a[1] >= 12) return std::string(name) + ": no such box type";
      // A frame needs two different columns, and a window two different rows as well; a Box may be
      // one row high.
      if (!rect(a[2], a[3], a[4], a[5]) || a[3] == a[5] ||
          (call.routine == Routine::draw_window && a[2] == a[4]))
        return std::string(name) + ": not a frame on the screen";
      if (call.routine == Routine::draw_window && (a[6] > 1 || a[7] > 1 || a[8] > 1))
        return std::string(name) + ": a flag that is not 0 or 1";
      return {};
    case Routine::shadow:
      if (!byte(a[0]) || !rect(a[1], a[2], a[3], a[4]))
        return std::string(name) + ": not a block on the screen";
      return {};
    case Routine::write_char:
      // A run may wrap over row ends but not pass the last cell: from row 24, column 79 a count of
      // 1 gives 1920 + 79 + 1 = 2000 and passes, a count of 2 does not. A count of 0 is allowed.
      if (!byte(a[0]) || !byte(a[4]) || a[1] > last_row || a[2] > last_column ||
          a[1] * kColumns + a[2] + a[3] > static_cast<unsigned>(kScreenCells))
        return std::string(name) + ": a run off the screen";
      return {};
    case Routine::write_screen:
    case Routine::write_image: {
      const bool image = call.routine == Routine::write_image;
      const unsigned row = image ? a[0] : a[1], column = image ? a[1] : a[2];
      if ((!image && !byte(a[0])) || row > last_row || column > last_column)
        return std::string(name) + ": a start off the screen";
      if (call.data.find('\0') != std::string::npos && !image)
        return std::string(name) + ": a text holds 00h";
      bool off = false, cut = false;
      Lines(call, image ? 2 : 1, [&](unsigned cell, std::size_t at) {
        off = off || cell >= static_cast<unsigned>(kScreenCells);
        // In an image of three bytes the second entry begins at byte 2 and has no byte 3 for its
        // attribute, so it counts as cut.
        if (image) cut = cut || at + 1 >= call.data.size() || call.data[at] == '\0';
      });
      if (cut) return std::string(name) + ": an entry without its attribute, or a character 00h";
      if (off) return std::string(name) + ": stores off the screen";
      return {};
    }
  }
  return "no such routine";
}

void Draw(const Call& call, Screen& screen, Drawn* drawn) {
  const auto& a = call.args;
  auto put = [&](int row, int column, Cell cell) {
    std::size_t at = static_cast<std::size_t>(row * kColumns + column);
    screen[at] = cell;
    if (drawn) drawn->set(at);
  };
  auto cls = [&](unsigned attribute, unsigned t, unsigned l, unsigned b, unsigned r) {
    for (unsigned row = std::min(t, b); row <= std::max(t, b); ++row)
      for (unsigned column = std::min(l, r); column <= std::max(l, r); ++column)
        put(static_cast<int>(row), static_cast<int>(column),
            MakeCell(0x20, static_cast<std::uint8_t>(attribute)));
  };
  auto box = [&](unsigned attribute, unsigned type, int t, int l, int b, int r) {
    BoxCells(static_cast<int>(type), t, l, b, r, [&](int row, int column, std::uint8_t c) {
      put(row, column, MakeCell(c, static_cast<std::uint8_t>(attribute)));
    });
  };
  auto shadow = [&](unsigned attribute, int t, int l, int b, int r) {
    if (r >= kColumns - 1 || b >= kScreenRows - 1) return;  // it would leave the screen
    ShadowCells(t, l, b, r, [&](int row, int column) {
      std::size_t at = static_cast<std::size_t>(row * kColumns + column);
      // Written without put and so not marked in drawn: the result depends on the cell underneath,
      // and a caller must be able to tell a stored cell from one merely shaded.
      if (attribute == 0)
        screen[at] = MakeCell(CharacterOf(screen[at]), Shaded(AttributeOf(screen[at])));
      else
        put(row, column, MakeCell(0x20, static_cast<std::uint8_t>(attribute)));
    });
  };
  // Meant for Box and DrawWindow, which both have their corners in arguments 2 to 5; the other
  // cases take theirs from their own places.
  const int t = static_cast<int>(a[2]), l = static_cast<int>(a[3]), b = static_cast<int>(a[4]),
            r = static_cast<int>(a[5]);
  switch (call.routine) {
    case Routine::cls:
      cls(a[0], a[1], a[2], a[3], a[4]);
      break;
    case Routine::box:
      box(a[0], a[1], t, l, b, r);
      break;
    case Routine::draw_window:
      // An exploding window's frames all lie inside the last one.
      if (b > t + 1 && r > l + 1) cls(a[0], a[2] + 1, a[3] + 1, a[4] - 1, a[5] - 1);
      // The frame follows the clearing of the inside. That clearing is skipped when there is no
      // inside, because cls sorts its corners: a window on rows 5 and 6 would ask for rows 6 to 5
      // and get the frame's own two rows.
      box(a[0], a[1], t, l, b, r);
      // Attribute 0 asks for recolouring, not for blanks. Arguments 6 and 7, explode and sound,
      // make no difference to the cells drawn here.
      if (a[8]) shadow(0, t, l, b, r);
      break;
    case Routine::shadow:
      shadow(a[0], static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3]),
             static_cast<int>(a[4]));
      break;
    case Routine::write_char:
      for (unsigned i = 0; i < a[3]; ++i) {
        // Counting in linear cells carries the run over a row's end: row 3, column 78 with a count
        // of 4 gives cells 318 to 321, the last two at row 4, columns 0 and 1.
        unsigned at = a[1] * kColumns + a[2] + i;
        put(static_cast<int>(at / kColumns), static_cast<int>(at % kColumns),
            MakeCell(static_cast<std::uint8_t>(a[4]), static_cast<std::uint8_t>(a[0])));
      }
      break;
    case Routine::write_screen:
    case Routine::write_image: {
      const bool image = call.routine == Routine::write_image;
      Lines(call, image ? 2 : 1, [&](unsigned cell, std::size_t at) {
        auto character = static_cast<std::uint8_t>(call.data[at]);
        auto attribute = static_cast<std::uint8_t>(image ? call.data[at + 1] : a[0]);
        put(static_cast<int>(cell / kColumns), static_cast<int>(cell % kColumns),
            MakeCell(character, attribute));
      });
      break;
    }
  }
}

void CellsOf(const Call& call, Drawn* stored, Drawn* recoloured) {
  Screen scratch{};
  stored->reset();
  recoloured->reset();
  // Only the marks matter here, and the scratch screen is dropped. Draw leaves recoloured cells
  // unmarked, so they are worked out separately below.
  Draw(call, scratch, stored);
  const auto& a = call.args;
  const bool shades =
      (call.routine == Routine::shadow && a[0] == 0) || (call.routine == Routine::draw_window && a[8] != 0);
  // Shadow has one argument before its corners and DrawWindow two. For the other routines the
  // values read here go unused, since shades is false.
  const std::size_t corners = call.routine == Routine::shadow ? 1 : 2;
  const int t = static_cast<int>(a[corners]), l = static_cast<int>(a[corners + 1]),
            b = static_cast<int>(a[corners + 2]), r = static_cast<int>(a[corners + 3]);
  // The same limits as in Draw, which leaves out a shadow whose block touches the last column or
  // row; the two tests must change together.
  if (shades && r < kColumns - 1 && b < kScreenRows - 1)
    ShadowCells(t, l, b, r, [&](int row, int column) {
      recoloured->set(static_cast<std::size_t>(row * kColumns + column));
    });
}

std::vector<std::size_t> Overwritten(const std::vector<Call>& calls) {
  std::vector<std::size_t> out;
  Drawn later, stored, recoloured;
  // Goes from the last call to the first, so that later holds what the calls after this one store.
  for (std::size_t i = calls.size(); i-- > 0;) {
    CellsOf(calls[i], &stored, &recoloured);
    // A call that touches no cell, such as a WriteScreen with an empty text, is listed too.
    // Inserting at the front keeps the places ascending.
    if (((stored | recoloured) & ~later).none()) out.insert(out.begin(), i);
    // Recoloured cells are not added: a recolouring still shows the character under it, so the
    // call that stored that character has to stay.
    later |= stored;
  }
  return out;
}

// ---- as text ----------------------------------------------------------------------------

std::string WriteCalls(const std::vector<Call>& calls) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = std::string(kHeader) + "\n";
  for (const Call& call : calls) {
    out += NameOf(call.routine);
    for (int i = 0; i < ArgumentCount(call.routine); ++i) out += ' ' + std::to_string(call.args[i]);
    if (InfoOf(call.routine).data) {
      out += call.data.empty() ? " -" : " ";
      // The unsigned char keeps both indexes within 0 to 15 for bytes from 80h up: B0h gives 11
      // and 0, written "B0".
      for (unsigned char c : call.data) out += kHex[c >> 4], out += kHex[c & 15];
    }
    out += '\n';
  }
  return out;
}

bool ReadCalls(std::string_view text, std::vector<Call>* calls, std::string* error) {
  calls->clear();
  int number = 0;
  // Empties the list as well, so a failed read never leaves the calls before the bad line behind.
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(number) + ": " + why;
    calls->clear();
    return false;
  };
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  while (!text.empty()) {
    ++number;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its line end; when it has one, no empty line is counted after it.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < line.size();) {
      std::size_t space = std::min(line.find(' ', at), line.size());
      // Also catches a space at the start of a line, where the first word would be empty.
      if (space == at) return fail("two spaces in a row");
      words.push_back(line.substr(at, space - at));
      at = space + 1;
      if (space + 1 == line.size()) return fail("a space at the end");
    }
    if (number == 1) {
      if (line != kHeader) return fail("not a list of calls (it begins \"calls 1\")");
      continue;
    }
    if (words.empty()) return fail("an empty line");
    const auto* info = std::find_if(std::begin(kRoutines), std::end(kRoutines),
                                    [&](const RoutineInfo& r) { return words[0] == r.name; });
    if (info == std::end(kRoutines)) return fail("no such routine");
    Call call;
    call.routine = static_cast<Routine>(info - std::begin(kRoutines));
    // One word for the name, one for each argument and one for data if the routine has it: 6 for
    // Cls, 4 for WriteImage.
    if (words.size() != static_cast<std::size_t>(info->arguments + 1 + (info->data ? 1 : 0)))
      return fail(std::string(info->name) + " takes " + std::to_string(info->arguments) + " arguments" +
                  (info->data ? " and its data" : ""));
    for (int i = 0; i < info->arguments; ++i) {
      std::string_view w = words[static_cast<std::size_t>(i) + 1];
      unsigned value = 0;
      auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
      // The whole word must be digits, so "12x" and "-1" are refused. The upper limit keeps the
      // sum Problem makes for WriteChar far from wrapping round.
      if (ec != std::errc() || p != w.data() + w.size() || value > 0xFFFF)
        return fail("not a number: an argument");
      call.args[static_cast<std::size_t>(i)] = value;
    }
    if (info->data) {
      std::string_view w = words.back();
      // Empty data is written as a dash so that the line keeps its full count of words.
      if (w == "-") w = {};
      if (w.size() % 2 != 0) return fail("an odd number of hexadecimal digits");
      for (std::size_t i = 0; i < w.size(); i += 2) {
        int high = hex(w[i]), low = hex(w[i + 1]);
        if (high < 0 || low < 0) return fail("not a hexadecimal digit");
        call.data += static_cast<char>(high << 4 | low);
      }
    }
    std::string problem = Problem(call);
    if (!problem.empty()) return fail(problem);
    calls->push_back(std::move(call));
  }
  // Only a text without a single line gets here with 0; the header alone is a valid list of no
  // calls.
  if (number == 0) return fail("not a list of calls (it is empty)");
  return true;
}

}  // namespace mox
