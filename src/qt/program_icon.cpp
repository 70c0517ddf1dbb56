#include "qt/program_icon.h"

#include <QDirIterator>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>

namespace holon::qt {

QIcon program_icon() {
  // One picture a size (NxN/apps/holon.png), as in an icon theme. Matched by name, not by a
  // name filter (that compiles a regular expression), and read as PNG by Qt's own reader, not
  // by QIcon::addFile (that loads every image plugin to ask each): a megabyte for a few pictures.
  QIcon icon;
  QDirIterator it(QStringLiteral(":/holon/icon"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    if (it.fileName() != QLatin1String("holon.png")) continue;
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);  // Qt's own PNG reader, no plugin asked
    const QImage picture = reader.read();
    if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
  }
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
