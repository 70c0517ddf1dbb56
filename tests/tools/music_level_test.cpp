// The loudness of the music: a piece's `level` moves all its voices by the same decibels, a
// faulty one stops the generator with file, line and reason, and the game folder's pieces,
// rendered whole with the game's synthesiser, lie within 3 dB RMS of each other and never clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "files.h"
#include "music/render.h"
#include "music/sources.h"

namespace holon::music {
namespace {

namespace fs = std::filesystem;

// Four bars of melody, chords and drums at 120 bpm (8 s), after `head` (from line 1 on).
std::string tune(const std::string& head, int lead_vol = 100) {
  return head +
         "tempo 120\nmeter 4/4\nform A\n"
         "voice lead flute vol " +
         std::to_string(lead_vol) +
         " oct 5\n"
         "voice pad  string_ensemble_1 vol 50\n"
         "voice bass acoustic_bass oct 2\n"
         "voice kit  drums vol 80\n"
         "figure block 1 : [135]\n"
         "figure walk  4 : 1 5 8 5\n"
         "beat b 8\n"
         "  kick  x...x...\n"
         "  snare ..x...x.\n"
         "  hat   xxxxxxxx\n"
         "section A\n"
         "  chords C | F | G | C\n"
         "  lead l4 c e g e | f a > c < a | g b > d < b | c1\n"
         "  pad @block*\n"
         "  bass @walk*\n"
         "  kit @b*\n";
}

std::map<std::string, int> volumes(const Song& s) {
  std::map<std::string, int> out;
  for (const Part& p : s.parts) out[p.name] = p.volume;
  return out;
}

double dbfs(double rms) { return 20 * std::log10(rms); }

bool have_soundfont() { return fs::exists(kDefaultSoundfont); }

TEST(MusicLevel, MovesEveryVoiceAndTheRenderedPieceByItsDecibels) {
  // vol × 10^(dB/40), rounded: the synthesiser's volume curve is 40 log10(vol/127) dB.
  struct Case {
    const char* level;
    double db;
    std::map<std::string, int> vols;  // lead 100, pad 50, bass (default) 100, kit 80
  };
  const std::vector<Case> cases = {
      {"", 0, {{"lead", 100}, {"pad", 50}, {"bass", 100}, {"kit", 80}}},
      {"level 0\n", 0, {{"lead", 100}, {"pad", 50}, {"bass", 100}, {"kit", 80}}},
      {"level -6\n", -6, {{"lead", 71}, {"pad", 35}, {"bass", 71}, {"kit", 57}}},
      {"level -12.5\n", -12.5, {{"lead", 49}, {"pad", 24}, {"bass", 49}, {"kit", 39}}},
      {"level +4\n", 4, {{"lead", 126}, {"pad", 63}, {"bass", 126}, {"kit", 101}}},
  };
  test::TempDir tmp;
  double rms0 = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const Song s = parse_song(tune(c.level), "t");
    EXPECT_EQ(volumes(s), c.vols);
    if (!have_soundfont()) continue;
    write_songs({s}, tmp.path());
    const double rms = render_midi(tmp.path() / "t.mid", tmp.path() / "t.wav").rms;
    if (rms0 == 0) rms0 = rms;
    EXPECT_NEAR(dbfs(rms) - dbfs(rms0), c.db, 0.3);
  }
}

TEST(MusicLevel, AFaultyLevelStopsWithFileLineAndReason) {
  struct Case {
    std::string head;
    int lead_vol;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"level loud\n", 100, "t.mus:1: level must be decibels from -40 to +12, not 'loud'"},
      {"level -41\n", 100, "t.mus:1: level must be decibels from -40 to +12, not '-41'"},
      {"level +12.5\n", 100, "t.mus:1: level must be decibels from -40 to +12, not '+12.5'"},
      {"level 1e1\n", 100, "t.mus:1: level must be decibels from -40 to +12, not '1e1'"},
      {"level inf\n", 100, "t.mus:1: level must be decibels from -40 to +12, not 'inf'"},
      {"level -\n", 100, "t.mus:1: level must be decibels from -40 to +12, not '-'"},
      {"level 1.2.3\n", 100, "t.mus:1: level must be decibels from -40 to +12, not '1.2.3'"},
      {"level\n", 100, "t.mus:1: 'level' takes 1 value(s)"},
      {"level -3 dB\n", 100, "t.mus:1: 'level' takes 1 value(s)"},
      {"level -3\nlevel -2\n", 100, "t.mus:2: level given twice (first on line 1)"},
      // The balance is kept or the piece is refused: no voice is clamped.
      {"level +6\n", 120, "t.mus:1: level +6 takes voice 'lead' from vol 120 to 170, outside 1..127"},
      {"level -40\n", 4, "t.mus:1: level -40 takes voice 'lead' from vol 4 to 0, outside 1..127"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    try {
      parse_song(tune(c.head, c.lead_vol), "t");
      ADD_FAILURE() << "accepted";
    } catch (const SourceError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// The built folder: the same files the game plays, checked to be what content/music makes now.
TEST(MusicLevel, TheGamesPiecesShareOneLoudnessAndNeverClip) {
  if (!have_soundfont()) {
    GTEST_SKIP() << "no General MIDI soundfont at " << kDefaultSoundfont
                 << " (Debian: fluid-soundfont-gm); the music's loudness is not measured";
  }
  const auto sources = load_songs(HOLON_MUSIC_DIR);
  const fs::path dat = fs::path(HOLON_GAME_DIR) / "dat";
  std::vector<fs::path> built;
  for (const auto& e : fs::directory_iterator(dat)) {
    if (e.path().extension() == ".mid") built.push_back(e.path());
  }
  std::sort(built.begin(), built.end());
  ASSERT_EQ(built.size(), sources.size())
      << "the pieces of " << dat << " are not those of " << HOLON_MUSIC_DIR << ": build the target holon_music";
  for (size_t i = 0; i < built.size(); ++i) {
    const auto smf = write_smf(sources[i]);
    ASSERT_EQ(test::read_bytes(built[i]), std::string(smf.begin(), smf.end()))
        << built[i] << " is not what " << sources[i].name << ".mus makes: build the target holon_music";
  }

  // Whole pieces, as the game loops them: a section may be louder or softer than the opening.
  // A few at a time (each synthesiser holds its own copy of the soundfont), after a first one
  // alone: FluidSynth fills its shared tables when its first synthesiser is made.
  test::TempDir tmp;
  std::vector<RenderResult> results(built.size());
  auto render = [&](size_t i) { results[i] = render_midi(built[i], tmp.path() / (built[i].stem().string() + ".wav")); };
  render(0);
  std::atomic<size_t> next{1};
  auto render_next = [&] {
    for (size_t i; (i = next++) < built.size();) render(i);
  };
  std::vector<std::future<void>> workers;
  for (unsigned k = 0; k < std::clamp(std::thread::hardware_concurrency(), 1u, 4u); ++k) {
    workers.push_back(std::async(std::launch::async, render_next));
  }
  for (auto& w : workers) w.get();

  std::string table;
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (size_t i = 0; i < built.size(); ++i) {
    const RenderResult& r = results[i];
    const std::string name = built[i].stem().string();
    char row[96];
    std::snprintf(row, sizeof row, "\n  %-9s %6.1f dBFS RMS, peak %.3f", name.c_str(), dbfs(r.rms), r.peak);
    table += row;
    lo = std::min(lo, dbfs(r.rms));
    hi = std::max(hi, dbfs(r.rms));
    // The synthesiser's 16-bit output stops at the rails: a sample there is a clipped one.
    EXPECT_LT(r.peak, 32767.0 / 32768) << name << " clips";
  }
  EXPECT_LE(hi - lo, 3.0) << "set the pieces' `level` (content/music/README.md) to bring them together:" << table;
}

}  // namespace
}  // namespace holon::music
