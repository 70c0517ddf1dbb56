// holon-music-render IN.mid OUT.wav [--soundfont FILE.sf2] [--tail SECONDS]
// Renders a MIDI file to 16-bit stereo WAV with the game's synthesiser, faster than real time,
// and prints the length and loudness of the result.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "music/render.h"

int main(int argc, char** argv) {
  std::string in, out, soundfont = holon::music::kDefaultSoundfont;
  double tail = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--soundfont") && i + 1 < argc) {
      soundfont = argv[++i];
    } else if (!std::strcmp(argv[i], "--tail") && i + 1 < argc) {
      char* end = nullptr;
      tail = std::strtod(argv[++i], &end);
      ok = ok && end && !*end && tail >= 0 && tail <= 60;
    } else if (in.empty()) {
      in = argv[i];
    } else if (out.empty()) {
      out = argv[i];
    } else {
      ok = false;
    }
  }
  if (!ok || in.empty() || out.empty()) {
    std::cerr << "usage: holon-music-render IN.mid OUT.wav [--soundfont FILE.sf2] [--tail SECONDS]\n";
    return 2;
  }
  try {
    const auto r = holon::music::render_midi(in, out, soundfont, tail);
    std::printf("%s: %.2f s, RMS %.4f (%.1f dBFS), peak %.3f\n", out.c_str(), r.seconds, r.rms,
                r.rms > 0 ? 20 * std::log10(r.rms) : -999.0, r.peak);
  } catch (const std::exception& e) {
    std::cerr << "holon-music-render: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
