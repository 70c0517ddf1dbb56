// A small Standard MIDI File reader for the tests, written apart from the generator's writer so
// that the two check each other.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace holon::test {

// Turns the bytes of a MIDI file into finished notes, tempo changes and track ends, and converts
// ticks to seconds. read_smf moves one cursor through the header and then each track, pairing
// note-ons with note-offs as it goes. The resulting MidiFile answers questions of length from the
// track ends and the tempo list.
struct MidiNote {
  int64_t on = 0, off = 0;
  int track = 0, channel = 0, key = 0, velocity = 0;
};

struct MidiFile {
  int format = 0, division = 0;
  std::vector<int64_t> track_end;  // the tick of each track's end mark
  std::vector<MidiNote> notes;  // in the order their note-offs were read
  std::map<int, int> programs;  // channel -> first program change
  std::vector<std::pair<int64_t, int>> tempos;  // tick, microseconds per quarter note
  int meter_num = 4, meter_den = 4;

  int64_t length() const {
    int64_t n = 0;
    for (int64_t e : track_end) n = std::max(n, e);
    return n;
  }
  // Sums the stretches between tempo changes, starting from 500000 microseconds a quarter, the
  // standard's default; tempos must be in tick order and division nonzero. With division 480 and a
  // change to 250000 at tick 960, tick 1920 is 1.0 + 0.5 = 1.5 seconds.
  double seconds_at(int64_t tick) const {
    double s = 0;
    int64_t at = 0;
    int us = 500000;
    for (const auto& [t, u] : tempos) {
      if (t >= tick) break;
      s += static_cast<double>(t - at) * us / division / 1e6;
      at = t;
      us = u;
    }
    return s + static_cast<double>(tick - at) * us / division / 1e6;
  }
  double seconds() const { return seconds_at(length()); }
};

// Throws std::runtime_error on anything malformed: a bad chunk, an event past the data, a
// note-off without its note-on, a note still on at the end of its track.
inline MidiFile read_smf(const std::vector<uint8_t>& b) {
  size_t at = 0;
  // Checks only against the end of the file and does not move the cursor; overrunning a track is
  // caught by the end check after its events.
  auto need = [&](size_t n) {
    if (at + n > b.size()) throw std::runtime_error("truncated at byte " + std::to_string(at));
  };
  auto u8 = [&] {
    need(1);
    return b[at++];
  };
  auto be = [&](int n) {
    need(static_cast<size_t>(n));
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[at++];
    return v;
  };
  // Seven bits a byte, highest first, with the top bit set on all but the last: 81 48 is 1 * 128 +
  // 72 = 200.
  auto vlq = [&] {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const uint8_t c = u8();
      v = (v << 7) | (c & 0x7F);
      if (!(c & 0x80)) return v;
    }
    throw std::runtime_error("variable-length number longer than 4 bytes");
  };
  auto tag = [&] {
    need(4);
    std::string t(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    at += 4;
    return t;
  };

  MidiFile f;
  if (tag() != "MThd" || be(4) != 6) throw std::runtime_error("no MThd header");
  f.format = static_cast<int>(be(2));
  const int tracks = static_cast<int>(be(2));
  f.division = static_cast<int>(be(2));
  // A set top bit means SMPTE time instead of ticks per quarter note, which seconds_at cannot
  // convert.
  if (f.division <= 0 || f.division & 0x8000) throw std::runtime_error("unsupported division");
  for (int t = 0; t < tracks; ++t) {
    if (tag() != "MTrk") throw std::runtime_error("track " + std::to_string(t) + ": no MTrk");
    const size_t len = be(4);
    need(len);
    const size_t end = at + len;
    int64_t tick = 0;
    uint8_t status = 0;
    bool eot = false;
    // Made afresh for each track, so a note must end in the track that began it.
    std::map<std::pair<int, int>, std::pair<int64_t, int>> on;  // (channel, key) -> (tick, velocity)
    while (at < end && !eot) {
      tick += vlq();
      uint8_t c = b.at(at);
      // A byte below 0x80 here is running status: the last status applies again, and the cursor
      // stays so that the byte is read as data.
      if (c & 0x80) {
        ++at;
        status = c;
      } else if (!status) {
        throw std::runtime_error("data byte without a status");
      }
      const int type = status & 0xF0, ch = status & 0x0F;
      if (status == 0xFF) {
        const uint8_t m = u8();
        const uint32_t n = vlq();
        need(n);
        if (m == 0x2F) eot = true;
        // Big-endian microseconds: 07 A1 20 is 500000.
        if (m == 0x51 && n == 3) f.tempos.push_back({tick, (b[at] << 16) | (b[at + 1] << 8) | b[at + 2]});
        if (m == 0x58 && n == 4) {
          f.meter_num = b[at];
          // The file stores the denominator as a power of two, so 3 means 8.
          f.meter_den = 1 << b[at + 1];
        }
        at += n;
        // Meta and sysex events cancel running status, so the next event must bring its own status
        // byte.
        status = 0;
      } else if (status == 0xF0 || status == 0xF7) {
        const uint32_t n = vlq();
        need(n);
        at += n;
        status = 0;
      } else if (type == 0x80 || type == 0x90) {
        const int key = u8(), vel = u8();
        auto k = std::make_pair(ch, key);
        // A note-on with velocity 0 counts as a note-off. A repeated key therefore needs its off
        // before the next on, even at the same tick.
        if (type == 0x90 && vel > 0) {
          if (on.count(k)) throw std::runtime_error("key " + std::to_string(key) + " struck twice");
          on[k] = {tick, vel};
        } else {
          auto it = on.find(k);
          if (it == on.end()) throw std::runtime_error("note-off without note-on");
          f.notes.push_back({it->second.first, tick, t, ch, key, it->second.second});
          on.erase(it);
        }
      } else if (type == 0xC0) {
        const int p = u8();
        if (!f.programs.count(ch)) f.programs[ch] = p;
      } else if (type == 0xD0) {
        u8();
      } else {  // A0, B0, E0
        u8();
        u8();
      }
    }
    if (!eot || at != end) throw std::runtime_error("track " + std::to_string(t) + ": no end mark at its end");
    if (!on.empty()) throw std::runtime_error("track " + std::to_string(t) + ": a note is still on at its end");
    // The tick includes the delta before the end mark, so closing rests count towards length().
    f.track_end.push_back(tick);
  }
  if (at != b.size()) throw std::runtime_error("bytes after the last track");
  return f;
}

}  // namespace holon::test
