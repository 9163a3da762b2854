// SAUCE: the 128-byte record at the end of an art file that names it and
// says how to show it, with an optional block of comment lines before it
// and the DOS end-of-file character before both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "canvas.h"

namespace mox {

inline constexpr std::size_t kSauceBytes = 128;
inline constexpr std::size_t kCommentBytes = 64;  // one comment line
inline constexpr char kEndOfFile = 0x1A;

// DataType and FileType as MOX writes and reads them.
enum SauceType : std::uint8_t { kCharacter = 1, kBinaryText = 5, kXBin = 6 };
inline constexpr std::uint8_t kAnsiFile = 1;  // FileType of Character

// TFlags: bit 0 iCE colours; bits 1-2 letter spacing (1: 8 pixels, 2: 9);
// bits 3-4 the aspect ratio (1: the legacy one, pixels stretched to show 25
// rows of 16 in a 4:3 screen, as a CRT did and the window does).
inline constexpr std::uint8_t kIceFlag = 0x01;
inline constexpr std::uint8_t kEightPixels = 0x02;
inline constexpr std::uint8_t kNinePixels = 0x04;
inline constexpr std::uint8_t kLetterSpacing = 0x06;
inline constexpr std::uint8_t kLegacyAspect = 0x08;

struct Sauce {
  Info info;
  std::uint8_t data_type = 0, file_type = 0;
  std::uint16_t tinfo[4] = {};
  std::uint8_t flags = 0;
  std::string font;  // TInfoS
};

// A file split into what comes before its SAUCE and the SAUCE itself.
// Without a record the whole file is content and *sauce is untouched (false).
// A comment block is taken only where its "COMNT" stands; a file's own
// FileSize is not trusted, since tools get it wrong. The end-of-file
// character right before the record stays in the content: each reader
// knows whether 1Ah can be one of its own bytes. `after_end_of_file`: only
// a record after 1Ah counts, for files whose own text may spell "SAUCE".
bool SplitSauce(std::string_view file, std::string_view* content, Sauce* sauce, bool after_end_of_file = false);

// The TFlags of a character file MOX writes: iCE colours as the design has
// them, its letter spacing, the legacy aspect ratio.
std::uint8_t SauceFlags(const Info& info);

// 1Ah, the comment block when there are comments, then the record, for a
// file whose content is `content_size` bytes. Fields are padded with
// blanks; an empty date is the day of writing.
void AppendSauce(const Sauce& sauce, std::size_t content_size, std::string* file);

// CCYYMMDD of SOURCE_DATE_EPOCH (UTC) when it is set, else of today (local).
std::string TodaysDate();

}  // namespace mox
