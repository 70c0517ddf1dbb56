// Renders a MIDI file to a WAV file with the FluidSynth library and a General MIDI soundfont,
// as fast as the machine goes (no audio device).
#pragma once

#include <filesystem>
#include <string>

namespace holon::music {

inline constexpr const char* kDefaultSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
inline constexpr int kSampleRate = 44100;

struct RenderResult {
  double seconds = 0;  // length of the written audio
  double rms = 0;  // loudness, root mean square of both channels, 1.0 = full scale
  double peak = 0;  // largest sample, 1.0 = full scale
};

// Writes 16-bit stereo PCM at 44.1 kHz. `tail_seconds` of the synthesiser's decay are kept
// after the last event. Throws std::runtime_error with a readable reason.
RenderResult render_midi(const std::filesystem::path& midi, const std::filesystem::path& wav,
                         const std::string& soundfont = kDefaultSoundfont, double tail_seconds = 0);

}  // namespace holon::music
