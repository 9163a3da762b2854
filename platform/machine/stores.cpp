/*
 * Puts runs of words into the machine's memory and moves the screen's version on when they touch
 * what the screen shows. A run that lies in one piece is copied as a block; one that crosses the
 * end of its segment or of memory goes word by word. A caller either hands its words to Words, or
 * borrows memory with Lend, writes into it and closes with Made. One record holds the loan between
 * those two calls, so a second Lend replaces the first.
 */
#include "machine/stores.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pc {

namespace {

// Words low byte first, as the PC keeps them; where the host does too,
// eight at a time from a register.
void FillPattern(Byte* to, Word value, std::size_t count) {
  std::size_t i = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  typedef Word Eight __attribute__((vector_size(16)));
  const Eight eight = Eight{} + value;
  for (; i + 8 <= count; i += 8) std::memcpy(to + 2 * i, &eight, sizeof eight);
#endif
  // Stores what is left after the groups of eight, or the whole run on other hosts: of 19 words,
  // two groups take 16 and this loop 3.
  for (; i < count; ++i) {
    to[2 * i] = static_cast<Byte>(value);
    to[2 * i + 1] = static_cast<Byte>(value >> 8);
  }
}

}  // namespace

template <typename WordAt, typename Bulk>
void Stores::StoreWith(Word segment, Word offset, Word count, WordAt word, Bulk bulk) {
  if (count == 0) return;
  std::uint32_t linear = Memory::Linear(segment, offset);
  std::size_t bytes = 2u * std::size_t{count};
  // With offset FFFEh and count 2, the end is 10002h, past the segment, so the words go to FFFEh
  // and 0000h.
  if (offset + bytes > 0x10000u || linear + bytes > Memory::kSize) {
    // Offsets wrap inside the segment, addresses at 1 MiB: word by word.
    for (Word i = 0; i < count; ++i) {
      auto at = static_cast<Word>(offset + 2 * i);
      memory_.WriteWord(segment, at, word(i));
      VideoStored(Memory::Linear(segment, at), 2);
      if (at == 0xFFFF) VideoStored(Memory::Linear(segment, 0), 1);
    }
    return;
  }
  bulk(memory_.data() + linear);
  VideoStored(linear, static_cast<std::uint32_t>(bytes));
}

void Stores::Words(Word segment, Word offset, const Byte* words, Word value, Word count) {
  if (words)
    StoreWith(
        segment, offset, count, [&](Word i) { return static_cast<Word>(words[2 * i] | words[2 * i + 1] << 8); },
        [&](Byte* to) { std::memcpy(to, words, 2u * std::size_t{count}); });
  else
    StoreWith(
        segment, offset, count, [&](Word) { return value; }, [&](Byte* to) { FillPattern(to, value, count); });
}

std::uint64_t Stores::Fit(Word segment, Word offset) const {
  // Halving drops an odd last byte: offset FFFDh leaves 3 bytes, so 1 word; FFFFh leaves 1 byte,
  // so 0.
  return std::min<std::uint64_t>(0x10000u - offset, Memory::kSize - Memory::Linear(segment, offset)) / 2;
}

Byte* Stores::Lend(Word segment, Word offset, Word count) {
  lent_.segment = segment;
  lent_.offset = offset;
  lent_.count = count;
  lent_.words = Fit(segment, offset) == 0 ? lent_.spare : memory_.data() + Memory::Linear(segment, offset);
  return lent_.words;
}

Word Stores::Made(Word count) {
  // Taking the count out ends the loan, so a second Made returns 0 and moves no version.
  count = std::min(count, std::exchange(lent_.count, Word{0}));
  if (count == 0) return 0;
  // The spare word still has to be stored, and Words splits it across the wrap; memory lent
  // directly already holds its words.
  if (lent_.words == lent_.spare)
    Words(lent_.segment, lent_.offset, nullptr, static_cast<Word>(lent_.spare[0] | lent_.spare[1] << 8), 1);
  else
    VideoStored(Memory::Linear(lent_.segment, lent_.offset), 2u * count);
  return count;
}

}  // namespace pc
