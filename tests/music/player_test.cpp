// The game's media player: file checks and their error text, playback through FluidSynth (at a
// sound card's pace, without one), the end-of-piece report and its delivery to the game, the
// silent mode without an audio device, and the recording host's log of music calls.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <fstream>

#include "core/game.h"
#include "dispatch/handlers.h"
#include "form/game_error.h"
#include "music_fixture.h"
#include "qt/music_player.h"
#include "qt/qt_front.h"
#include "testing/recording_host.h"
#include "testing/scripted_rng.h"
#include "text/sjis.h"

namespace holon {
namespace {

using qt::MusicPlayer;

class Player : public test::MusicFolder {
 protected:
  // Sound is rendered at the pace of a sound card, and discarded.
  static MusicPlayer::Options null_output() {
    MusicPlayer::Options o;
    o.drivers = {"null"};
    return o;
  }
  // A piece of one second.
  std::filesystem::path one_second(const std::string& name = "tune") const {
    return write(name, "tempo 240\n" + test::short_tune(1));
  }
};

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
  player.open(write("b", "tempo 60\n" + test::short_tune(1)));  // four seconds, not played
  EXPECT_FALSE(player.playing());
  QTest::qWait(1500);
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(player.take_ended());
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

// The story window's end-of-playback handler, as the story viewer binds it: play again.
int g_notified = 0;
void restart(Game& g) {
  ++g_notified;
  g.host.music_play();
}

TEST_F(Player, TheFrontDeliversTheEndToTheGameWhenItIsIdle) {
  qt::QtHost host;
  host.set_music_options(null_output());
  ScriptedRng rng;
  Game g(host, rng, dir);
  qt::QtFront front(g, host);
  front.set_music_notify(restart);
  g_notified = 0;

  host.music_open(one_second());
  host.music_play();
  g.busy = true;  // a handler is running: the end waits for it
  ASSERT_TRUE(QTest::qWaitFor([&] { return !host.music().playing(); }, 20000));
  QTest::qWait(100);
  EXPECT_EQ(g_notified, 0);
  g.busy = false;
  ASSERT_TRUE(QTest::qWaitFor([&] { return g_notified == 1; }, 1000));
  EXPECT_TRUE(host.music().playing());  // the handler started it again
  ASSERT_TRUE(QTest::qWaitFor([&] { return g_notified == 2; }, 5000));
  host.music_stop();
  QTest::qWait(1500);
  EXPECT_EQ(g_notified, 2);
}

// Without sound the window says so once, as a passing line, and the game plays on.
TEST_F(Player, TheFrontTellsOnceThatMusicCannotBeHeard) {
  qt::QtHost host;
  MusicPlayer::Options o;
  o.drivers = {"no-such-driver"};
  host.set_music_options(o);
  ScriptedRng rng;
  Game g(host, rng, dir);
  qt::QtFront front(g, host);
  EXPECT_EQ(front.notice(), "");
  host.music_open(one_second());
  host.music_play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !front.notice().isEmpty(); }, 10000));
  EXPECT_TRUE(front.notice().contains(QStringLiteral("音楽は鳴りません"))) << front.notice().toStdString();
  const QString first = front.notice();
  host.music_open(one_second("again"));
  host.music_play();
  QTest::qWait(100);
  EXPECT_EQ(front.notice(), first);
  int shown = 0;
  for (const QLabel* l : front.main_window()->findChildren<QLabel*>()) shown += l->text() == first;
  EXPECT_EQ(shown, 1);  // one line, not one a piece
}

TEST_F(Player, TheRecordingHostLogsMusicCalls) {
  const auto tune = one_second();
  RecordingHost host;
  host.music_open(tune);
  host.music_play();
  host.music_stop();
  EXPECT_THROW(host.music_open(dir / "gone.mid"), GameError);
  std::vector<std::string> log;
  for (const HostEvent& e : host.events) {
    EXPECT_EQ(e.type, HostEvent::Music);
    log.push_back(to_utf8(e.text));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"open " + tune.string(), "play", "stop", "open " + (dir / "gone.mid").string()}));
}

}  // namespace
}  // namespace holon
