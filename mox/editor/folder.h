// The designs of a folder, for Load to offer: listed, a name completed,
// one deleted with what MOX keeps beside it.
#pragma once

#include <string>
#include <vector>

namespace mox {

// Whether MOX reads a design from a file of that name: .bin, .ans, .xb or .txt.
bool IsDesignName(const std::string& path);

// The folder a path's file is in ("." for a bare name), as Load lists it.
std::string FolderOf(const std::string& path);

// The designs in the folder, regular files whose names MOX reads and that
// do not begin with a dot, sorted, each as the folder's path and its name
// ("art/menu.bin"; a bare name for "."); at most `most` of them.
std::vector<std::string> DesignsIn(const std::string& folder, std::size_t most = 1000);

// A name typed, completed as far as the folder's designs and subfolders
// that begin with it agree: the whole name when one alone does (a folder
// with its slash). The name as it is when none does.
std::string Completed(const std::string& typed);

// The design's file and its side file removed. False with a one-line error,
// the design's file left as it was.
bool RemoveDesign(const std::string& path, std::string* error);

}  // namespace mox
