// The floor that Qt itself sets, for bench/window/measure.sh: a window of the game's client
// size with a label and a button, and a 10 ms timer that sets the label's text, as the game's
// status timer does. With --first-frame it ends as soon as its first frame is painted. With
// --japanese the label and the button are Japanese in the game's face (IPA P Gothic): the floor
// with what drawing Japanese costs (the font's own pages and its hinting) included.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace {

// Ends the program once the first paint has been handled (and so flushed to the screen).
class FirstFrameExit : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !done_) {
      done_ = true;
      // Ended at once: the time to the first frame, not the tidying up after it.
      QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
    }
    return QObject::eventFilter(o, e);
  }

 private:
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bool japanese = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--first-frame") == 0) app.installEventFilter(new FirstFrameExit(&app));
    if (std::strcmp(argv[i], "--japanese") == 0) japanese = true;
  }
  const QString status = japanese ? QStringLiteral("ステータス：歩く 戦闘 仲間") : QStringLiteral("status");
  QWidget window;
  if (japanese) window.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
  window.setFixedSize(580, 443);
  window.setWindowTitle(QStringLiteral("bare window"));
  auto* label = new QLabel(status, &window);
  label->setGeometry(10, 10, 200, 20);
  auto* button = new QPushButton(japanese ? QStringLiteral("決定") : QStringLiteral("OK"), &window);
  button->setGeometry(10, 40, 80, 25);
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);  // as the game's timers
  QObject::connect(&timer, &QTimer::timeout, label, [label, status] { label->setText(status); });
  timer.start(10);
  window.show();
  return QApplication::exec();
}
