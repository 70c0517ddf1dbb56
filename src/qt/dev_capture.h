// A developer aid for screenshots of the real window, driven by two environment variables:
//   HOLON_SCREENSHOT=OUT.png[:DELAY_MS]   after DELAY_MS (default 1500) grab the main window's
//                                         client area into OUT.png and end the program (no
//                                         autosave: the game is not closed, only left)
//   HOLON_SCREENSHOT_CLICKS=NAME,NAME,... before that, click these controls of the main window
//                                         one by one, DELAY_MS apart; NAME=TEXT types TEXT
//                                         into the edit field NAME instead; "close" closes
//                                         the main window as the player does (the game saves
//                                         and ends the program)
//   HOLON_SCREENSHOT=-[:DELAY_MS]        make the clicks, take no picture and keep running (to
//                                         measure the idle game in a given place)
// While it runs every confirmation is answered Yes and boxes are printed to standard error
// instead of waiting for the player.
// A third one measures start-up (bench/window/measure.sh):
//   HOLON_FIRST_FRAME_EXIT=1              end the program as soon as its first frame is painted
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "qt/qt_front.h"

namespace holon::qt {

struct CaptureSettings {
  QString path;  // "-": no picture, the program stays
  int delay_ms = 1500;
  QStringList clicks;
};

// The settings from the environment, or nullopt when HOLON_SCREENSHOT is not set.
std::optional<CaptureSettings> capture_from_env();

// A host that never waits for the player.
class UnattendedHost : public QtHost {
 public:
  void message_box(const std::string& text) override;
  bool confirm(const std::string& text) override;
  void error_box(const std::string& text) override;
};

// Schedules the clicks and the capture on the running event loop.
void schedule_capture(QtFront& front, const CaptureSettings& s);

// With HOLON_FIRST_FRAME_EXIT set, ends the program once the first paint has been handled
// (and so flushed to the screen).
void exit_after_first_frame_if_asked();

}  // namespace holon::qt
