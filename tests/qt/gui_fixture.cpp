/*
 * Gives each GUI test its own temporary game folder with a Game and the real front on top. The
 * fixture's helpers find a widget through the model's control of that name and send it Qt events,
 * so input takes the path a player's would. Dialogs and pauses come back to the host, which
 * records them and answers from the test's queue. The main function sets up the platform and its
 * screen before any widget exists.
 */
#include "gui_fixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <unistd.h>

#include "qt/views.h"
#include "testdata/testdata.h"
#include "text/sjis.h"

namespace holon::test {

std::string u8(const std::string& cp932) { return to_utf8(cp932); }

void GuiHost::message_box(const std::string& text) {
  repaint();
  boxes.push_back(to_utf8(text));
  if (on_dialog) on_dialog(boxes.back());
}

bool GuiHost::confirm(const std::string& text) {
  // The model is painted first, so on_dialog sees the window as it stands behind the box. The
  // callback runs before the queue is read and may still add the answer.
  repaint();
  confirms.push_back(to_utf8(text));
  if (on_dialog) on_dialog(confirms.back());
  if (answers.empty()) return false;
  const bool yes = answers.front();
  answers.pop_front();
  return yes;
}

void GuiHost::error_box(const std::string& text) {
  repaint();
  errors.push_back(to_utf8(text));
}

void GuiHost::hint(const std::string& text) { hints.push_back(to_utf8(text)); }

void GuiHost::wait(int ms) {
  waits.push_back(ms);
  // Without real_waits this returns at once, yet the pause is recorded and after_wait runs either
  // way.
  if (real_waits) QtHost::wait(ms);
  if (after_wait) after_wait();
}

GuiFixture::GuiFixture() {
  std::random_device rd;
  dir = std::filesystem::temp_directory_path() / ("holon-gui-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  testdata::write_game_folder(dir);
  game = std::make_unique<Game>(host, rng, dir);
  front = std::make_unique<qt::QtFront>(*game, host);
}

GuiFixture::~GuiFixture() {
  // Both are gone before their folder is removed, the front first as it was built on the game. The
  // error_code keeps a failed removal from throwing out of the destructor.
  front.reset();
  game.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

QWidget* GuiFixture::w(const char* name) {
  Control* c = game->f.find(name);
  QWidget* wd = c ? front->widget(*c) : nullptr;
  EXPECT_NE(wd, nullptr) << "no widget for " << name;
  return wd;
}

void GuiFixture::click(const char* name) {
  QWidget* wd = w(name);
  if (wd) QTest::mouseClick(wd, Qt::LeftButton);
}

void GuiFixture::type_into(const char* name, const QString& text) {
  auto* e = as<QLineEdit>(name);
  if (!e) return;
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  commit_text(e, text);
}

void commit_text(QWidget* edit, const QString& text) {
  // Japanese arrives from the input method as committed text, one character at a time here.
  for (int i = 0; i < text.size();) {
    // A character beyond the BMP, such as 😀, is two QChars and goes as one commit; split, it would
    // arrive as two invalid halves.
    const int n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QInputMethodEvent e;
    e.setCommitString(text.mid(i, n));
    QApplication::sendEvent(edit, &e);
    i += n;
  }
}

std::string GuiFixture::label(const char* name) {
  auto* l = as<qt::LabelView>(name);
  return l ? l->text().toStdString() : std::string();
}

void GuiFixture::start_new_game() {
  front->start();
  // One Yes for NEW GAME, one for the start; answers left over are dropped.
  host.answers = {true, true};
  click("Button40");
  type_into("name_box2", QStringLiteral("ミナト"));
  click("Button1");
}

}  // namespace holon::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // The offscreen screen is a common desktop's, 1 920 x 1 080, where x3 does not fit.
  const std::filesystem::path screen =
      std::filesystem::temp_directory_path() / ("holon-test-screen-" + std::to_string(getpid()) + ".json");
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    std::ofstream(screen) << R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                          << R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    // Must be set before QApplication is constructed, which picks the platform.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + screen.string().c_str());
  }
  QApplication app(argc, argv);
  std::error_code ec;
  std::filesystem::remove(screen, ec);  // read as the application started
  QApplication::setQuitOnLastWindowClosed(false);
  holon::qt::install_fonts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
