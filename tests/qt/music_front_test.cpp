// The music player in the game: the front's delivery of the end of a piece to the game, its
// notice when music cannot be heard, and the recording host's log of music calls.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/game.h"
#include "dispatch/handlers.h"
#include "form/game_error.h"
#include "player_fixture.h"
#include "qt/dev_capture.h"
#include "qt/music_player.h"
#include "qt/qt_front.h"
#include "testing/recording_host.h"
#include "testing/scripted_rng.h"
#include "text/sjis.h"

namespace holon {
namespace {

using qt::MusicPlayer;
using test::Player;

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
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.music().engine() == MusicPlayer::Engine::Audible; }, 20000));
  QTest::qWait(1500);
  EXPECT_EQ(g_notified, 0);
  EXPECT_TRUE(host.music().playing());  // started again at its end all the same
  g.busy = false;
  ASSERT_TRUE(QTest::qWaitFor([&] { return g_notified == 1; }, 1000));
  EXPECT_TRUE(host.music().playing());  // the handler's play() was that restart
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

// The game's window shows first: the synthesiser is set up once it has been painted, and the
// title's piece, asked for before, waits for it.
TEST_F(Player, TheSynthesiserIsSetUpOnceTheWindowIsShown) {
  qt::UnattendedHost host;  // the scratch folder has no game data: its error boxes go to stderr
  MusicPlayer::Options o;
  o.drivers = {"no-such-driver"};  // quick to set up, and then silent
  host.set_music_options(o);
  host.hold_music();
  ScriptedRng rng;
  Game g(host, rng, dir);
  qt::QtFront front(g, host);
  host.music_open(one_second());
  host.music_play();
  EXPECT_EQ(host.music().engine(), MusicPlayer::Engine::Idle);
  front.start();
  EXPECT_EQ(host.music().engine(), MusicPlayer::Engine::Idle);  // not before the first frame
  ASSERT_TRUE(QTest::qWaitForWindowExposed(front.main_window()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return host.music().engine() == MusicPlayer::Engine::Silent; }, 10000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !front.notice().isEmpty(); }, 2000));  // the piece was tried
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
  EXPECT_EQ(log,
            (std::vector<std::string>{"open " + tune.string(), "play", "stop", "open " + (dir / "gone.mid").string()}));
}

}  // namespace
}  // namespace holon
