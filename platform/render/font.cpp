/*
 * Turns the bytes of a PSF console font into a table of 256 glyphs indexed by code page 437 code.
 * LoadFont reads the file up to a size limit and hands the bytes to ParseFontFile, which inflates
 * them when they start as gzip does, and ParsePsf then checks the header and copies the glyphs.
 * Failure at a step gives nullopt with a message: the reading and inflating helpers supply the
 * bare reason, and their callers put the font's name in front.
 */
#include "render/font.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "screen/cp437.h"

#ifdef TAZU_HAVE_ZLIB
#include <zlib.h>
#endif

namespace pc::render {

// One byte a row: 7Eh lights bits 6 to 1 and 42h just bits 6 and 1, so a blank pixel is left
// around the outline and neighbouring boxes do not touch.
const std::uint8_t kBoxGlyph[kGlyphHeight] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42,
                                              0x42, 0x42, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};

Font::Font() {
  // Each code starts as the box with has_ false, so ParsePsf has to write just the codes it finds
  // a glyph for.
  for (auto& glyph : glyphs_) std::memcpy(glyph, kBoxGlyph, kGlyphHeight);
}

namespace {

// Far more than any 8×16 console font needs (512 glyphs and a table are
// about 20 KiB), so a hostile file cannot make us read or inflate forever.
constexpr std::size_t kMaxFontBytes = 4u << 20;

constexpr std::uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr std::uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};

// Built byte by byte, so p needs no alignment and the host's byte order does not matter. The casts
// come before the shifts because a top byte of 80h or more would otherwise be shifted into the
// sign bit of an int.
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The glyph index of each Unicode character, first entry winning.
using UnicodeMap = std::unordered_map<char32_t, std::uint32_t>;

// PSF1 table: per glyph, 16-bit little-endian characters up to FFFFh; FFFEh
// starts the glyph's sequences (character combinations), which never name
// a single code page 437 character and are skipped.
bool ReadPsf1Table(const std::uint8_t* p, const std::uint8_t* end, std::uint32_t glyphs,
                   UnicodeMap* map) {
  for (std::uint32_t glyph = 0; glyph < glyphs; ++glyph) {
    bool in_sequences = false;
    for (;;) {
      // The last glyph needs its FFFFh too: a table that runs out before each glyph has been ended
      // fails the whole font.
      if (end - p < 2) return false;
      char32_t c = static_cast<char32_t>(p[0] | p[1] << 8);
      p += 2;
      if (c == 0xFFFF) break;
      if (c == 0xFFFE) in_sequences = true;
      // emplace leaves an existing entry alone, so a character listed under glyphs 5 and 9 stays
      // with 5.
      if (!in_sequences) map->emplace(c, glyph);
    }
  }
  return true;
}

// One UTF-8 character at p (before end): its length, or 0 when malformed.
int DecodeUtf8(const std::uint8_t* p, const std::uint8_t* end, char32_t* out) {
  // Reads p[0] unchecked, so the caller must make sure that p is before end. The lead byte gives
  // the length, and a stray continuation byte (80h to BFh) gives 0.
  int length = p[0] < 0x80 ? 1 : (p[0] & 0xE0) == 0xC0 ? 2 : (p[0] & 0xF0) == 0xE0 ? 3
               : (p[0] & 0xF8) == 0xF0                 ? 4
                                                       : 0;
  if (length == 0 || end - p < length) return 0;
  // The mask drops the length bits of the lead byte. For E2 95 90 the length is 3 and the mask
  // 0Fh, leaving 2; the next two bytes add 15h and 10h, six bits at a time, which makes U+2550.
  char32_t c = length == 1 ? p[0] : p[0] & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    c = c << 6 | (p[i] & 0x3F);
  }
  *out = c;
  return length;
}

// PSF2 table: per glyph, UTF-8 characters up to FFh; FEh starts sequences.
bool ReadPsf2Table(const std::uint8_t* p, const std::uint8_t* end, std::uint32_t glyphs,
                   UnicodeMap* map) {
  for (std::uint32_t glyph = 0; glyph < glyphs; ++glyph) {
    bool in_sequences = false;
    for (;;) {
      if (p == end) return false;
      // FFh and FEh cannot occur in UTF-8, so they are tested before decoding; DecodeUtf8 would
      // reject them as malformed.
      if (*p == 0xFF) {
        ++p;
        break;
      }
      if (*p == 0xFE) {
        in_sequences = true;
        ++p;
        continue;
      }
      char32_t c = 0;
      int length = DecodeUtf8(p, end, &c);
      if (length == 0) return false;
      p += length;
      if (!in_sequences) map->emplace(c, glyph);
    }
  }
  return true;
}

std::string Size(std::uint32_t width, std::uint32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    *error = std::strerror(errno);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[16384];
  std::size_t got;
  // Stops once the limit is passed, at most one buffer beyond it, and the size test below then
  // tells a file that is too large from one that ended. Exactly 4 MiB is still accepted.
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && bytes.size() <= kMaxFontBytes)
    bytes.insert(bytes.end(), buffer, buffer + got);
  bool failed = std::ferror(file) != 0;
  // Saved before fclose, which may overwrite errno.
  int read_errno = errno;
  std::fclose(file);
  if (failed) {
    *error = std::strerror(read_errno);
    return std::nullopt;
  }
  if (bytes.size() > kMaxFontBytes) {
    *error = "too large for a console font";
    return std::nullopt;
  }
  return bytes;
}

bool Gzipped(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

#ifdef TAZU_HAVE_ZLIB
std::optional<std::vector<std::uint8_t>> Gunzip(const std::vector<std::uint8_t>& in,
                                                std::string* error) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
  // format.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) {
    *error = "cannot start zlib";
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  std::uint8_t buffer[16384];
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  int status = Z_OK;
  // inflateReset returns Z_OK, which keeps the loop going into the next gzip member. Input that
  // ends early makes inflate return Z_BUF_ERROR when it can get no further, so the loop ends and
  // the data is reported as truncated.
  while (status == Z_OK && out.size() <= kMaxFontBytes) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    // A file of several gzip members, as `cat a.gz b.gz` makes, is their
    // contents one after the other, as gunzip reads it; what follows the
    // last member (padding) is not read.
    if (status == Z_STREAM_END && z.avail_in >= 2 && z.next_in[0] == 0x1F && z.next_in[1] == 0x8B)
      status = inflateReset(&z);
  }
  inflateEnd(&z);
  if (out.size() > kMaxFontBytes) {
    *error = "too large for a console font";
    return std::nullopt;
  }
  if (status != Z_STREAM_END) {
    *error = "damaged or truncated gzip data";
    return std::nullopt;
  }
  return out;
}
#endif

}  // namespace

std::optional<Font> ParsePsf(const std::uint8_t* data, std::size_t size, const std::string& name,
                             std::string* error) {
  auto fail = [&](const std::string& why) {
    *error = "font '" + name + "': " + why;
    return std::nullopt;
  };
  const std::uint8_t* end = data + size;
  std::uint32_t count = 0;      // glyphs in the file
  const std::uint8_t* glyphs;   // the first glyph's rows
  bool psf2 = false, has_table = false;
  // The size is tested before the bytes are read, so empty input falls through to the bad magic
  // error.
  if (size >= 2 && std::memcmp(data, kPsf1Magic, 2) == 0) {
    if (size < 4) return fail("truncated header");
    Byte mode = data[2], height = data[3];
    if (height != kGlyphHeight) return fail("glyphs are " + Size(8, height) + ", not 8x16");
    // Bit 0 of the mode doubles the glyph count, and either of bits 1 and 2 announces a Unicode
    // table: mode 03h means 512 glyphs with a table.
    count = mode & 0x01 ? 512 : 256;
    has_table = (mode & 0x06) != 0;
    glyphs = data + 4;
  } else if (size >= 4 && std::memcmp(data, kPsf2Magic, 4) == 0) {
    psf2 = true;
    if (size < 32) return fail("truncated header");
    std::uint32_t header = Le32(data + 8), flags = Le32(data + 12), bytes_per_glyph = Le32(data + 20),
                  height = Le32(data + 24), width = Le32(data + 28);
    count = Le32(data + 16);
    if (width != 8 || height != kGlyphHeight)
      return fail("glyphs are " + Size(width, height) + ", not 8x16");
    // The glyphs start at the offset the header gives, not at a fixed 32. It must not exceed size,
    // or end - glyphs below would be negative and pass as a huge unsigned number.
    if (bytes_per_glyph != kGlyphHeight || header < 32 || header > size) return fail("bad header");
    if (count == 0) return fail("no glyphs");
    has_table = (flags & 0x01) != 0;
    glyphs = data + header;
  } else {
    return fail("not a PSF font (bad magic)");
  }
  // Multiplied in 64 bits because count comes from the file: 10000000h glyphs times 16 would wrap
  // to 0 in 32 bits and pass the test.
  if (static_cast<std::uint64_t>(count) * kGlyphHeight > static_cast<std::uint64_t>(end - glyphs))
    return fail("truncated glyphs");
  const std::uint8_t* table = glyphs + static_cast<std::size_t>(count) * kGlyphHeight;

  Font font;
  // glyph must be below count, as the copy is not checked here. The table readers store just
  // indexes below count, and the loop without a table tests for it.
  auto take = [&](Byte code, std::uint32_t glyph) {
    std::memcpy(font.glyphs_[code], glyphs + static_cast<std::size_t>(glyph) * kGlyphHeight,
                kGlyphHeight);
    font.has_[code] = true;
  };
  if (has_table) {
    UnicodeMap map;
    bool ok = psf2 ? ReadPsf2Table(table, end, count, &map) : ReadPsf1Table(table, end, count, &map);
    if (!ok) return fail("bad or truncated Unicode table");
    // Several codes may find the same glyph. A code whose character is not in the map keeps its
    // box.
    for (int code = 0; code < 256; ++code) {
      auto found = map.find(kCp437[code]);
      if (found != map.end()) take(static_cast<Byte>(code), found->second);
    }
  } else {
    // A font of 128 glyphs fills codes 0 to 127 and leaves the rest as boxes; of 512 glyphs, the
    // first 256 are used.
    for (std::uint32_t code = 0; code < 256 && code < count; ++code)
      take(static_cast<Byte>(code), code);
  }
  return font;
}

std::optional<Font> ParseFontFile(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                  std::string* error) {
  if (!Gzipped(bytes)) return ParsePsf(bytes.data(), bytes.size(), name, error);
#ifdef TAZU_HAVE_ZLIB
  std::string why;
  auto unpacked = Gunzip(bytes, &why);
  if (!unpacked) {
    *error = "font '" + name + "': " + why;
    return std::nullopt;
  }
  return ParsePsf(unpacked->data(), unpacked->size(), name, error);
#else
  *error = "font '" + name + "': gzip-compressed, and this build reads only uncompressed fonts";
  return std::nullopt;
#endif
}

std::optional<Font> LoadFont(const std::string& path, std::string* error) {
  std::string name = path.empty() ? kDefaultFontPath : path;
  std::string why;
  auto bytes = ReadFile(name, &why);
  if (!bytes) {
    *error = "font '" + name + "': " + why;
    // The hint is added just when the default font was wanted, since a caller who named a file
    // already knows the option.
    if (path.empty()) *error += " (install console-data, or name a font with --font FILE)";
    return std::nullopt;
  }
  return ParseFontFile(*bytes, name, error);
}

}  // namespace pc::render
