// The Host of real play: repaints, pauses that keep the window painted, dialogs, clock, shell.
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include "core/core.h"
#include "qt/dialogs.h"
#include "qt/qt_front.h"
#include "text/sjis.h"

namespace holon::qt {
namespace {

QString qs(const std::string& cp932) { return QString::fromStdString(to_utf8(cp932)); }

}  // namespace

// Does nothing without a front. sync() comes before paint_now(), so the paint shows what the sync
// has just brought over.
void QtHost::repaint() {
  if (!front_) return;
  front_->sync();
  front_->paint_now();
}

void QtHost::frame() {
  repaint();
  // A frame goes through the same pacing as a message pause but is flagged as no message, so the
  // pace can treat the two differently.
  wait(paced(kFrameMs, false));
}

void QtHost::pause(int ms) {
  repaint();
  // The game's wait after a message: a screen reader reads it now, even when it repeats the last.
  if (front_ && ms == kMsgWait) front_->read_message(true);
  wait(paced(ms, ms == kMsgWait));
}

bool QtHost::fast_forward_held() {
  // When a source is set, its answer replaces the keyboard query and its cache altogether.
  if (fast_forward_source_) return fast_forward_source_();
  // Asked of the window system (the key's own events wait in the queue during a pause), at most
  // every few milliseconds.
  if (!held_checked_.isValid() || held_checked_.elapsed() >= kHeldCheckMs) {
    held_checked_.start();
    // Kept in held_ for the calls in between, so the answer can lag the key by up to kHeldCheckMs.
    held_ = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
  }
  return held_;
}

int QtHost::paced(int ms, bool message) {
  // The key is sampled once, before the length is worked out: pressing or letting go of Shift
  // during a wait does not change that wait, only the next one.
  pace_.set_fast_forward(fast_forward_held());
  return pace_.pause_ms(ms, message);
}

int QtHost::paced_timer(int ms) {
  pace_.set_fast_forward(fast_forward_held());
  return pace_.timer_ms(ms);
}

void QtHost::wait(int ms) {
  // A pause paced down to nothing still runs the event queue once, so the window goes on being
  // painted during fast forward.
  if (ms <= 0) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  // Blocks here while timers and paints are still served. Keys and clicks are not lost: they stay
  // queued until events are processed without this flag.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The main window wins when both are visible. With neither, the box gets no parent.
QWidget* QtHost::dialog_parent() const {
  if (!front_) return nullptr;
  if (front_->main_window()->isVisible()) return front_->main_window();
  if (front_->story_window()->isVisible()) return front_->story_window();
  return nullptr;
}

void QtHost::message_box(const std::string& text) {
  repaint();
  show_box(dialog_parent(), BoxKind::Message, qs(text), front_ ? front_->scale() : 1);
}

bool QtHost::confirm(const std::string& text) {
  repaint();
  return show_box(dialog_parent(), BoxKind::Question, qs(text), front_ ? front_->scale() : 1);
}

void QtHost::error_box(const std::string& text) {
  repaint();
  show_box(dialog_parent(), BoxKind::Error, qs(text), front_ ? front_->scale() : 1);
}

void QtHost::hint(const std::string& text) {
  QWidget* at = front_ ? front_->hint_anchor() : nullptr;
  // The anchor's bottom left corner in screen coordinates, so the hint hangs just below it.
  // Without an anchor it is the screen's origin.
  const QPoint pos = at ? at->mapToGlobal(QPoint(0, at->height())) : QPoint();
  QToolTip::showText(pos, qs(text), at, QRect(), 2500);
}

void QtHost::open_url(const std::string& url) {
  const QUrl u(qs(url), QUrl::StrictMode);
  const QString scheme = u.scheme().toLower();
  // Only web addresses reach the desktop; a file: or mailto: address, or one that does not parse
  // strictly, is dropped without a word.
  if (u.isValid() && (scheme == "http" || scheme == "https")) QDesktopServices::openUrl(u);
}

int64_t QtHost::now_seconds() { return QDateTime::currentSecsSinceEpoch(); }

namespace {

QString music_notice_text(MusicPlayer::Notice n, const std::filesystem::path& soundfont) {
  switch (n) {
    case MusicPlayer::Notice::NoOutput: return QStringLiteral("サウンドデバイスがないため、音楽は鳴りません。");
    case MusicPlayer::Notice::NoSoundfont:
      return soundfont.empty() ? QStringLiteral("サウンドフォントが見つからないため、音楽は鳴りません。")
                               : QStringLiteral("サウンドフォント %1 を読めないため、音楽は鳴りません。")
                                     .arg(QString::fromStdString(soundfont.string()));
    case MusicPlayer::Notice::Lost:
      return QStringLiteral("サウンドサーバーとの接続が切れたため、音楽は聞こえません。つながりしだい戻ります。");
    case MusicPlayer::Notice::Back: return QStringLiteral("音楽が戻りました。");
  }
  return {};
}

}  // namespace

// Builds the player on first use. A hold set earlier is passed on before the caller gets the
// player, so its first open or play already finds the setup deferred. The callbacks look at front_
// when they run, not when they are set.
MusicPlayer& QtHost::music() {
  if (!music_) {
    music_ = std::make_unique<MusicPlayer>(music_options_);
    if (music_held_) music_->defer_setup();
    music_->set_on_ended([this] {
      if (front_) front_->music_ended();
    });
    music_->set_on_notice([this](MusicPlayer::Notice n) {
      if (front_) front_->show_notice(music_notice_text(n, music_->soundfont()));
    });
  }
  return *music_;
}

void QtHost::hold_music() {
  music_held_ = true;
  // Covers a player that exists already; one built later picks the hold up from music_held_ in
  // music().
  if (music_) music_->defer_setup();
}

void QtHost::release_music() {
  if (!music_held_) return;
  // Cleared before music() is called, or a player built by that very call would be deferred again.
  music_held_ = false;
  music().preload();
}

void QtHost::music_open(const std::filesystem::path& file) { music().open(file); }
void QtHost::music_play() { music().play(); }
void QtHost::music_stop() { music().stop(); }

}  // namespace holon::qt
