// Text output: Texts, runs of one character and cell images.
#include <cstring>

#include "entry.h"
#include "pc.h"
#include "tazu.h"
#include "writer.h"

namespace tazu {

namespace {

using detail::kRowBreak;

// The character and attribute pairs from p up to the next row break or
// the end of the image: the first 0 or 0Ah that begins a pair. *zero is the
// image's first 0 byte from p on, found by strlen, and moved on past a 0
// that is an attribute; the byte searches never read past the string.
std::size_t PairsInRow(const unsigned char* p, const unsigned char** zero) {
  const unsigned char* from = p;
  for (;;) {
    for (const unsigned char* at = from; at < *zero; ++at) {
      at = static_cast<const unsigned char*>(std::memchr(at, kRowBreak, static_cast<std::size_t>(*zero - at)));
      if (!at) break;
      if ((at - p) % 2 == 0) return static_cast<std::size_t>(at - p) / 2;
    }
    auto before = static_cast<std::size_t>(*zero - p);
    if (before % 2 == 0) return before / 2;
    from = *zero + 1;
    *zero = from + std::strlen(reinterpret_cast<const char*>(from));
  }
}

}  // namespace

void WriteScreen(unsigned attribute, unsigned row, unsigned column, const char* text) {
  detail::Entry([&] {
    pc::Word line = detail::CellOffset(row, column);
    detail::Writer out = detail::BeginWriter(line);
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + std::strlen(text);
    for (;;) {
      p += out.StoreLine(p, static_cast<std::size_t>(end - p), attribute);
      if (p == end) break;
      line = static_cast<pc::Word>(line + 160);
      out.MoveTo(line);
      p += 1;  // the row break
    }
    detail::EndWriter(out);
  });
}

void WriteChar(unsigned attribute, unsigned row, unsigned column, unsigned count, unsigned character) {
  detail::Entry([&] {
    detail::Writer out = detail::BeginWriter(detail::CellOffset(row, column));
    out.Run(detail::MakeCell(character, attribute), static_cast<pc::Word>(count));
    detail::EndWriter(out);
  });
}

void WriteImage(unsigned row, unsigned column, const char* image) {
  detail::Entry([&] {
    pc::Word line = detail::CellOffset(row, column);
    detail::Writer out = detail::BeginWriter(line);
    const auto* p = reinterpret_cast<const unsigned char*>(image);
    const unsigned char* zero = p + std::strlen(image);
    while (*p != 0) {
      if (*p == kRowBreak) {
        line = static_cast<pc::Word>(line + 160);
        out.MoveTo(line);
        p += 1;
        continue;
      }
      // The whole pairs before the first 0 at once; a pair whose attribute
      // is that 0 as PairsInRow finds it.
      std::size_t pairs = out.StorePairsLine(p, static_cast<std::size_t>(zero - p) / 2);
      if (pairs == 0) {
        pairs = PairsInRow(p, &zero);
        out.StorePairs(p, pairs);
      }
      p += 2 * pairs;
    }
    detail::EndWriter(out);
  });
}

}  // namespace tazu
