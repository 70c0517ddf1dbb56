// The music player through a real sound server: a private PulseAudio server with a null sink,
// and what the player plays recorded from the sink's monitor (parecord). A piece plays without
// silent frames, at the level and the tempo of a render of the same file; the server killed
// during a piece is told, and started again, the music comes back. Skipped, with the reason,
// where the machine has no pulseaudio or parecord (scripts/install-deps.sh installs both).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "music/render.h"
#include "player_fixture.h"
#include "qt/music_player.h"
#include "soundcheck.h"

extern char** environ;

namespace holon {
namespace {

using qt::MusicPlayer;
namespace fs = std::filesystem;

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t at = 0; at <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', at), dirs.size());
    if (access((dirs.substr(at, end - at) + "/" + program).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// A child process with extra environment; killed (if still running) when dropped.
class Child {
 public:
  Child(std::vector<std::string> argv, const std::vector<std::string>& extra_env) {
    std::vector<std::string> env = extra_env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> a, e;
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    for (auto& s : env) e.push_back(s.data());
    e.push_back(nullptr);
    if (posix_spawnp(&pid_, a[0], nullptr, nullptr, a.data(), e.data()) != 0) pid_ = -1;
  }
  ~Child() { end(SIGKILL); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  void end(int sig) {
    if (pid_ <= 0) return;
    kill(pid_, sig);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

class SoundServer : public test::Player {
 protected:
  void SetUp() override {
    for (const char* p : {"pulseaudio", "parecord", "pactl"}) {
      if (!on_path(p)) GTEST_SKIP() << "no " << p << " on this machine (scripts/install-deps.sh installs it)";
    }
    if (!fs::exists(music::kDefaultSoundfont)) GTEST_SKIP() << "no soundfont at " << music::kDefaultSoundfont;
    fs::create_directories(dir / "rt");
    fs::permissions(dir / "rt", fs::perms::owner_all);
    std::ofstream(dir / "server.pa") << "load-module module-native-protocol-unix socket="
                                     << (dir / "rt" / "native").string() << " auth-anonymous=1\n"
                                     << "load-module module-null-sink sink_name=holon_sink rate=44100 channels=2\n"
                                     << "set-default-sink holon_sink\n";
    server_env = {"XDG_RUNTIME_DIR=" + (dir / "rt").string(), "HOME=" + dir.string()};
    setenv("PULSE_SERVER", ("unix:" + (dir / "rt" / "native").string()).c_str(), 1);
    ASSERT_TRUE(start_server());
  }
  void TearDown() override { unsetenv("PULSE_SERVER"); }

  bool start_server() {
    server =
        std::make_unique<Child>(std::vector<std::string>{"pulseaudio", "-n", "-F", (dir / "server.pa").string(),
                                                         "--exit-idle-time=-1", "--daemonize=no", "--use-pid-file=no",
                                                         "--log-target=file:" + (dir / "server.log").string()},
                                server_env);
    return QTest::qWaitFor([] { return std::system("pactl info >/dev/null 2>&1") == 0; }, 10000);
  }
  std::unique_ptr<Child> record(const fs::path& wav) {
    return std::make_unique<Child>(std::vector<std::string>{"parecord", "-d", "holon_sink.monitor", "--file-format=wav",
                                                            "--rate=44100", "--channels=2", wav.string()},
                                   std::vector<std::string>{});
  }
  static MusicPlayer::Options through_the_server() {
    MusicPlayer::Options o;
    o.drivers = {"pulseaudio"};
    o.soundfont = music::kDefaultSoundfont;
    o.retry_ms = 500;
    return o;
  }
  soundcheck::Wav read(const fs::path& wav) {
    std::string why;
    auto w = soundcheck::read_wav(wav, &why);
    EXPECT_TRUE(w) << why;
    return w ? *w : soundcheck::Wav{};
  }

  std::vector<std::string> server_env;
  std::unique_ptr<Child> server;
};

TEST_F(SoundServer, APiecePlaysWholeAtTheLevelAndTempoOfItsRender) {
  const fs::path tune = piece("ten", 10);
  const auto rendered = music::render_midi(tune, dir / "render.wav");
  MusicPlayer player(through_the_server());
  player.preload();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.engine() == MusicPlayer::Engine::Ready; }, 20000));
  auto recorder = record(dir / "rec.wav");
  QTest::qWait(500);
  player.open(tune);
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.take_ended(); }, 30000));
  QTest::qWait(300);
  recorder->end(SIGINT);
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.engine() == MusicPlayer::Engine::Ready; }, 5000));  // closed after

  const auto rec = read(dir / "rec.wav"), ren = read(dir / "render.wav");
  const soundcheck::Report r = soundcheck::analyse(rec), n = soundcheck::analyse(ren);
  EXPECT_NEAR(r.end_s - r.start_s, n.end_s - n.start_s, 0.5);
  EXPECT_LE(r.silent_fraction, 0.001) << r.gaps << " gaps";
  EXPECT_NEAR(r.rms_dbfs, n.rms_dbfs, 1.0) << "render: " << rendered.rms;
  const auto tempo = soundcheck::tempo_ratio(rec, ren, 4);
  ASSERT_TRUE(tempo);
  EXPECT_NEAR(*tempo, 1.0, 0.01);
}

TEST_F(SoundServer, TheMusicComesBackWhenTheServerDoes) {
  MusicPlayer player(through_the_server());
  std::vector<MusicPlayer::Notice> told;
  player.set_on_notice([&](MusicPlayer::Notice n) { told.push_back(n); });
  player.open(piece("twenty", 20));
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return player.engine() == MusicPlayer::Engine::Audible; }, 20000));
  QTest::qWait(1000);
  server->end(SIGKILL);  // as a crash
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 5000));
  EXPECT_EQ(told, std::vector<MusicPlayer::Notice>{MusicPlayer::Notice::Lost});
  QTest::qWait(1500);  // it tries again meanwhile, and fails
  EXPECT_EQ(told.size(), 1u);
  ASSERT_TRUE(start_server());
  auto recorder = record(dir / "back.wav");
  ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }, 5000));
  EXPECT_EQ(told[1], MusicPlayer::Notice::Back);
  QTest::qWait(4000);
  recorder->end(SIGINT);
  // The piece plays on (an idle null sink takes a second or two to wake to a new stream).
  const soundcheck::Report r = soundcheck::analyse(read(dir / "back.wav"));
  EXPECT_GT(r.end_s - r.start_s, 2.0);
  EXPECT_GT(r.rms_dbfs, -40);
}

// No server when the music is first wanted (its socket left behind, as after a crash): nothing is
// set up and the player says so; the server started, the player finds it, sets up and plays.
TEST_F(SoundServer, AServerStartedAfterTheGameIsFound) {
  server->end(SIGKILL);
  MusicPlayer player(through_the_server());
  std::vector<MusicPlayer::Notice> told;
  player.set_on_notice([&](MusicPlayer::Notice n) { told.push_back(n); });
  player.preload();
  player.open(piece("twenty", 20));
  player.play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 5000));
  EXPECT_EQ(told, std::vector<MusicPlayer::Notice>{MusicPlayer::Notice::NoOutput});
  EXPECT_EQ(player.engine(), MusicPlayer::Engine::Silent);
  EXPECT_EQ(player.gain(), -1);  // the synthesiser was never made
  QTest::qWait(1200);  // asked again meanwhile
  EXPECT_EQ(told.size(), 1u);
  ASSERT_TRUE(start_server());
  auto recorder = record(dir / "later.wav");
  ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }, 20000));
  EXPECT_EQ(told[1], MusicPlayer::Notice::Back);
  EXPECT_EQ(player.engine(), MusicPlayer::Engine::Audible);
  QTest::qWait(4000);
  recorder->end(SIGINT);
  const soundcheck::Report r = soundcheck::analyse(read(dir / "later.wav"));
  EXPECT_GT(r.end_s - r.start_s, 2.0);
  EXPECT_GT(r.rms_dbfs, -40);
}

}  // namespace
}  // namespace holon
