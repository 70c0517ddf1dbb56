// Rendering with the game's synthesiser: a generated piece sounds, and lasts as long as its notes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "music/render.h"
#include "music/sources.h"
#include "music_fixture.h"

namespace holon::music {
namespace {

// Renders MIDI files to WAV through render_midi and checks both the measurements it returns and
// the file it leaves. Each input is written into the fixture's folder, from a loaded song or a few
// lines of text; the length is then compared with the notes, and rms tells sound from silence.
// This struct holds the header fields read back from the WAV, so the file is judged apart from
// what the renderer reports.
struct Wav {
  int channels = 0, rate = 0, bits = 0;
  size_t data_bytes = 0, file_bytes = 0;
};

// Fits a plain 44-byte header, where a 16-byte fmt chunk is followed directly by the data chunk. A
// shorter file puts the stream in its fail state and is refused like a wrong tag.
Wav read_wav_header(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<uint8_t> h(44);
  in.read(reinterpret_cast<char*>(h.data()), 44);
  if (!in || std::string(h.begin(), h.begin() + 4) != "RIFF" || std::string(h.begin() + 8, h.begin() + 12) != "WAVE") {
    throw std::runtime_error("not a WAV file");
  }
  auto le = [&](size_t at, int n) {
    uint32_t v = 0;
    // WAV numbers are little-endian, so the loop starts from the highest byte: 44 AC 00 00 gives
    // 0xAC44, which is 44100.
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | h[at + static_cast<size_t>(i)];
    return v;
  };
  return {static_cast<int>(le(22, 2)), static_cast<int>(le(24, 4)), static_cast<int>(le(34, 2)), le(40, 4),
          static_cast<size_t>(std::filesystem::file_size(p))};
}

class Render : public test::MusicFolder {};

TEST_F(Render, AGamePieceSoundsAndLastsAsLongAsItsNotes) {
  // The shortest of the game's pieces keeps the test quick.
  const auto songs = load_songs(HOLON_MUSIC_DIR);
  const Song* s = &songs.front();
  for (const Song& o : songs) {
    if (o.seconds() < s->seconds()) s = &o;
  }
  const auto r = render_midi(write(*s), dir / "piece.wav");
  EXPECT_NEAR(r.seconds, s->seconds(), 0.05);
  EXPECT_GT(r.rms, 0.02);
  EXPECT_LT(r.peak, 1.0);  // no clipping
  const Wav w = read_wav_header(dir / "piece.wav");
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.rate, kSampleRate);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.file_bytes, 44 + w.data_bytes);
  // Two channels of 16 bits make 4 bytes a frame, hence the division by 4 before the rate.
  EXPECT_NEAR(static_cast<double>(w.data_bytes) / 4 / kSampleRate, r.seconds, 1e-9);
}

struct LengthCase {
  const char* what;
  std::string text;
  double tail, seconds;
  bool audible;
};

// A bar lasts 2 seconds in these cases: two bars give 4.0, a tail of 1.5 makes that 5.5, and four
// bars of rests give 8.0.
TEST_F(Render, LengthIsTheNotesAndClosingRestsPlusTheTail) {
  const std::vector<LengthCase> cases = {
      {"two bars of a tune", test::short_tune(2), 0, 4.0, true},
      {"the same with a tail", test::short_tune(2), 1.5, 5.5, true},
      {"a closing rest is played to its end", "voice v vibraphone\nsection A\n  v l4 c e g e | %\n", 0, 4.0, true},
      {"rests only: silence measures as silence", "voice v vibraphone\nsection A\n  v % % % %\n", 0, 8.0, false},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = render_midi(write("case", c.text), dir / "case.wav", kDefaultSoundfont, c.tail);
    EXPECT_NEAR(r.seconds, c.seconds, 0.03);
    if (c.audible) EXPECT_GT(r.rms, 0.01);
    else EXPECT_LT(r.rms, 1e-4);
  }
}

TEST_F(Render, RefusesWhatItCannotPlay) {
  const auto text = dir / "notes.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // rendered.
  std::ofstream(text) << "not music\n";
  const auto mid = write("tune", test::short_tune(1));
  struct Case {
    std::filesystem::path midi;
    std::string soundfont, message;
  };
  const std::vector<Case> cases = {
      {text, kDefaultSoundfont, text.string() + " is not a MIDI file"},
      {dir / "missing.mid", kDefaultSoundfont, (dir / "missing.mid").string() + " is not a MIDI file"},
      {mid, (dir / "none.sf2").string(), (dir / "none.sf2").string() + " is not a soundfont"},
  };
  for (const Case& c : cases) {
    try {
      render_midi(c.midi, dir / "out.wav", c.soundfont);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The cases share one output path, so a single refusal that came after creating the file would
  // show here.
  EXPECT_FALSE(std::filesystem::exists(dir / "out.wav"));
}

}  // namespace
}  // namespace holon::music
