// The real front on a small game folder, with dialogs answered by the test and pauses that take
// no time (unless a test asks for real waits).
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/rng.h"
#include "files.h"
#include "qt/qt_front.h"

namespace holon::test {

// A host whose boxes are answered from a queue and recorded (texts as UTF-8).
class GuiHost : public qt::QtHost {
 public:
  void message_box(const std::string& text) override;
  bool confirm(const std::string& text) override;  // the next queued answer, else No
  void error_box(const std::string& text) override;
  void hint(const std::string& text) override;
  int64_t now_seconds() override { return 1000; }

  std::deque<bool> answers;
  std::vector<std::string> boxes, confirms, errors, hints;
  std::vector<int> waits;  // every pause and frame, in ms
  bool real_waits = false;
  // Called with each box's or confirmation's text before it is answered.
  std::function<void(const std::string&)> on_dialog;
  // Called after each wait.
  std::function<void()> after_wait;

 protected:
  void wait(int ms) override;
};

class GuiFixture : public ::testing::Test {
 protected:
  GuiFixture();
  ~GuiFixture() override;

  // The widget of a main-window control, by name; fails the test when there is none.
  QWidget* w(const char* name);
  template <class T>
  T* as(const char* name) {
    auto* t = dynamic_cast<T*>(w(name));
    EXPECT_NE(t, nullptr) << name;
    return t;
  }
  // A left click in the middle of the control's widget.
  void click(const char* name);
  // Types UTF-8 text into an edit field as key presses, after selecting what it holds.
  void type_into(const char* name, const QString& text);
  // The text a label widget shows (line ends as LF).
  std::string label(const char* name);
  // Title -> NEW GAME (Yes) -> second name -> START TO WONDER (Yes).
  void start_new_game();

  std::filesystem::path dir;
  GuiHost host;
  SeededRng rng;
  std::unique_ptr<Game> game;
  std::unique_ptr<qt::QtFront> front;
};

// Types text into a focused edit field as an input method commits it.
void commit_text(QWidget* edit, const QString& text);
std::string u8(const std::string& cp932);

}  // namespace holon::test
