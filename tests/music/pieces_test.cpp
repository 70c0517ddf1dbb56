// The game's 22 pieces as generated from content/music: all there, well-formed MIDI, long
// enough, a melody over accompaniment and drums, no dead air at the loop point, and the same
// bytes on every run.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "music/sources.h"
#include "smf_reader.h"

namespace holon::music {
namespace {

const std::set<std::string> kGamePieces = {
    "christ", "t_ssix05", "sosek05a", "sizen00", "sinsei04", "ro_mer4", "ro_mer2", "r10",   "r11", "mis", "dec06",
    "mar00",  "mar01",    "mar02",    "july00",  "kagiri00", "hi25",    "hi25c",   "mar03", "55",  "jh",  "yu",
};

const std::vector<Song>& pieces() {
  static const std::vector<Song> songs = load_songs(HOLON_MUSIC_DIR);
  return songs;
}

TEST(Pieces, EveryMusicItemHasItsPiece) {
  std::set<std::string> names;
  for (const Song& s : pieces()) names.insert(s.name);
  EXPECT_EQ(names, kGamePieces);
}

TEST(Pieces, EachIsAWellFormedLoopOfAtLeast45Seconds) {
  for (const Song& s : pieces()) {
    SCOPED_TRACE(s.name);
    test::MidiFile f;
    ASSERT_NO_THROW(f = test::read_smf(write_smf(s)));
    EXPECT_EQ(f.format, 1);
    EXPECT_EQ(f.division, kTicksPerQuarter);
    ASSERT_EQ(f.track_end.size(), s.parts.size() + 1);
    for (int64_t end : f.track_end) EXPECT_EQ(end, s.ticks);  // every track ends at the loop point
    EXPECT_EQ(s.ticks % s.bar_ticks(), 0);
    EXPECT_GE(f.seconds(), 45.0);
    EXPECT_NEAR(f.seconds(), s.seconds(), 0.01);

    // Drums, and pitched parts that each choose their instrument.
    std::set<int> pitched;
    int drums = 0;
    int64_t first = s.ticks, last_off = 0;
    for (const test::MidiNote& n : f.notes) {
      if (n.channel == 9) ++drums;
      else pitched.insert(n.channel);
      first = std::min(first, n.on);
      last_off = std::max(last_off, n.off);
      EXPECT_LE(n.off, s.ticks);
    }
    EXPECT_GE(drums, 16);
    EXPECT_GE(pitched.size(), 3u);
    for (int ch : pitched) EXPECT_TRUE(f.programs.count(ch)) << "channel " << ch;
    // The loop point: music sounds from the first tick and into the last beat.
    EXPECT_EQ(first, 0);
    EXPECT_GE(last_off, s.ticks - kTicksPerQuarter);

    // The first voice carries the melody: many notes, many pitches.
    ASSERT_FALSE(s.parts.empty());
    std::set<int> keys;
    for (const Note& n : s.parts[0].notes) keys.insert(n.key);
    EXPECT_GE(s.parts[0].notes.size(), 40u);
    EXPECT_GE(keys.size(), 7u);
  }
}

TEST(Pieces, GenerationIsDeterministic) {
  const auto again = load_songs(HOLON_MUSIC_DIR);
  ASSERT_EQ(again.size(), pieces().size());
  for (size_t i = 0; i < again.size(); ++i) {
    SCOPED_TRACE(again[i].name);
    EXPECT_EQ(write_smf(again[i]), write_smf(pieces()[i]));
  }
}

}  // namespace
}  // namespace holon::music
