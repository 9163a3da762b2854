// Writing ANSI art: the safe and compact profiles, and the UTF-8 ANSI of
// today's terminals.
#include <string>

#include "ansi.h"
#include "colours.h"
#include "sauce.h"
#include "screen/cp437.h"

namespace mox {

namespace {

constexpr std::uint8_t kPlain = 0x07;  // what SGR 0 gives
constexpr char kSave[] = "\x1b[s", kRestore[] = "\x1b[u", kReset[] = "\x1b[0m", kLineEnd[] = "\r\n";

// The cells of a row that must be written: up to its last one that is not
// blank, and in the last row at least one, so that every reader sees the
// design's whole height.
int CellsToWrite(const Canvas& canvas, int row) {
  int end = kColumns;
  while (end > 0 && canvas.at(row, end - 1) == kBlank) --end;
  return end == 0 && row == canvas.rows - 1 ? 1 : end;
}

std::string Join(const std::string& parameters) { return "\x1b[" + parameters + "m"; }

void Add(std::string* parameters, int value) {
  if (!parameters->empty()) *parameters += ';';
  *parameters += std::to_string(value);
}

// From one attribute's colours to another's with ANSI.SYS's SGR: bold is the
// bright foreground, blink bit 7, and only SGR 0 turns either off.
std::string Sgr(std::uint8_t from, std::uint8_t to, bool shortest) {
  auto changes = [&](std::uint8_t base, std::string* p) {
    if (to & 0x08 && !(base & 0x08)) Add(p, 1);
    if (to & 0x80 && !(base & 0x80)) Add(p, 5);
    if ((to & 7) != (base & 7)) Add(p, 30 + kAnsiOrder[to & 7]);
    if ((to >> 4 & 7) != (base >> 4 & 7)) Add(p, 40 + kAnsiOrder[to >> 4 & 7]);
  };
  std::string reset = "0";
  changes(kPlain, &reset);
  bool turns_off = (from & 0x08 && !(to & 0x08)) || (from & 0x80 && !(to & 0x80));
  if (turns_off) return Join(reset);
  std::string step;
  changes(from, &step);
  return Join(shortest && reset.size() < step.size() ? reset : step);
}

class AnsWriter {
 public:
  AnsWriter(bool compact, int* replaced) : compact_(compact), replaced_(replaced) {}

  void Cell(mox::Cell cell) {
    std::uint8_t character = CharacterOf(cell), attribute = AttributeOf(cell), shown = LookAlike(character);
    if (shown != character) ++*replaced_;
    Colours(attribute);
    out_ += static_cast<char>(shown);
  }
  void Colours(std::uint8_t attribute) {
    if (attribute != current_) out_ += Sgr(current_, attribute, compact_);
    current_ = attribute;
  }
  // A run of blanks: cursor forward, or the blanks where they are shorter.
  void Skip(int count) {
    std::string forward = "\x1b[" + (count > 1 ? std::to_string(count) : "") + "C";
    if (current_ == kPlain && count <= static_cast<int>(forward.size()))
      out_.append(count, ' ');
    else
      out_ += forward;
  }

  std::string out_;
  std::uint8_t current_ = kPlain;

 private:
  const bool compact_;
  int* replaced_;
};

}  // namespace

std::uint8_t LookAlike(std::uint8_t character) {
  switch (character) {
    case 0x09: return 'o';   // white circle
    case 0x0A: return 0x08;  // inverse white circle: inverse bullet
    case 0x0D: return 0x0E;  // eighth note: two of them
    case 0x1A: return 0x10;  // right arrow: right pointer
    case 0x1B: return 0x11;  // left arrow: left pointer
    default: return character;
  }
}

std::string WriteAns(const Design& design, AnsProfile profile, int* replaced) {
  const Canvas& canvas = design.canvas;
  const bool compact = profile == AnsProfile::compact;
  *replaced = 0;
  AnsWriter w(compact, replaced);
  if (!compact) w.out_ = kReset;
  bool last_full = false;
  for (int row = 0; row < canvas.rows; ++row) {
    const int count = CellsToWrite(canvas, row);
    const bool full = count == kColumns, last = row == canvas.rows - 1;
    if (!compact) {
      // A full row has the cursor past its end in a terminal and on the
      // next row in ANSI.SYS: back to its start in both, then one line down.
      if (full) w.out_ += kSave;
      for (int column = 0; column < count; ++column) w.Cell(canvas.at(row, column));
      if (w.current_ != kPlain) w.out_ += kReset;  // so that no colour runs on past the row
      w.current_ = kPlain;
      if (full) w.out_ += kRestore;
      w.out_ += kLineEnd;
      continue;
    }
    for (int column = 0; column < count;) {
      int run = 0;
      while (column + run < count && canvas.at(row, column + run) == kBlank) ++run;
      // The one blank that shows the last row is written, not skipped.
      if (run == 0 || (last && count == 1 && run == 1)) {
        w.Cell(canvas.at(row, column++));
        continue;
      }
      w.Skip(run);
      column += run;
    }
    // Full rows wrap. A line end right after one would make a terminal's
    // file of it, so an empty row after a full one moves first.
    if (!full && !last) {
      if (count == 0 && last_full) w.out_ += "\x1b[C";
      w.out_ += kLineEnd;
    }
    last_full = full;
  }
  std::string file = std::move(w.out_);
  Sauce sauce;
  sauce.info = design.info;
  sauce.data_type = kCharacter;
  sauce.file_type = kAnsiFile;
  sauce.tinfo[0] = kColumns;
  sauce.tinfo[1] = static_cast<std::uint16_t>(canvas.rows);
  sauce.flags = SauceFlags(design.info);
  sauce.font = "IBM VGA";
  AppendSauce(sauce, file.size(), &file);
  return file;
}

std::string WriteUtf8Ans(const Design& design) {
  const Canvas& canvas = design.canvas;
  const bool ice = design.info.ice;
  std::string out = kReset;
  auto colour = [&](int base, int index) {
    pc::Rgb c = ColourOf(design, index);
    return std::to_string(base) + ";2;" + std::to_string(c.r) + ';' + std::to_string(c.g) + ';' +
           std::to_string(c.b);
  };
  for (int row = 0; row < canvas.rows; ++row) {
    out += kSave;
    int fg = -1, bg = -1;
    bool blink = false;
    for (int column = 0; column < kColumns; ++column) {
      Cell cell = canvas.at(row, column);
      std::uint8_t attribute = AttributeOf(cell);
      int cell_fg = attribute & 0x0F, cell_bg = ice ? attribute >> 4 : attribute >> 4 & 7;
      bool cell_blink = !ice && attribute & 0x80;
      std::string p;
      if (cell_blink != blink) p += cell_blink ? "5;" : "25;";
      if (cell_fg != fg) p += colour(38, cell_fg) + ';';
      if (cell_bg != bg) p += colour(48, cell_bg) + ';';
      if (!p.empty()) {
        p.pop_back();
        out += Join(p);
      }
      fg = cell_fg, bg = cell_bg, blink = cell_blink;
      std::uint8_t character = CharacterOf(cell);
      out += pc::Cp437ToUtf8(character);
    }
    out += kReset;
    out += kRestore;
    out += kLineEnd;
  }
  return out;
}

}  // namespace mox
