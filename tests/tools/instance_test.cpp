// Runs of the game as separate processes: two on one save folder (the second is refused and
// touches nothing, the first saves as usual), and the data and the player's files in separate
// folders as an installed game keeps them.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "text/sjis.h"
#include "tool_fixture.h"

namespace holon::test {
namespace {

namespace fs = std::filesystem;

// A holon-play process with its standard input and output as pipes.
struct Play {
  pid_t pid = -1;
  int in = -1, out = -1, err = -1;

  explicit Play(const fs::path& dir) : Play({"--dir", dir.string(), "--seed", "7"}) {}
  // holon-play with these arguments, and these "NAME=VALUE" settings added to its environment.
  explicit Play(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<const char*> argv{"holon-play"};
    for (const auto& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    int i[2], o[2], e[2];
    if (::pipe(i) != 0 || ::pipe(o) != 0 || ::pipe(e) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::dup2(i[0], 0);
      ::dup2(o[1], 1);
      ::dup2(e[1], 2);
      for (int fd : {i[0], i[1], o[0], o[1], e[0], e[1]}) ::close(fd);
      for (const auto& v : env) ::putenv(const_cast<char*>(v.c_str()));
      ::execv(HOLON_PLAY_BIN, const_cast<char* const*>(argv.data()));
      ::_exit(127);
    }
    ::close(i[0]);
    ::close(o[1]);
    ::close(e[1]);
    in = i[1];
    out = o[0];
    err = e[0];
  }
  ~Play() {
    for (int fd : {in, out, err}) {
      if (fd >= 0) ::close(fd);
    }
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  void send(const std::string& s) const { ASSERT_EQ(::write(in, s.data(), s.size()), static_cast<ssize_t>(s.size())); }
  // Reads standard output up to the end of the next line.
  std::string line() const {
    std::string l;
    char c;
    while (::read(out, &c, 1) == 1 && c != '\n') l += c;
    return l;
  }
  static std::string drain(int fd) {
    std::string s;
    char buf[512];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
    return s;
  }
  // Ends the script and waits; the exit status and standard error.
  std::pair<int, std::string> finish() {
    ::close(in);
    in = -1;
    drain(out);
    std::string e = drain(err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, e};
  }
};

std::map<std::string, std::string> folder_bytes(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.is_regular_file()) out[e.path().filename().string()] = read_bytes(e.path());
  }
  return out;
}

using InstanceTest = GameFolderTest;

TEST_F(InstanceTest, ASecondRunOnTheSameSaveFolderIsRefusedAndTouchesNothing) {
  Play first(dir_);
  first.send("click Button9\ndump\n");
  while (first.line().rfind("{", 0) != 0) {
  }  // the first run is playing: it holds the folder
  const auto dat_before = folder_bytes(dir_ / "dat");

  Play second(dir_);
  second.send("click Button9\nclose\n");
  const auto [code, err] = second.finish();
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("すでに起動しているホロン・ワークスが使っています"), std::string::npos) << err;
  EXPECT_EQ(folder_bytes(dir_ / "dat"), dat_before);
  EXPECT_FALSE(fs::exists(dir_ / "投稿.txt"));

  first.send("close\n");
  const auto [first_code, first_err] = first.finish();
  EXPECT_EQ(first_code, 0) << first_err;
  EXPECT_TRUE(fs::exists(dir_ / "投稿.txt"));  // the first run saved as usual

  // Once the first has ended, the folder is free again.
  Play third(dir_);
  EXPECT_EQ(third.finish().first, 0);
}

// The data folder as an installed game has it, the player's files in the player's data folder:
// the first start fills that folder from the fresh save, the close saves there, a second start
// continues from it, and nothing is ever written into the data folder.
TEST_F(InstanceTest, AnInstalledGameKeepsThePlayersFilesInThePlayersFolder) {
  const fs::path home = fresh_temp_dir("home");
  const fs::path player = home / "data" / "holon";
  const std::vector<std::string> env{"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string()};
  const auto data_before = folder_bytes(dir_ / "dat");

  Play first({"--data-dir", dir_.string(), "--seed", "7"}, env);
  first.send(
      "yes\nclick Button40\ntype name_box ミナト\ntype name_box2 ホロン\nyes\nclick Button1\n"
      "click walk_b\nclose\n");
  const auto [code, err] = first.finish();
  ASSERT_EQ(code, 0) << err;
  EXPECT_EQ(err, "");
  for (const char* name : {"my.dat", "my_item.dat", "my_magic.dat", "my_extra.dat", "my_waza.dat", "map_clear.dat",
                           "my_item_a.dat", "my_job.dat", "投稿.txt"}) {
    EXPECT_TRUE(fs::is_regular_file(player / name)) << name;
  }
  EXPECT_EQ(fs::status(player).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(read_crlf_lines(player / "my.dat").at(0), from_utf8("ミナト"));
  EXPECT_EQ(folder_bytes(dir_ / "dat"), data_before);
  EXPECT_FALSE(fs::exists(dir_ / "投稿.txt"));

  Play second({"--data-dir", dir_.string(), "--seed", "8"}, env);
  second.send("click Button9\ndump\n");
  std::string dump;
  while ((dump = second.line()).rfind("{", 0) != 0 && !dump.empty()) {
  }
  EXPECT_NE(dump.find("\"my_name\":\"ミナト\""), std::string::npos) << dump.substr(0, 100);
  EXPECT_EQ(second.finish().first, 0);
  EXPECT_EQ(folder_bytes(dir_ / "dat"), data_before);
  fs::remove_all(home);
}

// The save folder named on the command line is used as it is: created, filled from the fresh
// save, saved into; the player's data folder is not made.
TEST_F(InstanceTest, AChosenSaveFolderHoldsThePlayersFiles) {
  const fs::path home = fresh_temp_dir("home");
  const fs::path saves = home / "chosen" / "saves";
  Play run({"--data-dir", dir_.string(), "--save-dir", saves.string(), "--seed", "7"},
           {"HOME=" + home.string(), "XDG_DATA_HOME="});
  run.send("click Button9\nclose\n");
  const auto [code, err] = run.finish();
  ASSERT_EQ(code, 0) << err;
  EXPECT_TRUE(fs::is_regular_file(saves / "my_job.dat"));
  EXPECT_TRUE(fs::is_regular_file(saves / "投稿.txt"));
  EXPECT_FALSE(fs::exists(home / ".local"));
  fs::remove_all(home);
}

// Folders that cannot be used stop the start with a message and status 1, writing nothing.
TEST_F(InstanceTest, UnusableFoldersStopTheStart) {
  const fs::path home = fresh_temp_dir("home");
  const fs::path file = home / "a-file";
  { std::ofstream(file) << "x"; }
  const struct {
    std::vector<std::string> args;
    const char* says;
  } kCases[] = {
      {{"--data-dir", home.string()}, "dat/ と cg/"},
      {{"--data-dir", dir_.string(), "--save-dir", file.string()}, "フォルダではありません"},
      {{"--data-dir", dir_.string(), "--save-dir", (file / "below").string()}, "を作れません"},
  };
  for (const auto& c : kCases) {
    Play run(c.args, {"HOME=" + home.string()});
    const auto [code, err] = run.finish();
    EXPECT_EQ(code, 1) << c.args.back();
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
  EXPECT_FALSE(fs::exists(home / ".local"));
  fs::remove_all(home);
}

// A game folder on a read-only medium: the game plays from it, keeps the player's files in the
// player's folder (first filled from the folder's own save) and says so once.
TEST_F(InstanceTest, AReadOnlyGameFolderKeepsThePlayersFilesInThePlayersFolder) {
  // A read-only view of the folder needs a bind mount: root only.
  const fs::path view = fresh_temp_dir("read-only");
  if (::geteuid() != 0 || ::mount(dir_.c_str(), view.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    fs::remove(view);
    GTEST_SKIP() << "needs root for a read-only bind mount";
  }
  struct Unmount {
    fs::path p;
    ~Unmount() {
      ::umount2(p.c_str(), MNT_DETACH);
      fs::remove(p);
    }
  } unmount{view};
  ASSERT_EQ(::mount(nullptr, view.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
  const fs::path home = fresh_temp_dir("home");
  const auto before = folder_bytes(dir_ / "dat");

  Play run({"--dir", view.string(), "--seed", "7"}, {"HOME=" + home.string(), "XDG_DATA_HOME="});
  run.send("click Button9\nclick walk_b\nclose\n");
  const auto [code, err] = run.finish();
  ASSERT_EQ(code, 0) << err;
  const fs::path player = home / ".local" / "share" / "holon";
  EXPECT_NE(err.find("ゲームのフォルダに書き込めないため"), std::string::npos) << err;
  EXPECT_NE(err.find(player.string()), std::string::npos) << err;
  EXPECT_TRUE(fs::is_regular_file(player / "投稿.txt"));
  EXPECT_NE(read_bytes(player / "my.dat"), before.at("my.dat"));  // the walk was saved there
  EXPECT_EQ(folder_bytes(dir_ / "dat"), before);
  fs::remove_all(home);
}

}  // namespace
}  // namespace holon::test
