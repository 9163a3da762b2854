// Whether a sound device may be there, asked of a host laid out in a
// folder of its own: SDL2 is loaded only where one may be.
#include "sound/device_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/subprocess.h"

namespace {

// One made-up host: the variables it has set, the files in it, and whether the probe should say
// that a device may be there.
struct Case {
  const char* what;
  std::map<std::string, std::string> env;
  std::map<std::string, std::string> files;  // path under the root: its text
  bool may;
};

TEST(SoundDeviceProbe, SdlIsLoadedOnlyWhereADeviceMayBe) {
  // The fallback when XDG_RUNTIME_DIR is not set has the user's number in its path, so it is built
  // from the number of whoever runs the test.
  const std::string user = "/run/user/" + std::to_string(getuid());
  const std::map<std::string, std::string> home = {{"HOME", "/home/u"}};
  // The rows that expect false mark the limits: a bare host, a variable set to nothing, ALSA's
  // control and timer without a pcm device, and a client.conf whose settings stand behind
  // semicolons.
  const Case cases[] = {
      {"nothing at all", home, {}, false},
      {"a driver asked for", {{"SDL_AUDIODRIVER", "disk"}}, {}, true},
      {"an empty variable is none", {{"SDL_AUDIODRIVER", ""}}, {}, false},
      {"a PulseAudio server named", {{"PULSE_SERVER", "tcp:there"}}, {}, true},
      {"a PipeWire server named", {{"PIPEWIRE_REMOTE", "pipewire-1"}}, {}, true},
      {"an ALSA device named", {{"AUDIODEV", "hw:1"}}, {}, true},
      {"a display (whose properties may name a server)", {{"DISPLAY", ":3"}}, {}, true},
      {"an ALSA card", home, {{"/dev/snd/pcmC0D0p", ""}, {"/dev/snd/controlC0", ""}}, true},
      {"ALSA's control alone is no card", home, {{"/dev/snd/controlC0", ""}, {"/dev/snd/timer", ""}}, false},
      {"the old sound device", home, {{"/dev/dsp", ""}}, true},
      {"PulseAudio's socket in the runtime folder",
       {{"XDG_RUNTIME_DIR", "/rt"}},
       {{"/rt/pulse/native", ""}},
       true},
      {"... in the user's, without XDG_RUNTIME_DIR", home, {{user + "/pulse/native", ""}}, true},
      {"PipeWire's socket", home, {{user + "/pipewire-0", ""}}, true},
      {"the system's PulseAudio", home, {{"/run/pulse/native", ""}}, true},
      {"a PulseAudio the client would start", home, {{"/usr/bin/pulseaudio", ""}}, true},
      {"sndio's server", home, {{"/tmp/sndio/sock0", ""}}, true},
      {"ALSA configured", home, {{"/etc/asound.conf", "pcm.!default null"}}, true},
      {"... by the user", home, {{"/home/u/.asoundrc", ""}}, true},
      {"PulseAudio's client.conf as Debian ships it",
       home,
       {{"/etc/pulse/client.conf", "; default-server =\n; autospawn = yes\n"}},
       false},
      {"... naming a server",
       home,
       {{"/etc/pulse/client.conf", "autospawn = no\n  default-server = tcp:x\n"}},
       true},
      {"... in client.conf.d", home, {{"/etc/pulse/client.conf.d/01-x.conf", "default-server = x\n"}}, true},
      {"... the user's", home, {{"/home/u/.config/pulse/client.conf", "default-server = x\n"}}, true},
      {"... under XDG_CONFIG_HOME",
       {{"XDG_CONFIG_HOME", "/cfg"}},
       {{"/cfg/pulse/client.conf", "default-server=x\n"}},
       true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string root = tazu::testing::TempPath("host-" + std::to_string(n++));
    // A folder left from an earlier run could hold files that this case does not list, and turn a
    // false into a true.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    for (const auto& [path, text] : c.files) {
      // The paths start with a slash, so they are joined as strings. The path operator / would
      // drop the root before an absolute path and write to the real one.
      std::filesystem::create_directories(std::filesystem::path(root + path).parent_path());
      // Devices and sockets are ordinary files here, so the answers may not depend on what kind of
      // file is found.
      tazu::testing::WriteFile(root + path, text);
    }
    // Answers as getenv does: null for a variable that is not set, an empty string for one set to
    // nothing. The pointers lead into c.env and last as long as the case.
    auto env = [&c](const char* name) -> const char* {
      auto found = c.env.find(name);
      return found == c.env.end() ? nullptr : found->second.c_str();
    };
    // Variables come from the lambda and files from under root, so the expected answer does not
    // hang on the sound set-up of the machine running the test.
    EXPECT_EQ(pc::sound::DeviceMayBeThere(pc::sound::Host{env, root}), c.may);
  }
}

}  // namespace
