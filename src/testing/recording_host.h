// A Host that takes no time and records what the player would have seen: every pause with the
// message line shown during it, every box, and the answers it gave. Used by the tests and the
// headless driver.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "form/host.h"

namespace holon {

struct Label;

struct HostEvent {
  enum Type { Pause, Box, Confirm, Error, Hint, Url, Music } type;
  // CP932 (for Pause: the message line during the pause; for Music: "open PATH", "play", "stop")
  std::string text;
  int ms = 0;  // Pause
  bool answer = false;  // Confirm
};

class RecordingHost : public Host {
 public:
  // `moji` is the message line whose text a pause records (may be set later).
  explicit RecordingHost(const Label* moji = nullptr) : moji_(moji) {}
  void watch(const Label* moji) { moji_ = moji; }

  void repaint() override { ++repaints; }
  void frame() override { ++frames; }
  void pause(int ms) override;
  void message_box(const std::string& text) override;
  bool confirm(const std::string& text) override;  // the next queued answer, else No
  void error_box(const std::string& text) override;
  void hint(const std::string& text) override;
  void open_url(const std::string& url) override;
  int64_t now_seconds() override { return clock; }
  // The media player, recorded. An open checks the file as the real player does: a missing
  // file or one that is not MIDI raises the framework's error (after the open is recorded).
  void music_open(const std::filesystem::path& file) override;
  void music_play() override;
  void music_stop() override;

  void queue_answer(bool yes) { answers_.push_back(yes); }

  std::vector<HostEvent> events;  // every event so far, unless keep_events is off
  bool keep_events = true;  // off: events go to on_event only (a long run in constant memory)
  int repaints = 0;
  int frames = 0;
  int64_t clock = 0;
  // Called after each event is recorded (the driver prints as it goes).
  std::function<void(const HostEvent&)> on_event;

 private:
  void record(HostEvent e);
  const Label* moji_;
  std::deque<bool> answers_;
};

}  // namespace holon
