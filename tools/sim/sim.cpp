/*
 * Runs simulated games and reads the command line that describes them. Parsing fills a SimOptions,
 * simulate_seeds spreads its seeds over worker threads, and each worker calls simulate, which
 * plays one game with a player of its own. Workers share a seed counter and, under a mutex, the
 * record of which runs have ended or failed. Results are stored by seed index, so their order
 * doesn't depend on which thread finishes first. An exception in a run is kept until the workers
 * are done and then thrown to the caller.
 */
#include "sim/sim.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

#include "sim/player.h"

namespace holon {
namespace {

// The whole text must be the number: "12x" stops at the x and fails, as do an empty text and a
// value too large for long long.
bool parse_ll(std::string_view s, long long& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

SimRun simulate(const std::filesystem::path& dir, int64_t seed, long long steps, int max_deaths, SimStyle style) {
  // On the heap: a game is large for a worker thread's stack.
  const auto p = std::make_unique<Player>(dir, seed, style);
  p->play(steps, max_deaths);
  return std::move(p->run);
}

// hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
int default_sim_jobs() { return static_cast<int>(std::max(1U, std::thread::hardware_concurrency())); }

std::vector<SimRun> simulate_seeds(const SimOptions& opt, const std::function<void(const SimRun&)>& done) {
  const int n = std::max(opt.runs, 0);
  std::vector<SimRun> runs(static_cast<size_t>(n));
  // Each worker takes the next seed not yet taken and writes only its own slot; the rest below is
  // shared and guarded by `m`.
  std::atomic<int> next{0};
  std::mutex m;
  // vector<bool> packs its elements into shared words, so even writes to different indexes need
  // the mutex.
  std::vector<bool> ended(runs.size(), false);
  std::vector<std::exception_ptr> failed(runs.size());
  int reported = 0;  // runs handed to `done`, in seed order
  auto work = [&] {
    for (int i = next++; i < n; i = next++) {
      const auto at = static_cast<size_t>(i);
      std::exception_ptr error;
      try {
        runs[at] = simulate(opt.dir, opt.seed + i, opt.steps, opt.max_deaths, opt.style);
      } catch (...) {
        error = std::current_exception();
        // Seeds are handed out in ascending order, so those below the failed one are already taken
        // and still run to their end.
        next = n;  // no new seeds: as one thread would, stop at the first run that failed
      }
      const std::lock_guard lock(m);
      ended[at] = true;
      failed[at] = error;
      // If runs 1 and 2 end before run 0, nothing is reported until run 0 ends, and then all three
      // are. A failed run holds back every later one.
      while (reported < n && ended[static_cast<size_t>(reported)] && !failed[static_cast<size_t>(reported)]) {
        if (done) done(runs[static_cast<size_t>(reported)]);
        ++reported;
      }
    }
  };
  // Never more threads than seeds; with one or none the work is done on the calling thread.
  const int threads = std::min(std::max(opt.jobs, 1), n);
  if (threads <= 1) {
    work();
  } else {
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  }  // the pool joins here
  // The failure with the lowest seed wins, whichever happened first.
  for (const std::exception_ptr& e : failed) {
    if (e) std::rethrow_exception(e);
  }
  return runs;
}

std::optional<SimOptions> parse_sim_args(int argc, const char* const* argv, std::string* error) {
  SimOptions opt;
  opt.jobs = default_sim_jobs();
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Goes three levels up from the program file: /a/b/c/prog gives /a/game.
  opt.dir = ec ? std::filesystem::path("game") : exe.parent_path().parent_path().parent_path() / "game";
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  for (int i = 0; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--dir" && i + 1 < argc) {
      opt.dir = argv[++i];
      continue;
    }
    if (a == "--player" && i + 1 < argc) {
      const std::string_view who = argv[++i];
      if (who == "careful") opt.style = SimStyle::Careful;
      else if (who == "newcomer") opt.style = SimStyle::Newcomer;
      else return fail("--player must be careful or newcomer");
      continue;
    }
    long long v = 0;
    const bool number = i + 1 < argc && parse_ll(argv[i + 1], v);
    if (a == "--seed" || a == "--steps" || a == "--runs" || a == "--deaths" || a == "--jobs") {
      if (!number) return fail(std::string(a) + " needs a whole number");
      ++i;
      if (a == "--seed") {
        // The seed is taken before the range check, so zero and negative seeds are accepted.
        opt.seed = v;
      } else if (v < 1 || v > 1000000000) {
        return fail(std::string(a) + " must be 1..1000000000");
      } else if (a == "--steps") {
        opt.steps = v;
      } else if (a == "--runs") {
        if (v > 1000) return fail("--runs must be 1..1000");
        opt.runs = static_cast<int>(v);
      } else if (a == "--jobs") {
        if (v > 1024) return fail("--jobs must be 1..1024");
        opt.jobs = static_cast<int>(v);
      } else {
        opt.max_deaths = static_cast<int>(v);
      }
      continue;
    }
    // A known flag that needs a text value also ends up here when it is the last argument.
    return fail("unexpected argument '" + std::string(a) + "'");
  }
  return opt;
}

}  // namespace holon
