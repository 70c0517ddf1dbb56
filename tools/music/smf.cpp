// Standard MIDI File writer: format 1, 480 ticks per quarter note.
#include <algorithm>

#include "music/song.h"

namespace holon::music {
namespace {

// One message at an absolute tick. The bytes carry no delta time; put_track works that out after
// sorting, so events may be added in any order.
struct Event {
  int64_t tick;
  int order;  // at one tick: set-up, then note-offs, then note-ons, then the loop's end mark
  std::vector<uint8_t> bytes;
};

// Variable-length quantity: 7 bits a byte, highest group first, the top bit set on every byte but
// the last. The loop gathers the groups lowest first and the buffer is then emptied backwards. 480
// becomes 83 60. Ten bytes are enough for 64 bits.
void put_vlq(std::vector<uint8_t>& out, uint64_t v) {
  uint8_t buf[10];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
  while (n) out.push_back(buf[--n]);
}

// Highest byte first, the order of MIDI files and the opposite of WAV.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

std::vector<uint8_t> meta(uint8_t type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> b{0xFF, type};
  put_vlq(b, data.size());
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

std::vector<uint8_t> text(uint8_t type, const std::string& s) { return meta(type, {s.begin(), s.end()}); }

void put_track(std::vector<uint8_t>& file, std::vector<Event> events, int64_t end) {
  // The sort must be stable: events equal in tick and order keep the sequence they were added in,
  // which the set-up messages rely on.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<uint8_t> body;
  int64_t now = 0;
  for (const Event& e : events) {
    put_vlq(body, static_cast<uint64_t>(e.tick - now));
    now = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  // The end mark closes the track at `end`, which must not lie before the last event: a negative
  // difference would turn into a huge unsigned delta.
  put_vlq(body, static_cast<uint64_t>(end - now));
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  put_u32(file, static_cast<uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
}

// The meter event stores the denominator as a power of two: 4 gives 2, 8 gives 3.
uint8_t log2_of(int den) {
  uint8_t n = 0;
  while ((1 << n) < den) ++n;
  return n;
}

}  // namespace

std::vector<uint8_t> write_smf(const Song& song) {
  std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
  // The conductor track counts too, so three parts make four tracks.
  const size_t tracks = song.parts.size() + 1;
  file.push_back(static_cast<uint8_t>(tracks >> 8));
  file.push_back(static_cast<uint8_t>(tracks));
  file.push_back(static_cast<uint8_t>(kTicksPerQuarter >> 8));
  file.push_back(static_cast<uint8_t>(kTicksPerQuarter & 0xFF));

  // Conductor: name, meter, tempo, General MIDI on.
  std::vector<Event> conductor;
  conductor.push_back({0, 0, text(0x03, song.title.empty() ? song.name : song.title)});
  conductor.push_back({0, 0, meta(0x58, {static_cast<uint8_t>(song.meter_num), log2_of(song.meter_den), 24, 8})});
  // Microseconds per quarter note, stored in three bytes: tempo 120 gives 500000, or 07 A1 20. The
  // tempo must not be 0.
  const uint32_t us = 60'000'000u / static_cast<uint32_t>(song.tempo);
  conductor.push_back(
      {0, 0, meta(0x51, {static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)})});
  // In a file the F0 is followed by a length: 5 bytes, the closing F7 included.
  conductor.push_back({0, 0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}});
  put_track(file, conductor, song.ticks);

  for (const Part& p : song.parts) {
    const auto ch = static_cast<uint8_t>(p.channel & 0x0F);
    auto cc = [&](uint8_t c, int v) {
      return std::vector<uint8_t>{static_cast<uint8_t>(0xB0 | ch), c, static_cast<uint8_t>(v & 0x7F)};
    };
    std::vector<Event> ev;
    ev.push_back({0, 0, text(0x03, p.name)});
    ev.push_back({0, 0, cc(121, 0)});
    // Bank select, high then low part, has to precede the program change, which is what makes the
    // bank take effect.
    ev.push_back({0, 0, cc(0, 0)});
    ev.push_back({0, 0, cc(32, 0)});
    ev.push_back(
        {0, 0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(p.channel == 9 ? 0 : p.program & 0x7F)}});
    ev.push_back({0, 0, cc(7, p.volume)});
    ev.push_back({0, 0, cc(10, p.pan)});
    ev.push_back({0, 0, cc(91, p.reverb)});
    ev.push_back({0, 0, cc(93, p.chorus)});
    for (const Note& n : p.notes) {
      ev.push_back({n.tick,
                    2,
                    {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(n.key), static_cast<uint8_t>(n.velocity)}});
      // A note at tick 0 with length 480 ends at 480 with order 1, ahead of a note starting there
      // with order 2. The other way round, a repeated key would be silenced as it starts.
      ev.push_back({static_cast<int64_t>(n.tick) + n.length,
                    1,
                    {static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(n.key), 64}});
    }
    // A real event on the loop's last tick, so that a player that stops at a track's last
    // event rather than at its end mark still plays the closing rests.
    ev.push_back({song.ticks, 3, cc(7, p.volume)});
    put_track(file, ev, song.ticks);
  }
  return file;
}

}  // namespace holon::music
