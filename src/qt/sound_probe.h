// Whether an audio driver of the music could open, asked without loading the synthesiser's
// library (tens of megabytes with its soundfont): the music player sets nothing up while no
// driver could. The answer is "no" only when it is certain: every place the driver would look
// is a local socket that does not answer or a device that is not there. Whatever cannot be
// judged this cheaply (a network server, an ALSA configuration of the user's, a driver this
// does not know) is a "could", and the driver itself is tried.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace holon::qt {

// Where the probe looks: the system's places, or a test's.
struct SoundPlaces {
  std::function<const char*(const char*)> env;  // the environment (null: the process's)
  std::filesystem::path dev_snd = "/dev/snd";  // ALSA's device nodes
  std::filesystem::path asound_conf = "/etc/asound.conf";
};

// A PulseAudio server (PipeWire's too) might answer: one of $PULSE_SERVER's entries. Without it
// the library asks its configuration, the X display and its autospawn too: "could".
bool pulse_could_answer(const SoundPlaces& places = {});
// ALSA's default device might open: a playback device, an ALSA configuration of the user's or
// the system's, or a sound server its plugins play through (PulseAudio, PipeWire).
bool alsa_could_open(const SoundPlaces& places = {});
// The first of `drivers` (as MusicPlayer::Options::drivers) that could open; "null" always can.
bool drivers_could_open(const std::vector<std::string>& drivers, const SoundPlaces& places = {});

}  // namespace holon::qt
