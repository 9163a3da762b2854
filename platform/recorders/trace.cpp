#include "recorders/trace.h"

#include <cerrno>
#include <cstring>

namespace pc {

namespace {

std::uint64_t Micros(const Machine& machine) { return machine.Now() / 1000; }

void WriteJsonString(std::FILE* file, const char* text) {
  std::fputc('"', file);
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == '"' || *p == '\\')
      std::fprintf(file, "\\%c", *p);
    else if (*p < 0x20 || *p >= 0x7F)
      std::fprintf(file, "\\u%04x", *p);  // bytes outside ASCII as Latin-1
    else
      std::fputc(*p, file);
  }
  std::fputc('"', file);
}

}  // namespace

std::unique_ptr<Trace> Trace::Open(const std::string& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    *error = "--trace: cannot write '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<Trace>(new Trace(file, path));
}

Trace::~Trace() {
  if (file_) std::fclose(file_);
}

void Trace::Start(const Machine& machine, const std::vector<char*>& args) {
  char clock[12];
  DayClock::Format(machine.config().clock % DayClock::kPerDay, clock);
  std::fprintf(file_, "{\"type\":\"start\",\"adapter\":\"%s\",\"mode\":%u,\"clock\":\"%s\",\"args\":[",
               AdapterName(machine.adapter()), unsigned{machine.VideoMode()}, clock);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) std::fputc(',', file_);
    WriteJsonString(file_, args[i]);
  }
  std::fputs("]}\n", file_);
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
  std::fprintf(file_, "{\"type\":\"frame\",\"t\":%llu,\"mode\":%u,\"cursor\":\"%04X\",\"cells\":\"%s\"}\n",
               static_cast<unsigned long long>(Micros(machine)), unsigned{screen.mode},
               unsigned{screen.cursor_shape}, hex.c_str());
}

void Trace::Out(const Machine& machine, Word port, Byte value) {
  if (port != 0x42 && port != 0x43 && port != 0x61) return;
  std::fprintf(file_, "{\"type\":\"out\",\"t\":%llu,\"port\":\"%02X\",\"value\":\"%02X\"}\n",
               static_cast<unsigned long long>(Micros(machine)), unsigned{port}, unsigned{value});
}

void Trace::Key(const Machine& machine, Word code) {
  std::fprintf(file_, "{\"type\":\"key\",\"t\":%llu,\"code\":\"%04X\"}\n",
               static_cast<unsigned long long>(Micros(machine)), unsigned{code});
}

bool Trace::End(const Machine& machine, int status, std::string* error) {
  ProgramRead(machine);
  std::fprintf(file_, "{\"type\":\"end\",\"t\":%llu,\"status\":%d}\n",
               static_cast<unsigned long long>(Micros(machine)), status);
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok) *error = "--trace: writing '" + path_ + "' failed";
  return ok;
}

}  // namespace pc
