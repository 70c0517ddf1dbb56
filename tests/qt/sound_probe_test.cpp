// Whether an output could open, asked without the synthesiser's library: "no" only where every
// place a driver looks is a local socket nobody answers on or a device that is not there. The
// sockets are real: one listening, one left behind by a server that is gone.
#include "qt/sound_probe.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>

namespace holon {
namespace {

namespace fs = std::filesystem;

// A socket bound at `path`; listening, or closed at once (its file stays, as a crashed server's).
int bind_socket(const fs::path& path, bool listening) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << path;
  if (listening) {
    EXPECT_EQ(listen(fd, 4), 0);
    return fd;
  }
  close(fd);
  return -1;
}

class SoundProbe : public ::testing::Test {
 protected:
  SoundProbe() {
    dir = fs::temp_directory_path() / ("holon-probe-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "snd");
    fs::create_directories(dir / "home");
    live = bind_socket(dir / "live", true);
    bind_socket(dir / "stale", false);
  }
  ~SoundProbe() override {
    if (live >= 0) close(live);
    fs::remove_all(dir);
  }
  // The places with `vars` as the whole environment; $DIR in a value is the scratch folder.
  qt::SoundPlaces places(std::map<std::string, std::string> vars) {
    for (auto& [name, value] : vars) {
      for (size_t at; (at = value.find("$DIR")) != std::string::npos;) value.replace(at, 4, dir.string());
    }
    env = std::move(vars);
    qt::SoundPlaces p;
    p.env = [this](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    };
    p.dev_snd = dir / "snd";
    p.asound_conf = dir / "asound.conf";
    return p;
  }

  fs::path dir;
  int live = -1;
  std::map<std::string, std::string> env;
};

TEST_F(SoundProbe, APulseServerCouldAnswerUnlessEveryLocalSocketIsDead) {
  const struct {
    std::string server;  // empty: $PULSE_SERVER not set
    bool could;
  } kCases[] = {
      {"", true},  // the library's configuration, the display or its autospawn may find one
      {"unix:$DIR/live", true},
      {"unix:$DIR/missing", false},
      {"unix:$DIR/stale", false},  // the file of a server that has gone
      {"$DIR/missing $DIR/live", true},  // a list, plain paths: the second answers
      {"unix:$DIR/missing unix:$DIR/stale", false},
      {"{0123abcd}unix:$DIR/stale", false},
      {"tcp:sound.example:4713", true},  // a network server is not judged
      {"unix:$DIR/missing sound.example", true},
      {"unix:$DIR/" + std::string(120, 'x'), true},  // too long for a socket's address
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.server.empty() ? "(unset)" : c.server);
    std::map<std::string, std::string> vars;
    if (!c.server.empty()) vars["PULSE_SERVER"] = c.server;
    EXPECT_EQ(qt::pulse_could_answer(places(vars)), c.could);
  }
}

// ALSA without a playback device, without a configuration of its own and without a sound
// server to play through is the only "no".
TEST_F(SoundProbe, AlsaCouldOpenThroughADeviceAConfigurationOrAServer) {
  enum class PipeWire { None, Live, Stale };
  struct Case {
    const char* what;
    std::map<std::string, std::string> more;  // set over the dead server's environment
    const char* file;  // made under the scratch folder
    PipeWire pipewire;  // its socket, $DIR/pw/pipewire-0
    bool could;
  };
  const Case kCases[] = {
      {"nothing", {}, nullptr, PipeWire::None, false},
      {"a capture device and a control only", {}, "snd/pcmC0D0c", PipeWire::None, false},
      {"a playback device", {}, "snd/pcmC1D3p", PipeWire::None, true},
      {"the user's .asoundrc", {}, "home/.asoundrc", PipeWire::None, true},
      {"the user's asoundrc", {}, "home/.config/alsa/asoundrc", PipeWire::None, true},
      {"asoundrc under XDG_CONFIG_HOME",
       {{"XDG_CONFIG_HOME", "$DIR/conf"}},
       "conf/alsa/asoundrc",
       PipeWire::None,
       true},
      {"the system's asound.conf", {}, "asound.conf", PipeWire::None, true},
      {"ALSA_CONFIG_PATH", {{"ALSA_CONFIG_PATH", "$DIR/any.conf"}}, nullptr, PipeWire::None, true},
      {"a PipeWire server", {{"PIPEWIRE_RUNTIME_DIR", "$DIR/pw"}}, nullptr, PipeWire::Live, true},
      {"a PipeWire server in the runtime folder", {{"XDG_RUNTIME_DIR", "$DIR/pw"}}, nullptr, PipeWire::Live, true},
      {"a PipeWire server gone", {{"PIPEWIRE_RUNTIME_DIR", "$DIR/pw"}}, nullptr, PipeWire::Stale, false},
      {"PIPEWIRE_REMOTE", {{"PIPEWIRE_REMOTE", "pipewire-1"}}, nullptr, PipeWire::None, true},
      {"a PulseAudio server", {{"PULSE_SERVER", "unix:$DIR/live"}}, nullptr, PipeWire::None, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const char* d : {"snd", "home", "conf", "pw"}) fs::remove_all(dir / d);
    fs::remove(dir / "asound.conf");
    fs::create_directories(dir / "snd");
    fs::create_directories(dir / "pw");
    if (c.file) {
      fs::create_directories((dir / c.file).parent_path());
      std::ofstream(dir / c.file) << "";
    }
    const int pw =
        c.pipewire == PipeWire::None ? -1 : bind_socket(dir / "pw" / "pipewire-0", c.pipewire == PipeWire::Live);
    std::map<std::string, std::string> vars = {{"PULSE_SERVER", "unix:$DIR/stale"}, {"HOME", "$DIR/home"}};
    for (const auto& [k, v] : c.more) vars[k] = v;
    EXPECT_EQ(qt::alsa_could_open(places(vars)), c.could);
    if (pw >= 0) close(pw);
  }
}

TEST_F(SoundProbe, TheDriversCouldOpenWhenOneOfThemCould) {
  const auto dead = places({{"PULSE_SERVER", "unix:$DIR/stale"}, {"HOME", "$DIR/home"}});
  EXPECT_FALSE(qt::drivers_could_open({"pulseaudio", "alsa"}, dead));
  EXPECT_FALSE(qt::drivers_could_open({}, dead));
  EXPECT_TRUE(qt::drivers_could_open({"pulseaudio", "null"}, dead));  // rendered and discarded
  EXPECT_TRUE(qt::drivers_could_open({"jack"}, dead));  // not judged here: the driver is tried
  std::ofstream(dir / "snd" / "pcmC0D0p") << "";
  EXPECT_TRUE(qt::drivers_could_open({"pulseaudio", "alsa"}, dead));
}

}  // namespace
}  // namespace holon
