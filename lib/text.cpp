// Text output: Texts, runs of one character and cell images.
#include <cstring>

#include "entry.h"
#include "pc.h"
#include "tazu.h"
#include "writer.h"

namespace tazu {

void WriteScreen(unsigned attribute, unsigned row, unsigned column, const char* text) {
  detail::Entry([&] {
    detail::Writer out = detail::BeginWriter(detail::CellOffset(row, column));
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    out.StoreText(p, p + std::strlen(text), attribute);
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
    detail::Writer out = detail::BeginWriter(detail::CellOffset(row, column));
    const auto* p = reinterpret_cast<const unsigned char*>(image);
    const unsigned char* zero = p + std::strlen(image);
    // The character byte 00h ends the image; a 0 that is an attribute
    // stops the stores short of it, and they go on past it.
    while ((p = out.StoreImage(p, zero)) != zero)
      zero += 1 + std::strlen(reinterpret_cast<const char*>(zero + 1));
    detail::EndWriter(out);
  });
}

}  // namespace tazu
