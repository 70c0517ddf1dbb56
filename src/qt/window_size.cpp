// The main window's size: whole-number scales that the screen has room for, and full screen (the
// game centred at the largest whole scale, black around).
#include <QApplication>
#include <QScreen>
#include <QToolTip>

#include "core/game.h"
#include "qt/front_parts.h"

namespace holon::qt {

QFont QtFront::scaled_ui_font() const {
  QFont f = QApplication::font();
  f.setPixelSize(kUiFontPx * std::max(scale_, 1));
  return f;
}

int QtFront::largest_scale() const {
  const QScreen* screen = main_->win->screen();
  if (!screen) return 1;
  const QSize avail = screen->availableGeometry().size();
  const QSize one = client_size(g_.f);
  // Room for the window's frame and title bar as well.
  const int k = std::min((avail.width() - 16) / one.width(), (avail.height() - 48) / one.height());
  return std::clamp(k, 1, kMaxScale);
}

void QtFront::set_scale(int scale, int most) {
  scale = std::clamp(scale, 1, most);
  if (scale == scale_) return;
  scale_ = scale;
  // Everything is laid out again at the new size: the model's coordinates stay as they are.
  for (Window* w : {main_.get(), story_.get()}) {
    w->fresh = true;
    for (auto& v : w->views) v->fresh = v->contents_fresh = true;
    w->win->setFont(qfont(key_of(w->form.font), scale_));
  }
  QToolTip::setFont(scaled_ui_font());  // the tooltips and the settings menu follow the window
  sync();
  if (started_ && !full_screen_) {
    if (QScreen* screen = main_->win->screen()) {
      const QRect avail = screen->availableGeometry();
      const QSize sz = client_size(g_.f) * scale_;
      main_->win->move(avail.center() - QPoint(sz.width() / 2, sz.height() / 2));
    }
    story_->placed = false;
  }
}

void QtFront::toggle_full_screen() {
  FormWindow& win = *main_->win;
  QScreen* screen = win.screen();
  if (!full_screen_ && screen) {
    full_screen_ = true;
    win.setMinimumSize(0, 0);
    win.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    win.showFullScreen();
    fit_full_screen();  // and again whenever the window manager gives the window its size
  } else if (full_screen_) {
    full_screen_ = false;
    origin_ = QPoint();
    win.set_game_area(QRect());
    win.showNormal();
    scale_ = 0;
    set_scale(windowed_scale());
  }
  if (settings_.full_screen != full_screen_) {
    settings_.full_screen = full_screen_;
    store_settings();
  }
}

int QtFront::windowed_scale() const {
  // The chosen scale where the screen has room for it, else the largest that fits.
  const int most = largest_scale();
  return settings_.scale > 0 ? std::min(settings_.scale, most) : most;
}

void QtFront::fit_full_screen() {
  if (!full_screen_) return;
  // The largest whole scale the window holds, the game in the middle, black around.
  const QSize one = client_size(g_.f);
  const QSize all = main_->win->size();
  const int k = std::max(1, std::min(all.width() / one.width(), all.height() / one.height()));
  const QPoint origin(std::max(0, (all.width() - one.width() * k) / 2),
                      std::max(0, (all.height() - one.height() * k) / 2));
  if (k == scale_ && origin == origin_) return;
  origin_ = origin;
  scale_ = 0;  // lay everything out again
  set_scale(k, k);
}

void QtFront::choose_scale(int scale) {
  // Only a size the screen has room for (the menu offers no other; Ctrl+3 is refused likewise).
  if (scale < 1 || scale > largest_scale()) return;
  settings_.scale = scale;
  if (!full_screen_) set_scale(settings_.scale);  // full screen keeps its own until it ends
  store_settings();
}

}  // namespace holon::qt
