#include "player_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace holon::test {
namespace {

constexpr int kDivision = 480;  // ticks a quarter note

struct Event {
  int tick;
  std::vector<uint8_t> bytes;
};

void put_number(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

void put_varlen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = uint8_t(v & 0x7f);
    v >>= 7;
  } while (v);
  while (n > 1) out.push_back(groups[--n] | 0x80);
  out.push_back(groups[0]);
}

void note(std::vector<Event>& ev, int channel, int key, int from, int length) {
  ev.push_back({from, {uint8_t(0x90 | channel), uint8_t(key), 96}});
  ev.push_back({from + length, {uint8_t(0x80 | channel), uint8_t(key), 0}});
}

}  // namespace

Player::Player() {
  static int serial = 0;
  dir = std::filesystem::temp_directory_path() /
        ("holon-player-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

Player::~Player() {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

qt::MusicPlayer::Options Player::null_output() {
  qt::MusicPlayer::Options o;
  o.drivers = {"null"};
  return o;
}

std::filesystem::path Player::piece(const std::string& name, int seconds) const {
  const int beats = 2 * seconds;  // 120 bpm
  std::vector<Event> ev;
  ev.push_back({0, {0xff, 0x51, 3, 0x07, 0xa1, 0x20}});  // 500000 microseconds a beat
  ev.push_back({0, {0xc0, 73}});                          // melody: flute
  ev.push_back({0, {0xc1, 48}});                          // chords: strings
  static constexpr int kMelody[] = {72, 76, 79, 84, 83, 81, 79, 77};
  for (int b = 0; b < beats; ++b) {
    const int at = b * kDivision;
    note(ev, 0, kMelody[b % 8], at, kDivision);
    if (b % 4 == 0) {
      for (int key : {48, 52, 55}) note(ev, 1, key, at, std::min(4, beats - b) * kDivision);
    }
    note(ev, 9, b % 2 ? 38 : 36, at, kDivision / 4);  // kick and snare
    note(ev, 9, 42, at + kDivision / 2, kDivision / 4);  // hi-hat off the beat
  }
  ev.push_back({beats * kDivision, {0xff, 0x2f, 0}});  // end of track
  // In time; at one tick in the order written: a note's end comes before the next note on its key.
  std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });

  std::vector<uint8_t> track;
  int now = 0;
  for (const Event& e : ev) {
    put_varlen(track, uint32_t(e.tick - now));
    now = e.tick;
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  std::vector<uint8_t> file = {'M', 'T', 'h', 'd'};
  put_number(file, 6, 4);
  put_number(file, 0, 2);  // format 0: one track
  put_number(file, 1, 2);
  put_number(file, kDivision, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  put_number(file, uint32_t(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());

  const auto path = dir / (name + ".mid");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  return path;
}

}  // namespace holon::test
