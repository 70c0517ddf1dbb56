#include "qt/qt_front.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <unordered_map>

#include "core/core.h"
#include "core/game.h"
#include "core/main_form.h"
#include "qt/accessible.h"
#include "qt/front_parts.h"
#include "qt/soundfont.h"
#include "qt/views.h"
#include "text/sjis.h"
#include "title/title.h"

namespace holon::qt {

void install_fonts() {
  const QStringList pgothic = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"};
  const QStringList gothic = {"IPAGothic", "IPAPGothic", "Noto Sans CJK JP", "VL Gothic", "TakaoGothic"};
  const QStringList pmincho = {"IPAPMincho", "IPAMincho", "Noto Serif CJK JP", "TakaoPMincho"};
  const QStringList mincho = {"IPAMincho", "IPAPMincho", "Noto Serif CJK JP", "TakaoMincho"};
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), pgothic);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), gothic);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐ明朝"), pmincho);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), mincho);
  QFont app = game_face(QStringLiteral("ＭＳ Ｐゴシック"));
  app.setPixelSize(12);
  QApplication::setFont(app);
}

std::future<void> list_fonts_ahead() {
  // Qt's font database is shared by every thread and locked while it is read.
  return std::async(std::launch::async, [] { (void)QFontDatabase::families(); });
}

// ---------------------------------------------------------------------------------------------
// Building

QtFront::QtFront(Game& g, QtHost& host) : g_(g), host_(host) {
  host_.attach(this);
  install_accessibility();
  main_ = std::make_unique<Window>(g.f, true);
  story_ = std::make_unique<Window>(g.story, false);

  main_->bind.press = [this](Control& c) { press(g_, c); };
  main_->bind.list_click = [this](ListBox& list, int row) { click_row(list, row); };
  main_->bind.timer = find_timer;
  main_->bind.close = [this] { return on_close_main(); };
  story_->bind.press = [this](Control& c) { press(g_, c); };
  story_->bind.timer = find_story_timer;
  story_->bind.close = [this] { return on_close_story(); };
  set_music_notify(find_story_click("midNotify"));

  build(*main_);
  build(*story_);
  main_->win->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::WindowMinimizeButtonHint);
  story_->win->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  story_->win->escape_closes = true;
  // The player's settings: a right-click anywhere on either window, and M for the music.
  for (Window* w : {main_.get(), story_.get()}) {
    w->win->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w->win.get(), &QWidget::customContextMenuRequested, w->win.get(),
                     [this, w](const QPoint& at) { show_settings_menu(*w, at); });
    const bool is_main = w == main_.get();
    w->win->on_key = [this, is_main](QKeyEvent* e) {
      if (e->modifiers() == Qt::ControlModifier && e->key() >= Qt::Key_1 && e->key() < Qt::Key_1 + kMaxScale) {
        if (!e->isAutoRepeat()) choose_scale(e->key() - Qt::Key_0);
        return true;
      }
      if (e->key() == Qt::Key_M && e->modifiers() == Qt::NoModifier) {
        if (!e->isAutoRepeat()) set_music_muted(!settings_.muted);
        return true;
      }
      // For a screen reader: S reads the status aloud, R the message line again.
      if (is_main && (e->key() == Qt::Key_S || e->key() == Qt::Key_R) && e->modifiers() == Qt::NoModifier) {
        if (!e->isAutoRepeat()) e->key() == Qt::Key_S ? read_status() : read_message_again();
        return true;
      }
      if (is_main && e->key() == Qt::Key_F11 && e->modifiers() == Qt::NoModifier) {
        if (!e->isAutoRepeat()) toggle_full_screen();
        return true;
      }
      if (is_main) return on_main_key(e);
      // The story window: Space and Enter press NEXT.
      if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
          !e->isAutoRepeat()) {
        if (press(g_, g_.story.ok_b)) after_handler();
        return true;
      }
      return false;
    };
  }
  main_->win->on_key_release = [this](QKeyEvent* e) { return on_main_key_release(e); };
  main_->win->on_resize = [this] { fit_full_screen(); };
  key_repeat_ = new QTimer(main_->win.get());
  key_repeat_->setSingleShot(true);
  QObject::connect(key_repeat_, &QTimer::timeout, key_repeat_, [this] { repeat_held_key(); });
  sync();
}

QtFront::~QtFront() { host_.attach(nullptr); }

void QtFront::click_row(ListBox& list, int row) {
  compositions_.finish();
  if (g_.busy || g_.closed || !list.clickable()) return;
  list.selected = row;
  if (Handler fn = find_click("listMouseDown")) run_handler(g_, fn);
}

namespace {

// Whether the control and every panel it lies in are visible in the model.
bool shown_in_model(const Control& c) {
  for (const Control* p = &c; p; p = p->parent) {
    if (!p->visible) return false;
  }
  return true;
}

// A list out of sight in a panel, which no control lies in: its widget can wait.
bool can_wait(const Form& f, const Control& c) {
  if (c.kind != Kind::ListBox || !c.parent || shown_in_model(c)) return false;
  return std::none_of(f.controls.begin(), f.controls.end(), [&](const Control* o) { return o->parent == &c; });
}

}  // namespace

void QtFront::build(Window& w) {
  w.win = std::make_unique<FormWindow>();
  w.win->setAttribute(Qt::WA_QuitOnClose, false);
  w.win->setAutoFillBackground(true);
  w.win->setFont(qfont(key_of(w.form.font)));
  w.win->on_close = [&w] { return w.bind.close ? w.bind.close() : true; };
  for (Control* c : w.form.controls) {
    if (can_wait(w.form, *c)) {
      w.deferred.push_back(c);
    } else {
      build_view(w, *c);
    }
  }
  name_fields(w);
  name_gauges(w);
  if (w.is_main) show_reading_keys(w);
  for (Timer* t : w.form.timers) {
    auto* qt = new QTimer(w.win.get());
    qt->setTimerType(Qt::PreciseTimer);
    QObject::connect(qt, &QTimer::timeout, qt, [this, &w, t] { on_timer(w, *t); });
    w.timers.emplace_back(t, qt);
  }
}

void QtFront::build_view(Window& w, Control& c) {
  auto v = std::make_unique<View>();
  v->c = &c;
  QWidget* parent = w.win.get();
  if (c.parent) {
    auto it = w.by_control.find(c.parent);
    if (it != w.by_control.end()) {
      v->parent = it->second;
      parent = it->second->w;
    }
  }
  switch (c.kind) {
    case Kind::Label: v->w = new LabelView(parent); break;
    case Kind::Panel: v->w = new PanelView(parent); break;
    case Kind::Picture: v->w = new PictureView(parent, static_cast<Picture&>(c).canvas); break;
    case Kind::Gauge: v->w = new GaugeView(parent); break;
    case Kind::Button:
    case Kind::ToggleButton: {
      auto* b = new ButtonView(parent);
      b->setAutoDefault(false);
      if (c.kind == Kind::ToggleButton) {
        b->setCheckable(true);
        QButtonGroup*& grp = w.groups[{c.parent, static_cast<ToggleButton&>(c).group}];
        if (!grp) {
          grp = new QButtonGroup(w.win.get());
          grp->setExclusive(true);
        }
        grp->addButton(b);
      }
      QObject::connect(b, &QPushButton::clicked, b, [this, &w, &c] { on_click(w, c); });
      v->w = b;
      break;
    }
    case Kind::Edit: {
      auto* e = new QLineEdit(parent);
      compositions_.watch(e);
      View* vp = v.get();
      QObject::connect(e, &QLineEdit::textEdited, e, [this, vp](const QString& t) { on_edit(*vp, t); });
      v->w = e;
      break;
    }
    case Kind::ListBox: {
      auto* l = new ListView(parent);
      l->setFocusPolicy(Qt::NoFocus);  // rows are chosen with the mouse only
      l->setSelectionMode(QAbstractItemView::SingleSelection);
      auto& list = static_cast<ListBox&>(c);
      l->on_row_release = [this, &w, &list](int row) {
        if (w.bind.list_click) w.bind.list_click(list, row);
        after_handler();
      };
      v->w = l;
      break;
    }
  }
  v->w->setObjectName(QString::fromUtf8(c.name));
  w.by_control[&c] = v.get();
  w.views.push_back(std::move(v));
}

void QtFront::build_deferred(Window& w, const Control* c) {
  const std::vector<Control*>& all = w.form.controls;
  std::vector<Control*> left;
  bool built = false;
  for (Control* d : w.deferred) {
    if (c && d != c) {
      left.push_back(d);
      continue;
    }
    build_view(w, *d);
    // Under the next sibling made after it, as if made in turn (the stacking, and the order a
    // screen reader finds the panel's children in).
    QWidget* made = w.views.back()->w;
    for (auto it = std::next(std::find(all.begin(), all.end(), d)); it != all.end(); ++it) {
      const auto next = w.by_control.find(*it);
      if ((*it)->parent == d->parent && next != w.by_control.end()) {
        made->stackUnder(next->second->w);
        break;
      }
    }
    built = true;
  }
  w.deferred = std::move(left);
  if (!built) return;
  std::unordered_map<const Control*, size_t> order;
  for (size_t i = 0; i < all.size(); ++i) order[all[i]] = i;
  std::stable_sort(w.views.begin(), w.views.end(),
                   [&](const auto& a, const auto& b) { return order[a->c] < order[b->c]; });
  for (auto& v : w.views) {
    if (v->fresh) sync_view(w, *v);
  }
}

void QtFront::show_notice(const QString& text) {
  // Over the window the game shows (a handler may not have let the front show it yet).
  QWidget* over = g_.story.visible && !g_.f.visible ? story_->win.get() : main_->win.get();
  if (notice_) notice_->deleteLater();
  QLabel* label = overlay_line(text, over);
  notice_ = label;
  // In the main window: over the foot of the side picture, clear of the status panel, the
  // message line and the command buttons. In the story window: its bottom left.
  QRect room(0, 0, over->width(), over->height());
  if (over == main_->win.get()) {
    if (QWidget* pic = widget(g_.f.side_cg)) room = QRect(pic->mapTo(over, QPoint(0, 0)), pic->size());
  }
  const int margin = std::max(6, room.width() / 40);
  if (label->width() > room.width() - 2 * margin) {
    label->setWordWrap(true);
    label->setFixedWidth(room.width() - 2 * margin);
    label->adjustSize();
  }
  label->move(room.left() + margin, room.bottom() + 1 - label->height() - margin);
  label->show();
  label->raise();
  QTimer::singleShot(8000, label, [label] { label->deleteLater(); });
}

QString QtFront::notice() const { return notice_ ? notice_->text() : QString(); }

QWidget* QtFront::main_window() const { return main_->win.get(); }
QWidget* QtFront::story_window() const { return story_->win.get(); }

QWidget* QtFront::widget(const Control& c) const {
  for (Window* w : {main_.get(), story_.get()}) {
    auto it = w->by_control.find(&c);
    if (it != w->by_control.end()) return it->second->w;
    // A widget not made yet is made when it is asked for.
    if (std::find(w->deferred.begin(), w->deferred.end(), &c) != w->deferred.end()) {
      const_cast<QtFront*>(this)->build_deferred(*w, &c);
      return w->by_control.at(&c)->w;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Running

void QtFront::start() {
  run_handler(g_, FormCreate);
  started_ = true;
  // Centre the window on the screen it will open on.
  if (QScreen* screen = main_->win->screen()) {
    QRect avail = screen->availableGeometry();
    QSize sz = client_size(g_.f) * scale_;
    main_->win->move(avail.center() - QPoint(sz.width() / 2, sz.height() / 2));
  }
  if (settings_.full_screen && !full_screen_) toggle_full_screen();  // as the player left it
  after_handler();
  // The music's synthesiser is set up once the title is on the screen (or after a second, if
  // the window is never painted), so the window shows without waiting or sharing the processor.
  // The widgets made later are made then too.
  auto release = [this] {
    host_.release_music();
    build_deferred(*main_);
  };
  main_->win->on_first_paint = [this, release] { QTimer::singleShot(0, main_->win.get(), release); };
  QTimer::singleShot(1000, main_->win.get(), release);
  // The title starts with the focus on COUNTINUE, so Enter or Space goes on with the game.
  if (g_.f.Button9.clickable()) {
    if (QWidget* b = widget(g_.f.Button9)) b->setFocus();
  }
}

void QtFront::on_click(Window& w, Control& c) {
  if (finished_) return;
  // A widget out of sight cannot be clicked: one pressed all the same (a screen reader's
  // action) is refused as a click there would be.
  if (QWidget* wd = widget(c); wd && !wd->isVisibleTo(w.win.get())) return;
  compositions_.finish();  // a name being composed is taken before the click acts
  if (w.bind.press) w.bind.press(c);
  after_handler();
}

void QtFront::press_control(Control& c) {
  if (finished_) return;
  (void)widget(c);  // made now if it was to be made later
  for (Window* w : {main_.get(), story_.get()}) {
    if (w->by_control.count(&c) && w->bind.press) w->bind.press(c);
  }
  after_handler();
}

void QtFront::on_edit(View& v, const QString& typed) {
  auto& e = static_cast<Edit&>(*v.c);
  auto* le = static_cast<QLineEdit*>(v.w);
  hint_anchor_ = le;
  const int cursor = le->cursorPosition();
  std::string why;
  if (!type_text(e, typed.toStdString(), &why)) {
    // Refused: the field keeps the text it had, the cursor stays where the typing started.
    const QString old = qs(e.text);
    le->setText(old);
    le->setCursorPosition(std::clamp<int>(cursor - (typed.size() - old.size()), 0, old.size()));
    host_.hint(why);
  } else {
    const QString now = qs(e.text);
    if (now != typed) {
      le->setText(now);
      le->setCursorPosition(std::min<int>(cursor, now.size()));
      // Cut to the field's length (a long commit of an input method, a paste): say so.
      if (now.size() < typed.size()) host_.hint(from_utf8("名前は" + std::to_string(e.max_length) + "文字までです"));
    }
  }
  v.text = e.text;
  sync();
}

void QtFront::on_timer(Window& w, Timer& t) {
  if (finished_ || g_.busy || g_.closed || !t.enabled) return;  // busy: it comes again
  if (!w.bind.timer) return;
  // A tick that could change nothing is left out: the idle window does no work at its beat.
  if (Handler fn = w.bind.timer(t.name); fn && run_timer(g_, fn)) after_handler();
}

void QtFront::set_music_notify(Handler fn) {
  music_notify_ = fn;
  // The end's handler plays the piece again: the player starts it again at its very end, so
  // the loop keeps its beat while a handler runs, and the handler's play() is that restart.
  host_.music().set_restart_at_end(fn != nullptr);
}

void QtFront::music_ended() {
  MusicPlayer& m = host_.music();
  if (finished_ || g_.closed || !music_notify_) {
    m.take_ended();  // nobody listens: the piece stays ended
    m.end_handled();
    return;
  }
  if (g_.busy) return;  // the player asks again at its next poll
  m.take_ended();
  run_handler(g_, music_notify_);
  m.end_handled();
  after_handler();
}

bool QtFront::on_close_main() {
  if (finished_) return true;
  compositions_.finish();
  request_close(g_);
  if (!g_.closed) return false;  // the game is busy: closed after the running handler
  finish();
  return true;
}

bool QtFront::on_close_story() {
  if (finished_) return true;
  // While a page is being typed the window stays: the close is refused, not lost in the middle.
  if (g_.busy || g_.closed) return false;
  compositions_.finish();
  run_handler(g_, find_story_click("FormClose"));
  after_handler();
  return true;
}

void QtFront::after_handler() {
  if (finished_) return;
  sync();
  read_message(false);
  // A story page is read once it is written out: the handler that types it has returned.
  if (QWidget* page = widget(g_.story.moji); page && page->isVisible() && g_.story.moji.caption != read_story_) {
    read_story_ = g_.story.moji.caption;
    announce(page, with_line_feeds(qs(read_story_)));
  }
  // The staff roll is read a line at a time, as each is written.
  if (QWidget* roll = widget(g_.story.staff_cg);
      roll && roll->isVisible() && g_.story.staff_cg.description != read_roll_) {
    read_roll_ = g_.story.staff_cg.description;
    announce(roll, qs(read_roll_));
  }
  // Every change has scheduled its own update; the event loop paints it.
  main_->dirty = QRegion();
  story_->dirty = QRegion();
  if (g_.closed) finish();
}

void QtFront::finish() {
  if (finished_) return;
  finished_ = true;
  for (Window* w : {main_.get(), story_.get()}) {
    for (auto& [t, qt] : w->timers) qt->stop();
    w->win->hide();
  }
  if (on_finished_) on_finished_();
}

// ---------------------------------------------------------------------------------------------
// Sync

void QtFront::sync() {
  if (syncing_) return;
  syncing_ = true;
  sync_window(*main_);
  sync_window(*story_);
  name_picture();
  syncing_ = false;
}

void QtFront::sync_window(Window& w) {
  Form& f = w.form;
  FormWindow& win = *w.win;
  if (w.fresh || f.caption != w.caption) {
    win.setWindowTitle(qs(f.caption));
    w.caption = f.caption;
  }
  const QSize size = client_size(f) * scale_;
  if (w.fresh || size != w.size) {
    if (w.is_main && full_screen_) {
      win.set_game_area(QRect(origin_, size));
    } else if (w.is_main) {
      win.setFixedSize(size);  // not resizable; re-applied when the model widens it
    } else {
      win.resize(size);
    }
    w.size = size;
    w.dirty += QRect(QPoint(0, 0), size);
    w.rearranged = true;
  }
  if (w.fresh || f.color != w.color) {
    QPalette pal = win.palette();
    pal.setColor(QPalette::Window, rgb(f.color));
    win.setPalette(pal);
    w.color = f.color;
    w.dirty += win.rect();
  }
  w.fresh = false;

  if (std::any_of(w.deferred.begin(), w.deferred.end(), [](const Control* c) { return shown_in_model(*c); })) {
    build_deferred(w);
  }
  for (auto& v : w.views) sync_view(w, *v);
  if (w.rearranged) {
    w.rearranged = false;
    keep_focus_in_view(w);
    flow_text_around_pictures(w);
    if (w.is_main) show_key_hints(w);
  }
  if (!w.is_main) show_close_hint(w);
  if (started_ && !finished_) {
    sync_timers(w);
    if (w.shown != int(f.visible)) {
      if (f.visible && !w.is_main && !w.placed) {
        const QRect over = main_->win->geometry();
        win.move(over.center() - QPoint(win.width() / 2, win.height() / 2));
        w.placed = true;
      }
      win.setVisible(f.visible);
      w.shown = f.visible;
    }
  }
}

void QtFront::show_close_hint(Window& w) {
  // After the staff roll nothing on the window says how to leave it: a line does.
  const bool after_roll = g_.story.roll_box.visible && !g_.story.Timer1.enabled;
  if (after_roll && !close_hint_) {
    close_hint_ = overlay_line(QStringLiteral("Esc キーか × ボタンで閉じます"), w.win.get());
    close_hint_->setObjectName(QStringLiteral("close_hint"));
  }
  if (!close_hint_) return;
  if (after_roll) {
    close_hint_->move(w.win->width() - close_hint_->width() - 6, w.win->height() - close_hint_->height() - 6);
    close_hint_->raise();
  }
  close_hint_->setVisible(after_roll);
}

void QtFront::keep_focus_in_view(Window& w) {
  const QRect client = w.is_main ? QRect(origin_, client_size(w.form) * scale_) : w.win->rect();
  for (auto& v : w.views) {
    const Kind k = v->c->kind;
    if (k != Kind::Button && k != Kind::ToggleButton && k != Kind::Edit) continue;
    // Only what the player can see takes the focus: controls parked beyond the window's edge
    // (the story buttons, the debug button) are left out of Tab until the window shows them.
    const QRect at(v->w->mapTo(w.win.get(), QPoint(0, 0)), v->w->size());
    const bool seen = client.contains(at);
    // Buttons take the focus by Tab only: a click leaves Space and Enter to the panel's keys.
    const Qt::FocusPolicy policy = k == Kind::Edit ? Qt::StrongFocus : Qt::TabFocus;
    v->w->setFocusPolicy(seen ? policy : Qt::NoFocus);
    if (!seen && v->w->hasFocus()) v->w->clearFocus();
  }
  // A control that has gone out of sight (the name field once the game starts) keeps no keys:
  // they go to the window, which hands them to the command panel.
  QWidget* focus = w.win->focusWidget();
  if (focus && focus != w.win.get() && (!focus->isVisibleTo(w.win.get()) || focus->focusPolicy() == Qt::NoFocus)) {
    w.win->setFocus();
  }
}

QString QtFront::tooltip(const View& v) {
  QString tip = qs(v.hint);
  if (v.key > 0) {
    if (!tip.isEmpty()) tip += QChar('\n');
    tip +=
        v.key == 1 && v.space_too ? QStringLiteral("キー: 1 / Space / Enter") : QStringLiteral("キー: %1").arg(v.key);
    if (v.key == 1) tip += QStringLiteral("\nShift を押している間は早送り");
  }
  if (v.reading_key) {
    if (!tip.isEmpty()) tip += QChar('\n');
    tip += QString::fromUtf8(v.reading_key);
  }
  return tip;
}

void QtFront::show_key_hints(Window& w) {
  const auto keys = key_numbers();
  const bool space_too = !something_waits();  // a waiting chest is never passed by Space
  for (auto& v : w.views) {
    const auto it = keys.find(v->c);
    const int key = it == keys.end() ? 0 : it->second;
    if (key == v->key && space_too == v->space_too) continue;
    v->key = key;
    v->space_too = space_too;
    v->w->setToolTip(tooltip(*v));
  }
}

void QtFront::flow_text_around_pictures(Window& w) {
  // A picture shown over a wrapped label (the partner's portrait in the detail pane) takes its
  // part of the box out of the text's way instead of covering words.
  for (auto& lv : w.views) {
    if (lv->c->kind != Kind::Label || !static_cast<Label&>(*lv->c).wrap) continue;
    QRect keep_out;
    for (auto& pv : w.views) {
      if (pv->c->kind != Kind::Picture || pv->c->parent != lv->c->parent || !pv->c->visible) continue;
      const QRect over = pv->w->geometry().intersected(lv->w->geometry());
      if (!over.isEmpty()) keep_out = keep_out.united(over.translated(-lv->w->pos()));
    }
    static_cast<LabelView*>(lv->w)->set_keep_out(keep_out);
  }
}

void QtFront::sync_timers(Window& w) {
  for (auto& [t, qt] : w.timers) {
    // The staff roll moves at the message speed; the game's other timers keep their own beat.
    const int interval = t == &g_.story.Timer1 ? host_.paced_timer(t->interval) : t->interval;
    if (qt->interval() != interval) qt->setInterval(std::max(interval, 0));
    if (t->enabled && !qt->isActive()) {
      qt->start();
    } else if (!t->enabled && qt->isActive()) {
      qt->stop();
    }
  }
}

void QtFront::paint_now() {
  for (Window* w : {main_.get(), story_.get()}) {
    if (!w->dirty.isEmpty() && w->win->isVisible()) w->win->repaint(w->dirty);
    w->dirty = QRegion();
  }
}

}  // namespace holon::qt
