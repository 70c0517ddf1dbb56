// The music player's synthesiser: FluidSynth with its settings and soundfont, made on the
// player's own thread. Its messages (and those of the sound libraries under it) are kept off
// the terminal; the player prints one line of its own when music cannot be heard.
#pragma once

#include <fluidsynth.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qt/fluid_library.h"

namespace holon::qt {

struct Synth {
  std::unique_ptr<FluidLibrary> fl;  // null: the library could not be opened
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  double sample_rate = 44100;
  std::filesystem::path soundfont;  // looks like a soundfont; loaded by load_soundfont()
  std::string error;  // why it cannot play (UTF-8), empty when it can

  Synth() = default;
  Synth(const Synth&) = delete;
  Synth& operator=(const Synth&) = delete;
  ~Synth();
  bool ready() const { return synth && error.empty(); }
};

// Opens the library, makes the synthesiser with `settings` (name, value as text; a name the
// library lacks is left out) at `gain`, and asks the library whether `soundfont` (one that
// soundfont_problem() has passed) is one it reads. The soundfont's presets and samples (tens of
// megabytes) are read only by load_soundfont().
std::unique_ptr<Synth> make_synth(const std::filesystem::path& soundfont,
                                  const std::vector<std::pair<std::string, std::string>>& settings, double gain);

// Why `soundfont` cannot be a soundfont (UTF-8): none given, not a regular file, or not one by
// its header; empty when it may be. Needs no library.
std::string soundfont_problem(const std::filesystem::path& soundfont);

// Loads the soundfont checked by make_synth (once), every channel on its first preset; false, with
// `error` set, when it cannot be read after all. Safe beside calls on the synthesiser from
// other threads, but not beside fluid_synth_process (the library's locking does not cover a
// render against a soundfont half loaded).
bool load_soundfont(Synth& s);

// HOLON_MUSIC_DEBUG=1 in the environment: the libraries' messages and the player's timings on stderr.
bool music_debug();

}  // namespace holon::qt
