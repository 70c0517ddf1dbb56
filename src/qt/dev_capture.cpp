#include "qt/dev_capture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/game.h"
#include "qt/views.h"
#include "text/sjis.h"

namespace holon::qt {

std::optional<CaptureSettings> capture_from_env() {
  const QString setting = qEnvironmentVariable("HOLON_SCREENSHOT");
  if (setting.isEmpty()) return std::nullopt;
  CaptureSettings s;
  s.path = setting;
  const int colon = setting.lastIndexOf(':');
  if (colon > 0) {
    bool ok = false;
    const int ms = setting.mid(colon + 1).toInt(&ok);
    if (ok && ms >= 0) {
      s.path = setting.left(colon);
      s.delay_ms = ms;
    }
  }
  const QString clicks = qEnvironmentVariable("HOLON_SCREENSHOT_CLICKS");
  for (const QString& name : clicks.split(',', Qt::SkipEmptyParts)) s.clicks << name.trimmed();
  return s;
}

void UnattendedHost::message_box(const std::string& text) {
  repaint();
  std::fprintf(stderr, "[box] %s\n", to_utf8(text).c_str());
}

bool UnattendedHost::confirm(const std::string& text) {
  repaint();
  std::fprintf(stderr, "[confirm: yes] %s\n", to_utf8(text).c_str());
  return true;
}

void UnattendedHost::error_box(const std::string& text) {
  repaint();
  std::fprintf(stderr, "[error] %s\n", to_utf8(text).c_str());
}

namespace {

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

void step(QtFront& front, const std::shared_ptr<const CaptureSettings>& s, int next) {
  if (next < s->clicks.size()) {
    QString name = s->clicks[next];
    const int eq = name.indexOf('=');
    const QString typed = eq >= 0 ? name.mid(eq + 1) : QString();
    if (eq >= 0) name.truncate(eq);
    // "story.NAME" is a control of the story window.
    const bool story = name.startsWith(QStringLiteral("story."));
    if (story) name.remove(0, 6);
    if (!story && name == QStringLiteral("close")) {
      // The player's close: the game saves and ends the program; no picture is taken.
      std::fprintf(stderr, "[close]\n");
      front.main_window()->close();
      QTimer::singleShot(s->delay_ms, [&front, s, next] { step(front, s, next + 1); });
      return;
    }
    if (story && name == QStringLiteral("close")) {
      // The story window's close box.
      std::fprintf(stderr, "[close] story\n");
      front.story_window()->close();
      QTimer::singleShot(s->delay_ms, [&front, s, next] { step(front, s, next + 1); });
      return;
    }
    Control* c = story ? front.game().story.find(name.toStdString()) : front.game().f.find(name.toStdString());
    QWidget* w = c ? front.widget(*c) : nullptr;
    auto* button = dynamic_cast<QAbstractButton*>(w);
    auto* edit = dynamic_cast<QLineEdit*>(w);
    auto* list = dynamic_cast<ListView*>(w);
    if (list && eq >= 0) {
      // "list=N": a click on row N, as the mouse makes it.
      std::fprintf(stderr, "[row] %s = %s\n", qPrintable(name), qPrintable(typed));
      const int row = typed.toInt();
      if (row >= 0 && row < list->count() && list->on_row_release) {
        list->setCurrentRow(row);
        list->on_row_release(row);
      }
    } else if (edit && eq >= 0) {
      std::fprintf(stderr, "[type] %s = %s\n", qPrintable(name), qPrintable(typed));
      edit->setFocus();
      edit->selectAll();
      edit->insert(typed);  // as if typed: goes through the field's checks
    } else if (button && !button->isVisible()) {
      // Parked beyond the window's edge (the story buttons): pressed as the game would.
      std::fprintf(stderr, "[press] %s\n", qPrintable(name));
      front.press_control(*c);
    } else if (button) {
      std::fprintf(stderr, "[click] %s\n", qPrintable(name));
      button->click();
    } else {
      std::fprintf(stderr, "[click] no button named %s\n", qPrintable(name));
    }
    QTimer::singleShot(s->delay_ms, [&front, s, next] { step(front, s, next + 1); });
    return;
  }
  if (s->path == QStringLiteral("-")) return;  // measured as it idles here
  // The main window, or the story window while the main window is hidden for a chapter.
  QWidget* shown = front.main_window()->isVisible() ? front.main_window() : front.story_window();
  const QPixmap shot = shown->grab();
  const bool ok = shot.save(s->path, "PNG");
  std::fprintf(stderr, "[screenshot] %s %s\n", qPrintable(s->path), ok ? "saved" : "FAILED");
  QCoreApplication::exit(ok ? 0 : 1);
}

}  // namespace

void exit_after_first_frame_if_asked() {
  if (qEnvironmentVariableIsEmpty("HOLON_FIRST_FRAME_EXIT")) return;
  qApp->installEventFilter(new FirstFrameExit(qApp));
}

void schedule_capture(QtFront& front, const CaptureSettings& settings) {
  auto s = std::make_shared<const CaptureSettings>(settings);
  QTimer::singleShot(s->delay_ms, [&front, s] { step(front, s, 0); });
}

}  // namespace holon::qt
