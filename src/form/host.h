// The outside world as the game sees it: screen, pauses, dialogs, clock, shell.
// The Qt front implements it for play; tests and the headless driver record what it is asked.
#pragma once

#include <cstdint>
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
};

}  // namespace holon
