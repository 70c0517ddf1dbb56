// A developer aid for screenshots of the real window, driven by two environment variables:
//   HOLON_SCREENSHOT=OUT.png[:DELAY_MS]   after DELAY_MS (default 1500) grab the main window's
//                                         client area into OUT.png and end the program (no
//                                         autosave: the game is not closed, only left)
//   HOLON_SCREENSHOT_CLICKS=NAME,NAME,... before that, click these controls of the main window
//                                         one by one, DELAY_MS apart; NAME=TEXT types TEXT
//                                         into the edit field NAME instead; "close" closes
//                                         the main window as the player does (the game saves
//                                         and ends the program)
// While it runs every confirmation is answered Yes and boxes are printed to standard error
// instead of waiting for the player.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "qt/qt_front.h"

namespace holon::qt {

struct CaptureSettings {
  QString path;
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

}  // namespace holon::qt
