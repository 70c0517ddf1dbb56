// The outside world as the game sees it: screen, pauses, dialogs, clock, shell, music.
// The Qt front implements it for play; tests and the headless driver record what it is asked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace holon {

class Host {
 public:
  virtual ~Host() = default;
  // Show the current state of the forms now.
  virtual void repaint() = 0;
  // One frame of an animation: show it long enough to be seen (one display frame).
  virtual void frame() { repaint(); }
  // Sleep without handling input or game timers; the window stays painted.
  virtual void pause(int ms) = 0;
  // Texts are CP932.
  virtual void message_box(const std::string& text) = 0;
  virtual bool confirm(const std::string& text) = 0;  // Yes -> true
  virtual void error_box(const std::string& text) = 0;
  // A hint that goes away by itself (for example why a typed character was refused).
  virtual void hint(const std::string& text) { (void)text; }
  virtual void open_url(const std::string& url) = 0;
  // Seconds of the wall clock, for seeding the generator.
  virtual int64_t now_seconds() = 0;

  // The media player: one MIDI piece at a time. music_open makes a file the current piece and
  // stops the one playing; it throws GameError (err_cannot_open) when the file is missing or
  // not a MIDI file. music_play starts the current piece from its beginning; music_stop stops
  // it. A piece that ends by itself is reported to the front's end-of-playback hook, never one
  // that was stopped or replaced.
  virtual void music_open(const std::filesystem::path& file) { (void)file; }
  virtual void music_play() {}
  virtual void music_stop() {}
};

}  // namespace holon
