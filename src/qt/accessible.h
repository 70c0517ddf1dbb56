// How the game's own widgets read to a screen reader (Qt's accessibility; AT-SPI on Linux):
// a label is static text with its text, a panel a grouping named by its caption, a gauge a
// progress bar with its value and maximum, a picture a graphic, a form window a window with its
// title.
#pragma once

#include <QString>
#include <QWidget>

namespace holon::qt {

// A line for screen readers only, over a window: never drawn, takes no clicks. say() shows it
// again with the text, as a notification, which a screen reader speaks even where the focus is not.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* window);
  void say(const QString& text);
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// Adds the game's widgets to Qt's accessibility; once per process, before the windows are made.
void install_accessibility();

// Installs them and sets Qt's bridge to a screen reader up now. The bridge waits for the session
// bus (milliseconds); Qt would set it up at the first widget that asks whether a reader listens.
void connect_screen_reader();

}  // namespace holon::qt
