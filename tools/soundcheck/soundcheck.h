// Measures a recording of the game's music: where it plays, the digital silence inside that
// (an output that underruns leaves runs of exact zeros), its loudness, and its tempo against a
// render of the same piece. Used by holon-soundcheck and by the test that records the player
// through a real sound server.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace holon::soundcheck {

struct Wav {
  int rate = 44100;
  int channels = 2;
  std::vector<float> samples;  // interleaved, full scale 1.0
  double seconds() const { return channels ? double(samples.size()) / channels / rate : 0; }
};

// 16-bit or 32-bit float PCM; nullopt with `why` set when the file is not one.
std::optional<Wav> read_wav(const std::filesystem::path& file, std::string* why);

struct Report {
  double start_s = 0, end_s = 0;  // the first and last sounding frame
  double silent_fraction = 0;  // frames in runs of exact silence (at least 32 frames) between them
  int gaps = 0;  // such runs
  std::vector<double> gap_at_s;  // where each begins, and
  std::vector<double> gap_ms;  // how long it lasts
  double rms_dbfs = -200;  // loudness between them
};
Report analyse(const Wav& w);

// How much slower the recording plays than the render over `span_s` seconds from the
// recording's start of sound (1.0: the same tempo), found by lining up their loudness
// envelopes at the start and at the end of the span; nullopt when either is too short.
std::optional<double> tempo_ratio(const Wav& recording, const Wav& render, double span_s);

}  // namespace holon::soundcheck
