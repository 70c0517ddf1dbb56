// The game's media player: file checks and their error text, playback through FluidSynth (at a
// sound card's pace, without one), the end-of-piece report, the volume, and the silent mode
// without an audio device. These need the player only: the ThreadSanitizer build runs them.
#include <gtest/gtest.h>

#include <QTest>
#include <fstream>

#include "form/game_error.h"
#include "player_fixture.h"
#include "qt/music_player.h"
#include "text/sjis.h"

namespace holon {
namespace {

using qt::MusicPlayer;
using test::Player;

TEST_F(Player, OpenRefusesMissingAndNonMidiFiles) {
  const auto good = one_second();
  std::ifstream in(good, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(dir / "cut.mid", std::ios::binary) << bytes.substr(0, bytes.size() - 5);
  std::ofstream(dir / "text.mid") << "MThd, but only words\n";
  std::ofstream(dir / "empty.mid");
  std::filesystem::create_directories(dir / "folder.mid");

  MusicPlayer player;
  for (const char* name : {"missing.mid", "cut.mid", "text.mid", "empty.mid", "folder.mid"}) {
    SCOPED_TRACE(name);
    const auto path = dir / name;
    try {
      player.open(path);
      ADD_FAILURE() << "no error";
    } catch (const GameError& e) {
      EXPECT_EQ(e.text(), SJ("ファイル ") + from_utf8(path.string()) + SJ(" は開けません"));
    }
    player.play();  // no current piece: nothing happens
    EXPECT_FALSE(player.playing());
  }
  EXPECT_EQ(player.engine(), MusicPlayer::Engine::Idle);  // nothing was loaded for them
}

TEST_F(Player, APieceThatEndsByItselfIsReportedOnce) {
  MusicPlayer player(null_output());
  int reports = 0;
  player.set_on_ended([&] { ++reports; });
  player.open(one_second());
  player.play();  // asked before the synthesiser is ready: it starts once it is
  EXPECT_TRUE(player.playing());
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports > 0; }, 20000));
  EXPECT_EQ(player.engine(), MusicPlayer::Engine::Audible);
  EXPECT_FALSE(player.playing());
  EXPECT_TRUE(player.take_ended());
  EXPECT_FALSE(player.take_ended());
  const int seen = reports;
  QTest::qWait(100);
  EXPECT_EQ(reports, seen);  // taken: no more reports

  player.play();  // again from the start
  EXPECT_TRUE(player.playing());
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.take_ended(); }, 5000));
}

// The volume changes the loudness only: a silenced piece still plays and ends as ever.
TEST_F(Player, TheVolumeChangesTheLoudnessOnly) {
  MusicPlayer player(null_output());
  player.set_level(0.0);
  player.open(one_second());
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.engine() != MusicPlayer::Engine::Loading; }, 20000));
  EXPECT_DOUBLE_EQ(player.gain(), 0.0);  // set on the synthesiser once it is ready
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.take_ended(); }, 5000));
  player.set_level(0.5);
  EXPECT_NEAR(player.gain(), 0.25, 1e-6);  // half of full volume's gain, at once
  player.set_level(3.0);
  EXPECT_DOUBLE_EQ(player.level(), 1.0);
}

TEST_F(Player, AStoppedOrReplacedPieceReportsNoEnd) {
  MusicPlayer player(null_output());
  int reports = 0;
  player.set_on_ended([&] { ++reports; });
  player.preload();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.engine() != MusicPlayer::Engine::Loading; }, 20000));

  player.open(one_second("a"));
  player.play();
  QTest::qWait(300);
  player.stop();
  EXPECT_FALSE(player.playing());
  QTest::qWait(1500);
  EXPECT_EQ(reports, 0);

  player.play();
  QTest::qWait(300);
  player.open(piece("b", 4));  // four seconds, not played
  EXPECT_FALSE(player.playing());
  QTest::qWait(1500);
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(player.take_ended());
}

// Deferred (while the window is still to be shown), a piece is remembered and nothing is set
// up; the preload sets up the synthesiser and the piece plays.
TEST_F(Player, ADeferredSetUpWaitsForThePreloadThenPlaysThePiece) {
  MusicPlayer player(null_output());
  int told = 0, reports = 0;
  player.set_on_unheard([&] { ++told; });
  player.set_on_ended([&] { ++reports; });
  player.defer_setup();
  player.open(one_second());
  player.play();
  EXPECT_TRUE(player.playing());
  QTest::qWait(200);
  EXPECT_EQ(player.engine(), MusicPlayer::Engine::Idle);
  EXPECT_TRUE(player.playing());
  EXPECT_EQ(told, 0);  // not "cannot be heard": it is only waiting
  player.preload();
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports > 0; }, 20000));
  EXPECT_EQ(player.engine(), MusicPlayer::Engine::Audible);
  EXPECT_EQ(told, 0);
  player.defer_setup();  // set up already: nothing to wait for
  player.play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.take_ended(); }, 5000));
}

TEST_F(Player, WithoutAnAudioDeviceItStaysSilentAndGoesOn) {
  MusicPlayer::Options o;
  o.drivers = {"no-such-driver"};
  MusicPlayer player(o);
  int told = 0;
  player.set_on_unheard([&] { ++told; });
  player.open(one_second());
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.engine() != MusicPlayer::Engine::Loading; }, 10000));
  EXPECT_EQ(player.engine(), MusicPlayer::Engine::Silent);
  ASSERT_TRUE(QTest::qWaitFor([&] { return told > 0; }, 2000));
  QTest::qWait(50);
  EXPECT_FALSE(player.playing());
  player.stop();
  player.open(one_second("again"));  // still checks files, still no error for the missing sound
  player.play();
  EXPECT_FALSE(player.playing());
  QTest::qWait(50);
  EXPECT_EQ(told, 1);  // told once, not at every piece
}

}  // namespace
}  // namespace holon
