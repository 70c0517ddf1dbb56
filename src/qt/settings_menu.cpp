// The player's settings: read and kept in the settings file, applied to the music and the window,
// and the right-click menu that changes them.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <cstdio>
#include <cstdlib>

#include "core/game.h"
#include "qt/front_parts.h"
#include "qt/soundfont.h"

namespace holon::qt {

void QtFront::use_settings(std::filesystem::path file) {
  settings_file_ = std::move(file);
  settings_ = load_settings(settings_file_);
  apply_settings();
}

void QtFront::choose_soundfont(const std::string& option) {
  const SoundfontChoice c = qt::choose_soundfont(option, settings_.soundfont, std::getenv("HOLON_SOUNDFONT"));
  host_.music().set_soundfont(c.path);
}

void QtFront::choose_message_speed(int speed) {
  settings_.message_speed = std::clamp(speed, 0, static_cast<int>(kMessageSpeedNames.size()) - 1);
  apply_settings();
  store_settings();
}

void QtFront::set_music_volume(int percent) {
  settings_.volume = std::clamp(percent, 0, 100);
  settings_.muted = false;
  apply_settings();
  store_settings();
}

void QtFront::set_music_muted(bool muted) {
  settings_.muted = muted;
  apply_settings();
  store_settings();
  show_notice(muted ? QStringLiteral("音楽を消しました（M キーで戻ります）")
                    : QStringLiteral("音楽を鳴らします（音量 %1%）").arg(settings_.volume));
}

void QtFront::apply_settings() {
  // Only the loudness changes: what plays and when it ends stay the game's own.
  host_.music().set_level(settings_.music_level());
  host_.set_message_speed(static_cast<MessageSpeed>(settings_.message_speed));
  // No scale chosen yet: the largest whole one the screen has room for.
  if (!full_screen_) set_scale(windowed_scale());
}

void QtFront::store_settings() {
  if (!settings_file_.empty() && !save_settings(settings_file_, settings_)) {
    std::fprintf(stderr, "holon: cannot write the settings file %s\n", settings_file_.c_str());
  }
}

void QtFront::show_settings_menu(Window& w, const QPoint& at) {
  QMenu menu(w.win.get());
  QMenu* speed = menu.addMenu(QStringLiteral("メッセージの速さ"));
  auto* speeds = new QActionGroup(speed);
  for (int k = 0; k < static_cast<int>(kMessageSpeedNames.size()); ++k) {
    QAction* a = speed->addAction(QString::fromUtf8(kMessageSpeedNames[static_cast<size_t>(k)]));
    a->setCheckable(true);
    a->setChecked(settings_.message_speed == k);
    speeds->addAction(a);
    QObject::connect(a, &QAction::triggered, &menu, [this, k] { choose_message_speed(k); });
  }
  speed->addSeparator();
  speed->addAction(QStringLiteral("Shift を押している間は最速"))->setEnabled(false);
  QMenu* volume = menu.addMenu(QStringLiteral("音楽の音量"));
  auto* group = new QActionGroup(volume);
  for (int v : {100, 75, 50, 25}) {
    QAction* a = volume->addAction(QStringLiteral("%1%").arg(v));
    a->setCheckable(true);
    a->setChecked(!settings_.muted && settings_.volume == v);
    group->addAction(a);
    QObject::connect(a, &QAction::triggered, &menu, [this, v] { set_music_volume(v); });
  }
  QMenu* size = menu.addMenu(QStringLiteral("画面の大きさ"));
  auto* sizes = new QActionGroup(size);
  for (int k = 1; k <= largest_scale(); ++k) {  // only the sizes the screen has room for
    QAction* a = size->addAction(QStringLiteral("×%1").arg(k));
    a->setCheckable(true);
    a->setChecked(scale_ == k);
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + k)));  // shown; the window takes the key
    a->setShortcutContext(Qt::WidgetShortcut);
    sizes->addAction(a);
    QObject::connect(a, &QAction::triggered, &menu, [this, k] { choose_scale(k); });
  }
  if (&w == main_.get()) {
    QAction* full = size->addAction(QStringLiteral("全画面"));
    full->setCheckable(true);
    full->setChecked(full_screen_);
    full->setShortcut(QKeySequence(Qt::Key_F11));
    full->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(full, &QAction::triggered, &menu, [this] { toggle_full_screen(); });
  }
  QAction* mute = menu.addAction(QStringLiteral("音楽を消す"));
  mute->setCheckable(true);
  mute->setChecked(settings_.muted);
  mute->setShortcut(QKeySequence(Qt::Key_M));  // shown in the menu; the window takes the key
  mute->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(mute, &QAction::triggered, &menu, [this](bool on) { set_music_muted(on); });
  // At the window's scale, the submenus too (each is a window of its own: no font reaches it).
  menu.setFont(scaled_ui_font());
  for (QMenu* sub : menu.findChildren<QMenu*>()) sub->setFont(scaled_ui_font());
  menu.exec(w.win->mapToGlobal(at));
}

}  // namespace holon::qt
