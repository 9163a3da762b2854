#include "recorders/trace.h"

#include <cstdio>
#include <cstring>

namespace pc {

namespace {

unsigned long long Micros(const Machine& machine) { return machine.Now() / 1000; }

// The length of the well-formed UTF-8 sequence of more than one byte at
// `p`, 0 when there is none (a stray, overlong or surrogate sequence).
std::size_t Utf8Sequence(const unsigned char* p) {
  int more = p[0] >= 0xF8 ? -1 : p[0] >= 0xF0 ? 3 : p[0] >= 0xE0 ? 2 : p[0] >= 0xC0 ? 1 : -1;
  if (more < 0) return 0;
  char32_t code = p[0] & (0x3F >> more);
  for (int i = 1; i <= more; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;  // also stops at the terminating NUL
    code = code << 6 | (p[i] & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return static_cast<std::size_t>(more) + 1;
}

// UTF-8 passes through; control characters, DEL and each byte that is
// not part of well-formed UTF-8 are escaped as \u00XX (the byte as Latin-1).
void AppendJsonString(const char* text, std::string* out) {
  *out += '"';
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    std::size_t sequence = *p >= 0x80 ? Utf8Sequence(p) : 0;
    if (sequence > 0) {
      out->append(reinterpret_cast<const char*>(p), sequence);
      p += sequence;
      continue;
    }
    if (*p == '"' || *p == '\\') {
      *out += '\\';
      *out += static_cast<char>(*p);
    } else if (*p < 0x20 || *p >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", *p);
      *out += escaped;
    } else {
      *out += static_cast<char>(*p);
    }
    ++p;
  }
  *out += '"';
}

}  // namespace

std::unique_ptr<Trace> Trace::Open(const std::string& path, std::string* error) {
  std::unique_ptr<RecordingFile> file = RecordingFile::Open("--trace", path, error);
  if (!file) return nullptr;
  return std::unique_ptr<Trace>(new Trace(std::move(file)));
}

namespace {

// The pieces of a line, put straight into it: no printf for a frame's
// 8,000 hex digits.
void Decimal(std::uint64_t n, std::string* out) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) *out += digits[--count];
}

void Signed(int n, std::string* out) {
  if (n < 0) *out += '-';
  Decimal(n < 0 ? 0u - static_cast<std::uint64_t>(static_cast<std::int64_t>(n)) : static_cast<std::uint64_t>(n), out);
}

constexpr char kHex[] = "0123456789ABCDEF";

// Every byte's two hex digits, for a frame's 4,000 bytes a pair at a time.
struct HexPairs {
  char pair[256][2];
  constexpr HexPairs() : pair() {
    for (int b = 0; b < 256; ++b) {
      pair[b][0] = kHex[b >> 4];
      pair[b][1] = kHex[b & 15];
    }
  }
};
constexpr HexPairs kHexPairs;

// `value` in upper-case hex of `digits` digits.
void Hex(unsigned value, int digits, std::string* out) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) *out += kHex[value >> shift & 15];
}

// `count` bytes as 2 * count upper-case hex digits into `out`; sixteen
// bytes a step where the compiler has vectors.
void HexOf(const std::uint8_t* bytes, std::size_t count, char* out) {
  std::size_t i = 0;
#if defined(__GNUC__) && (defined(__clang__) || __GNUC__ >= 12)
  typedef std::uint8_t Bytes __attribute__((vector_size(16)));
  auto digits = [](Bytes nibbles) {
    Bytes letters = reinterpret_cast<Bytes>(nibbles > 9) & 7;  // 'A' - '0' - 10
    return nibbles + '0' + letters;
  };
  for (; i + 16 <= count; i += 16) {
    Bytes v;
    std::memcpy(&v, bytes + i, 16);
    Bytes high = v >> 4, low = v & 15;
    Bytes first = __builtin_shufflevector(high, low, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    Bytes second = __builtin_shufflevector(high, low, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    first = digits(first);
    second = digits(second);
    std::memcpy(out + 2 * i, &first, 16);
    std::memcpy(out + 2 * i + 16, &second, 16);
  }
#endif
  out += 2 * i;
  for (const std::uint8_t* p = bytes + i; p != bytes + count; ++p, out += 2) std::memcpy(out, kHexPairs.pair[*p], 2);
}

}  // namespace

void Trace::Begin(const char* type, const Machine* machine) {
  line_ = "{\"type\":\"";
  line_ += type;
  line_ += '"';
  if (machine) {
    line_ += ",\"t\":";
    Decimal(Micros(*machine), &line_);
  }
}

void Trace::Finish() {
  line_ += "}\n";
  file_->Write(line_);
}

void Trace::Start(const Machine& machine, const std::string& name, const std::vector<char*>& args) {
  char clock[12];
  DayClock::Format(machine.config().clock % DayClock::kPerDay, clock);
  Begin("start", nullptr);
  line_ += ",\"adapter\":\"";
  line_ += AdapterName(machine.adapter());
  line_ += "\",\"mode\":";
  Decimal(machine.VideoMode(), &line_);
  line_ += ",\"clock\":\"";
  line_ += clock;
  line_ += "\",\"args\":[";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) line_ += ',';
    AppendJsonString(i == 0 ? name.c_str() : args[i], &line_);
  }
  line_ += ']';
  Finish();
  ProgramRead(machine);
}

void Trace::ProgramRead(const Machine& machine) {
  if (!watch_.Update(machine)) return;
  const ScreenSnapshot& screen = watch_.screen();
  if (have_frame_ && screen.SameFrame(written_)) return;
  have_frame_ = true;
  written_ = screen;

  Begin("frame", &machine);
  line_ += ",\"mode\":";
  Decimal(screen.mode, &line_);
  line_ += ",\"cursor\":\"";
  Hex(screen.cursor_shape, 4, &line_);
  line_ += '"';
  // The cursor's place and blink only where they differ from power-on
  // (row 0, column 0, blinking), so traces of programs that never change
  // them read as before.
  if (screen.cursor_row != 0 || screen.cursor_column != 0) {
    line_ += ",\"pos\":\"";
    Hex(screen.cursor_row, 2, &line_);
    Hex(screen.cursor_column, 2, &line_);
    line_ += '"';
  }
  if (!screen.blink) line_ += ",\"blink\":false";
  line_ += ",\"cells\":\"";
  HexOf(screen.cells.data(), kPageBytes, hex_.data());
  line_.append(hex_.data(), hex_.size());
  line_ += '"';
  Finish();
}

void Trace::Out(const Machine& machine, Word port, Byte value) {
  if (port != 0x42 && port != 0x43 && port != 0x61) return;
  Begin("out", &machine);
  line_ += ",\"port\":\"";
  Hex(port, 2, &line_);
  line_ += "\",\"value\":\"";
  Hex(value, 2, &line_);
  line_ += '"';
  Finish();
}

void Trace::Key(const Machine& machine, Word code) {
  Begin("key", &machine);
  line_ += ",\"code\":\"";
  Hex(code, 4, &line_);
  line_ += '"';
  Finish();
}

bool Trace::End(const Machine& machine, int status, std::string* error) {
  ProgramRead(machine);
  Begin("end", &machine);
  line_ += ",\"status\":";
  Signed(status, &line_);
  Finish();
  return file_->Close(error);
}

}  // namespace pc
