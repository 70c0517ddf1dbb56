// holon-soundcheck RECORDING.wav [RENDER.wav [SPAN_S]]: the recording's sounding span, its digital
// silence (underruns) and loudness; with a render of the same piece, also its loudness and the
// recording's tempo against it over SPAN_S seconds (default 20).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "soundcheck.h"

int main(int argc, char** argv) {
  using namespace holon::soundcheck;
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: holon-soundcheck RECORDING.wav [RENDER.wav [SPAN_S]]\n");
    return 2;
  }
  std::string why;
  const auto rec = read_wav(argv[1], &why);
  if (!rec) {
    std::fprintf(stderr, "holon-soundcheck: %s\n", why.c_str());
    return 1;
  }
  const Report r = analyse(*rec);
  std::printf("recording: sound from %.2f s to %.2f s; silent %.3f %% in %d gaps (%.1f a second); %.1f dBFS RMS\n",
              r.start_s, r.end_s, 100 * r.silent_fraction, r.gaps,
              r.end_s > r.start_s ? r.gaps / (r.end_s - r.start_s) : 0.0, r.rms_dbfs);
  for (size_t i = 0; i < r.gap_at_s.size() && i < 10; ++i) {
    std::printf("  gap at %.3f s, %.1f ms\n", r.gap_at_s[i], r.gap_ms[i]);
  }
  if (argc >= 3) {
    const auto ren = read_wav(argv[2], &why);
    if (!ren) {
      std::fprintf(stderr, "holon-soundcheck: %s\n", why.c_str());
      return 1;
    }
    // The render over the span the recording holds, from its first sound.
    const Report whole = analyse(*ren);
    Wav part = *ren;
    const auto frames = static_cast<size_t>((whole.start_s + (r.end_s - r.start_s)) * part.rate);
    if (frames * part.channels < part.samples.size()) part.samples.resize(frames * part.channels);
    const Report n = analyse(part);
    std::printf("render:    %.2f s of sound; %.1f dBFS RMS over the recording's %.2f s (%.1f dBFS whole)\n",
                whole.end_s - whole.start_s, n.rms_dbfs, n.end_s - n.start_s, whole.rms_dbfs);
    // The span: as asked, or what the recording and the render hold beside the 4 s windows.
    double span = argc == 4 ? std::atof(argv[3]) : 20;
    span = std::min(span, std::min(r.end_s - r.start_s, whole.end_s - whole.start_s) - 4.5);
    if (const auto t = tempo_ratio(*rec, *ren, span)) {
      std::printf("tempo:     the recording takes %.4f times the render's time over %.0f s\n", *t, span);
    } else {
      std::printf("tempo:     too short to compare over %.0f s\n", span);
    }
  }
  return 0;
}
