#include "recorders/trace.h"

#include <cstdarg>
#include <cstdio>

namespace pc {

namespace {

unsigned long long Micros(const Machine& machine) { return machine.Now() / 1000; }

void AppendJsonString(const char* text, std::string* out) {
  *out += '"';
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '"' || *p == '\\') {
      *out += '\\';
      *out += static_cast<char>(*p);
    } else if (*p < 0x20 || *p >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", *p);  // bytes outside ASCII as Latin-1
      *out += escaped;
    } else {
      *out += static_cast<char>(*p);
    }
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

void Trace::Start(const Machine& machine, const std::vector<char*>& args) {
  char clock[12];
  DayClock::Format(machine.config().clock % DayClock::kPerDay, clock);
  std::string names;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) names += ',';
    AppendJsonString(args[i], &names);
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
  WriteLine("{\"type\":\"frame\",\"t\":%llu,\"mode\":%u,\"cursor\":\"%04X\",\"cells\":\"%s\"}", Micros(machine),
            unsigned{screen.mode}, unsigned{screen.cursor_shape}, hex.c_str());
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
