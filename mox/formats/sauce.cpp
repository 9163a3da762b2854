/*
 * Takes the trailing record off a file's bytes, and builds one for a file being written. Splitting
 * works backwards from the end of the file: the record, then the comment block, then the
 * end-of-file character where the caller asks for it. Appending lays the same parts down forwards,
 * and both use the same field offsets, so a changed offset moves reading and writing together.
 * Nothing is kept between calls.
 */
#include "sauce.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace mox {

namespace {

constexpr char kSauceId[] = "SAUCE00";
constexpr char kCommentId[] = "COMNT";
constexpr std::size_t kCommentIdBytes = 5;

// Field offsets in the record.
constexpr std::size_t kTitle = 7, kAuthor = 42, kGroup = 62, kDate = 82, kFileSize = 90, kDataType = 94,
                      kFileType = 95, kTInfo = 96, kComments = 104, kFlags = 105, kTInfoS = 106;

// A text field without its padding: blanks and NULs both.
std::string Field(std::string_view bytes) {
  std::size_t end = bytes.size();
  while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0')) --end;
  return std::string(bytes.substr(0, end));
}

// Low byte first: 50h 00h is 80. Each char passes through uint8_t because a signed char of 80h or
// more would otherwise set the upper bits.
std::uint16_t Word16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8);
}

// Writes exactly `size` bytes: longer text is cut, shorter text padded. `out` must already reach
// at + size, since nothing here makes it grow.
void PutField(std::string* out, std::size_t at, std::string_view text, std::size_t size, char pad) {
  for (std::size_t i = 0; i < size; ++i) (*out)[at + i] = i < text.size() ? text[i] : pad;
}

void PutNumber(std::string* out, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) (*out)[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

bool SplitSauce(std::string_view file, std::string_view* content, Sauce* found, bool after_end_of_file) {
  *content = file;
  if (file.size() < kSauceBytes) return false;
  std::string_view record = file.substr(file.size() - kSauceBytes);
  // Only five characters are compared, so the two digits after them may be anything.
  if (record.substr(0, 5) != std::string_view(kSauceId, 5)) return false;
  // Read into a local, so that a false return further down leaves *found as it was.
  Sauce read;
  Sauce* sauce = &read;
  sauce->info.title = Field(record.substr(kTitle, 35));
  sauce->info.author = Field(record.substr(kAuthor, 20));
  sauce->info.group = Field(record.substr(kGroup, 20));
  sauce->info.date = Field(record.substr(kDate, 8));
  sauce->data_type = static_cast<std::uint8_t>(record[kDataType]);
  sauce->file_type = static_cast<std::uint8_t>(record[kFileType]);
  for (int i = 0; i < 4; ++i) sauce->tinfo[i] = Word16(record.data() + kTInfo + 2 * i);
  sauce->flags = static_cast<std::uint8_t>(record[kFlags]);
  sauce->font = Field(record.substr(kTInfoS, 22));
  sauce->info.ice = sauce->flags & kIceFlag;
  // A letter spacing of 0, or with both bits set, gives 9 as well.
  sauce->info.cell_width = (sauce->flags & kLetterSpacing) == kEightPixels ? 8 : 9;

  std::size_t end = file.size() - kSauceBytes;
  std::size_t lines = static_cast<std::uint8_t>(record[kComments]);
  std::size_t block = kCommentIdBytes + lines * kCommentBytes;
  // Two comment lines make a block of 5 + 2 * 64 = 133 bytes. Comparing it with `end` first keeps
  // end - block from wrapping in a short file.
  if (lines > 0 && block <= end && file.substr(end - block, kCommentIdBytes) == kCommentId) {
    for (std::size_t i = 0; i < lines; ++i)
      sauce->info.comments.push_back(Field(file.substr(end - block + kCommentIdBytes + i * kCommentBytes, kCommentBytes)));
    end -= block;
  }
  // Tested once the comment block is off, since the 1Ah stands before both; *content is still the
  // whole file here.
  if (after_end_of_file && (end == 0 || file[end - 1] != kEndOfFile)) return false;
  *content = file.substr(0, end);
  *found = std::move(read);
  return true;
}

std::uint8_t SauceFlags(const Info& info) {
  // iCE colours with 8-pixel letters give 01h | 02h | 08h = 0Bh.
  return static_cast<std::uint8_t>((info.ice ? kIceFlag : 0) | (info.cell_width == 8 ? kEightPixels : kNinePixels) |
                                   kLegacyAspect);
}

void AppendSauce(const Sauce& sauce, std::size_t content_size, std::string* file) {
  file->push_back(kEndOfFile);
  const Info& info = sauce.info;
  // The record counts comment lines in one byte, so those after the 255th are dropped.
  std::size_t lines = std::min<std::size_t>(info.comments.size(), 255);
  if (lines > 0) {
    std::string block(kCommentIdBytes + lines * kCommentBytes, ' ');
    PutField(&block, 0, kCommentId, kCommentIdBytes, ' ');
    for (std::size_t i = 0; i < lines; ++i)
      PutField(&block, kCommentIdBytes + i * kCommentBytes, info.comments[i], kCommentBytes, ' ');
    *file += block;
  }
  std::string record(kSauceBytes, '\0');
  PutField(&record, 0, kSauceId, 7, ' ');
  PutField(&record, kTitle, info.title, 35, ' ');
  PutField(&record, kAuthor, info.author, 20, ' ');
  PutField(&record, kGroup, info.group, 20, ' ');
  PutField(&record, kDate, info.date.empty() ? TodaysDate() : info.date, 8, ' ');
  // The caller's size, because *file by now also holds the 1Ah and the comments.
  PutNumber(&record, kFileSize, static_cast<std::uint32_t>(content_size), 4);
  record[kDataType] = static_cast<char>(sauce.data_type);
  record[kFileType] = static_cast<char>(sauce.file_type);
  for (int i = 0; i < 4; ++i) PutNumber(&record, kTInfo + 2 * i, sauce.tinfo[i], 2);
  record[kComments] = static_cast<char>(lines);
  record[kFlags] = static_cast<char>(sauce.flags);
  PutField(&record, kTInfoS, sauce.font, 22, '\0');  // a C string, NUL-padded
  *file += record;
}

std::string TodaysDate() {
  std::time_t now = std::time(nullptr);
  std::tm day{};
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  char* end = nullptr;
  long long seconds = epoch && *epoch ? std::strtoll(epoch, &end, 10) : -1;
  // The whole value must be a number: "86400" gives 19700102, while "86400s", a negative or an
  // empty one falls back to the local day.
  if (seconds >= 0 && end && *end == '\0') {
    now = static_cast<std::time_t>(seconds);
    gmtime_r(&now, &day);
  } else {
    localtime_r(&now, &day);
  }
  char text[40];
  std::snprintf(text, sizeof text, "%04d%02d%02d", (day.tm_year + 1900) % 10000, day.tm_mon + 1, day.tm_mday);
  return text;
}

}  // namespace mox
