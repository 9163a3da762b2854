#include "recorders/trace.h"

#include <cstdarg>
#include <cstdio>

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

void Trace::WriteLine(const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  line_.resize(static_cast<std::size_t>(size) + 1);
  std::vsnprintf(line_.data(), line_.size(), format, again);
  va_end(again);
  line_.back() = '\n';
  file_->Write(line_);
}

void Trace::Start(const Machine& machine, const std::string& name, const std::vector<char*>& args) {
  char clock[12];
  DayClock::Format(machine.config().clock % DayClock::kPerDay, clock);
  std::string names;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) names += ',';
    AppendJsonString(i == 0 ? name.c_str() : args[i], &names);
  }
  WriteLine("{\"type\":\"start\",\"adapter\":\"%s\",\"mode\":%u,\"clock\":\"%s\",\"args\":[%s]}",
            AdapterName(machine.adapter()), unsigned{machine.VideoMode()}, clock, names.c_str());
  ProgramRead(machine);
}

void Trace::ProgramRead(const Machine& machine) {
  if (!watch_.Update(machine)) return;
  const ScreenSnapshot& screen = watch_.screen();
  if (have_frame_ && screen.SameFrame(written_)) return;
  have_frame_ = true;
  written_ = screen;

  static const char kHex[] = "0123456789ABCDEF";
  std::string hex(2 * kPageBytes, '0');
  for (std::size_t i = 0; i < kPageBytes; ++i) {
    hex[2 * i] = kHex[screen.cells[i] >> 4];
    hex[2 * i + 1] = kHex[screen.cells[i] & 15];
  }
  // The cursor's place and blink only where they differ from power-on
  // (row 0, column 0, blinking), so traces of programs that never change
  // them read as before.
  char extra[32] = "";
  int n = 0;
  if (screen.cursor_row != 0 || screen.cursor_column != 0)
    n = std::snprintf(extra, sizeof extra, ",\"pos\":\"%02X%02X\"", unsigned{screen.cursor_row},
                      unsigned{screen.cursor_column});
  if (!screen.blink) std::snprintf(extra + n, sizeof extra - static_cast<std::size_t>(n), ",\"blink\":false");
  WriteLine("{\"type\":\"frame\",\"t\":%llu,\"mode\":%u,\"cursor\":\"%04X\"%s,\"cells\":\"%s\"}", Micros(machine),
            unsigned{screen.mode}, unsigned{screen.cursor_shape}, extra, hex.c_str());
}

void Trace::Out(const Machine& machine, Word port, Byte value) {
  if (port != 0x42 && port != 0x43 && port != 0x61) return;
  WriteLine("{\"type\":\"out\",\"t\":%llu,\"port\":\"%02X\",\"value\":\"%02X\"}", Micros(machine), unsigned{port},
            unsigned{value});
}

void Trace::Key(const Machine& machine, Word code) {
  WriteLine("{\"type\":\"key\",\"t\":%llu,\"code\":\"%04X\"}", Micros(machine), unsigned{code});
}

bool Trace::End(const Machine& machine, int status, std::string* error) {
  ProgramRead(machine);
  WriteLine("{\"type\":\"end\",\"t\":%llu,\"status\":%d}", Micros(machine), status);
  return file_->Close(error);
}

}  // namespace pc
