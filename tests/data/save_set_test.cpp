// The save as one transaction: a crash or a failed step at every point of it, real processes
// killed in the middle of saves, a full file system, the closing dialog, and the lock that keeps
// a second instance off a save folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>

#include "core/core.h"
#include "data/game_files.h"
#include "data/save_set.h"
#include "dispatch/handlers.h"
#include "fixture.h"
#include "form/game_error.h"

namespace holon {
namespace {

namespace fs = std::filesystem;
using test::read_bytes;
using test::u8;

const std::vector<std::string> kNames = {"my.dat",      "my_item.dat",   "my_magic.dat",  "my_extra.dat",
                                         "my_waza.dat", "map_clear.dat", "my_item_a.dat", "my_job.dat"};

using FileSet = std::vector<std::string>;  // the bytes of the eight files, in their order

struct SaveSetTest : test::GameFixture {
  void SetUp() override {
    start();
    new_game("cus1");
    ASSERT_TRUE(errors().empty());
  }
  fs::path dat() const { return tmp.path() / "dat"; }

  // Writes generation k into every one of the eight files: my_gold holds k, and one value of
  // each table file holds k's parity, so two neighbouring generations differ in every file.
  void mark(int32_t k) {
    s.my_gold = k;
    s.my_item[7] = k % 2;
    s.my_magic[3] = k % 2;
    s.my_extra[3] = k % 2;
    s.my_waza[3] = k % 2;
    s.map_clear[3] = k % 2;
    s.my_item_a[9] = k % 2;
    s.my_job_exp[3] = k % 2;
  }

  // Loads the folder as a new run would (recovery first); the generation it holds, -1 when its
  // files disagree, -2 when it does not load.
  int32_t loaded_generation() const {
    RecordingHost h;
    ScriptedRng r;
    Game other(h, r, tmp.path());
    try {
      load_save(other);
    } catch (const GameError&) {
      return -2;
    }
    const GameState& t = other.s;
    const int32_t parity = t.my_gold % 2;
    for (int32_t v :
         {t.my_item[7], t.my_magic[3], t.my_extra[3], t.my_waza[3], t.map_clear[3], t.my_item_a[9], t.my_job_exp[3]}) {
      if (v != parity) return -1;
    }
    return t.my_gold;
  }

  FileSet files() const {
    FileSet out;
    for (const auto& n : kNames) out.push_back(read_bytes(dat() / n));
    return out;
  }
  void put_files(const FileSet& set) {
    for (size_t i = 0; i < kNames.size(); ++i) test::write_bytes(dat() / kNames[i], set[i]);
  }
  // Files of the save folder that are neither a save file nor game data: what a save left behind.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dat())) {
      const std::string n = e.path().filename().string();
      if (n.ends_with(".new") || n.starts_with(kSaveRecord)) out.push_back(n);
    }
    return out;
  }
  // The names of every step of one save, in order.
  std::vector<std::string> steps_of_a_save() {
    std::vector<std::string> steps;
    g.save_fault = [&](std::string_view step) {
      steps.emplace_back(step);
      return 0;
    };
    write_save(g);
    g.save_fault = nullptr;
    return steps;
  }
};

TEST_F(SaveSetTest, ACrashAtAnyStepLeavesTheWholeOldSaveOrTheWholeNewOne) {
  mark(1);
  write_save(g);
  const FileSet old_set = files();
  mark(2);
  const auto steps = steps_of_a_save();
  const FileSet new_set = files();
  ASSERT_NE(old_set, new_set);
  ASSERT_GT(steps.size(), 30u);  // eight files written, flushed and renamed, and the record

  struct Crash {};
  std::set<int32_t> outcomes;
  for (size_t n = 0; n < steps.size(); ++n) {
    SCOPED_TRACE("crash before " + steps[n]);
    put_files(old_set);
    size_t i = 0;
    // A crash: the step never happens and nothing after it either, no clean-up included.
    g.save_fault = [&](std::string_view) -> int {
      if (i++ == n) throw Crash{};
      return 0;
    };
    EXPECT_THROW(write_save(g), Crash);
    g.save_fault = nullptr;
    const int32_t gen = loaded_generation();
    ASSERT_TRUE(gen == 1 || gen == 2) << gen;
    EXPECT_EQ(files(), gen == 1 ? old_set : new_set);
    EXPECT_TRUE(leftovers().empty());
    outcomes.insert(gen);
  }
  EXPECT_EQ(outcomes, (std::set<int32_t>{1, 2}));  // crashes before and after the commit point
}

TEST_F(SaveSetTest, AFailedStepKeepsTheOldSaveAndSaysSoOrFinishesTheNewOne) {
  mark(1);
  write_save(g);
  const FileSet old_set = files();
  mark(2);
  const auto steps = steps_of_a_save();
  const FileSet new_set = files();
  for (int err : {ENOSPC, EIO}) {
    int reported = 0, finished = 0;
    for (size_t n = 0; n < steps.size(); ++n) {
      SCOPED_TRACE(steps[n] + " fails with " + std::to_string(err));
      put_files(old_set);
      size_t i = 0;
      g.save_fault = [&](std::string_view) { return i++ == n ? err : 0; };
      bool threw = false;
      try {
        write_save(g);
      } catch (const GameError& e) {
        threw = true;
        // The failure names the file that could not be written, and nothing was replaced.
        EXPECT_TRUE(u8(e.text()).starts_with("ファイル " + dat().string() + "/")) << u8(e.text());
        EXPECT_TRUE(u8(e.text()).ends_with(" を作成できません")) << u8(e.text());
        EXPECT_EQ(files(), old_set);
        EXPECT_TRUE(leftovers().empty());
      }
      g.save_fault = nullptr;
      // Past the commit point the save stands: the next load finishes it.
      EXPECT_EQ(loaded_generation(), threw ? 1 : 2);
      EXPECT_EQ(files(), threw ? old_set : new_set);
      EXPECT_TRUE(leftovers().empty());
      (threw ? reported : finished) += 1;
    }
    EXPECT_GT(reported, 20);
    EXPECT_GT(finished, 5);
  }
}

TEST_F(SaveSetTest, ARecordThatIsNotWholeOrNamesOtherFilesIsNotFollowed) {
  mark(1);
  write_save(g);
  const FileSet old_set = files();
  // Leftovers of a save that never reached its commit point, with records of every broken kind.
  const std::string whole = "holon-save 1\n3 0000000000000000 my.dat\nend\n";
  const std::string bad_records[] = {
      "",  // empty
      "holon-save 1\n3 0000000000000000 my.dat\n",  // cut before its end
      "holon-save 1\n3 0000000000000000 ../my.dat\nend\n",  // a path
      "holon-save 1\n3 0000000000000000 other.dat\nend\n",  // not a save file
      "holon-save 1\n3 00000000000000zz my.dat\nend\n",  // not a checksum
      "holon-save 1\n3 0000000000000000 my.dat\nend\nmore",  // text after the end
      "holon-save 2\n3 0000000000000000 my.dat\nend\n",  // another format
  };
  for (const std::string& rec : bad_records) {
    SCOPED_TRACE(rec);
    test::write_bytes(dat() / "my.dat.new", "abc");
    test::write_bytes(dat() / "other.dat.new", "keep");
    test::write_bytes(dat() / kSaveRecord, rec);
    EXPECT_EQ(recover_save_set(g.files, dat(), kNames), Recovery::RolledBack);
    EXPECT_EQ(files(), old_set);
    EXPECT_EQ(leftovers(), std::vector<std::string>{"other.dat.new"});  // never touched
    fs::remove(dat() / "other.dat.new");
  }
  // A whole record whose new file no longer matches its checksum keeps the old save.
  test::write_bytes(dat() / "my.dat.new", "abd");
  test::write_bytes(dat() / kSaveRecord, whole);
  EXPECT_EQ(recover_save_set(g.files, dat(), kNames), Recovery::RolledBack);
  EXPECT_EQ(files(), old_set);
  EXPECT_EQ(recover_save_set(g.files, dat(), kNames), Recovery::Clean);
}

TEST_F(SaveSetTest, KilledProcessesNeverLeaveAMixedSave) {
  // Real processes save generation after generation and are killed at random moments; after
  // every kill the folder loads as one whole generation, never older than the last one seen.
  mark(1);
  write_save(g);
  const auto t0 = std::chrono::steady_clock::now();
  for (int k = 2; k < 12; ++k) {
    mark(k);
    write_save(g);
  }
  const auto per_save = (std::chrono::steady_clock::now() - t0) / 10;
  const int max_us =
      static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(per_save).count()) * 2 + 200;

  std::mt19937 pick(20261215);
  int32_t gen = loaded_generation();
  ASSERT_EQ(gen, 11);
  // HOLON_SAVE_KILLS sets a longer run by hand.
  const char* env_kills = std::getenv("HOLON_SAVE_KILLS");
  const int kKills = env_kills ? std::max(1, std::atoi(env_kills)) : 100;
  int inside = 0, forward = 0, back = 0;
  for (int round = 0; round < kKills; ++round) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    const int32_t from = gen;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipefd[0]);
      try {
        for (int32_t k = from + 1;; ++k) {
          mark(k);
          if (::write(pipefd[1], "b", 1) != 1) ::_exit(3);
          write_save(g);
          if (::write(pipefd[1], "e", 1) != 1) ::_exit(3);
        }
      } catch (...) {
        ::_exit(2);
      }
    }
    ::close(pipefd[1]);
    ::usleep(static_cast<useconds_t>(pick() % static_cast<unsigned>(max_us)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself: " << status;
    std::string marks;
    char buf[256];
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) marks.append(buf, static_cast<size_t>(n));
    ::close(pipefd[0]);
    if (!marks.empty() && marks.back() == 'b') ++inside;

    const Recovery r = recover_save_set(g.files, dat(), kNames);
    forward += r == Recovery::RolledForward;
    back += r == Recovery::RolledBack;
    const int32_t now = loaded_generation();
    ASSERT_GE(now, gen) << "round " << round << " (-1: a mixed save)";
    gen = now;
  }
  // Most kills land inside a save, on both sides of its commit point.
  EXPECT_GT(inside, kKills / 2);
  EXPECT_GT(forward, 0);
  EXPECT_GT(back, 0);
  std::printf("kills %d, inside a save %d, rolled forward %d, rolled back %d, last generation %d\n", kKills, inside,
              forward, back, gen);
}

TEST_F(SaveSetTest, AFailedSaveAtCloseOffersToTryAgainOrToCloseWithoutSaving) {
  mark(1);
  write_save(g);
  const FileSet old_set = files();
  mark(2);
  for (bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "try again" : "close without saving");
    put_files(old_set);
    fs::remove(tmp.path() / "投稿.txt");
    host.events.clear();
    g.closed = false;
    // The disk is full until the player has been asked.
    bool full = true;
    g.save_fault = [&](std::string_view step) { return full && step.starts_with("write my_item") ? ENOSPC : 0; };
    host.on_event = [&](const HostEvent& e) {
      if (e.type == HostEvent::Confirm) full = false;
    };
    host.queue_answer(retry);
    request_close(g);
    host.on_event = nullptr;
    g.save_fault = nullptr;
    EXPECT_TRUE(g.closed);
    ASSERT_FALSE(host.events.empty());
    const auto confirm = std::find_if(host.events.begin(), host.events.end(),
                                      [](const HostEvent& e) { return e.type == HostEvent::Confirm; });
    ASSERT_NE(confirm, host.events.end());
    EXPECT_EQ(u8(confirm->text),
              "ファイル " + (dat() / "my_item.dat").string() +
                  " を作成できません\nセーブできませんでした。前回のセーブはそのまま残っています。\n"
                  "空き容量などを確かめて、もう一度セーブしますか？\n（いいえ：セーブせずに終了します）");
    EXPECT_TRUE(errors().empty());
    if (retry) {
      EXPECT_EQ(boxes(), (std::vector<std::string>{"オートセーブ完了。また遊んでね♪"}));
      EXPECT_EQ(loaded_generation(), 2);
      EXPECT_TRUE(fs::exists(tmp.path() / "投稿.txt"));
    } else {
      EXPECT_TRUE(boxes().empty());
      EXPECT_EQ(files(), old_set);
      EXPECT_FALSE(fs::exists(tmp.path() / "投稿.txt"));
    }
    EXPECT_TRUE(leftovers().empty());
  }
}

TEST_F(SaveSetTest, AReportThatCannotBeWrittenDoesNotHideTheSave) {
  mark(5);
  fs::create_directories(tmp.path() / "投稿.txt");  // in the way of the report
  request_close(g);
  EXPECT_EQ(errors(),
            (std::vector<std::string>{"ファイル " + (tmp.path() / "投稿.txt").string() + " を作成できません"}));
  EXPECT_EQ(boxes(), (std::vector<std::string>{"オートセーブ完了。また遊んでね♪"}));
  EXPECT_EQ(loaded_generation(), 5);
}

// A real small file system: the save folder on a tmpfs that the test fills. Needs the right to
// mount (root); skipped elsewhere.
TEST_F(SaveSetTest, AFullFileSystemLosesNothing) {
  const fs::path mnt = tmp.path() / "dat";
  const fs::path keep = tmp.path() / "dat-files";
  fs::rename(mnt, keep);
  fs::create_directories(mnt);
  if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=96k") != 0) {
    fs::remove(mnt);
    fs::rename(keep, mnt);
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  struct Unmount {
    fs::path p;
    ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
  } unmount{mnt};
  for (const auto& n : kNames) fs::copy_file(keep / n, mnt / n);
  mark(1);
  write_save(g);
  const FileSet old_set = files();
  // Fill what is left, then free a little less than a new save needs.
  {
    const std::string block(4096, 'x');
    int fd = ::open((mnt / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ASSERT_EQ(errno, ENOSPC);
    ::close(fd);
  }
  mark(2);
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_THROW(write_save(g), GameError);
    EXPECT_EQ(files(), old_set);
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(loaded_generation(), 1);
  }
  // At close the player frees the space when asked, and the retry saves everything.
  host.events.clear();
  host.on_event = [&](const HostEvent& e) {
    if (e.type == HostEvent::Confirm) fs::remove(mnt / "filler");
  };
  host.queue_answer(true);
  request_close(g);
  host.on_event = nullptr;
  EXPECT_EQ(boxes(), (std::vector<std::string>{"オートセーブ完了。また遊んでね♪"}));
  EXPECT_EQ(loaded_generation(), 2);
  EXPECT_TRUE(leftovers().empty());
}

TEST(SaveLock, OneHolderPerFolderAndNoneLeftByADeadOne) {
  test::TempDir t;
  {
    auto a = SaveLock::acquire(t.path());
    ASSERT_TRUE(a && a->held());
    EXPECT_FALSE(SaveLock::acquire(t.path()));  // a second start is refused
  }
  EXPECT_TRUE(SaveLock::acquire(t.path()));  // released with its holder

  // A holder killed outright leaves no lock behind.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto held = SaveLock::acquire(t.path());
    if (::write(ready[1], held ? "y" : "n", 1) != 1) ::_exit(3);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_FALSE(SaveLock::acquire(t.path()));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(SaveLock::acquire(t.path()));
  ::close(ready[0]);
  ::close(ready[1]);

  // A folder that does not exist is not refused (nothing can be saved there either).
  auto none = SaveLock::acquire(t.path() / "missing");
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->held());
}

}  // namespace
}  // namespace holon
