// FluidSynth, opened when the music is first set up instead of when the program starts: the
// library and the many it brings with it (audio servers, codecs) would cost the start-up time
// and memory before the title shows.
#pragma once

#include <fluidsynth.h>

#include <memory>
#include <string>

namespace holon::qt {

// The FluidSynth functions the music player calls.
// A list of names laid out by hand: clang-format would move it on every run.
// clang-format off
#define HOLON_FLUID_FUNCTIONS(X)                                                                    \
  X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_getnum)  \
  X(fluid_settings_setint) X(fluid_settings_setstr) X(fluid_settings_dupstr) X(fluid_free)          \
  X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_synth_process)             \
  X(fluid_synth_set_gain) X(fluid_synth_get_gain) X(fluid_synth_all_sounds_off)                     \
  X(new_fluid_audio_driver2) X(delete_fluid_audio_driver) X(new_fluid_player) X(delete_fluid_player) \
  X(fluid_player_add_mem) X(fluid_player_play) X(fluid_player_stop) X(fluid_player_get_status)      \
  X(fluid_player_get_total_ticks) X(fluid_player_get_current_tick) X(fluid_settings_get_type)         \
  X(fluid_set_log_function) X(fluid_is_soundfont)
// clang-format on

struct FluidLibrary {
#define HOLON_FLUID_MEMBER(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses): a name
  HOLON_FLUID_FUNCTIONS(HOLON_FLUID_MEMBER)
#undef HOLON_FLUID_MEMBER

  // Opens the library (by the name it was built against) and finds every function; nullptr and
  // `error` set when it cannot. The library stays loaded until the program ends: its worker
  // threads may outlive a synthesiser.
  static std::unique_ptr<FluidLibrary> open(std::string* error);
};

}  // namespace holon::qt
