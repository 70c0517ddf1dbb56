/*
 * Gives each music test a scratch folder of its own and turns short sources into songs and MIDI
 * files inside it. The constructor makes the folder and the destructor removes it. A source from
 * short_tune() can go through song(), which adds the header and parses, and then write(), which
 * returns the path of the new file.
 */
#include "music_fixture.h"

#include <unistd.h>
#include <fstream>

#include "music/sources.h"

namespace holon::test {

MusicFolder::MusicFolder() {
  static int serial = 0;
  // The process id keeps test programs running side by side apart, and the serial separates the
  // fixtures within one of them.
  dir = std::filesystem::temp_directory_path() /
        ("holon-music-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

MusicFolder::~MusicFolder() {
  // With an error code remove_all does not throw on a file error, which would end the program if
  // it left a destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

music::Song MusicFolder::song(const std::string& name, const std::string& text) {
  return music::parse_song("tempo 120\nmeter 4/4\nform A\n" + text, name);
}

std::filesystem::path MusicFolder::write(const music::Song& s) const {
  music::write_songs({s}, dir);
  return dir / (s.name + ".mid");
}

std::string short_tune(int bars) {
  std::string chords, lead, kit;
  for (int i = 0; i < bars; ++i) {
    chords += i % 2 ? "G7 | " : "C | ";
    // Each bar ends in the octave it began in, so any number of bars can follow one another.
    lead += i % 2 ? "l8 b a g f e d c < b > | " : "l4 c e g > c < | ";
  }
  return "voice lead flute oct 5\n"
         "voice pad string_ensemble_1 q 8\n"
         "voice kit drums\n"
         "figure hold 1 : [135]\n"
         "beat four 4\n"
         "  kick x.x.\n"
         "  hat  xxxx\n"
         "section A\n"
         "  chords " +
         chords +
         "\n"
         "  lead " +
         lead +
         "\n"
         "  pad @hold*\n"
         "  kit @four*\n";
}

}  // namespace holon::test
