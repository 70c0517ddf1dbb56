// What holon-soak keeps an eye on while it plays: the last lines in and out (for the report of a
// fault), and a thread of its own that prints progress and stops a run whose command never returns.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace holon {

// The last `size` lines, oldest first; safe to read from another thread while they are added.
class RecentLines {
 public:
  explicit RecentLines(size_t size) : lines_(size) {}
  void add(std::string_view line);
  std::string text() const;  // one line each, indented

 private:
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
  size_t next_ = 0, count_ = 0;
};

class Monitor {
 public:
  struct Settings {
    long long total = 0;  // commands of the whole run
    int progress_seconds = 10;  // 0: no progress lines
    int stall_seconds = 60;
  };
  // `context` tells what a hang's report adds after its first line.
  Monitor(std::ostream& out, Settings settings, std::function<std::string()> context);
  ~Monitor();
  Monitor(const Monitor&) = delete;
  Monitor& operator=(const Monitor&) = delete;

  // Around each line played: where it is, and that it returned.
  void begin(int sitting, long long commands_done) {
    sitting_.store(sitting, std::memory_order_relaxed);
    commands_.store(commands_done, std::memory_order_relaxed);
    started_.fetch_add(1, std::memory_order_release);
  }
  void end() { finished_.fetch_add(1, std::memory_order_release); }

 private:
  void watch();
  void report_progress(std::chrono::steady_clock::time_point now);
  [[noreturn]] void report_hang();

  std::ostream& out_;
  Settings settings_;
  std::function<std::string()> context_;
  std::atomic<int> sitting_{0};
  std::atomic<long long> commands_{0}, started_{0}, finished_{0};
  std::mutex lock_;
  std::condition_variable wake_;
  bool stop_ = false;
  long long last_commands_ = 0;
  std::chrono::steady_clock::time_point last_report_;
  std::thread thread_;
};

// The memory the process holds now, in KiB (0 where it cannot be read).
long long resident_kib();

}  // namespace holon
