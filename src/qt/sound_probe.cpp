#include "qt/sound_probe.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <system_error>

namespace holon::qt {
namespace {

namespace fs = std::filesystem;

const char* get(const SoundPlaces& p, const char* name) {
  const char* v = p.env ? p.env(name) : std::getenv(name);
  return v && *v ? v : nullptr;
}

// Something listens on the local socket `path`. A path too long for a socket address cannot be
// judged here: it counts as answering.
bool socket_answers(const std::string& path) {
  sockaddr_un addr{};
  if (path.empty() || path.size() >= sizeof addr.sun_path) return !path.empty();
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.data(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return true;
  const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 || errno == EAGAIN ||
                       errno == EINPROGRESS;  // a listener whose queue is full is there too
  close(fd);
  return answers;
}

bool is_there(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

}  // namespace

bool pulse_could_answer(const SoundPlaces& places) {
  // Without $PULSE_SERVER the library also asks its configuration files, the X display and its
  // autospawn: not judged here.
  const char* server = get(places, "PULSE_SERVER");
  if (!server) return true;
  std::istringstream entries(server);
  for (std::string e; entries >> e;) {
    if (e.front() == '{') {  // "{machine-id}address": the machine's is not checked here
      const size_t close = e.find('}');
      if (close == std::string::npos) return true;
      e.erase(0, close + 1);
    }
    std::string path;
    if (e.rfind("unix:", 0) == 0) {
      path = e.substr(5);
    } else if (!e.empty() && e.front() == '/') {
      path = e;
    } else {
      return true;  // a network server, or a form not known here
    }
    if (socket_answers(path)) return true;
  }
  return false;
}

bool alsa_could_open(const SoundPlaces& places) {
  if (get(places, "ALSA_CONFIG_PATH")) return true;
  std::error_code ec;
  for (fs::directory_iterator it(places.dev_snd, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (n.rfind("pcmC", 0) == 0 && n.back() == 'p') return true;  // a playback device
  }
  // A configuration of the user's or the system's may make "default" anything.
  if (is_there(places.asound_conf)) return true;
  const char* home = get(places, "HOME");
  if (home && is_there(fs::path(home) / ".asoundrc")) return true;
  const char* config = get(places, "XDG_CONFIG_HOME");
  if (config || home) {
    const fs::path dir = config ? fs::path(config) : fs::path(home) / ".config";
    if (is_there(dir / "alsa" / "asoundrc")) return true;
  }
  // The sound servers' plugins: PipeWire's own socket, and PulseAudio's.
  if (get(places, "PIPEWIRE_REMOTE")) return true;
  const char* runtime = get(places, "PIPEWIRE_RUNTIME_DIR");
  if (!runtime) runtime = get(places, "XDG_RUNTIME_DIR");
  if (runtime && socket_answers((fs::path(runtime) / "pipewire-0").string())) return true;
  return pulse_could_answer(places);
}

bool drivers_could_open(const std::vector<std::string>& drivers, const SoundPlaces& places) {
  for (const std::string& d : drivers) {
    if (d == "pulseaudio" ? pulse_could_answer(places) : d == "alsa" ? alsa_could_open(places) : true) return true;
  }
  return false;
}

}  // namespace holon::qt
