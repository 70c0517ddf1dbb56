// The game's media player: file checks and their error text, playback through FluidSynth (at a
// sound card's pace, without one), the end-of-piece report, the volume, and the silent mode
// without an audio device. These need the player only: the ThreadSanitizer build runs them.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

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

  // The volume is the synthesiser's gain: full volume is the gain the music is made for.
  player.set_level(0.5);
  EXPECT_NEAR(player.gain(), 0.25, 1e-6);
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
  player.set_on_notice([&](MusicPlayer::Notice) { ++told; });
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

// No sound server or device: told once, the game goes on, the piece waits for an output, which
// is tried again every few seconds.
TEST_F(Player, WithoutAnAudioDeviceItStaysSilentAndGoesOn) {
  MusicPlayer::Options o;
  o.drivers = {"no-such-driver"};
  MusicPlayer player(o);
  std::vector<MusicPlayer::Notice> told;
  player.set_on_notice([&](MusicPlayer::Notice n) { told.push_back(n); });
  player.open(one_second());
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.engine() == MusicPlayer::Engine::Silent; }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 2000));
  EXPECT_EQ(told, std::vector<MusicPlayer::Notice>{MusicPlayer::Notice::NoOutput});
  EXPECT_TRUE(player.playing());  // waiting for an output
  player.stop();
  player.open(one_second("again"));  // still checks files, still no error for the missing sound
  player.play();
  QTest::qWait(50);
  EXPECT_EQ(told.size(), 1u);  // told once, not at every piece
}

// A piece asked for (a music item used) long after the player was told is told again, with what
// is wrong now: no device, or the server lost.
TEST_F(Player, APieceAskedForLaterIsToldAgain) {
  test::FakeOutputs outputs;
  MusicPlayer::Options o;
  o.output = outputs.opener();
  o.lost_after_ms = 300;
  o.retry_ms = 200;
  o.retell_ms = 400;
  MusicPlayer player(o);
  std::vector<MusicPlayer::Notice> told;
  player.set_on_notice([&](MusicPlayer::Notice n) { told.push_back(n); });
  player.open(piece("four", 4));
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return outputs.open_now == 1; }, 20000));
  outputs.refuse = true;
  outputs.kill();
  ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 1; }, 3000));
  player.open(one_second());
  player.play();  // too soon: not again
  QTest::qWait(500);
  player.open(one_second());
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }, 1000));
  EXPECT_EQ(told, (std::vector<MusicPlayer::Notice>{MusicPlayer::Notice::Lost, MusicPlayer::Notice::Lost}));
  EXPECT_TRUE(player.playing());  // waiting for the server
}

// Nothing is open while nothing plays: not before the first piece, not after a stop, not while
// muted. The mute holds the piece where it is (its notes too) and the unmute plays on from there.
TEST_F(Player, AnOutputIsOpenOnlyWhileAPieceIsHeard) {
  test::FakeOutputs outputs;
  MusicPlayer::Options o;
  o.output = outputs.opener();
  o.linger_ms = 200;
  MusicPlayer player(o);
  int ends = 0;
  player.set_on_ended([&] { ends += player.take_ended(); });
  player.preload();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.engine() == MusicPlayer::Engine::Ready; }, 20000));
  QTest::qWait(100);
  EXPECT_EQ(outputs.tries, 0);

  player.open(piece("two", 2));
  player.play();
  // The player's thread opens the output, then says it is heard: wait for both (a slow run, such
  // as under ThreadSanitizer, sees the moment between them).
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return outputs.open_now == 1 && player.engine() == MusicPlayer::Engine::Audible; }, 2000));
  QTest::qWait(700);
  player.set_level(0);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return outputs.open_now == 0 && player.engine() == MusicPlayer::Engine::Ready; }, 2000));
  const double muted_at = outputs.now_s();
  QTest::qWait(2500);  // longer than the rest of the piece
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(player.playing());
  for (const auto& b : outputs.blocks()) EXPECT_LT(b.at_s, muted_at + 0.1);  // nothing rendered

  player.set_level(1);
  const double back_at = outputs.now_s();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ends == 1; }, 5000));
  const double ended_after = outputs.now_s() - back_at;
  EXPECT_GT(ended_after, 0.7);  // the rest of the piece, not all of it, nor nothing
  EXPECT_LT(ended_after, 1.9);
  const auto blocks = outputs.blocks();
  auto first_back = std::find_if(blocks.begin(), blocks.end(), [&](const auto& b) { return b.at_s > back_at; });
  ASSERT_NE(first_back, blocks.end());
  EXPECT_GT(first_back->rms, 1e-4f);  // the held notes sound again at once
  EXPECT_EQ(outputs.opens, 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return outputs.open_now == 0; }, 2000));  // after its last notes

  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return outputs.open_now == 1; }, 2000));
  player.stop();
  EXPECT_TRUE(QTest::qWaitFor([&] { return outputs.open_now == 0; }, 2000));
  EXPECT_EQ(ends, 1);
}

// The sound server goes away during a piece: told once; the piece waits; the output is tried
// again until the server is back, then the piece plays on and the player is told.
TEST_F(Player, ALostOutputIsToldAndComesBack) {
  test::FakeOutputs outputs;
  MusicPlayer::Options o;
  o.output = outputs.opener();
  o.lost_after_ms = 300;
  o.retry_ms = 200;
  MusicPlayer player(o);
  std::vector<MusicPlayer::Notice> told;
  player.set_on_notice([&](MusicPlayer::Notice n) { told.push_back(n); });
  int ends = 0;
  player.set_on_ended([&] { ends += player.take_ended(); });
  player.open(piece("four", 4));
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return outputs.open_now == 1; }, 20000));
  QTest::qWait(500);
  outputs.refuse = true;
  outputs.kill();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 3000));
  EXPECT_EQ(told, std::vector<MusicPlayer::Notice>{MusicPlayer::Notice::Lost});
  EXPECT_EQ(player.engine(), MusicPlayer::Engine::Silent);
  EXPECT_EQ(outputs.open_now, 0);
  const int tries = outputs.tries;
  QTest::qWait(1000);
  EXPECT_GE(outputs.tries, tries + 2);  // tried again, every retry_ms
  EXPECT_EQ(told.size(), 1u);
  EXPECT_TRUE(player.playing());

  outputs.refuse = false;
  const double back_at = outputs.now_s();
  ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }, 3000));
  EXPECT_EQ(told[1], MusicPlayer::Notice::Back);
  EXPECT_EQ(player.engine(), MusicPlayer::Engine::Audible);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ends == 1; }, 6000));
  EXPECT_GT(outputs.now_s() - back_at, 2.5);  // where it was: about 3.5 s of the piece were left
}

// While no output could open, nothing is set up (not even the synthesiser's library): a piece
// asked for is unheard, told once, and the probe is asked again until an output could open; then
// the player sets up, says the music is back and plays the piece whole.
TEST_F(Player, NothingIsSetUpWhileNoOutputCouldOpen) {
  test::FakeOutputs outputs;
  MusicPlayer::Options o;
  o.output = outputs.opener();
  o.retry_ms = 200;
  std::atomic<bool> could{false};
  std::atomic<int> asked{0};
  o.could_open = [&] {
    ++asked;
    return could.load();
  };
  MusicPlayer player(o);
  std::vector<MusicPlayer::Notice> told;
  player.set_on_notice([&](MusicPlayer::Notice n) { told.push_back(n); });
  int ends = 0;
  player.set_on_ended([&] { ends += player.take_ended(); });
  player.preload();
  QTest::qWait(300);
  EXPECT_EQ(asked, 1);  // then it waits for a piece
  EXPECT_EQ(player.engine(), MusicPlayer::Engine::Loading);
  EXPECT_TRUE(told.empty());

  player.open(one_second());
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 2000));
  EXPECT_EQ(told, std::vector<MusicPlayer::Notice>{MusicPlayer::Notice::NoOutput});
  EXPECT_EQ(player.engine(), MusicPlayer::Engine::Silent);
  EXPECT_EQ(player.gain(), -1);  // no synthesiser
  EXPECT_TRUE(player.playing());
  const int asked_then = asked;
  QTest::qWait(700);
  EXPECT_GE(asked, asked_then + 2);  // every retry_ms
  EXPECT_EQ(outputs.tries, 0);
  EXPECT_EQ(told.size(), 1u);

  could = true;
  ASSERT_TRUE(QTest::qWaitFor([&] { return ends == 1; }, 20000));
  EXPECT_EQ(told, (std::vector<MusicPlayer::Notice>{MusicPlayer::Notice::NoOutput, MusicPlayer::Notice::Back}));
  EXPECT_EQ(outputs.opens, 1);
  EXPECT_GT(player.gain(), 0);
  const auto blocks = outputs.blocks();
  EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(), [](const auto& b) { return b.rms > 1e-4f; }));
}

// A looping piece starts again at its very end, while the GUI thread is busy (a handler's
// messages): no gap in the sound. The end is still reported once the GUI thread is free, and
// the game's play() for it is the restart already made.
TEST_F(Player, TheLoopKeepsItsBeatWhileTheGuiThreadIsBusy) {
  test::FakeOutputs outputs;
  MusicPlayer::Options o;
  o.output = outputs.opener();
  MusicPlayer player(o);
  player.set_restart_at_end(true);
  int reports = 0;
  player.set_on_ended([&] { ++reports; });
  player.open(one_second());
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return outputs.open_now == 1; }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !outputs.blocks().empty() && outputs.blocks().back().rms > 1e-4f; }, 2000));
  const double from = outputs.now_s();
  std::this_thread::sleep_for(std::chrono::milliseconds(2600));  // the GUI thread blocked: two ends pass
  const double to = outputs.now_s();
  EXPECT_LT(outputs.longest_silence(from, to), 0.1);
  EXPECT_EQ(reports, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports > 0; }, 1000));
  EXPECT_TRUE(player.take_ended());
  player.play();  // the game's handler: the restart, not a second one
  player.end_handled();
  EXPECT_TRUE(player.playing());
  QTest::qWait(300);
  EXPECT_LT(outputs.longest_silence(to, outputs.now_s()), 0.1);

  // An end nobody plays again: the restart made for it is stopped.
  reports = 0;
  ASSERT_TRUE(QTest::qWaitFor([&] { return reports > 0; }, 3000));
  EXPECT_TRUE(player.take_ended());
  player.end_handled();
  EXPECT_FALSE(player.playing());
}

// A soundfont that cannot be read: told with its name, and nothing is opened.
TEST_F(Player, ASoundfontThatCannotBeReadOpensNothing) {
  std::ofstream(dir / "broken.sf2") << "RIFF, but not a soundfont";
  for (const auto& font : {dir / "missing.sf2", dir / "broken.sf2", std::filesystem::path()}) {
    SCOPED_TRACE(font.string());
    test::FakeOutputs outputs;
    MusicPlayer::Options o;
    o.output = outputs.opener();
    MusicPlayer player(o);
    player.set_soundfont(font.empty() ? dir / "none-here" : font);
    std::vector<MusicPlayer::Notice> told;
    player.set_on_notice([&](MusicPlayer::Notice n) { told.push_back(n); });
    player.open(one_second());
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.engine() == MusicPlayer::Engine::Failed; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 2000));
    EXPECT_EQ(told, std::vector<MusicPlayer::Notice>{MusicPlayer::Notice::NoSoundfont});
    EXPECT_FALSE(player.playing());
    QTest::qWait(100);
    EXPECT_EQ(outputs.tries, 0);
  }
}

}  // namespace
}  // namespace holon
