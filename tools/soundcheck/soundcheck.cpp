#include "soundcheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace holon::soundcheck {
namespace {

uint32_t u32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t u16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

bool silent_frame(const Wav& w, size_t frame) {
  for (int c = 0; c < w.channels; ++c) {
    if (std::fabs(w.samples[frame * w.channels + c]) >= 1.0f / 32768) return false;
  }
  return true;
}

// Loudness every 10 ms (mean square of the first channel).
std::vector<double> envelope(const Wav& w) {
  const size_t hop = size_t(w.rate) / 100, frames = w.samples.size() / w.channels;
  std::vector<double> e;
  for (size_t at = 0; at + hop <= frames; at += hop) {
    double sum = 0;
    for (size_t f = at; f < at + hop; ++f) sum += double(w.samples[f * w.channels]) * w.samples[f * w.channels];
    e.push_back(std::sqrt(sum / hop));
  }
  return e;
}

// The lag (in hops) of `rec` against `ren` that best lines up rec[from, from+len) with ren, searched
// over [lo, hi].
int best_lag(const std::vector<double>& rec, const std::vector<double>& ren, int from, int len, int lo, int hi) {
  double best = -1e300;
  int at = lo;
  for (int lag = lo; lag <= hi; ++lag) {
    double dot = 0, a2 = 0, b2 = 0;
    for (int i = from; i < from + len; ++i) {
      const int j = i - lag;
      if (i < 0 || i >= int(rec.size()) || j < 0 || j >= int(ren.size())) continue;
      dot += rec[i] * ren[j];
      a2 += rec[i] * rec[i];
      b2 += ren[j] * ren[j];
    }
    const double score = a2 > 0 && b2 > 0 ? dot / std::sqrt(a2 * b2) : -1;
    if (score > best) best = score, at = lag;
  }
  return at;
}

}  // namespace

std::optional<Wav> read_wav(const std::filesystem::path& file, std::string* why) {
  std::ifstream in(file, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto fail = [&](const std::string& reason) -> std::optional<Wav> {
    if (why) *why = file.string() + ": " + reason;
    return std::nullopt;
  };
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return fail("not a WAV file");
  Wav w;
  int format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    size_t len = u32(b, at + 4);
    const size_t body = at + 8;
    // A recording cut off while it was written may claim more than it holds.
    len = std::min(len, b.size() - body);
    if (id == "fmt " && len >= 16) {
      format = u16(b, body);
      w.channels = u16(b, body + 2);
      w.rate = int(u32(b, body + 4));
      bits = u16(b, body + 14);
      if (format == 0xfffe && len >= 26) format = u16(b, body + 24);
    } else if (id == "data") {
      if (w.channels <= 0 || w.rate <= 0) return fail("no format before the data");
      if (format == 1 && bits == 16) {
        for (size_t i = body; i + 2 <= body + len; i += 2) w.samples.push_back(int16_t(u16(b, i)) / 32768.0f);
      } else if (format == 3 && bits == 32) {
        for (size_t i = body; i + 4 <= body + len; i += 4) {
          const uint32_t v = u32(b, i);
          float f;
          std::memcpy(&f, &v, 4);
          w.samples.push_back(f);
        }
      } else {
        return fail("not 16-bit or float PCM");
      }
      w.samples.resize(w.samples.size() / w.channels * w.channels);
      return w;
    }
    at = body + len + (len & 1);
  }
  return fail("no data");
}

Report analyse(const Wav& w) {
  Report r;
  const size_t frames = w.channels ? w.samples.size() / w.channels : 0;
  size_t first = 0, last = frames;
  while (first < frames && silent_frame(w, first)) ++first;
  while (last > first && silent_frame(w, last - 1)) --last;
  if (first >= last) return r;
  r.start_s = double(first) / w.rate;
  r.end_s = double(last) / w.rate;
  constexpr size_t kGap = 32;
  size_t silent = 0, run = 0;
  double sum = 0;
  for (size_t f = first; f <= last; ++f) {
    if (f < last && silent_frame(w, f)) {
      ++run;
    } else {
      if (run >= kGap) {
        silent += run, ++r.gaps;
        r.gap_at_s.push_back(double(f - run) / w.rate);
        r.gap_ms.push_back(1000.0 * double(run) / w.rate);
      }
      run = 0;
    }
    if (f < last) {
      for (int c = 0; c < w.channels; ++c) sum += double(w.samples[f * w.channels + c]) * w.samples[f * w.channels + c];
    }
  }
  r.silent_fraction = double(silent) / double(last - first);
  const double rms = std::sqrt(sum / double((last - first) * w.channels));
  r.rms_dbfs = rms > 0 ? 20 * std::log10(rms) : -200;
  return r;
}

std::optional<double> tempo_ratio(const Wav& recording, const Wav& render, double span_s) {
  const auto rec = envelope(recording), ren = envelope(render);
  const Report rr = analyse(recording), rn = analyse(render);
  const int start = int(rr.start_s * 100), ren_start = int(rn.start_s * 100), span = int(span_s * 100);
  constexpr int kWindow = 400;  // 4 s of envelope
  if (start + span + kWindow > int(rec.size()) || ren_start + span + kWindow > int(ren.size())) return std::nullopt;
  const int lag0 = start - ren_start;
  const int a = best_lag(rec, ren, start, kWindow, lag0 - 50, lag0 + 50);
  const int b = best_lag(rec, ren, start + span, kWindow, a - span / 4, a + span / 4);
  return 1.0 + double(b - a) / span;
}

}  // namespace holon::soundcheck
