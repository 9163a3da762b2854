// The store engine: words stored into memory as a program's MOV and STOSW
// store them, many at a time, with offsets wrapping inside their segment as
// on an 8086; memory lent to the library to write into directly; and the
// screen's version, moved on by every store that touches video memory. The
// machine counts the calls these stand for and their time; this stores.
#pragma once

#include <cstdint>

#include "core/memory.h"

namespace pc {

class Stores {
 public:
  explicit Stores(Memory& memory) : memory_(memory) {}

  // `count` words from segment:offset upwards: those at `words` (low byte
  // first, as in memory), or `value` each where `words` is null.
  void Words(Word segment, Word offset, const Byte* words, Word value, Word count);

  // How many words from segment:offset lie in memory one after the other
  // before the segment or memory ends (0: the first is astride the end).
  std::uint64_t Fit(Word segment, Word offset) const;
  // The memory of `count` words from segment:offset to write into (at most
  // Fit of them; where Fit is 0, a spare word, stored on Made).
  Byte* Lend(Word segment, Word offset, Word count);
  // Of the words lent, the first `count` were written: how many count (no
  // more than were lent, and only once). Recording them is the caller's,
  // before: Lent() holds them until the next Lend.
  Word Made(Word count);
  struct Lent {
    Word segment = 0, offset = 0, count = 0;
    Byte* words = nullptr;
    Byte spare[2] = {};
  };
  const Lent& lent() const { return lent_; }

  // Moves on at every store into video memory or the BIOS's video state
  // and every change the screen shows otherwise (a mode set, the cursor,
  // blink, the mouse pointer): what the screen shows is the same while it
  // stands still.
  std::uint64_t ScreenVersion() const { return version_; }
  void ScreenChanged() { ++version_; }

 private:
  // The words word(i), put in place where they all fit by bulk(to) into
  // `to`, 2 * count bytes.
  template <typename WordAt, typename Bulk>
  void StoreWith(Word segment, Word offset, Word count, WordAt word, Bulk bulk);
  void VideoStored(std::uint32_t linear, std::uint32_t bytes) {
    // Either video segment (64 KiB from B000:0000), or the BIOS data area's
    // video state (the mode at 0449h to the mode register at 0465h), which
    // a program may store into as well as the BIOS.
    if ((linear + bytes > 0xB0000 && linear < 0xC0000) || (linear + bytes > 0x449 && linear < 0x466)) ++version_;
  }

  Memory& memory_;
  std::uint64_t version_ = 0;
  Lent lent_;
};

}  // namespace pc
