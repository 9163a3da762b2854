#include "sound/device_probe.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

namespace pc::sound {

namespace {

bool Exists(const std::string& path) {
  struct stat found {};
  return stat(path.c_str(), &found) == 0;
}

// Whether the folder holds an entry whose name begins with `prefix`.
bool HasEntry(const std::string& folder, const std::string& prefix) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (dirent* entry = readdir(dir))
    if (std::string(entry->d_name).rfind(prefix, 0) == 0) found = true;
  closedir(dir);
  return found;
}

// A PulseAudio client.conf (or one of its client.conf.d) that names a
// server on a line of its own. Read with the system's calls, its first
// 64 KiB: the C++ streams would bring in pages of their library for this
// alone.
bool NamesAServer(const std::string& path) {
  if (DIR* dir = opendir((path + ".d").c_str())) {
    bool named = false;
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.' && NamesAServer(path + ".d/" + entry->d_name)) named = true;
    closedir(dir);
    if (named) return true;
  }
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  char text[64 * 1024];
  ssize_t n = read(fd, text, sizeof text);
  close(fd);
  for (ssize_t at = 0; at < n;) {
    while (at < n && (text[at] == ' ' || text[at] == '\t')) ++at;
    constexpr char kKey[] = "default-server";
    if (n - at >= 14 && std::memcmp(text + at, kKey, 14) == 0) return true;
    while (at < n && text[at] != '\n') ++at;
    ++at;
  }
  return false;
}

}  // namespace

bool DeviceMayBeThere(const Host& host) {
  auto set = [&](const char* name) {
    const char* value = host.env(name);
    return value && *value;
  };
  // A driver or a server named, or a display that may name a server.
  for (const char* name : {"SDL_AUDIODRIVER", "AUDIODEV", "PULSE_SERVER", "PIPEWIRE_REMOTE", "AUDIODEVICE",
                           "DISPLAY", "WAYLAND_DISPLAY"})
    if (set(name)) return true;
  const std::string& root = host.root;
  const std::string home = set("HOME") ? host.env("HOME") : "";
  std::string runtime =
      set("XDG_RUNTIME_DIR") ? host.env("XDG_RUNTIME_DIR") : "/run/user/" + std::to_string(getuid());
  std::string config = set("XDG_CONFIG_HOME") ? host.env("XDG_CONFIG_HOME") : home + "/.config";
  // A card, or the old sound device.
  if (HasEntry(root + "/dev/snd", "pcm") || Exists(root + "/dev/dsp")) return true;
  // Servers: PipeWire, PulseAudio (a user's, the system's, or one the
  // client would start), sndio.
  for (const std::string& path :
       {runtime + "/pipewire-0", runtime + "/pulse/native", std::string("/run/pulse/native"),
        std::string("/usr/bin/pulseaudio"), std::string("/tmp/sndio")})
    if (Exists(root + path)) return true;
  // ALSA made to send its sound elsewhere.
  if (Exists(root + "/etc/asound.conf") || (!home.empty() && Exists(root + home + "/.asoundrc"))) return true;
  for (const std::string& path : {std::string("/etc/pulse/client.conf"), config + "/pulse/client.conf"})
    if (NamesAServer(root + path)) return true;
  return false;
}

}  // namespace pc::sound
