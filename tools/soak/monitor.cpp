#include "soak/monitor.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>

namespace holon {

void RecentLines::add(std::string_view line) {
  // A long line (the state's dump) is cut: the report shows where it was, not all of it.
  constexpr size_t kLongest = 300;
  std::lock_guard guard(lock_);
  std::string& slot = lines_[next_];
  slot.assign(line.substr(0, kLongest));
  if (line.size() > kLongest) slot += " ...";
  next_ = (next_ + 1) % lines_.size();
  if (count_ < lines_.size()) ++count_;
}

std::string RecentLines::text() const {
  std::lock_guard guard(lock_);
  std::string out;
  for (size_t i = 0; i < count_; ++i) {
    out += "  " + lines_[(next_ + lines_.size() - count_ + i) % lines_.size()] + "\n";
  }
  return out;
}

long long resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

Monitor::Monitor(std::ostream& out, Settings settings, std::function<std::string()> context)
    : out_(out),
      settings_(settings),
      context_(std::move(context)),
      last_report_(std::chrono::steady_clock::now()),
      thread_([this] { watch(); }) {}

Monitor::~Monitor() {
  {
    std::lock_guard guard(lock_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void Monitor::watch() {
  using std::chrono::seconds;
  using std::chrono::steady_clock;
  long long seen = -1;  // the line last seen running
  steady_clock::time_point since = steady_clock::now();
  std::unique_lock guard(lock_);
  while (!wake_.wait_for(guard, seconds(1), [this] { return stop_; })) {
    const steady_clock::time_point now = steady_clock::now();
    const long long started = started_.load(std::memory_order_acquire);
    const bool running = finished_.load(std::memory_order_acquire) != started;
    if (!running || started != seen) {
      seen = running ? started : -1;
      since = now;
    } else if (now - since >= seconds(settings_.stall_seconds)) {
      report_hang();
    }
    if (settings_.progress_seconds > 0 && now - last_report_ >= seconds(settings_.progress_seconds)) {
      report_progress(now);
    }
  }
}

void Monitor::report_progress(std::chrono::steady_clock::time_point now) {
  const long long done = commands_.load(std::memory_order_relaxed);
  const double seconds = std::chrono::duration<double>(now - last_report_).count();
  const long long pct = settings_.total > 0 ? done * 100 / settings_.total : 100;
  out_ << "holon-soak: " << done << " of " << settings_.total << " commands (" << pct << "%), sitting "
       << sitting_.load(std::memory_order_relaxed) + 1 << ", "
       << static_cast<long long>(static_cast<double>(done - last_commands_) / seconds) << " commands/s, "
       << resident_kib() / 1024 << " MiB" << std::endl;
  last_commands_ = done;
  last_report_ = now;
}

void Monitor::report_hang() {
  out_ << "holon-soak: FAILED: hang: a command has not returned after " << settings_.stall_seconds << " s (sitting "
       << sitting_.load(std::memory_order_relaxed) + 1 << ", after command "
       << commands_.load(std::memory_order_relaxed) << ")\n"
       << context_() << std::flush;
  // Aborted rather than exited: a core or a debugger shows where the game is stuck.
  std::abort();
}

}  // namespace holon
