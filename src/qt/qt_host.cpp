// The Host of real play: repaints, pauses that keep the window painted, dialogs, clock, shell.
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include "qt/qt_front.h"
#include "text/sjis.h"

namespace holon::qt {
namespace {

QString qs(const std::string& cp932) { return QString::fromStdString(to_utf8(cp932)); }

int ask(QWidget* parent, QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton def) {
  QMessageBox box(icon, QString::fromUtf8(kAppTitle), qs(text), buttons, parent);
  box.setDefaultButton(def);
  return box.exec();
}

}  // namespace

void QtHost::repaint() {
  if (!front_) return;
  front_->sync();
  front_->paint_now();
}

void QtHost::frame() {
  repaint();
  wait(kFrameMs);
}

void QtHost::pause(int ms) {
  repaint();
  wait(ms);
}

void QtHost::wait(int ms) {
  if (ms <= 0) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QWidget* QtHost::dialog_parent() const {
  if (!front_) return nullptr;
  if (front_->main_window()->isVisible()) return front_->main_window();
  if (front_->story_window()->isVisible()) return front_->story_window();
  return nullptr;
}

void QtHost::message_box(const std::string& text) {
  repaint();
  ask(dialog_parent(), QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtHost::confirm(const std::string& text) {
  repaint();
  return ask(dialog_parent(), QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

void QtHost::error_box(const std::string& text) {
  repaint();
  ask(dialog_parent(), QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtHost::hint(const std::string& text) {
  QWidget* at = front_ ? front_->hint_anchor() : nullptr;
  const QPoint pos = at ? at->mapToGlobal(QPoint(0, at->height())) : QPoint();
  QToolTip::showText(pos, qs(text), at, QRect(), 2500);
}

void QtHost::open_url(const std::string& url) {
  const QUrl u(qs(url), QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  if (u.isValid() && (scheme == "http" || scheme == "https")) QDesktopServices::openUrl(u);
}

int64_t QtHost::now_seconds() { return QDateTime::currentSecsSinceEpoch(); }

MusicPlayer& QtHost::music() {
  if (!music_) {
    music_ = std::make_unique<MusicPlayer>(music_options_);
    music_->set_on_ended([this] {
      if (front_) front_->music_ended();
    });
  }
  return *music_;
}

void QtHost::music_open(const std::filesystem::path& file) { music().open(file); }
void QtHost::music_play() { music().play(); }
void QtHost::music_stop() { music().stop(); }

}  // namespace holon::qt
