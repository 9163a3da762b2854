// Text output: Texts, runs of one character and cell images.
#include "entry.h"
#include "pc.h"
#include "tazu.h"
#include "writer.h"

namespace tazu {

namespace {
constexpr unsigned char kRowBreak = 0x0A;
}  // namespace

void WriteScreen(unsigned attribute, unsigned row, unsigned column, const char* text) {
  detail::Entry([&] {
    pc::Word line = detail::CellOffset(row, column);
    detail::Writer out = detail::BeginWriter(line);
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
      if (*p == kRowBreak) {
        line = static_cast<pc::Word>(line + 160);
        out.MoveTo(line);
      } else {
        out.Store(detail::MakeCell(*p, attribute));
      }
    }
    detail::EndWriter();
  });
}

void WriteChar(unsigned attribute, unsigned row, unsigned column, unsigned count, unsigned character) {
  detail::Entry([&] {
    detail::Writer out = detail::BeginWriter(detail::CellOffset(row, column));
    out.Run(detail::MakeCell(character, attribute), static_cast<pc::Word>(count));
    detail::EndWriter();
  });
}

void WriteImage(unsigned row, unsigned column, const char* image) {
  detail::Entry([&] {
    pc::Word line = detail::CellOffset(row, column);
    detail::Writer out = detail::BeginWriter(line);
    const auto* p = reinterpret_cast<const unsigned char*>(image);
    while (*p != 0) {
      if (*p == kRowBreak) {
        line = static_cast<pc::Word>(line + 160);
        out.MoveTo(line);
        p += 1;
      } else {
        out.Store(detail::MakeCell(p[0], p[1]));
        p += 2;
      }
    }
    detail::EndWriter();
  });
}

}  // namespace tazu
