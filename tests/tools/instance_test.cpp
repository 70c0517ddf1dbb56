// Two runs of the game on one save folder: the second is refused and touches nothing, the first
// saves as usual.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "tool_fixture.h"

namespace holon::test {
namespace {

namespace fs = std::filesystem;

// A holon-play process with its standard input and output as pipes.
struct Play {
  pid_t pid = -1;
  int in = -1, out = -1, err = -1;

  explicit Play(const fs::path& dir) {
    int i[2], o[2], e[2];
    if (::pipe(i) != 0 || ::pipe(o) != 0 || ::pipe(e) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::dup2(i[0], 0);
      ::dup2(o[1], 1);
      ::dup2(e[1], 2);
      for (int fd : {i[0], i[1], o[0], o[1], e[0], e[1]}) ::close(fd);
      ::execl(HOLON_PLAY_BIN, "holon-play", "--dir", dir.c_str(), "--seed", "7", static_cast<char*>(nullptr));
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

}  // namespace
}  // namespace holon::test
