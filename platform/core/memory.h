// One megabyte of memory addressed the 8086 way, with the BIOS data area.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>

#include "core/types.h"

namespace pc {

class Memory {
 public:
  static constexpr std::uint32_t kSize = 1u << 20;

  // Linear address of seg:off; wraps at 1 MiB like an 8086 (no A20).
  static std::uint32_t Linear(Word segment, Word offset) {
    return (std::uint32_t{segment} * 16u + offset) & (kSize - 1);
  }

  // Zeroed by the host as it is first touched: most of it never is.
  Memory() : bytes_(static_cast<Byte*>(std::calloc(kSize, 1))) {
    if (!bytes_) throw std::bad_alloc();
  }
  ~Memory() { std::free(bytes_); }
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  Byte Read(std::uint32_t linear) const { return bytes_[linear & (kSize - 1)]; }
  void Write(std::uint32_t linear, Byte value) { bytes_[linear & (kSize - 1)] = value; }

  // A word at seg:off; the high byte of a word at offset FFFFh is at offset
  // 0000h of the same segment.
  Word ReadWord(Word segment, Word offset) const {
    return static_cast<Word>(Read(Linear(segment, offset)) |
                             Read(Linear(segment, static_cast<Word>(offset + 1))) << 8);
  }
  void WriteWord(Word segment, Word offset, Word value) {
    Write(Linear(segment, offset), static_cast<Byte>(value));
    Write(Linear(segment, static_cast<Word>(offset + 1)), static_cast<Byte>(value >> 8));
  }

  Byte* data() { return bytes_; }
  const Byte* data() const { return bytes_; }

 private:
  Byte* bytes_;
};

// The BIOS data area, segment 0040h.
namespace bda {
inline constexpr Word kSegment = 0x0040;
inline constexpr Word kVideoMode = 0x0049;     // byte
inline constexpr Word kColumns = 0x004A;       // word
inline constexpr Word kCursorPos = 0x0050;     // page 0: column, then row
inline constexpr Word kCursorShape = 0x0060;   // end line, then start line
inline constexpr Word kKeyHead = 0x001A;       // word: offset in 0040h
inline constexpr Word kKeyTail = 0x001C;
inline constexpr Word kKeyBufferStart = 0x001E;
inline constexpr Word kKeyBufferEnd = 0x003E;  // one past the 16th word
}  // namespace bda

inline constexpr Word kMonoSegment = 0xB000;
inline constexpr Word kColorSegment = 0xB800;
inline constexpr Word kPageBytes = 4000;  // 80 x 25 Cells

}  // namespace pc
