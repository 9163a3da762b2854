/*
 * Turns the text of a trace into a Trace and answers questions about it. ParseTrace takes the text
 * line by line: JsonParser builds a Json tree, then ParseLine checks its fields and appends to the
 * Trace, which also records how far the sequence has got. The frame and trace methods only read
 * that result. RunTracedOnce produces a trace by running a program, and RunTraced keeps such runs
 * for later callers.
 */
#include "support/trace_reader.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "screen/cp437.h"

namespace tazu::testing {

namespace {

constexpr int kRows = 25, kColumns = 80;
// 25 rows of 80 cells with a character and an attribute byte each make 4000 bytes, so a frame's
// cells take 8000 hex digits.
constexpr std::size_t kPageBytes = std::size_t{kRows} * kColumns * 2;

// ---- a small JSON reader: objects, arrays, strings, numbers, literals -----------

struct Json {
  enum class Kind { null, boolean, number, string, array, object } kind = Kind::null;
  bool boolean = false;
  double number = 0;
  // Keeping the digits as written lets Count read 64-bit values that a double would round.
  std::string text;  // string; also the number as written
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;

  // The first member wins if a name occurs twice. The pointer is into this object and lasts only
  // as long as it does.
  const Json* Member(const std::string& name) const {
    for (const auto& m : members)
      if (m.first == name) return &m.second;
    return nullptr;
  }
};

// A recursive descent parser for one document. at_ is the next unread character. Each Parse method
// leaves it just past what it consumed and returns false on error.
class JsonParser {
 public:
  explicit JsonParser(const std::string& text) : s_(text) {}

  bool ParseDocument(Json* value, std::string* error) {
    // The comma expression skips trailing blanks before testing that the whole text was used. Text
    // left over sets no error_, hence the separate message.
    if (!ParseValue(value) || (SkipBlanks(), at_ != s_.size())) {
      *error = error_.empty() ? "stray text at column " + std::to_string(at_ + 1) : error_;
      return false;
    }
    return true;
  }

 private:
  bool Fail(const std::string& what) {
    // Only the first failure is kept. When ParseString fails on a member name, ParseObject's own
    // Fail call therefore does not hide the more exact message.
    if (error_.empty()) error_ = what + " at column " + std::to_string(at_ + 1);
    return false;
  }
  void SkipBlanks() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\r' || s_[at_] == '\n'))
      ++at_;
  }
  bool Eat(char c) {
    SkipBlanks();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  bool ParseValue(Json* v) {
    SkipBlanks();
    if (at_ >= s_.size()) return Fail("a value expected");
    char c = s_[at_];
    if (c == '{') return ParseObject(v);
    if (c == '[') return ParseArray(v);
    if (c == '"') {
      v->kind = Json::Kind::string;
      return ParseString(&v->text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(v);
    for (const char* word : {"true", "false", "null"}) {
      // compare stops at the end of the text, so a cut-off word such as "tru" simply does not
      // match.
      if (s_.compare(at_, std::char_traits<char>::length(word), word) == 0) {
        at_ += std::char_traits<char>::length(word);
        v->kind = word[0] == 'n' ? Json::Kind::null : Json::Kind::boolean;
        v->boolean = word[0] == 't';
        return true;
      }
    }
    return Fail("a value expected");
  }

  bool ParseObject(Json* v) {
    v->kind = Json::Kind::object;
    ++at_;
    if (Eat('}')) return true;
    // Each round reads one member, and a comma demands another, so a trailing comma fails on the
    // missing name.
    do {
      SkipBlanks();
      std::string name;
      if (at_ >= s_.size() || s_[at_] != '"' || !ParseString(&name)) return Fail("a member name expected");
      if (!Eat(':')) return Fail("':' expected");
      Json member;
      if (!ParseValue(&member)) return false;
      v->members.emplace_back(std::move(name), std::move(member));
    } while (Eat(','));
    return Eat('}') || Fail("'}' expected");
  }

  bool ParseArray(Json* v) {
    v->kind = Json::Kind::array;
    ++at_;
    if (Eat(']')) return true;
    do {
      Json item;
      if (!ParseValue(&item)) return false;
      v->items.push_back(std::move(item));
    } while (Eat(','));
    return Eat(']') || Fail("']' expected");
  }

  // \uXXXX below 100h becomes that byte (the trace writes bytes outside
  // ASCII that way); above, UTF-8.
  bool ParseString(std::string* out) {
    // The caller has already seen the opening quote, so it is stepped over unchecked.
    ++at_;
    while (at_ < s_.size() && s_[at_] != '"') {
      char c = s_[at_++];
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a string");
      if (c != '\\') {
        *out += c;
        continue;
      }
      // A backslash as the last character leaves the loop, and the check below reports an
      // unterminated string.
      if (at_ >= s_.size()) break;
      char e = s_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          *out += e;
          break;
        case 'b':
          *out += '\b';
          break;
        case 'f':
          *out += '\f';
          break;
        case 'n':
          *out += '\n';
          break;
        case 'r':
          *out += '\r';
          break;
        case 't':
          *out += '\t';
          break;
        case 'u': {
          // Checked before the loop, so that the four reads below stay inside the text.
          if (at_ + 4 > s_.size()) return Fail("a short \\u escape");
          unsigned code = 0;
          for (int i = 0; i < 4; ++i) {
            char h = s_[at_++];
            int d = h >= '0' && h <= '9'   ? h - '0'
                    : h >= 'a' && h <= 'f' ? h - 'a' + 10
                    : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                           : -1;
            if (d < 0) return Fail("a bad \\u escape");
            code = code * 16 + static_cast<unsigned>(d);
          }
          if (code < 0x100) {
            *out += static_cast<char>(code);
          } else if (code < 0x800) {
            *out += static_cast<char>(0xC0 | code >> 6);
            *out += static_cast<char>(0x80 | (code & 0x3F));
          } else {
            *out += static_cast<char>(0xE0 | code >> 12);
            *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *out += static_cast<char>(0x80 | (code & 0x3F));
          }
          break;
        }
        default:
          return Fail("a bad escape");
      }
    }
    if (at_ >= s_.size()) return Fail("an unterminated string");
    ++at_;
    return true;
  }

  bool ParseNumber(Json* v) {
    std::size_t start = at_;
    // The scan takes in every character a number may contain, in any order, and strtod then judges
    // it. For "1-2" strtod stops after the 1, so the end check refuses the text.
    if (s_[at_] == '-') ++at_;
    while (at_ < s_.size() && std::string("0123456789.eE+-").find(s_[at_]) != std::string::npos) ++at_;
    v->kind = Json::Kind::number;
    v->text = s_.substr(start, at_ - start);
    char* end = nullptr;
    v->number = std::strtod(v->text.c_str(), &end);
    if (v->text.empty() || end != v->text.c_str() + v->text.size()) return Fail("a bad number");
    return true;
  }

  // Only a reference is held, so the text must outlive the parser.
  const std::string& s_;
  std::size_t at_ = 0;
  std::string error_;
};

// ---- the trace's fields ----------------------------------------------------------------

bool Field(const Json& line, const char* name, Json::Kind kind, const Json** out, std::string* error) {
  // A member of the wrong kind is reported just like an absent one. On success *out points into
  // `line`, so it must not be used after the line is gone.
  const Json* v = line.Member(name);
  if (!v || v->kind != kind) {
    *error = std::string("no ") +
             (kind == Json::Kind::string   ? "string"
              : kind == Json::Kind::number ? "number"
                                           : "array") +
             " \"" + name + "\"";
    return false;
  }
  *out = v;
  return true;
}

bool Count(const Json& line, const char* name, std::uint64_t* out, std::string* error) {
  const Json* v;
  if (!Field(line, name, Json::Kind::number, &v, error)) return false;
  // Checking the characters refuses "-1", "1.5" and "1e3", which are all valid JSON numbers.
  if (v->text.find_first_not_of("0123456789") != std::string::npos) {
    *error = std::string("\"") + name + "\" is not a whole number";
    return false;
  }
  *out = std::strtoull(v->text.c_str(), nullptr, 10);
  return true;
}

// Upper-case hex digits, exactly `digits` of them.
bool Hex(const Json& line, const char* name, std::size_t digits, std::string* bytes, std::string* error) {
  // `digits` has to be even, since the loop below takes them in pairs. The result is half as long:
  // "1E61" becomes the two bytes 1E and 61.
  const Json* v;
  if (!Field(line, name, Json::Kind::string, &v, error)) return false;
  if (v->text.size() != digits) {
    *error = std::string("\"") + name + "\" has " + std::to_string(v->text.size()) + " digits, not " +
             std::to_string(digits);
    return false;
  }
  bytes->clear();
  for (std::size_t i = 0; i < digits; i += 2) {
    int value = 0;
    for (char h : {v->text[i], v->text[i + 1]}) {
      int d = h >= '0' && h <= '9' ? h - '0' : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
      if (d < 0) {
        *error = std::string("\"") + name + "\" is not upper-case hex";
        return false;
      }
      value = value * 16 + d;
    }
    *bytes += static_cast<char>(value);
  }
  return true;
}

// The cast keeps a byte such as C9 from turning negative where char is signed, which would spoil
// the shifts and comparisons made with it.
std::uint8_t Byte(const std::string& bytes, std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); }

// Enforces the order start, then frames, outs and keys in any mix, then end. A line that fails may
// leave the trace partly filled.
bool ParseLine(const Json& line, Trace* trace, std::string* error) {
  const Json* type;
  if (line.kind != Json::Kind::object || !Field(line, "type", Json::Kind::string, &type, error)) {
    // A value that is not an object skips Field, which would have set the message. This relies on
    // the caller passing an empty error.
    if (error->empty()) *error = "not an object";
    return false;
  }
  // The adapter's name doubles as the sign that the start line has been read.
  bool started = !trace->adapter.empty();
  if (type->text != "start" && !started) {
    *error = "no start line first";
    return false;
  }
  if (trace->ended) {
    *error = "a line after the end";
    return false;
  }
  std::uint64_t t = 0;
  // No time is asked of the start line; every other type must carry one.
  if (type->text != "start" && !Count(line, "t", &t, error)) return false;
  if (type->text == "start") {
    if (started) {
      *error = "a second start";
      return false;
    }
    const Json *adapter, *mode, *clock, *args;
    if (!Field(line, "adapter", Json::Kind::string, &adapter, error) ||
        !Field(line, "mode", Json::Kind::number, &mode, error) ||
        !Field(line, "clock", Json::Kind::string, &clock, error) ||
        !Field(line, "args", Json::Kind::array, &args, error))
      return false;
    trace->adapter = adapter->text;
    trace->mode = static_cast<int>(mode->number);
    trace->clock = clock->text;
    for (const Json& a : args->items) {
      if (a.kind != Json::Kind::string) {
        *error = "an argument that is not a string";
        return false;
      }
      trace->args.push_back(a.text);
    }
  } else if (type->text == "frame") {
    TraceFrame frame;
    frame.t = t;
    std::uint64_t mode;
    std::string cursor;
    if (!Count(line, "mode", &mode, error) || !Hex(line, "cursor", 4, &cursor, error) ||
        !Hex(line, "cells", 2 * kPageBytes, &frame.cells, error))
      return false;
    frame.mode = static_cast<int>(mode);
    // The cursor's four digits are two bytes, high one first: "0607" becomes 0607h.
    frame.cursor = static_cast<std::uint16_t>(Byte(cursor, 0) << 8 | Byte(cursor, 1));
    // Written only where they differ from power-on.
    if (line.Member("pos")) {
      std::string pos;
      if (!Hex(line, "pos", 4, &pos, error)) return false;
      // The default place must be left out, so writing it is an error rather than a harmless
      // repeat.
      if (Byte(pos, 0) == 0 && Byte(pos, 1) == 0) {
        *error = "\"pos\" of row 0, column 0, which goes without saying";
        return false;
      }
      frame.row = Byte(pos, 0);
      frame.column = Byte(pos, 1);
    }
    // The same rule holds here: true is the default, so the member may appear only as false.
    if (const Json* blink = line.Member("blink")) {
      if (blink->kind != Json::Kind::boolean || blink->boolean) {
        *error = "\"blink\" other than false";
        return false;
      }
      frame.blink = false;
    }
    trace->frames.push_back(std::move(frame));
  } else if (type->text == "out") {
    std::string port, value;
    if (!Hex(line, "port", 2, &port, error) || !Hex(line, "value", 2, &value, error)) return false;
    trace->outs.push_back({t, Byte(port, 0), Byte(value, 0)});
  } else if (type->text == "key") {
    std::string code;
    if (!Hex(line, "code", 4, &code, error)) return false;
    trace->keys.push_back({t, static_cast<std::uint16_t>(Byte(code, 0) << 8 | Byte(code, 1))});
  } else if (type->text == "end") {
    const Json* status;
    if (!Field(line, "status", Json::Kind::number, &status, error)) return false;
    // From here on ParseLine refuses further lines, and ParseTrace accepts the text as complete.
    trace->ended = true;
    trace->end_t = t;
    trace->status = static_cast<int>(status->number);
  } else {
    *error = "an unknown type \"" + type->text + "\"";
    return false;
  }
  return true;
}

}  // namespace

// ---- frames ----------------------------------------------------------------------------

// Rows and columns outside the screen are the caller's mistake: at() throws.
std::uint8_t TraceFrame::Char(int row, int column) const {
  // A row takes 160 bytes and a cell two, character first: row 1, column 2 is at byte 164 and its
  // attribute at 165.
  return static_cast<std::uint8_t>(
      cells.at(static_cast<std::size_t>(row) * 160 + static_cast<std::size_t>(column) * 2));
}

std::uint8_t TraceFrame::Attr(int row, int column) const {
  return static_cast<std::uint8_t>(
      cells.at(static_cast<std::size_t>(row) * 160 + static_cast<std::size_t>(column) * 2 + 1));
}

std::uint16_t TraceFrame::Cell(int row, int column) const {
  // The character is the low byte and the attribute the high one, so an 'A' with attribute 07 is
  // 0741h.
  return static_cast<std::uint16_t>(Char(row, column) | Attr(row, column) << 8);
}

std::string TraceFrame::Text(int row, int from, int to) const {
  std::string text;
  // Both ends are included, and `from` beyond `to` gives an empty text.
  for (int c = from; c <= to; ++c) text += static_cast<char>(Char(row, c));
  return text;
}

bool TraceFrame::Shows(int row, int column, const std::string& text) const {
  // Cells are counted through the whole page, so a text may run on into the next row. Five
  // characters at row 24, column 75 end exactly at cell 2000 and fit; six do not. The check must
  // come first because Byte does not check its index.
  int at = row * kColumns + column;
  if (at < 0 || at + static_cast<int>(text.size()) > kRows * kColumns) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Byte(cells, (static_cast<std::size_t>(at) + i) * 2) != static_cast<std::uint8_t>(text[i]))
      return false;
  return true;
}

bool TraceFrame::AttrsAre(std::uint8_t attribute, int top, int left, int bottom, int right) const {
  // The bottom row and right column belong to the rectangle.
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      if (Attr(r, c) != attribute) return false;
  return true;
}

std::string TraceFrame::Picture() const {
  std::ostringstream out;
  // std::hex stays in force on the stream, so std::dec has to follow the cursor.
  out << "frame at " << t << " µs, mode " << mode << ", cursor " << std::hex << cursor << std::dec << ":\n";
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) out << pc::Cp437ToUtf8(Char(r, c));
    out << "|\n";
  }
  return out.str();
}

// ---- the trace -------------------------------------------------------------------------

int Trace::Find(const std::function<bool(const TraceFrame&)>& pred, int from) const {
  // Passing the last hit plus one continues a search; a negative start counts as 0.
  for (int i = from < 0 ? 0 : from; i < static_cast<int>(frames.size()); ++i)
    if (pred(frames[static_cast<std::size_t>(i)])) return i;
  return -1;
}

int Trace::ShownAt(std::uint64_t t) const {
  // Relies on frames standing in order of time, since the loop stops at the first later one. Among
  // frames with equal times the last wins, and -1 means that none had been written yet.
  int shown = -1;
  for (int i = 0; i < static_cast<int>(frames.size()) && frames[static_cast<std::size_t>(i)].t <= t; ++i)
    shown = i;
  return shown;
}

// Replays the port writes in order, following the timer's byte order and the speaker's state. A
// tone opens when the speaker goes on and closes when it goes off.
std::vector<TraceTone> Trace::Tones() const {
  std::vector<TraceTone> tones;
  std::uint16_t divisor = 0;
  bool low_next = true;
  std::uint8_t low = 0;
  bool sounding = false;
  for (const TraceOut& o : outs) {
    if (o.port == 0x43) {
      // A control write makes the next byte to port 42h the low one again, whatever came before.
      low_next = true;
    } else if (o.port == 0x42) {
      if (low_next)
        low = o.value;
      else
        divisor = static_cast<std::uint16_t>(o.value << 8 | low);
      // The divisor arrives low byte first: A9 then 04 gives 04A9h, or 1193, about 1000 Hz from
      // the PC timer's 1,193,182 Hz.
      low_next = !low_next;
      // low_next is true again only once the high byte is in, so a half-written divisor never
      // reaches the tone.
      if (sounding && low_next) tones.back().divisor = divisor;
    } else if (o.port == 0x61) {
      bool on = (o.value & 3) == 3;
      // Writing the same state again neither opens a second tone nor moves the start of the
      // current one.
      if (on && !sounding) tones.push_back({o.t, 0, divisor});
      if (!on && sounding) tones.back().off = o.t;
      sounding = on;
    }
  }
  return tones;
}

bool ParseTrace(const std::string& text, Trace* trace, std::string* error) {
  *trace = Trace();
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    Json json;
    std::string why;
    // `why` is new for each line, as ParseLine needs. An empty line is an error too, because the
    // parser finds no value in it.
    if (!JsonParser(line).ParseDocument(&json, &why) || !ParseLine(json, trace, &why)) {
      *error = "trace line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  if (!trace->ended) {
    *error = "the trace has no end line";
    return false;
  }
  return true;
}

::testing::AssertionResult LastsHundredths(std::uint64_t us, unsigned hundredths, unsigned waits,
                                           std::uint64_t slack_us) {
  // One wait of 10 hundredths may take 90000 to 115000 µs with the default slack. The comparison
  // stops the unsigned subtraction from wrapping when there are at least as many waits as
  // hundredths.
  std::uint64_t low = hundredths > waits ? (hundredths - waits) * 10000ull : 0,
                high = hundredths * 10000ull + slack_us;
  if (us >= low && us <= high) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << us << " µs is not a wait of " << hundredths << " hundredths (" << low << " to " << high << " µs)";
}

// ---- runs ------------------------------------------------------------------------------

TracedRun RunTracedOnce(const std::string& program, const std::vector<std::string>& args) {
  static int counter = 0;
  std::string path = TempPath("trace" + std::to_string(counter++) + ".jsonl");
  std::vector<std::string> argv = {program, "--headless", "--trace", path};
  argv.insert(argv.end(), args.begin(), args.end());
  TracedRun run;
  // The trace is complete only after RunCommand returns. If the program never wrote the file, the
  // text is empty and run.error says that the end line is missing.
  run.result = RunCommand(argv);
  run.text = ReadFile(path);
  std::remove(path.c_str());
  ParseTrace(run.text, &run.trace, &run.error);
  return run;
}

const TracedRun& RunTraced(const std::string& program, const std::vector<std::string>& args) {
  // Entries are never removed, so the returned references stay valid. A failed run is kept as well
  // and is not tried again.
  static std::map<std::vector<std::string>, std::unique_ptr<TracedRun>> runs;
  std::vector<std::string> key = args;
  // With the program in the key, two programs given the same arguments do not share a run.
  key.insert(key.begin(), program);
  std::unique_ptr<TracedRun>& run = runs[key];
  if (!run) run = std::make_unique<TracedRun>(RunTracedOnce(program, args));
  return *run;
}

}  // namespace tazu::testing
