#include "qt/music_synth.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace holon::qt {
namespace {

void fluid_message(int level, const char* message, void* data) {
  (void)data;
  if (music_debug()) std::fprintf(stderr, "fluidsynth (%d): %s\n", level, message);
}

// ALSA prints its own errors (no card, no device) unless given a handler.
void quiet_alsa(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  (void)file, (void)line, (void)function, (void)err, (void)fmt;
}

void silence_libraries(const FluidLibrary& fl) {
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fl.fluid_set_log_function(level, &fluid_message, nullptr);
  }
  if (music_debug()) return;
  // FluidSynth brought ALSA in; only look it up, never load it.
  if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD)) {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&quiet_alsa);
    dlclose(alsa);
  }
}

// FluidSynth refuses a text for a number setting: each is given in its own type.
void apply_setting(const FluidLibrary& fl, fluid_settings_t* s, const std::string& name, const std::string& value) {
  const char* n = name.c_str();
  char* end = nullptr;
  switch (fl.fluid_settings_get_type(s, n)) {
    case FLUID_NUM_TYPE: {
      const double v = std::strtod(value.c_str(), &end);
      if (end != value.c_str() && !*end) fl.fluid_settings_setnum(s, n, v);
      break;
    }
    case FLUID_INT_TYPE: {
      const long v = std::strtol(value.c_str(), &end, 10);
      if (end != value.c_str() && !*end) fl.fluid_settings_setint(s, n, static_cast<int>(v));
      break;
    }
    case FLUID_STR_TYPE: fl.fluid_settings_setstr(s, n, value.c_str()); break;
    default:  // not a setting of this version of the library
      break;
  }
}

}  // namespace

bool music_debug() {
  const char* v = std::getenv("HOLON_MUSIC_DEBUG");
  return v && v[0] && std::strcmp(v, "0") != 0;
}

Synth::~Synth() {
  if (synth) fl->delete_fluid_synth(synth);
  if (settings) fl->delete_fluid_settings(settings);
}

std::unique_ptr<Synth> make_synth(const std::filesystem::path& soundfont,
                                  const std::vector<std::pair<std::string, std::string>>& settings, double gain) {
  auto s = std::make_unique<Synth>();
  std::string why;
  s->fl = FluidLibrary::open(&why);
  if (!s->fl) {
    s->error = "the synthesiser library cannot be opened: " + why;
    return s;
  }
  const FluidLibrary& fl = *s->fl;
  silence_libraries(fl);
  s->settings = fl.new_fluid_settings();
  if (!s->settings) {
    s->error = "the synthesiser cannot be made";
    return s;
  }
  fl.fluid_settings_setint(s->settings, "synth.lock-memory", 0);
  // A restart after a natural end keeps the last notes' release; a new piece resets on its own.
  fl.fluid_settings_setint(s->settings, "player.reset-synth", 0);
  for (const auto& [name, value] : settings) apply_setting(fl, s->settings, name, value);
  fl.fluid_settings_setnum(s->settings, "synth.gain", gain);
  fl.fluid_settings_getnum(s->settings, "synth.sample-rate", &s->sample_rate);
  s->synth = fl.new_fluid_synth(s->settings);
  if (!s->synth) {
    s->error = "the synthesiser cannot be made";
    return s;
  }
  if (!fl.fluid_is_soundfont(soundfont.c_str())) {
    s->error = "the soundfont " + soundfont.string() + " cannot be read";
    return s;
  }
  s->soundfont = soundfont;
  return s;
}

std::string soundfont_problem(const std::filesystem::path& soundfont) {
  if (soundfont.empty()) return "no soundfont is installed";
  // A soundfont is a RIFF file of the form "sfbk" (SoundFont 2 and 3), or "DLS " (the library
  // reads those too, when built with libinstpatch).
  char head[12] = {};
  std::error_code ec;
  std::ifstream in;
  if (std::filesystem::is_regular_file(soundfont, ec)) in.open(soundfont, std::ios::binary);
  if (!in || !in.read(head, sizeof head) || std::memcmp(head, "RIFF", 4) != 0 ||
      (std::memcmp(head + 8, "sfbk", 4) != 0 && std::memcmp(head + 8, "DLS ", 4) != 0)) {
    return "the soundfont " + soundfont.string() + " cannot be read";
  }
  return {};
}

bool load_soundfont(Synth& s) {
  if (!s.ready()) return false;
  const std::string sf = s.soundfont.string();
  if (s.fl->fluid_synth_sfload(s.synth, sf.c_str(), 1) == FLUID_FAILED) {
    s.error = "the soundfont " + sf + " cannot be read";
    return false;
  }
  return true;
}

}  // namespace holon::qt
