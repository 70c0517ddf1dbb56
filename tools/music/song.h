// A piece of music as the generator builds it: parts of timed notes on General MIDI channels,
// one tempo and one meter. The whole piece is the loop: the game restarts it at its end.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace holon::music {

inline constexpr int kTicksPerQuarter = 480;

struct Note {
  int tick = 0;  // start
  int length = 0;  // sounding length in ticks, > 0
  int key = 60;  // MIDI key, 60 = middle C
  int velocity = 90;
};

struct Part {
  std::string name;
  int channel = 0;  // 0..15; 9 is the drum channel
  int program = 0;  // General MIDI program (unused on the drum channel)
  int volume = 100, pan = 64, reverb = 40, chorus = 0;  // controllers 7, 10, 91, 93
  std::vector<Note> notes;  // sorted by start; a key never overlaps itself
};

struct Song {
  std::string name;  // file name without ".mid"
  std::string title;
  int tempo = 120;  // quarter notes per minute
  int meter_num = 4, meter_den = 4;
  int64_t ticks = 0;  // length of the loop
  std::vector<Part> parts;

  double seconds() const { return static_cast<double>(ticks) / kTicksPerQuarter * 60.0 / tempo; }
  int bar_ticks() const { return meter_num * 4 * kTicksPerQuarter / meter_den; }
};

// A fault in a music source: "NAME.mus:LINE: what is wrong".
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one piece from its source text (format: content/music/README.md).
Song parse_song(std::string_view text, const std::string& name);

// The Standard MIDI File (format 1, General MIDI) of a piece: a conductor track and one track
// per part.
std::vector<uint8_t> write_smf(const Song& song);

}  // namespace holon::music
