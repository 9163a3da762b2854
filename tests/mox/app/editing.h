// MOX as a user meets it, on the headless machine: keys typed at machine
// times (one every tenth of a second from half a second on), mouse events
// among them, and the files it leaves.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mox/formats/files.h"
#include "support/subprocess.h"
#include "support/trace_reader.h"

namespace mox::testing {

// The keys and mouse events of a script, each `gap` seconds (a tenth)
// after the one before.
inline std::string Script(const std::vector<std::string>& keys, double from = 0.5, double gap = 0.1) {
  std::string script;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    char at[32];
    std::snprintf(at, sizeof at, "%.1f=", from + gap * static_cast<double>(i));
    script += (i ? "," : "") + std::string(at) + keys[i];
  }
  return script;
}

// `n` times the key.
inline std::vector<std::string> Times(int n, const std::string& key) {
  return std::vector<std::string>(n, key);
}
inline std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}
// The answer to "NAME does not exist: a new design (Y/N)?", which a run on a
// file not there yet begins with.
inline const std::vector<std::string> kNewDesign = {"y"};

// A text typed key by key.
inline std::vector<std::string> Typed(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.push_back(c == ' ' ? "Space" : std::string(1, c));
  return keys;
}

// The Save as dialog's file name typed over the one it offers.
inline std::vector<std::string> SaveAs(const std::string& path, const std::string& offered) {
  return Keys({{"F2", "A"}, Times(static_cast<int>(offered.size()), "Backspace"), Typed(path), {"F10"}});
}

// A folder of its own for a run: its files, and MOX's autosaves in it. Its
// name is short, so that a message naming a file in it fits on a row.
inline std::string Folder(const std::string& name) {
  std::string folder = "/tmp/mox-" + name.substr(0, 6) + "-XXXXXX";
  EXPECT_NE(::mkdtemp(folder.data()), nullptr);
  ::setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
  return folder;
}

// mox with the mouse driver, no automatic Enter, keys from the script.
inline tazu::testing::TracedRun Mox(const std::string& script, const std::vector<std::string>& args,
                                    std::vector<std::string> options = {}) {
  std::vector<std::string> all = {"--auto-key", "0", "--mouse", "--no-sound", "--keys", script};
  all.insert(all.end(), options.begin(), options.end());
  all.insert(all.end(), args.begin(), args.end());
  return tazu::testing::RunTracedOnce(MOX_PATH, all);
}

// Whether a frame of the run shows the text anywhere.
inline bool Showed(const tazu::testing::Trace& trace, const std::string& text) {
  return trace.Find([&](const tazu::testing::TraceFrame& f) {
    for (int row = 0; row < 25; ++row)
      if (f.Text(row).find(text) != std::string::npos) return true;
    return false;
  }) >= 0;
}

// The design a run saved.
inline Design Saved(const std::string& path) {
  Design design;
  std::string error;
  EXPECT_TRUE(ReadDesign(path, {}, &design, &error)) << error;
  return design;
}

// A run's folder's names, its hidden ones too (a temporary file is one),
// but the state folder.
inline std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names = tazu::testing::Names(folder);
  names.erase(std::remove(names.begin(), names.end(), "state"), names.end());
  return names;
}

inline bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace mox::testing
