#include "qt/program_icon.h"

#include <QDirIterator>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

namespace holon::qt {

QIcon program_icon() {
  // One picture a size (NxN/apps/holon.png), as in an icon theme.
  QIcon icon;
  QDirIterator it(QStringLiteral(":/holon/icon"), {QStringLiteral("holon.png")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) icon.addFile(it.next());
  return icon;
}

void install_program_icon() { QGuiApplication::setWindowIcon(program_icon()); }

namespace {

// Installs the icon after the first paint of any widget, then leaves.
class IconAfterFirstFrame : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, this, [this] {
        install_program_icon();
        deleteLater();
      });
    }
    return QObject::eventFilter(o, e);
  }

 private:
  bool done_ = false;
};

}  // namespace

void install_program_icon_after_first_frame() {
  if (!qApp) return;
  qApp->installEventFilter(new IconAfterFirstFrame(qApp));
}

}  // namespace holon::qt
