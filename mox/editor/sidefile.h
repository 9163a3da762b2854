// FILE.mox: what a design keeps beside its cells (the empty screen's
// colour, the frames drawn with block commands, its menus and forms), as
// plain text, one record a line; mox/README.md describes it.
#pragma once

#include <string>
#include <string_view>

#include "document.h"

namespace mox {

inline constexpr int kSideFileVersion = 1;

std::string WriteSideFile(const Extras& extras);
// The records, each held against the canvas they belong to. False with a
// one-line message naming the line, and extras untouched, when one is wrong.
bool ReadSideFile(std::string_view text, const Canvas& canvas, Extras* extras, std::string* error);

// The side file of a design: its name with ".mox" for its extension
// ("menu.bin" gives "menu.mox").
std::string SideFilePath(const std::string& design_path);
// Read from a file: a file that is not there is a design with nothing
// beside its cells. The message names the file.
bool LoadSideFile(const std::string& path, const Canvas& canvas, Extras* extras, std::string* error);
// Written whole (a new file, then renamed over the old one); with nothing
// to keep, no file, and an old one removed.
bool SaveSideFile(const std::string& path, const Extras& extras, std::string* error);

}  // namespace mox
