// FILE.mox: what a design keeps beside its cells (the empty screen's
// colour, the frames drawn with block commands, its menus and forms), as
// plain text, one record a line; mox/README.md describes it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "document.h"
#include "mox/formats/files.h"

namespace mox {

inline constexpr int kSideFileVersion = 1;

// What a side file may say, bounded by what the generated code carries: a
// help line fits row 24 from column 1, where Fields shows it; a menu's
// options and a form's fields fit MouseMenu's and Fields' 16-bit counts.
// A side file of 1,000 rows of options, every cell one, is under 2 MiB.
inline constexpr std::size_t kLongestHelp = 79;
inline constexpr std::size_t kMostOptions = 65535, kMostFields = 65535;
inline constexpr std::size_t kLargestSideFile = 4u << 20;

std::string WriteSideFile(const Extras& extras);
// The records, each held against the canvas they belong to. False with a
// one-line message naming the line, and extras untouched, when one is wrong.
bool ReadSideFile(std::string_view text, const Canvas& canvas, Extras* extras, std::string* error);

// The side file of a design: its name with ".mox" for its extension
// ("menu.bin" gives "menu.mox").
std::string SideFilePath(const std::string& design_path);
// What a design's files hold, to tell later whether another editor (or
// another tab of a page) has written them since it read or wrote them: a
// plain function of the files as they are when it is asked.
struct DesignVersion {
  FileVersion design, side;
  bool operator==(const DesignVersion& v) const { return design == v.design && side == v.side; }
  bool operator!=(const DesignVersion& v) const { return !(*this == v); }
};
DesignVersion VersionOfDesign(const std::string& design_path);

// Read from a file as a design is read (a regular file, at most
// kLargestSideFile): a file that is not there is a design with nothing
// beside its cells. The message names the file.
// `read`: the version of what was read.
bool LoadSideFile(const std::string& path, const Canvas& canvas, Extras* extras, std::string* error,
                  FileVersion* read = nullptr);
// The design at `path` (ReadDesign) and its side file; `read`, the version
// of both as they were read.
bool ReadDesignAndSide(const std::string& path, Design* design, Extras* extras, std::string* error,
                       DesignVersion* read = nullptr);
// Whether a design's extras are those of one with no side file.
bool KeepsNothing(const Extras& extras);
// Written whole by the one writer, a new file in `new_mode` (the design's);
// with nothing to keep, no file, and an old one removed. `written`: the
// version of the file as it now is.
bool SaveSideFile(const std::string& path, const Extras& extras, std::string* error,
                  std::optional<unsigned> new_mode = std::nullopt, FileVersion* written = nullptr);

}  // namespace mox
