/*
 * Turns the player-facing calls of the game into HostEvents, which all go through record();
 * nothing is shown or waited for. Confirm answers come from the queue, and a pause copies the
 * watched label's caption at that moment.
 */
#include "testing/recording_host.h"

#include <fstream>

#include "form/controls.h"
#include "form/game_error.h"
#include "text/sjis.h"

namespace holon {

void RecordingHost::record(HostEvent e) {
  if (!keep_events) {
    if (on_event) on_event(e);
    return;
  }
  events.push_back(std::move(e));
  // Uses the stored event, since e has been moved from by now.
  if (on_event) on_event(events.back());
}

void RecordingHost::pause(int ms) {
  HostEvent e{HostEvent::Pause, moji_ ? moji_->caption : std::string(), ms, false};
  record(std::move(e));
}

void RecordingHost::message_box(const std::string& text) { record({HostEvent::Box, text, 0, false}); }

bool RecordingHost::confirm(const std::string& text) {
  bool yes = false;
  if (!answers_.empty()) {
    yes = answers_.front();
    answers_.pop_front();
  }
  // Recorded after the answer is chosen, so the event carries it.
  record({HostEvent::Confirm, text, 0, yes});
  return yes;
}

void RecordingHost::error_box(const std::string& text) { record({HostEvent::Error, text, 0, false}); }
void RecordingHost::hint(const std::string& text) { record({HostEvent::Hint, text, 0, false}); }
void RecordingHost::open_url(const std::string& url) { record({HostEvent::Url, url, 0, false}); }

void RecordingHost::music_open(const std::filesystem::path& file) {
  record({HostEvent::Music, "open " + from_utf8(file.string()), 0, false});
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  // A file shorter than four bytes fails the read and throws like a missing one.
  if (!in.read(magic, 4) || std::string(magic, 4) != "MThd") throw err_cannot_open(file.string());
}
void RecordingHost::music_play() { record({HostEvent::Music, "play", 0, false}); }
void RecordingHost::music_stop() { record({HostEvent::Music, "stop", 0, false}); }

}  // namespace holon
