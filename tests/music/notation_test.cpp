// The music notation: notes, lengths, key signatures, chords, figures over chord symbols, drum
// beats, swing, sections and the form, and the messages for faulty sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "music/song.h"

namespace holon::music {
namespace {

using Triple = std::tuple<int, int, int>;  // tick, length, key

// Five header lines, then the case's text from line 6 on.
std::string source(const std::string& header_extra, const std::string& body) {
  // With q 8 notes sound for their full length, and in octave 4 a c is key 60, which the expected
  // values below build on. A case may repeat a header line, such as form or tempo, and the later
  // line then counts.
  return "tempo 120\n"
         "meter 4/4\n"
         "form A\n"
         "voice v acoustic_grand_piano oct 4 q 8 vel 100\n"
         "voice k drums\n" +
         header_extra + body;
}

// Sorted by tick, then length, then key, so the order of notes inside a chord does not matter. An
// unknown part gives an empty list.
std::vector<Triple> notes_of(const Song& s, const std::string& part) {
  std::vector<Triple> out;
  for (const Part& p : s.parts) {
    if (p.name != part) continue;
    for (const Note& n : p.notes) out.emplace_back(n.tick, n.length, n.key);
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct NoteCase {
  const char* what;
  std::string text;
  std::vector<Triple> expected;
};

TEST(Notation, WritesTheNotesItsSourceMeans) {
  // A quarter is 480 ticks and a bar 1920. In key F a plain b is 70 and b= is 71. In the figure
  // case [35] starts at tick 480 and the hold carries it to 1440. In the second bar the chord
  // changes at 2880, so it is cut there and struck again with the notes of F. Over C7/E, b is the
  // E at 64, the 7 with a comma drops from 70 to 58, and the 3 with an apostrophe rises from 64 to
  // 76. Swing 60 puts the off-beat at 60 percent of 480, tick 288.
  const std::vector<NoteCase> cases = {
      {"scale and octave step",
       "section A\n v l8 c d e f g a b > c\n",
       {{0, 240, 60},
        {240, 240, 62},
        {480, 240, 64},
        {720, 240, 65},
        {960, 240, 67},
        {1200, 240, 69},
        {1440, 240, 71},
        {1680, 240, 72}}},
      {"key signature, natural and explicit accidentals",
       "key F\nsection A\n v l4 b b= b+ e-\n",
       {{0, 480, 70}, {480, 480, 71}, {960, 480, 72}, {1440, 480, 63}}},
      {"dots, added lengths and ties merge into one note",
       "section A\n v c4. c8 c4^8 c8&c4 d8 r8\n",
       {{0, 720, 60}, {720, 240, 60}, {960, 720, 60}, {1680, 720, 60}, {2400, 240, 62}}},
      {"bracket chords keep the octave outside",
       "section A\n v [c e g]2 [<b > d g]2 c1\n",
       {{0, 960, 60}, {0, 960, 64}, {0, 960, 67}, {960, 960, 59}, {960, 960, 62}, {960, 960, 67}, {1920, 1920, 60}}},
      {"a figure follows the chords; a hold strikes again when the chord changes",
       "figure f 4 : b [35] - .\nsection A\n chords C | G7 F\n v @f*\n",
       {{0, 480, 60},
        {480, 960, 64},
        {480, 960, 67},
        {1920, 480, 55},
        {2400, 480, 59},
        {2400, 480, 62},
        {2880, 480, 69},
        {2880, 480, 72}}},
      {"slash bass, seventh and octave marks",
       "figure g 1 : [b7,3']\nsection A\n chords C7/E\n v @g\n",
       {{0, 1920, 58}, {0, 1920, 64}, {0, 1920, 76}}},
      {"a step that a chord change cuts is struck again at the change",
       "figure w 1 : [15]\nsection A\n chords C G\n v @w\n",
       {{0, 960, 60}, {0, 960, 67}, {960, 960, 55}, {960, 960, 62}}},
      {"'.' stretches a chord over the bar's next share; '%' repeats the bar",
       "figure h 4 : 1\nsection A\n chords C . G . | %\n v @h*\n",
       {{0, 480, 60},
        {480, 480, 60},
        {960, 480, 55},
        {1440, 480, 55},
        {1920, 480, 60},
        {2400, 480, 60},
        {2880, 480, 55},
        {3360, 480, 55}}},
      {"a section from another keeps its chords and replaces a voice",
       "figure h 1 : 1\nsection A\n chords D\n v @h\nsection B from A\n v d1\nform A B A\n",
       {{0, 1920, 62}, {1920, 1920, 62}, {3840, 1920, 62}}},
      {"swing moves the off-beats later",
       "swing 60\nsection A\n v l8 c d c d r2\n",
       {{0, 288, 60}, {288, 192, 62}, {480, 288, 60}, {768, 192, 62}}},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Song s = parse_song(source("", c.text), "test");
    EXPECT_EQ(notes_of(s, "v"), c.expected);
  }
}

// The voice's velocity is 100 and the place in the bar shifts it: 6 up on the first beat, 2 up on
// another beat, 3 down between beats. q6 keeps six eighths of a length, so a quarter sounds for
// 360 ticks.
TEST(Notation, GateShortensNotesAndAccentsFollowTheMeter) {
  const Song s = parse_song(source("", "section A\n v q6 l8 c d l4 e f g\n"), "test");
  const Part& v = s.parts[0];
  // Stops the test on a wrong count, since the lines below index into the notes.
  ASSERT_EQ(v.notes.size(), 5u);
  EXPECT_EQ(v.notes[0].length, 180);  // an eighth less a quarter of itself
  EXPECT_EQ(v.notes[2].length, 360);
  EXPECT_EQ(v.notes[0].velocity, 106);  // the bar's first beat
  EXPECT_EQ(v.notes[1].velocity, 97);  // off the beat
  EXPECT_EQ(v.notes[2].velocity, 102);  // a beat
}

TEST(Notation, DrumBeatsRepeatOverTheirBarsWithAccents) {
  // The second header voice is k, hence parts[1] below.
  const Song s = parse_song(source("beat b 8\n  kick  x...\n  snare ..Xo\n", "section A\n k @b*2\n"), "test");
  const Part& k = s.parts[1];
  EXPECT_EQ(k.channel, 9);
  std::vector<std::tuple<int, int, int>> hits;
  for (const Note& n : k.notes) hits.emplace_back(n.tick, n.key, n.velocity);
  std::sort(hits.begin(), hits.end());
  std::vector<std::tuple<int, int, int>> expected;
  // Four steps of an eighth make 960 ticks, half a bar, so two bars hold four cycles. The snare
  // falls on the third step, at 480, and the fourth, at 720. The marks X, x and o give velocities
  // 114, 90 and 54.
  for (int cycle = 0; cycle < 4; ++cycle) {
    const int t = cycle * 960;
    expected.emplace_back(t, 36, 90);
    expected.emplace_back(t + 480, 38, 114);
    expected.emplace_back(t + 720, 38, 54);
  }
  EXPECT_EQ(hits, expected);
  EXPECT_EQ(s.ticks, 2 * 1920);
}

// With v and k from the header there are 13 voices. The drums take channel 9 although k is
// declared second, and the pitched voices count on around it: p7 gets 8 and p8 gets 10. Three bars
// played twice are six bars, 2 seconds each at tempo 120, so 12 seconds.
TEST(Notation, ChannelsSkipTheDrumChannelAndThePieceLastsItsForm) {
  std::string voices;
  for (int i = 0; i < 11; ++i) voices += "voice p" + std::to_string(i) + " flute\n";
  const Song s = parse_song(source(voices, "section A\n chords C | C | C\nform A A\n"), "test");
  std::vector<int> channels;
  for (const Part& p : s.parts) channels.push_back(p.channel);
  EXPECT_EQ(channels, (std::vector<int>{0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}));
  EXPECT_EQ(s.ticks, 6 * 1920);
  EXPECT_DOUBLE_EQ(s.seconds(), 12.0);
}

struct ErrorCase {
  std::string text;
  std::string message;  // the start of the error's text
};

TEST(Notation, FaultsNameTheFileTheLineAndTheReason) {
  // In the first case three quarters of 480 ticks stand before the bar line, hence 1440 ticks. A
  // length mismatch is reported on the voice's line, not on the chords' line.
  const std::vector<ErrorCase> cases = {
      {"section A\n v l4 c d e | f\n", "test.mus:7: bar check failed in voice 'v': 1440 ticks into bar 1"},
      {"section A\n chords C | C\n v c1\n", "test.mus:8: voice 'v' lasts 1 bars, the section 2 bars"},
      {"voice w trumpetto\n", "test.mus:6: unknown instrument 'trumpetto'"},
      {"section A\n chords C | Cmaj13\n", "test.mus:7: unknown chord 'Cmaj13'"},
      {"section A\n chords C C C C C C C\n", "test.mus:7: a bar cannot be split into 7 equal chords"},
      {"section A\n v c7\n", "test.mus:7: bad note length '7'"},
      {"section A\n chords C\n v @nope*\n", "test.mus:8: unknown figure 'nope'"},
      {"section A\n k c4\n", "test.mus:7: voice 'k' plays drum beats (@NAME), not notes"},
      {"section A\n v o8 > b1\n", "test.mus:7: note out of the MIDI range"},
      {"section A\n w c1\n", "test.mus:7: unknown voice 'w'"},
      {"section A\n v c1\nform A Z\n", "test.mus:8: form names unknown section 'Z'"},
      {"beat b 8\n  gong x...\n", "test.mus:7: unknown drum 'gong'"},
      {"  v c1\n", "test.mus:6: an indented line belongs under 'section' or 'beat'"},
      {"tempo 10\n", "test.mus:6: tempo must be 30..300"},
      {"section B from A2\n v c1\n", "test.mus:6: section 'A2' must be defined before 'B'"},
      {"figure f 4 : 1 [35\n", "test.mus:6: bad figure step '[35'"},
      {"section A\n v l4 c c r c | %\n v d2 %\n", "test.mus:8: '%' (a bar's rest) must start a bar"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Reaching the line after parse_song means that the fault was accepted. ADD_FAILURE records
    // that without ending the loop, so the other cases still run.
    try {
      parse_song(source("", c.text), "test");
      ADD_FAILURE() << "no error";
    } catch (const SourceError& e) {
      // Only the start is compared, so a message may go on after the expected text. The full text
      // is printed on a mismatch.
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
    }
  }
}

}  // namespace
}  // namespace holon::music
